// A program that starts as the main program does (its entry point, init
// tables and crash monitor), opens the job named on its command line and
// then crashes with an access violation inside a call-stack frame.
#include <windows.h>
#include <string.h>

#include <string>

#include "AppIdentity.h"
#include "CallStack.h"

namespace {

volatile int* g_nowhere = nullptr;

void Crash() {
  CALL_STACK_MESSAGE("Crash()");
  *g_nowhere = 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  CALL_STACK_MESSAGE("WinMain()");
  std::string job = commandLine;
  if (job.size() >= 2 && job.front() == '"') job = job.substr(1, job.find('"', 1) - 1);
  SetDocumentPath(job.c_str());
  Crash();
  return 9;  // never reached
}
