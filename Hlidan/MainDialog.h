// The report dialog, the contact data, the CD number of the last report sent,
// the restart of the main program and the Explorer window on the reports.
#pragma once

#include <windows.h>

#include "Monitor.h"
#include "Window.h"

namespace hlidan {

struct CContactData {
  char Description[5000];
  char Name[100];
  char Email[100];
  char Phone[100];
};
extern CContactData g_ContactData;

struct CUploadJob {
  int Result;
  char ErrorText[520];
  char ArchivePath[260];
};

// One worker thread slot of the dialog.
class CWorker {
public:
  ~CWorker();
  int Start(LPTHREAD_START_ROUTINE routine, void* parameter);
  bool Running();

private:
  HANDLE Thread = nullptr;
};

class CMainDialog : public CDialog {
public:
  CMainDialog(HINSTANCE instance, int templateId, bool crashMode, CHlidanShared* block);
  ~CMainDialog() override;
  void Validate(CDialogTransfer& transfer) override;
  void Transfer(CDialogTransfer& transfer) override;
  INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void SetBusyState(int kind, bool show);
  int StartUpload(int index);
  void CenterControl(int id);

  HFONT BoldFont = nullptr;
  int Compressing = 0;
  int Uploading = 0;
  int Dumping = 0;
  int UploadIndex = 0;
  CWorkerResult CompressResult = {};
  CUploadJob UploadJob = {};
  CWorkerResult DumpResult = {};
  char StatusBase[200] = "";
  bool CrashMode;
  CHlidanShared* Block;

private:
  void OnInitDialog();
  void OnTimer();
  void OnDumpEnded();
  void OnCompressionEnded();
  void OnUploadEnded();
  void OnSend();
  void OnDoNotSend();
  int Message(int id, UINT flags, const char* argument = nullptr);
  void FormatControl(int id, const char* value);
  bool IsChecked(int id) { return IsDlgButtonChecked(HWindow, id) == BST_CHECKED; }
  void Restart();

  CWorker DumpWorker, CompressWorker, UploadWorker;
  unsigned Animation = 0;
};

// True while a message other than WM_TIMER is being handled by the loop.
extern bool g_TimerGuard;

void ShowReportDialog(CHlidanShared* block, bool crashMode);
void LoadContactData();
void SaveContactData();
bool StoreCdNumber();
bool ReadCdNumber(const char* path, DWORD& value);
DWORD ParseCdNumber(const char* text, bool& valid, DWORD* major = nullptr);
void ExploreFolder(HWND owner, const char* folder);
void RestartProgram(HWND owner, const char* programPath, const char* parameters);
bool IsValidEmail(const char* text);
void TrimBlanks(char* text);

// Tests see what would be started in the shell instead of a new window.
typedef void (*ShellStartHook)(const char* verb, const char* path, const char* parameters);
ShellStartHook SetShellStartHook(ShellStartHook hook);

}  // namespace hlidan
