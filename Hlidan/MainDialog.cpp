#include "MainDialog.h"

#include <shellapi.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

#include "Reports.h"
#include "Support.h"
#include "Upload.h"
#include "resource.h"

namespace hlidan {

CContactData g_ContactData __attribute__((init_priority(106))) = {};
bool g_TimerGuard = false;

namespace {

const UINT_PTR kTimerId = 666;
const unsigned kWorkerStack = 7000;
const char kContactKey[] = "Software\\ZELMORA\\Bug Reporter";

// The controls of the form, hidden while a worker runs.
const int kFormControls[] = {IDC_STEPS_LABEL,    IDC_DESCRIPTION, IDC_CONTACT_GROUP, IDC_CONTACT_INTRO,
                             IDC_NAME_LABEL,     IDC_NAME,        IDC_EMAIL_LABEL,   IDC_EMAIL,
                             IDC_PHONE_LABEL,    IDC_PHONE,       IDC_RESTART,       IDOK,
                             IDCANCEL,           IDC_INTRO,       IDC_ATTACH_JOB,    IDC_SHOW_REPORT};

ShellStartHook g_shellHook = nullptr;

}  // namespace

ShellStartHook SetShellStartHook(ShellStartHook hook) {
  ShellStartHook previous = g_shellHook;
  g_shellHook = hook;
  return previous;
}

// ---- workers

CWorker::~CWorker() {
  if (!Thread) return;
  // A worker may still use the block or the dialog's records.
  WaitForSingleObject(Thread, INFINITE);
  CloseHandle(Thread);
}

int CWorker::Start(LPTHREAD_START_ROUTINE routine, void* parameter) {
  if (Thread) return 0;
  DWORD id;
  Thread = CreateThread(nullptr, kWorkerStack, routine, parameter, STACK_SIZE_PARAM_IS_A_RESERVATION, &id);
  return Thread != nullptr;
}

bool CWorker::Running() {
  if (Thread && WaitForSingleObject(Thread, 0) == WAIT_TIMEOUT) return true;
  if (Thread) CloseHandle(Thread);
  Thread = nullptr;
  return false;
}

// ---- CMainDialog

CMainDialog::CMainDialog(HINSTANCE instance, int templateId, bool crashMode, CHlidanShared* block)
    : CDialog(instance, templateId), CrashMode(crashMode), Block(block) {}

CMainDialog::~CMainDialog() {
  if (BoldFont) DeleteObject(BoldFont);
}

int CMainDialog::Message(int id, UINT flags, const char* argument) {
  char format[1000];
  StrCopyN(format, LoadStr(id), sizeof(format));
  char text[2000];
  _snprintf(text, sizeof(text), format, argument ? argument : "", kSupportEmail);
  text[sizeof(text) - 1] = 0;
  return ShowMessage(HWindow, text, LoadStr(IDS_CAPTION), flags | MB_SETFOREGROUND);
}

void CMainDialog::FormatControl(int id, const char* value) {
  char format[600], text[800];
  GetDlgItemTextA(HWindow, id, format, sizeof(format));
  _snprintf(text, sizeof(text), format, value);
  text[sizeof(text) - 1] = 0;
  SetDlgItemTextA(HWindow, id, text);
}

void CMainDialog::CenterControl(int id) {
  HWND control = GetDlgItem(HWindow, id);
  RECT client, own;
  GetClientRect(HWindow, &client);
  GetWindowRect(control, &own);
  int width = own.right - own.left, height = own.bottom - own.top;
  SetWindowPos(control, nullptr, (client.right - width) / 2, (client.bottom - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainDialog::SetBusyState(int kind, bool show) {
  for (int id : kFormControls) ShowWindow(GetDlgItem(HWindow, id), show ? SW_SHOW : SW_HIDE);
  HWND status = GetDlgItem(HWindow, IDC_STATUS);
  if (!show) {
    int id = kind == 0 ? IDS_COMPRESSING : kind == 1 ? IDS_SENDING : IDS_CRASH_STATUS;
    StrCopyN(StatusBase, LoadStr(id), sizeof(StatusBase));
    SetWindowTextA(status, StatusBase);
    HDC dc = GetDC(status);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(status, WM_GETFONT, 0, 0));
    RECT extent = {0, 0, 0, 0};
    DrawTextA(dc, StatusBase, -1, &extent, DT_CALCRECT | DT_CENTER | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(status, dc);
    SetWindowPos(status, nullptr, 0, 0, extent.right - extent.left + 3, extent.bottom - extent.top + 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterControl(IDC_STATUS);
  }
  ShowWindow(status, show ? SW_HIDE : SW_SHOW);
}

int CMainDialog::StartUpload(int index) {
  ZeroMemory(&UploadJob, sizeof(UploadJob));
  // With no listed report there is no archive name: the open then fails.
  const char* name = index < g_Reports.Count() ? g_Reports[index].Name : "";
  _snprintf(UploadJob.ArchivePath, sizeof(UploadJob.ArchivePath), "%s%s.7Z", g_ReportFolder, name);
  UploadJob.ArchivePath[sizeof(UploadJob.ArchivePath) - 1] = 0;
  int started = UploadWorker.Start(UploadThread, &UploadJob);
  SetBusyState(1, false);
  return started;
}

void CMainDialog::OnInitDialog() {
  SetForegroundWindow(HWindow);
  CenterOnMonitor(HWindow, nullptr, false);
  SetBusyState(3, true);
  CenterControl(IDC_STATUS);
  HWND label = GetDlgItem(HWindow, IDC_STEPS_LABEL);
  LOGFONTA font = {};
  GetObjectA((HFONT)SendMessageA(label, WM_GETFONT, 0, 0), sizeof(font), &font);
  font.lfWeight = FW_BOLD;
  BoldFont = CreateFontIndirectA(&font);
  SendMessageA(label, WM_SETFONT, (WPARAM)BoldFont, FALSE);
  FormatControl(IDC_INTRO, CrashMode ? Block->programName : "ZELMORA");
  FormatControl(IDC_RESTART, CrashMode ? Block->programName : "program");
  bool job = Block->documentPath[0] != 0;
  EnableWindow(GetDlgItem(HWindow, IDC_ATTACH_JOB), job);
  CheckDlgButton(HWindow, IDC_ATTACH_JOB, job ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(HWindow, IDC_RESTART), CrashMode);
  if (CrashMode) CheckDlgButton(HWindow, IDC_RESTART, BST_CHECKED);
  SetTimer(HWindow, kTimerId, 250, nullptr);
  if (CrashMode) {
    ZeroMemory(&DumpResult, sizeof(DumpResult));
    Dumping = DumpWorker.Start(DumpThread, &DumpResult);
    SetBusyState(2, false);
  }
  SetFocus(GetDlgItem(HWindow, IDC_DESCRIPTION));
  SendMessageA(HWindow, DM_SETDEFID, IDC_DESCRIPTION, 0);
}

void CMainDialog::Restart() {
  if (IsChecked(IDC_RESTART)) RestartProgram(HWindow, Block->programPath, Block->restartParameters);
}

void CMainDialog::OnDumpEnded() {
  Dumping = 0;
  if (DumpResult.Result == 0) Message(IDS_DUMP_ERROR, MB_OK | MB_ICONWARNING, DumpResult.ErrorText);
  if (ScanReportFolder() && CountDistinctReports() > 1)
    g_SendAll = Message(IDS_SEND_OLD_TOO, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
  SetBusyState(3, true);
}

void CMainDialog::OnCompressionEnded() {
  Compressing = 0;
  if (CompressResult.Result == 1) {
    UploadIndex = 0;
    Uploading = StartUpload(0);
    return;
  }
  Message(IDS_COMPRESS_FAILED, MB_OK | MB_ICONWARNING, CompressResult.ErrorText);
  ExploreFolder(nullptr, g_ReportFolder);
  PostQuitMessage(0);
}

void CMainDialog::OnUploadEnded() {
  SetBusyState(3, true);
  Uploading = 0;
  if (UploadJob.Result == 1 && g_SendAll && UploadIndex + 1 < g_Reports.Count()) {
    ++UploadIndex;
    Uploading = StartUpload(UploadIndex);
    return;
  }
  if (UploadJob.Result == 1) {
    Message(IDS_SENT, MB_OK | MB_ICONINFORMATION);
    DeleteReportFiles(false);
    Restart();
    StoreCdNumber();
  } else {
    Message(IDS_UPLOAD_FAILED, MB_OK | MB_ICONWARNING, UploadJob.ErrorText);
    DeleteReportFiles(true);
    ExploreFolder(nullptr, g_ReportFolder);
  }
  PostQuitMessage(0);
}

void CMainDialog::OnTimer() {
  if (Compressing || Uploading || Dumping) {
    ++Animation;
    int length = StrLength(StatusBase);
    if (length > 3 && strcmp(StatusBase + length - 3, "...") == 0) {
      char text[200];
      StrCopyN(text, StatusBase, length - 3 + 1 + (int)(Animation % 4));
      SetDlgItemTextA(HWindow, IDC_STATUS, text);
    }
  }
  if (Dumping && !DumpWorker.Running()) OnDumpEnded();
  if (Compressing && !CompressWorker.Running()) OnCompressionEnded();
  if (Uploading && !UploadWorker.Running()) OnUploadEnded();
}

void CMainDialog::OnSend() {
  if (!ValidateData() || !TransferData(1)) return;
  WriteReportInfo();
  if (!IsChecked(IDC_ATTACH_JOB))
    DeleteJobCopies(Block->reportFolder, Block->reportBaseName);
  else if (g_Reports.Count() > 0 && g_ReportFolder[0] && Block->documentPath[0])
    CopyJobFiles(Block->documentPath, g_ReportFolder, g_Reports[0].Name, true);
  ZeroMemory(&CompressResult, sizeof(CompressResult));
  Compressing = CompressWorker.Start(CompressThread, &CompressResult);
  SetBusyState(0, false);
}

void CMainDialog::OnDoNotSend() {
  if (Compressing || Uploading) {
    Message(IDS_WAIT_FOR_SEND, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Message(IDS_REALLY_NOT_SEND, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  DeleteReportFiles(false);
  Restart();
  PostQuitMessage(0);
  DestroyWindow(HWindow);
}

INT_PTR CMainDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      CDialog::DialogProc(message, wParam, lParam);
      return FALSE;  // the focus is set already
    case WM_TIMER:
      if (wParam == kTimerId && !g_TimerGuard) OnTimer();
      return TRUE;
    case WM_DESTROY:
      KillTimer(HWindow, kTimerId);
      return CDialog::DialogProc(message, wParam, lParam);
    case WM_CLOSE:
      OnDoNotSend();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnSend(); return TRUE;
        case IDCANCEL: OnDoNotSend(); return TRUE;
        case IDC_SHOW_REPORT: ExploreFolder(HWindow, g_ReportFolder); return TRUE;
      }
      break;
  }
  return CDialog::DialogProc(message, wParam, lParam);
}

void CMainDialog::Transfer(CDialogTransfer& transfer) {
  transfer.TransferText(IDC_DESCRIPTION, g_ContactData.Description, sizeof(g_ContactData.Description), true);
  transfer.TransferText(IDC_NAME, g_ContactData.Name, sizeof(g_ContactData.Name), true);
  transfer.TransferText(IDC_EMAIL, g_ContactData.Email, sizeof(g_ContactData.Email), true);
  transfer.TransferText(IDC_PHONE, g_ContactData.Phone, sizeof(g_ContactData.Phone), true);
}

void CMainDialog::Validate(CDialogTransfer& transfer) {
  struct Check {
    int Control, Message;
    bool (*Valid)(const char*);
  };
  static const Check kChecks[] = {
      {IDC_NAME, IDS_ENTER_NAME, [](const char* text) { return text[0] != 0; }},
      {IDC_EMAIL, IDS_INVALID_EMAIL, IsValidEmail},
      {IDC_PHONE, IDS_ENTER_PHONE, [](const char* text) { return text[0] != 0; }},
  };
  for (const Check& check : kChecks) {
    char text[100];
    GetDlgItemTextA(HWindow, check.Control, text, sizeof(text));
    TrimBlanks(text);
    if (!check.Valid(text)) {
      Message(check.Message, MB_OK | MB_ICONWARNING);
      transfer.FailedId = check.Control;
      return;
    }
  }
}

// ---- the dialog's loop

void ShowReportDialog(CHlidanShared* block, bool crashMode) {
  CMainDialog* dialog = new CMainDialog(g_hInstance, IDD_MAIN, crashMode, block);
  HWND window = dialog->Create();
  if (!window) {
    delete dialog;
    return;
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message != WM_TIMER) g_TimerGuard = true;
    if (!IsWindow(window) || !IsDialogMessageA(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    g_TimerGuard = false;
  }
  // Do not send has destroyed the window already; the dialog deletes itself.
  if (IsWindow(window)) DestroyWindow(window);
}

// ---- text checks

bool IsValidEmail(const char* text) {
  const char* at = strchr(text, '@');
  int length = StrLength(text);
  return at && at != text && at != text + length - 1 && !strchr(at + 1, '@');
}

void TrimBlanks(char* text) {
  int start = 0;
  while (text[start] == ' ' || text[start] == '\t') ++start;
  int end = StrLength(text);
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  memmove(text, text + start, end - start);
  text[end - start] = 0;
}

// ---- registry

static void ReadContactValue(HKEY key, const char* name, char* out, DWORD size) {
  DWORD type = 0, length = size;
  if (RegQueryValueExA(key, name, nullptr, &type, (BYTE*)out, &length) != ERROR_SUCCESS || type != REG_SZ) {
    out[0] = 0;
    return;
  }
  out[size - 1] = 0;
}

void LoadContactData() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kContactKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  ReadContactValue(key, "Name", g_ContactData.Name, sizeof(g_ContactData.Name));
  ReadContactValue(key, "Email", g_ContactData.Email, sizeof(g_ContactData.Email));
  ReadContactValue(key, "Tel", g_ContactData.Phone, sizeof(g_ContactData.Phone));
  RegCloseKey(key);
}

static void WriteContactValue(HKEY key, const char* name, const char* value) {
  RegSetValueExA(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)StrLength(value) + 1);
}

void SaveContactData() {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kContactKey, 0, nullptr, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  WriteContactValue(key, "Name", g_ContactData.Name);
  WriteContactValue(key, "Email", g_ContactData.Email);
  WriteContactValue(key, "Tel", g_ContactData.Phone);
  RegCloseKey(key);
}

// ---- CD number

DWORD ParseCdNumber(const char* text, bool& valid, DWORD* majorOut) {
  while (*text == '\r' || *text == '\n' || *text == ' ') ++text;
  char copy[100];
  StrCopyN(copy, text, sizeof(copy));
  int length = StrLength(copy);
  while (length > 0 && (copy[length - 1] == '\r' || copy[length - 1] == '\n' || copy[length - 1] == ' ')) --length;
  copy[length] = 0;
  valid = true;
  DWORD major = 0, minor = 0;
  bool afterDot = false;
  for (int i = 0; copy[i]; ++i) {
    char c = copy[i];
    bool digit = c >= '0' && c <= '9';
    bool dot = c == '.' && !afterDot && copy[i + 1] >= '0' && copy[i + 1] <= '9';
    if (!digit && !dot) {
      valid = false;
      break;
    }
    if (dot) {
      afterDot = true;
    } else {
      DWORD& part = afterDot ? minor : major;
      if (part <= 65535) part = part * 10 + (DWORD)(c - '0');
    }
  }
  if (major > 65535 || minor > 65535) valid = false;
  if (majorOut) *majorOut = major;
  return major * 65536 + minor;
}

bool ReadCdNumber(const char* path, DWORD& value) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char text[1001] = {};
  DWORD read = 0;
  BOOL ok = ReadFile(file, text, 1000, &read, nullptr);
  CloseHandle(file);
  if (!ok) return false;
  bool valid = false;
  DWORD major = 0;
  value = ParseCdNumber(text, valid, &major);
  return major != 0 || valid;
}

bool StoreCdNumber() {
  char path[MAX_PATH + 20];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  char* slash = strrchr(path, '\\');
  StrCopy(slash ? slash + 1 : path, "CisloCD.txt");
  DWORD value = 0;
  if (!ReadCdNumber(path, value)) return false;
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\ZELMORA\\Aktualizace", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  bool stored = RegSetValueExA(key, "PadCisloCD", 0, REG_DWORD, (const BYTE*)&value, 4) == ERROR_SUCCESS;
  RegCloseKey(key);
  return stored;
}

// ---- shell

void ExploreFolder(HWND owner, const char* folder) {
  if (g_shellHook) {
    g_shellHook("explore", folder, "");
    return;
  }
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop))) return;
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, folder, -1, wide, MAX_PATH);
  LPITEMIDLIST list = nullptr;
  if (SUCCEEDED(desktop->ParseDisplayName(owner, nullptr, wide, nullptr, &list, nullptr))) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_IDLIST;
    info.hwnd = owner;
    info.lpVerb = "explore";
    info.lpIDList = list;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&info);
    CoTaskMemFree(list);
  }
  desktop->Release();
}

void RestartProgram(HWND owner, const char* programPath, const char* parameters) {
  char folder[MAX_PATH];
  StrCopyN(folder, programPath, sizeof(folder));
  char* slash = strrchr(folder, '\\');
  if (!slash) return;
  *slash = 0;
  if (g_shellHook) {
    g_shellHook("start", programPath, parameters);
    return;
  }
  ShellExecuteA(owner, nullptr, programPath, parameters, folder, SW_SHOWNORMAL);
}

}  // namespace hlidan
