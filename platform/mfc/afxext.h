// Control bars of the frame: toolbar, status bar and a minimal rebar.
#pragma once

#include "afxwin.h"

#include <vector>

// Bar styles (low word) kept in m_dwStyle.
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#define CBRS_SIZE_DYNAMIC 0x0040L
#define CBRS_ALL 0x0040FFFFL

// A TOOLBAR resource: button size and the ids (0 for a separator).
struct AfxToolBarLayout {
  int width = 0;
  int height = 0;
  std::vector<UINT> ids;
};
// Reads either form a resource compiler writes; false for anything else.
bool AfxParseToolBar(const BYTE* data, DWORD size, AfxToolBarLayout& layout);

class CControlBar : public CWnd {
public:
  CControlBar();
  // Height (horizontal bars) the frame gives this bar.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
  // Runs the update handlers of the bar's items against the target frame.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  BOOL IsVisible() const { return IsWindowVisible(); }

  DWORD m_dwStyle;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CToolBar : public CControlBar {
public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                UINT id = AFX_IDW_TOOLBAR);
  // The TOOLBAR resource (button size and ids) and its bitmap of the same id.
  BOOL LoadToolBar(UINT id);
  BOOL LoadBitmap(UINT id);
  BOOL SetButtons(const UINT* ids, int count);
  void SetSizes(SIZE button, SIZE image);
  // Gives the toolbar a new image strip (owned from then on), replacing the last one.
  BOOL AddReplaceBitmap(HBITMAP bitmap);
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT r) const;
  UINT GetButtonStyle(int index) const;
  void SetButtonStyle(int index, UINT style);
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  ~CToolBar() override;
protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  CSize m_sizeImage;
  CSize m_sizeButton;
  HBITMAP m_hBitmap = nullptr;   // owned: the toolbar keeps using it
public:
  // Where the image strip came from, so it can be loaded again.
  HINSTANCE m_hInstImageWell = nullptr;
  HRSRC m_hRsrcImageWell = nullptr;
};

class CStatusBar : public CControlBar {
public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // Pane 0 is the message pane; an id other than ID_SEPARATOR names a string
  // resource whose text sizes the pane and is shown while its command is enabled.
  BOOL SetIndicators(const UINT* ids, int count);
  BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void GetItemRect(int index, LPRECT r) const;
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const { return index >= 0 && index < (int)m_ids.size() ? m_ids[index] : 0; }
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
protected:
  afx_msg void OnSize(UINT type, int cx, int cy);
  void LayoutPanes();
  std::vector<UINT> m_ids;
  std::vector<CString> m_texts;
  std::vector<int> m_widths;
  DECLARE_MESSAGE_MAP()
};

// A bar made of a dialog template (with WS_CHILD); its controls' commands go
// to the frame.
class CDialogBar : public CControlBar {
public:
  virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
  virtual BOOL Create(CWnd* parent, const char* templateName, UINT style, UINT id);
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CSize m_sizeDefault;
};

class CReBar : public CControlBar {
public:
  BOOL Create(CWnd* parent, DWORD ctrlStyle = RBS_BANDBORDERS,
              DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
              UINT id = AFX_IDW_REBAR);
  BOOL AddBar(CWnd* bar, const char* text = nullptr, CBitmap* background = nullptr,
              DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};
