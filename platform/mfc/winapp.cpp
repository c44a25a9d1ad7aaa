// CWinApp: start, the message loop with idle work, help, the recent-file list
// and the shell's DDE open command.
#include "afxwin.h"

#include <string.h>

namespace {
CWinApp* g_app = nullptr;

char* CopyText(const char* text) {
  if (!text) return nullptr;
  char* copy = new char[strlen(text) + 1];
  strcpy(copy, text);
  return copy;
}

void ReplaceText(const char*& member, const char* text) {
  char* copy = CopyText(text);
  delete[] member;
  member = copy;
}

// The quoted argument of a DDE command such as [open("C:\job.KVX")].
CString QuotedArgument(const char* command) {
  const char* first = strchr(command, '"');
  const char* last = first ? strchr(first + 1, '"') : nullptr;
  if (!last) return CString();
  return CString(first + 1, (int)(last - first - 1));
}
}  // namespace

CWinApp* AfxGetApp() { return g_app; }

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName)
    : m_pMainWnd(nullptr), m_hInstance(AfxGetInstanceHandle()), m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL), m_pszAppName(CopyText(appName)), m_pszExeName(nullptr),
      m_pszHelpFilePath(nullptr), m_pRecentFileList(nullptr), m_atomApp(0), m_atomSystemTopic(0) {
  g_app = this;
  AfxSetAppProfile(this);
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(m_hInstance, path, sizeof(path));
  char* name = strrchr(path, '\\');
  name = name ? name + 1 : path;
  if (char* dot = strrchr(name, '.')) *dot = 0;
  m_pszExeName = CopyText(name);
  // The name is the application title of the string table, else the
  // program's file name; profile values live under it.
  if (!m_pszAppName) {
    CString title = AfxLoadString(AFX_IDS_APP_TITLE);
    m_pszAppName = CopyText(title.IsEmpty() ? name : (const char*)title);
  }
  SetProfileName(m_pszAppName);
  AfxSetAppTitle(m_pszAppName);
}

CWinApp::~CWinApp() {
  delete m_pRecentFileList;
  delete[] m_pszAppName;
  delete[] m_pszExeName;
  delete[] m_pszHelpFilePath;
  if (m_atomApp) ::GlobalDeleteAtom(m_atomApp);
  if (m_atomSystemTopic) ::GlobalDeleteAtom(m_atomSystemTopic);
  if (AfxGetAppProfile() == this) AfxSetAppProfile(nullptr);
  if (g_app == this) g_app = nullptr;
}

void CWinApp::SetAppName(const char* name) {
  ReplaceText(m_pszAppName, name);
  AfxSetAppTitle(name);
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  return AfxGetQuitCode();
}

