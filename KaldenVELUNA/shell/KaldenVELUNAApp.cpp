/*
 * Starts the program, hands it the job files it is given, and shuts it down. InitInstance runs in
 * a fixed order: the frame first, then the registry key and profile name, then the configuration,
 * and only after that the steps that use its values, such as the autosave timer and the window
 * placement. A job path from the command line, the shell or the recent list ends up with the main
 * frame, which does the opening. ExitInstance undoes the start and saves the configuration last,
 * with the autosave path already cleared, so an ordinary exit leaves no backup for the next start
 * to load.
 */
#include "KaldenVELUNAApp.h"

#include <stdio.h>
#include <string.h>

#include <afxcmn.h>

#include "AppIdentity.h"
#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Folders.h"
#include "FpTraps.h"
#include "Grid.h"
#include "MainFrm.h"
#include "PrintEngine.h"
#include "Program.h"
#include "ProgramLogo.h"
#include "TobraskKatalog.h"
#include "gdi.h"
#include "mdidialogholder.h"
#include "pcontrols.h"
#include "pdialog.h"
#include "processhooks.h"
#include "resource.h"
#include "strutil.h"
#include "trace.h"

extern CProgramLogo ZelmoraProgramLogo;

namespace {

// The row of nulls ends the table, which is handed over without a count; new folders go above it.
const structRegDirName DOCUMENT_FOLDERS[] = {
  {"Ceniky", "Adresare", "Ceniky"},
  {"Export", "Adresare", "PDF"},
  {"ArchivVx", "Adresare", "Vx"},
  {"Zakazky", "Adresare", "Zakázky"},
  {nullptr, nullptr, nullptr}};

// The program's folder (with its backslash).
CString ProgramFolder() {
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Cutting one character after the last backslash keeps that backslash: "C:\K\App\a.exe" becomes
  // "C:\K\App\".
  if (char* slash = strrchr(path, '\\')) slash[1] = 0;
  return path;
}

class CAboutDlg : public CDialog {
public:
  CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, g_VersionText);
    return TRUE;
  }
};

}  // namespace

bool ReadNoteFile(const char* path, CString& text) {
  FILE* file = fopen(path, "rt");
  if (!file) return false;
  // Emptied only once the file is open, so a failed call leaves the caller's text as it was.
  text.Empty();
  char line[1024];
  while (fgets(line, sizeof(line), file)) {
    // The cast to unsigned keeps accented letters: as signed characters they would be negative and
    // pass for white space.
    const char* start = line;
    while (*start && (unsigned char)*start <= ' ') ++start;
    if (!*start) continue;
    CString trimmed(start);
    // Only the line end is cut, trailing spaces stay: "  Pozor \n" is added as "Pozor " and a line
    // feed.
    trimmed.TrimRight("\r\n");
    text += trimmed;
    text += '\n';
  }
  fclose(file);
  return true;
}

// Spaces stay, so a quoted "C:\My Jobs\a.x" comes out whole; a null command line gives an empty
// path.
CString CommandLinePath(const char* commandLine) {
  CString path;
  for (const char* p = commandLine ? commandLine : ""; *p; ++p)
    if (*p != '"') path += *p;
  return path;
}

BEGIN_MESSAGE_MAP(CKaldenVELUNAApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnRecentFile)
END_MESSAGE_MAP()

CKaldenVELUNAApp::CKaldenVELUNAApp() {}

