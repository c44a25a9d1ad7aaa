/*
 * Runs the single application object through its start and its end inside the test process.
 */
#include "appsupport.h"

#include <string>

#include "ProgramLogo.h"
#include "programsupport.h"

char g_VersionText[25] = "7.0.1";
int GetLogoResourceId() { return 0; }
CProgramLogo ZelmoraProgramLogo;   // no picture beside the test program: nothing shown
CKaldenVELUNAApp theApp;

namespace programtest {

CMainFrame* StartApp(const char* profile, const char* commandLine) {
  FreshProfile(profile);
  // Static, because the application keeps a pointer into this text after the function returns.
  static std::string line;
  line = commandLine ? commandLine : "";
  theApp.m_lpCmdLine = &line[0];
  theApp.m_nCmdShow = SW_SHOWNORMAL;
  if (!theApp.InitInstance()) return nullptr;
  return GetMainFrame();
}

void EndApp(CMainFrame* frame) {
  if (frame) frame->SendMessage(WM_CLOSE);
  theApp.ExitInstance();
  MSG msg;
  // A quit message left in the queue would end the next message loop on this thread at once.
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  theApp.m_pMainWnd = nullptr;
}

}  // namespace programtest