int CWinApp::Run() {
  for (;;) {
    MSG msg;
    LONG idleCount = 0;
    while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
    }
    do {
      if (!PumpMessage()) return ExitInstance();
    } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinApp::OnIdle(LONG count) {
  if (count == 0) {
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (frame && frame->m_hWnd && frame->IsWindowVisible()) frame->OnIdleUpdateCmdUI();
    return TRUE;
  }
  AfxIdleCleanup();
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  CWnd* main = AfxGetMainWnd();
  HWND stop = main ? main->m_hWnd : nullptr;
  if (CWnd::WalkPreTranslateTree(stop, msg)) return TRUE;
  // Keys of a modeless window outside the main window reach the main
  // window's accelerators too.
  if (main && stop && msg->hwnd && msg->hwnd != stop && !::IsChild(stop, msg->hwnd)) {
    HWND top = msg->hwnd;
    while (::GetParent(top)) top = ::GetParent(top);
    if (top != stop) return main->PreTranslateMessage(msg);
  }
  return FALSE;
}

BOOL CWinApp::OpenDocumentFile(const char*) { return FALSE; }

BOOL CWinApp::OnDDECommand(char* command) {
  if (_strnicmp(command, "[open(", 6) != 0) return FALSE;
  CString path = QuotedArgument(command);
  if (path.IsEmpty()) return FALSE;
  if (m_pMainWnd) {
    if (m_pMainWnd->IsIconic()) m_pMainWnd->ShowWindow(SW_RESTORE);
    m_pMainWnd->ShowWindow(SW_SHOW);
  }
  OpenDocumentFile(path);
  return TRUE;
}

void CWinApp::WinHelp(DWORD_PTR data, UINT command) {
  if (m_pMainWnd) m_pMainWnd->WinHelp(data, command);
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp() {
  if (m_pMainWnd) m_pMainWnd->WinHelp(0, HELP_CONTENTS);
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU) {
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (maxMRU == 0) return;
  m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", (int)maxMRU);
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI) {
  if (m_pRecentFileList) m_pRecentFileList->UpdateMenu(cmdUI);
  else cmdUI->Enable(FALSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
  int index = (int)(id - ID_FILE_MRU_FILE1);
  if (!m_pRecentFileList || index >= m_pRecentFileList->GetSize()) return FALSE;
  CString path = (*m_pRecentFileList)[index];
  if (!path.IsEmpty() && !OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
  return TRUE;
}

void CWinApp::EnableShellOpen() {
  if (!m_atomApp) m_atomApp = ::GlobalAddAtomA(m_pszExeName);
  if (!m_atomSystemTopic) m_atomSystemTopic = ::GlobalAddAtomA("system");
}

// ---- CRecentFileList -------------------------------------------------------

namespace {

// The characters of a path's root: "C:\" or "\\server\share\" (a network
// path's first two names belong to its root); 0 for a relative path.
int RootLength(const CString& path) {
  if (path.GetLength() >= 3 && path[1] == ':' && path[2] == '\\') return 3;
  if (path.Left(2).Compare("\\\\") != 0) return 0;
  int slash = path.Find('\\', 2);
  if (slash >= 0) slash = path.Find('\\', slash + 1);
  return slash >= 0 ? slash + 1 : 0;
}

// The path in at most maxLength characters as Windows programs shorten it in
// a menu: the root, "..." for the folders in between and the last folders
// that fit with the file name; else the file name alone (whole, or "" when
// atLeastName is FALSE).
CString AbbreviatePath(const CString& path, int maxLength, BOOL atLeastName) {
  if (path.GetLength() <= maxLength) return path;
  const int nameStart = path.ReverseFind('\\') + 1;
  const int root = RootLength(path);
  if (nameStart > root) {
    // The first backslash after the root from which the rest fits keeps the most folders.
    for (int cut = path.Find('\\', root); cut >= 0 && cut < nameStart; cut = path.Find('\\', cut + 1)) {
      const CString shortened = path.Left(root) + "..." + path.Mid(cut);
      if (shortened.GetLength() <= maxLength) return shortened;
    }
  }
  const CString name = path.Mid(nameStart);
  return atLeastName || name.GetLength() <= maxLength ? name : CString();
}

// True when path names a file directly in folder (with or without its
// trailing backslash).
bool InFolder(const CString& path, const CString& folder) {
  CString prefix = folder;
  if (prefix.IsEmpty()) return false;
  if (prefix[prefix.GetLength() - 1] != '\\') prefix += '\\';
  const int nameStart = path.ReverseFind('\\') + 1;
  return nameStart == prefix.GetLength() && path.Left(nameStart).CompareNoCase(prefix) == 0;
}

}  // namespace

CRecentFileList::CRecentFileList(UINT start, const char* section, const char* entryFormat, int size,
                                 int maxDisplayLength)
    : m_nStart(start), m_strSection(section), m_strEntryFormat(entryFormat),
      m_nSize(size < 1 ? 1 : (size > 16 ? 16 : size)), m_nMaxDisplayLength(maxDisplayLength) {}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, const char* currentFolder, int currentLength,
                                     BOOL atLeastName) const {
  name.Empty();
  if (index < 0 || index >= m_nSize || m_arrNames[index].IsEmpty()) return FALSE;
  const CString& path = m_arrNames[index];
  const CString folder = currentFolder ? CString(currentFolder, currentLength) : CString();
  const CString shown = InFolder(path, folder) ? path.Mid(path.ReverseFind('\\') + 1) : path;
  name = AbbreviatePath(shown, m_nMaxDisplayLength, atLeastName);
  return TRUE;
}

void CRecentFileList::Add(const char* path) {
  int found = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i) {
    if (m_arrNames[i].CompareNoCase(path) == 0) {
      found = i;
      break;
    }
  }
  for (int i = found; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int index) {
  for (int i = index; i < m_nSize - 1; ++i) m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList() {
  CWinAppProfile* profile = AfxGetAppProfile();
  if (!profile) return;
  CWinAppProfile::CKeepKeysOpen keys(profile);
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    m_arrNames[i] = profile->GetProfileString(m_strSection, entry, "");
  }
}

void CRecentFileList::WriteList() {
  CWinAppProfile* profile = AfxGetAppProfile();
  if (!profile) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    profile->WriteProfileString(m_strSection, entry, m_arrNames[i].IsEmpty() ? nullptr : (const char*)m_arrNames[i]);
  }
}

// Replaces the menu items from the first list id on with the list's entries
// ("&1 name", the name shortened for the menu), or one greyed item when the
// list is empty.
void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) {
  CMenu* menu = cmdUI->m_pMenu;
  if (!menu) return;
  for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(m_nStart + i, MF_BYCOMMAND);
  char current[MAX_PATH] = "";
  const DWORD currentLength = ::GetCurrentDirectoryA(MAX_PATH, current);
  int added = 0;
  for (int i = 0; i < m_nSize && !m_arrNames[i].IsEmpty(); ++i) {
    CString name;
    GetDisplayName(name, i, current, currentLength < MAX_PATH ? (int)currentLength : 0);
    // An ampersand of a file name is shown, not taken for the item's key.
    name.Replace("&", "&&");
    CString text;
    text.Format("&%d %s", i + 1, (const char*)name);
    menu->InsertMenu(cmdUI->m_nIndex + added, MF_BYPOSITION | MF_STRING, m_nStart + i, text);
    ++added;
  }
  if (added == 0) {
    menu->InsertMenu(cmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, "(žádné)");
    added = 1;
  }
  cmdUI->m_nIndex += added - 1;
  cmdUI->m_nIndexMax = menu->GetMenuItemCount();
  cmdUI->m_bEnableChanged = TRUE;
}

// ---- Start -----------------------------------------------------------------

int AfxWinMain(HINSTANCE instance, HINSTANCE, char* cmdLine, int cmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = instance;
  app->m_lpCmdLine = cmdLine;
  app->m_nCmdShow = cmdShow;
  if (!app->InitApplication() || !app->InitInstance()) {
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)
