// The application object: start-up in order, shut-down in order, the ways a
// job file reaches the program, Ctrl+Tab and Ctrl+F4, and the About box.
#pragma once

#include <afxwin.h>

class CKaldenVELUNAApp : public CWinApp {
public:
  CKaldenVELUNAApp();

  BOOL InitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  int ExitInstance() override;
  BOOL OpenDocumentFile(const char* path) override;
  BOOL OnDDECommand(char* command) override;

protected:
  afx_msg void OnAppAbout();
  afx_msg BOOL OnRecentFile(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  void InitCommonControls();
  BOOL CreateMainFrame();
  void RegisterWindowClasses();
  void PlaceMainWindow();
  void SetProgramTitle();
  void OpenCommandLine();
  BOOL HandleCtrlTab(MSG* msg);
  BOOL HandleCtrlF4(MSG* msg);
};

// "Poznamka.txt" as shown at start: each line without its leading white
// space and with a line feed; blank lines are left out. False when the file
// cannot be opened.
bool ReadNoteFile(const char* path, CString& text);
// The command line as one path: every double quote removed.
CString CommandLinePath(const char* commandLine);
