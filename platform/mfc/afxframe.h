// The application object and the frame windows (included by afxwin.h).
#pragma once

class CControlBar;
class CMDIChildWnd;

// The length, in characters, of a recent file's name in the menu.
#define AFX_ABBREV_FILENAME_LEN 30

// The recent-file list of the application profile ("Recent File List",
// "File1".."FileN") and its menu items from ID_FILE_MRU_FILE1 on. The list
// keeps whole paths (for opening); the menu shows each shortened to
// maxDisplayLength characters (GetDisplayName).
class CRecentFileList {
public:
  CRecentFileList(UINT start, const char* section, const char* entryFormat, int size,
                  int maxDisplayLength = AFX_ABBREV_FILENAME_LEN);
  int GetSize() const { return m_nSize; }
  CString& operator[](int index) { return m_arrNames[index]; }
  void Add(const char* path);
  void Remove(int index);
  void ReadList();
  void WriteList();
  void UpdateMenu(CCmdUI* cmdUI);
  // The menu's name of entry index: without its folder when that is
  // currentFolder (currentLength characters); else the whole path when it is
  // short enough, else the root, "..." for the folders in between and as many
  // of the last folders as fit with the file name; else the file name alone,
  // which is never cut (with atLeastName FALSE it then gives ""). FALSE for an
  // empty entry.
  BOOL GetDisplayName(CString& name, int index, const char* currentFolder, int currentLength,
                      BOOL atLeastName = TRUE) const;
private:
  UINT m_nStart;
  CString m_strSection;
  CString m_strEntryFormat;
  int m_nSize;
  int m_nMaxDisplayLength;
  CString m_arrNames[16];
};

class CWinApp : public CCmdTarget, public CWinAppProfile {
  DECLARE_DYNAMIC(CWinApp)
public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  // Idle work: count 0 updates the main window's command states, count 1
  // frees temporary objects; answers TRUE while more idle work is wanted.
  virtual BOOL OnIdle(LONG count);
  virtual BOOL PreTranslateMessage(MSG* msg);
  // There are no document objects: TRUE reports that the file was taken.
  virtual BOOL OpenDocumentFile(const char* path);
  // The shell's DDE command: [open("path")] shows the main window and opens it.
  virtual BOOL OnDDECommand(char* command);
  virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
  BOOL PumpMessage() { return AfxPumpMessage(); }

  void LoadStdProfileSettings(UINT maxMRU = 4);
  virtual void AddToRecentFileList(const char* path);
  void EnableShellOpen();
  HICON LoadIcon(UINT id) const { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
  HICON LoadStandardIcon(const char* name) const { return ::LoadIconA(nullptr, name); }
  HCURSOR LoadCursor(UINT id) const { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
  HCURSOR LoadStandardCursor(const char* name) const { return ::LoadCursorA(nullptr, name); }
  // Sets the name that message boxes without a caption of their own bear.
  void SetAppName(const char* name);

  CWnd* m_pMainWnd;
  HINSTANCE m_hInstance;
  char* m_lpCmdLine;
  int m_nCmdShow;
  const char* m_pszAppName;       // owned copy
  const char* m_pszExeName;       // owned copy
  const char* m_pszHelpFilePath;  // owned copy
  CRecentFileList* m_pRecentFileList;
  ATOM m_atomApp, m_atomSystemTopic;

protected:
  afx_msg void OnAppExit();
  afx_msg void OnHelp();
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* cmdUI);
  afx_msg BOOL OnOpenRecentFile(UINT id);
  DECLARE_MESSAGE_MAP()
};

// The framework's start: InitInstance, Run, ExitInstance of the application.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, char* cmdLine, int cmdShow);
// No ActiveX controls are hosted; kept so start-up reads as designed.
inline void AfxEnableControlContainer() {}

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  CFrameWnd();

  BOOL Create(const char* className, const char* title, DWORD style = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* parent = nullptr, const char* menuName = nullptr,
              DWORD exStyle = 0, void* context = nullptr);
  // Menu, accelerators, icon and title (the string's first part) of one resource id.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, void* context = nullptr);
  virtual HACCEL GetDefaultAccelerator();
  virtual void RecalcLayout(BOOL notify = TRUE);
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual void ActivateFrame(int cmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  void SetTitle(const char* title) { m_strTitle = title; }
  CString GetTitle() const { return m_strTitle; }
  void SetMessageText(const char* text);
  void SetMessageText(UINT id);
  CWnd* GetMessageBar();
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // Runs the update handlers of the control bars (idle).
  void OnIdleUpdateCmdUI();

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

  static const CRect rectDefault;
  HMENU m_hMenuDefault;
  HACCEL m_hAccelTable;
  CString m_strTitle;
  BOOL m_bAutoMenuEnable;   // items without a handler are greyed
  UINT m_nIDHelp;
  BOOL m_bHelpMode = FALSE;  // context-help mode: windows leave keys untranslated

protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, void* context);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* cmdUI);
  afx_msg LRESULT OnDDEInitiate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDDEExecute(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDDETerminate(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDropFiles(HDROP drop);
  // The area left for the client window after the control bars.
  virtual void RepositionClient(const RECT& rect);
  DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
public:
  CMDIFrameWnd();
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child) { ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0); }
  void MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
  void MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
  void MDICascade(int type = 0) { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, type, 0); }
  void MDITile(int type = MDITILE_HORIZONTAL) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, type, 0); }
  void MDIMaximize(CWnd* child) { ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)child->m_hWnd, 0); }
  void MDIRestore(CWnd* child) { ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)child->m_hWnd, 0); }
  // Puts a menu on the frame through the MDI client, which moves a maximised
  // child's buttons and system menu to it (a plain SetMenu leaves them on the
  // old menu); a null window menu keeps the current one.
  void MDISetMenu(HMENU frameMenu, HMENU windowMenu);
  CFrameWnd* GetActiveFrame() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND m_hWndMDIClient;

protected:
  BOOL OnCreateClient(LPCREATESTRUCT cs, void* context) override;
  void RepositionClient(const RECT& rect) override;
  afx_msg void OnWindowCascade();
  afx_msg void OnWindowTile();
  afx_msg void OnUpdateMDIWindowCmd(CCmdUI* cmdUI);
  afx_msg LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  bool RestoreByKey(const MSG* msg);
  bool ActivateListedChild(UINT id);
  UINT m_nChildSysCommand;   // the item last selected in a maximised child's system menu
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
public:
  CMDIChildWnd();
  BOOL Create(const char* className, const char* title,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr, void* context = nullptr);
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize() { GetMDIFrame()->MDIMaximize(const_cast<CMDIChildWnd*>(this)); }
  void MDIRestore() { GetMDIFrame()->MDIRestore(const_cast<CMDIChildWnd*>(this)); }
  BOOL DestroyWindow() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void OnUpdateFrameTitle(BOOL) override {}
};
