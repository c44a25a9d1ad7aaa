// Main program. The application shell is not built yet: for now the program
// only tells so, and ends.
#include <afx.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  AfxSetAppTitle("KaldenVELUNA");
  AfxMessageBox("Kalden-VELUNA: hlavní okno programu zatím není k dispozici.", MB_OK | MB_ICONINFORMATION);
  return 0;
}
