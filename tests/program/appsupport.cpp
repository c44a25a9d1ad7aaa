#include "appsupport.h"

#include "ProgramLogo.h"
#include "programsupport.h"

char g_VersionText[25] = "7.0.1";
int GetLogoResourceId() { return 0; }
CProgramLogo ZelmoraProgramLogo;   // no picture beside the test program: nothing shown
CKaldenVELUNAApp theApp;

namespace programtest {

CMainFrame* StartApp(const char* profile) {
  FreshProfile(profile);
  static char commandLine[] = "";
  theApp.m_lpCmdLine = commandLine;
  theApp.m_nCmdShow = SW_SHOWNORMAL;
  if (!theApp.InitInstance()) return nullptr;
  return GetMainFrame();
}

void EndApp(CMainFrame* frame) {
  if (frame) frame->SendMessage(WM_CLOSE);
  theApp.ExitInstance();
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  theApp.m_pMainWnd = nullptr;
}

}  // namespace programtest
