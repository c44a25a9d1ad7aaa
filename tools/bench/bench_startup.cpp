// The start-up benchmark's driver: starts a program, times until its first
// top-level window with a caption is shown (the main program's logo has none)
// and until that window takes input and shows the given title (the program's
// start has ended: the main frame gets its title after the logo's wait),
// closes it and waits for its exit. The programs run alternately, the same
// way, from here.
// Usage: bench_startup RUNS PROGRAM TITLE [PROGRAM TITLE ...]
// Prints two lines per program, "shown" and "ready": name, median and every
// run in milliseconds; then, for each program after the first, the medians
// and quartiles of the first program's time over its, run by run.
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

bool StartEnded(HWND window, const char* title) {
  char text[256] = "";
  ::GetWindowTextA(window, text, sizeof(text));
  return ::IsWindowEnabled(window) && strcmp(text, title) == 0;
}

// Milliseconds from the process's creation until its window shows and until
// it takes input; negative values when it failed.
struct Moments {
  double shown = -1, ready = -1;
};

Moments StartOnce(const std::string& program, const char* title) {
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
    return {};
  }
  Search search = {process.dwProcessId, nullptr};
  double shown = -1, ready = -1;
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
    for (double wait = Now(); !StartEnded(search.found, title) && Now() - wait < 30000;) ::Sleep(1);
    if (StartEnded(search.found, title)) ready = Now() - start;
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
  if (shown < 0 || ready < 0) return {};
  return {shown, ready};
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * (values.size() - 1) + 0.5)];
}

std::string BaseName(const char* program) {
  std::string name = program;
  return name.substr(name.find_last_of("\\/") + 1);
}

void PrintTimes(const std::string& name, const char* moment, const std::vector<double>& times) {
  printf("%s %s median %.1f ms:", name.c_str(), moment, Quantile(times, 0.5));
  for (double t : times) printf(" %.1f", t);
  printf("\n");
}

void PrintRatio(const std::string& name, const std::string& reference, const char* moment,
                const std::vector<double>& times, const std::vector<double>& referenceTimes) {
  std::vector<double> ratios;
  for (size_t run = 0; run < times.size(); ++run) ratios.push_back(times[run] / referenceTimes[run]);
  printf("%s / %s %s ratio %.2f (quartiles %.2f %.2f)\n", name.c_str(), reference.c_str(), moment,
         Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    fprintf(stderr, "usage: bench_startup RUNS PROGRAM TITLE [PROGRAM TITLE ...]\n");
    return 2;
  }
  int runs = atoi(argv[1]);
  size_t count = (size_t)(argc - 2) / 2;
  std::vector<std::vector<double>> shown(count), ready(count);
  // One start of each first, not counted: Wine loads its libraries once.
  for (int run = -1; run < runs; ++run) {
    for (size_t i = 0; i < count; ++i) {
      Moments moments = StartOnce(argv[2 + 2 * i], argv[3 + 2 * i]);
      if (moments.shown < 0) return 1;
      if (run < 0) continue;
      shown[i].push_back(moments.shown);
      ready[i].push_back(moments.ready);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    PrintTimes(BaseName(argv[2 + 2 * i]), "shown", shown[i]);
    PrintTimes(BaseName(argv[2 + 2 * i]), "ready", ready[i]);
  }
  for (size_t i = 1; i < count; ++i) {
    PrintRatio(BaseName(argv[2]), BaseName(argv[2 + 2 * i]), "shown", shown[0], shown[i]);
    PrintRatio(BaseName(argv[2]), BaseName(argv[2 + 2 * i]), "ready", ready[0], ready[i]);
  }
  return 0;
}
