// The application object of the in-process program tests, with what the
// program's own entry files supply, and its start and end as the program runs them.
#pragma once

#include "KaldenVELUNAApp.h"
#include "MainFrm.h"

extern CKaldenVELUNAApp theApp;

namespace programtest {

// A fresh profile of the name, then InitInstance with the command line (a
// job file opens that job); the frame, or null when the start failed.
CMainFrame* StartApp(const char* profile, const char* commandLine = "");
// Closes the frame and ends the application; its quit message is dropped.
void EndApp(CMainFrame* frame);

}  // namespace programtest