BOOL CKaldenVELUNAApp::InitInstance() {
  CALL_STACK_MESSAGE("CKaldenVELUNAApp::InitInstance()");
  CTrace().SetProcessName("ZELMORAVELUNA");
  CTrace().SetThreadName("ZELMORA-VELUNA Main");
  AfxEnableControlContainer();
  InitCommonControls();
  UnmaskFloatingPointTraps();
  if (!CreateMainFrame()) return FALSE;
  // From here until EndStart the frame only remembers a request to close, because the steps below
  // still need the window.
  GetMainFrame()->BeginStart();
  // The default is a sibling of the program's folder: from "C:\K\App\" the last backslash and then
  // "\App" are dropped, which gives "C:\K\Spolecne\".
  if (g_Config.CommonFolder.IsEmpty()) {
    CString parent = ProgramFolder();
    parent = parent.Left(parent.GetLength() - 1);
    int slash = parent.ReverseFind('\\');
    g_Config.CommonFolder = (slash >= 0 ? parent.Left(slash) : parent) + "\\Spolecne\\";
  }
  // The profile name is the application title of the string table, taken
  // before the title becomes the program title.
  CString profileName = AfxLoadString(AFX_IDS_APP_TITLE);
  // Key and profile name must both be set before the first profile access below, or values would
  // be read from another place in the registry.
  const char* registryKey = EditionText("ZELMORA-VELUNA_CZ", "ZELMORA-VELUNA_SK");
  SetRegistryKey(registryKey);
  SetProfileName(profileName);
  VytvoritAdresareProDokumenty(m_pMainWnd->m_hWnd, registryKey, profileName, DOCUMENT_FOLDERS);
  LoadStdProfileSettings(4);
  g_Config.Load();
  CMainFrame* frame = GetMainFrame();
  frame->StartAutoSaveTimer(g_Config.AutoSaveInterval);
  // The address is handed out, not a copy, so colours changed later in the configuration are seen
  // through this pointer.
  g_pLabelColors = &g_Config.LabelColors;
  g_TobraskBloky.Ceniky = g_Config.PriceListFolder;
  g_TobraskBloky.Barvy = &g_Config.LabelColors;
  RegisterWindowClasses();
  g_bPrintAvailable = PDLoadLibrary(g_Config.CommonFolder, &g_hPrintEngine) != 0;
  PlaceMainWindow();
  // Nothing draws with GDI+ before the frame shows: loaded and started now.
  CGdiplusInit::StartDeferred();
  // Disabled while the logo is waited for, so the user cannot start a command in a half-prepared
  // program.
  m_pMainWnd->EnableWindow(FALSE);
  ZelmoraProgramLogo.Hide();
  TRACE_I("ZelmoraProgramLogo.WaitForHide();");
  ZelmoraProgramLogo.WaitForHide();
  // The frame is still starting, so it only notes this close; EndStart posts it again at the end.
  if (ZelmoraProgramLogo.CloseRequested()) m_pMainWnd->SendMessage(WM_CLOSE);
  m_pMainWnd->EnableWindow(TRUE);
  SetProgramTitle();
  GetHelpPath(m_pMainWnd->m_hWnd, "VELUNA", g_HelpPath, MAX_PATH);
  m_pMainWnd->DragAcceptFiles();
  EnableShellOpen();
  // A backup path left in the configuration wins: the file named on the command line is then not
  // opened.
  if (g_Config.AutoSaveFile[0]) frame->LoadAutoSaveFile();
  else OpenCommandLine();
  CString note;
  if (ReadNoteFile(ProgramFolder() + "Poznamka.txt", note)) AfxMessageBox(note, MB_OK);
  frame->EndStart();
  return TRUE;
}

void CKaldenVELUNAApp::InitCommonControls() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), 0x1F7F};
  if (!::InitCommonControlsEx(&controls)) TRACE_E("InitCommonControlsEx failed");
}

BOOL CKaldenVELUNAApp::CreateMainFrame() {
  CMainFrame* frame = new CMainFrame;
  // A failed creation deletes the frame with its window.
  if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) return FALSE;
  m_pMainWnd = frame;
  return TRUE;
}

void CKaldenVELUNAApp::RegisterWindowClasses() {
  g_PGdi.Init();
  CGrid::RegisterClass(m_hInstance);
  CODStatic::RegisterClass(m_hInstance);
  SetGridDialogParent(m_pMainWnd);
  CGrid::RegisterPhysicalUnits();
  CMDIDialogHolder::RegisterClass(IDR_MAINFRAME);
}

void CKaldenVELUNAApp::PlaceMainWindow() {
  // The eleven numbers are in the order in which the frame's StoreMainPlacement writes them. A
  // first number of 0 means that no placement was stored, and the window then gets 800 by 600
  // wherever Windows has put it.
  const int* p = g_Config.MainWindowPlacement;
  if (p[0] != 0) {
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    wp.flags = (UINT)p[1];
    wp.showCmd = (UINT)p[2];
    wp.ptMinPosition = {p[3], p[4]};
    wp.ptMaxPosition = {p[5], p[6]};
    wp.rcNormalPosition = {p[7], p[8], p[9], p[10]};
    m_pMainWnd->SetWindowPlacement(&wp);
    return;
  }
  m_pMainWnd->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pMainWnd->ShowWindow(m_nCmdShow);
}

void CKaldenVELUNAApp::SetProgramTitle() {
  CString title;
  title.Format(EditionText("Rozpočtování těles - VELUNA %s", "Rozpočtovanie telies - VELUNA %s"), g_VersionText);
  ::SetAppTitle(title);
  // The profile name was taken from the string table before this, so the new title does not move
  // the settings.
  SetAppName(title);
  CMainFrame* frame = GetMainFrame();
  frame->SetWindowText(title);
  frame->SetTitle(title);
}

