// Main program. The application shell is not built yet: for now the program
// shows its logo, tells so, and ends.
#include <afx.h>

#include "ProgramLogo.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  AfxSetAppTitle("KaldenVELUNA");
  ZelmoraProgramLogo.Hide();
  ZelmoraProgramLogo.WaitForHide();
  AfxMessageBox("Kalden-VELUNA: hlavní okno programu zatím není k dispozici.", MB_OK | MB_ICONINFORMATION);
  return 0;
}
