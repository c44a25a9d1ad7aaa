// Crash monitor. Without the name of the shared block on its command line it
// is not started by the main program and only says that it is an internal tool.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
  if (!cmdLine || !*cmdLine)
    MessageBoxA(nullptr, "Hlidan je interní nástroj programu Kalden-VELUNA.", "Hlidan", MB_OK | MB_ICONINFORMATION);
  return 0;
}