// A path the program cannot reach is said so; one that names no file opens
// nothing, without a word.
void CKaldenVELUNAApp::OpenCommandLine() {
  if (!m_lpCmdLine || !*m_lpCmdLine) return;
  CString path = CommandLinePath(m_lpCmdLine);
  TRACE_I("m_lpCmdLine " << (const char*)path);
  char longPath[MAX_PATH] = "";
  // A path of MAX_PATH (260) characters or more is not expanded at all; the length is set to the
  // limit, which leads to the message below. The longest path that passes has 259.
  const int length = path.GetLength() < MAX_PATH ? ExpandLongPathName(path, longPath, MAX_PATH) : MAX_PATH;
  if (length > 0 && length < MAX_PATH) {
    GetMainFrame()->OpenFile(longPath);
  } else if (length >= MAX_PATH) {
    CString text;
    text.Format("Nepodařilo se otevřít soubor:\n%s\nCesta k souboru je příliš dlouhá: program otevře soubor, "
                "jehož celá cesta má nejvýše %d znaků.",
                (const char*)path, MAX_PATH - 1);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
}

int CKaldenVELUNAApp::ExitInstance() {
  CALL_STACK_MESSAGE("CKaldenVELUNAApp::ExitInstance()");
  if (g_Config.AutoSaveFile[0]) {
    if (!::DeleteFileA(g_Config.AutoSaveFile))
      TRACE_E("Zálozni soubor " << g_Config.AutoSaveFile << " nejde zrusit");
    // Cleared even when the deletion failed, and before Save below, so that the stored path is
    // empty.
    g_Config.AutoSaveFile[0] = 0;
  }
  if (g_hPrintEngine) {
    PDUnloadLibrary();
    g_hPrintEngine = nullptr;
  }
  TobraskKatalog_Uvolni();
  g_Config.Save();
  EndHelp();
  return CWinApp::ExitInstance();
}

BOOL CKaldenVELUNAApp::OpenDocumentFile(const char* path) {
  ZelmoraProgramLogo.Close();
  TRACE_I("OpenDocumentFile(" << (path ? path : "") << ")");
  if (CMainFrame* frame = GetMainFrame()) frame->OpenFile(path);
  return TRUE;
}

BOOL CKaldenVELUNAApp::OnDDECommand(char* command) {
  ZelmoraProgramLogo.Close();
  TRACE_I("OnDDECommand(" << (command ? command : "") << ")");
  // The base class takes the path out of an open command and passes it to OpenDocumentFile above.
  return CWinApp::OnDDECommand(command);
}

BOOL CKaldenVELUNAApp::OnRecentFile(UINT id) {
  if (CMainFrame* frame = GetMainFrame()) frame->OnFileMruFile1(id);
  return TRUE;
}

void CKaldenVELUNAApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

// ---- Keyboard --------------------------------------------------------------

BOOL CKaldenVELUNAApp::HandleCtrlTab(MSG* msg) {
  // 1 moves to the next tab, 0 with Shift to the previous one.
  const WPARAM forward = (::GetKeyState(VK_SHIFT) & 0x8000) ? 0 : 1;
  HWND active = ::GetActiveWindow();
  CMainFrame* frame = GetMainFrame();
  if (active == frame->m_hWnd) {
    CMDIChildWnd* child = frame->MDIGetActive();
    // Without a child window the key is not used up and goes on to the MFC handling.
    if (!child) return FALSE;
    child->PostMessage(WM_NEXT_TAB, forward);
    return TRUE;
  }
  (void)msg;
  // Another top-level window is asked directly, and only a positive answer uses up the key.
  return active && ::SendMessageA(active, WM_NEXT_TAB, forward, 0) > 0;
}

BOOL CKaldenVELUNAApp::HandleCtrlF4(MSG*) {
  CMainFrame* frame = GetMainFrame();
  if (::GetActiveWindow() == frame->m_hWnd) {
    if (CMDIChildWnd* child = frame->MDIGetActive()) child->PostMessage(WM_CLOSE);
  }
  // TRUE even when nothing was closed, so Ctrl+F4 does not go on to the MFC handling.
  return TRUE;
}

BOOL CKaldenVELUNAApp::PreTranslateMessage(MSG* msg) {
  // The test for the frame belongs here, as both handlers use it without testing it again.
  if (msg->message == WM_KEYDOWN && GetMainFrame() && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    if (msg->wParam == VK_TAB && HandleCtrlTab(msg)) return TRUE;
    if (msg->wParam == VK_F4) return HandleCtrlF4(msg);
  }
  return CWinApp::PreTranslateMessage(msg);
}
