// Main program: the application object and the configuration live for the
// whole run; the framework's start runs InitInstance, the message loop and
// ExitInstance.
#include <afxwin.h>

#include "KaldenVELUNAApp.h"

CKaldenVELUNAApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow) {
  return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
