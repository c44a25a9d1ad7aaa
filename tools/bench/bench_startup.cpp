// The start-up benchmark's driver: starts a program, times until its first
// top-level window with a caption is shown (the main program's logo has none),
// waits until that window takes input and shows the given title (the
// program's start has ended: the main frame gets its title after the logo's
// wait), closes it and waits for its exit. The programs run alternately, the
// same way, from here.
// Usage: bench_startup RUNS PROGRAM TITLE [PROGRAM TITLE ...]
// Prints one line per program: name, median and every run in milliseconds.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "benchclock.h"

namespace {

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM data) {
  Search* search = (Search*)data;
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  if (pid != search->pid || !::IsWindowVisible(window)) return TRUE;
  if ((::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return TRUE;
  search->found = window;
  return FALSE;
}

// Milliseconds from the process's creation until its window shows; a
// negative value when it failed.
bool StartEnded(HWND window, const char* title) {
  char text[256] = "";
  ::GetWindowTextA(window, text, sizeof(text));
  return ::IsWindowEnabled(window) && strcmp(text, title) == 0;
}

double StartOnce(const std::string& program, const char* title) {
  std::string folder = program.substr(0, program.find_last_of("\\/"));
  std::string line = "\"" + program + "\"";
  STARTUPINFOA startup = {sizeof(startup)};
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  double start = Now();
  if (!::CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
    fprintf(stderr, "cannot start %s (%lu)\n", program.c_str(), ::GetLastError());
    return -1;
  }
  Search search = {process.dwProcessId, nullptr};
  double shown = -1;
  while (Now() - start < 60000) {
    ::EnumWindows(FindShown, (LPARAM)&search);
    if (search.found) {
      shown = Now() - start;
      break;
    }
    if (::WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  if (search.found) {
    // Closed only once its start has ended, never inside it.
    for (double wait = Now(); !StartEnded(search.found, title) && Now() - wait < 30000;) ::Sleep(10);
    ::PostMessageA(search.found, WM_CLOSE, 0, 0);
  } else {
    fprintf(stderr, "%s showed no window\n", program.c_str());
  }
  if (::WaitForSingleObject(process.hProcess, 30000) == WAIT_TIMEOUT) {
    fprintf(stderr, "%s did not end; stopped\n", program.c_str());
    ::TerminateProcess(process.hProcess, 99);
    shown = -1;
  }
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    fprintf(stderr, "usage: bench_startup RUNS PROGRAM TITLE [PROGRAM TITLE ...]\n");
    return 2;
  }
  int runs = atoi(argv[1]);
  size_t count = (size_t)(argc - 2) / 2;
  std::vector<std::vector<double>> times(count);
  // One start of each first, not counted: Wine loads its libraries once.
  for (int run = -1; run < runs; ++run) {
    for (size_t i = 0; i < count; ++i) {
      double ms = StartOnce(argv[2 + 2 * i], argv[3 + 2 * i]);
      if (ms < 0) return 1;
      if (run >= 0) times[i].push_back(ms);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    std::vector<double> sorted = times[i];
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    if (sorted.size() % 2 == 0) median = (sorted[sorted.size() / 2 - 1] + median) / 2;
    std::string name = argv[2 + 2 * i];
    name = name.substr(name.find_last_of("\\/") + 1);
    printf("%s median %.1f ms:", name.c_str(), median);
    for (double t : times[i]) printf(" %.1f", t);
    printf("\n");
  }
  return 0;
}
