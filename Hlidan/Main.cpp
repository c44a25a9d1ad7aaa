// Entry of the crash monitor: the command line holds the quoted name of the
// block shared with the main program.
#include <windows.h>

#include "Monitor.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  return hlidan::WatchProgram(instance, commandLine);
}
