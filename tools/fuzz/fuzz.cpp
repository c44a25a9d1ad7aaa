// The fuzz program: seeded, repeatable mutations of sample files of every
// format the programs open, each read in-process with the floating-point
// traps on. A crash or a hang stops it and keeps the input; a refusal that is
// neither a stream status nor the program's message, and an input whose read
// costs more processor time or memory than the bounds, are kept and counted.
//
//   fuzzformats --samples DIR[;DIR...] [--seed S] [--count N] [--from I]
//               [--format NAME[,NAME...]] [--out DIR] [--timeout SECONDS]
//               [--slow SECONDS] [--memory MB]
//
// Input I of a format is the same bytes for the same seed everywhere, so
// "--format job --from I --count 1" repeats one input.
#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "CallStack.h"
#include "CrashHandler.h"
#include "FpTraps.h"
#include "formats.h"
#include "mutate.h"

namespace fuzz {
namespace {

struct Nastaveni {
  uint64_t seed = 1;
  uint64_t count = 1000;
  uint64_t from = 0;
  unsigned timeoutSeconds = 60;
  double slowSeconds = 1;  // processor time of one read; 0: not measured
  double memoryMB = 100;   // the process's growth during one read; 0: not measured
  std::vector<std::string> samples;
  std::vector<std::string> formats;
  std::string out = ".";
};

// The input being read, for the crash filter and the watchdog.
struct Aktualni {
  std::string format;
  uint64_t index = 0;
  Bytes bytes;
  std::string mutations;
  std::atomic<ULONGLONG> started{0};  // 0 between reads
  SIZE_T workingSet = 0, privateBytes = 0;  // at the start of the read
  std::atomic<SIZE_T> growth{0};            // the largest seen during the read
};
Aktualni g_Aktualni;
std::string g_Out;
FloatingPointControl g_BezPasti{};
uint64_t g_Seed = 0;

std::string WindowsPath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  if (!p.empty() && p[0] == '\\') p = "Z:" + p;
  if (!p.empty() && p.back() != '\\') p += '\\';
  return p;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(separator, start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// Keeps the current input beside the counts and ends the run.
[[noreturn]] void Zastav(const char* kind, const std::string& what, UINT exitCode) {
  char name[128];
  snprintf(name, sizeof name, "%s-seed%llu-%llu.%s", g_Aktualni.format.c_str(),
           static_cast<unsigned long long>(g_Seed), static_cast<unsigned long long>(g_Aktualni.index), kind);
  const std::string path = g_Out + name;
  ZapisBajty(path, g_Aktualni.bytes);
  printf("\n%s: %s input %llu (%s): %s\nkept as %s\n", kind, g_Aktualni.format.c_str(),
         static_cast<unsigned long long>(g_Aktualni.index), g_Aktualni.mutations.c_str(), what.c_str(),
         path.c_str());
  fflush(stdout);
  ExitProcess(exitCode);
}

LONG WINAPI PriPadu(EXCEPTION_POINTERS* info) {
  RestoreFloatingPointControl(g_BezPasti);  // the report itself must not trap again
  char text[64];
  snprintf(text, sizeof text, "exception 0x%08lX", static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode));
  Zastav("crash", text, 2);
}

// The run time's own frame around main takes floating-point faults before
// any unhandled-exception filter would, so faults are caught first-hand. Guards
// of the library that resume after a fault are registered before and see
// their faults first.
LONG WINAPI PriChybe(EXCEPTION_POINTERS* info) {
  switch (info->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION: case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND: case EXCEPTION_FLT_DIVIDE_BY_ZERO: case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION: case EXCEPTION_FLT_OVERFLOW: case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW: case EXCEPTION_INT_DIVIDE_BY_ZERO: case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION: case EXCEPTION_PRIV_INSTRUCTION: case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_IN_PAGE_ERROR: case EXCEPTION_NONCONTINUABLE_EXCEPTION: case 0xC00002B4: case 0xC00002B5:
    case 0xC0000409: case 0xC0000374: case ZELMORA_INTERNAL_EXCEPTION:
      return PriPadu(info);
    default:
      return EXCEPTION_CONTINUE_SEARCH;
  }
}

PROCESS_MEMORY_COUNTERS Pamet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

SIZE_T Narust(SIZE_T now, SIZE_T start) { return now > start ? now - start : 0; }

void ZapocitejNarust(SIZE_T growth) {
  SIZE_T seen = g_Aktualni.growth.load();
  while (growth > seen && !g_Aktualni.growth.compare_exchange_weak(seen, growth)) {
  }
}

// The process's working set and private bytes, now against the read's start.
void ZmerNarust() {
  const PROCESS_MEMORY_COUNTERS now = Pamet();
  ZapocitejNarust(Narust(now.WorkingSetSize, g_Aktualni.workingSet));
  ZapocitejNarust(Narust(now.PagefileUsage, g_Aktualni.privateBytes));
}

// Processor time of the whole process in seconds: unlike the clock, it does
// not grow with the load other work puts on the machine.
double CasProcesoru() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (value(kernel) + value(user)) / 1e7;
}

// Tells a read that never ends from a slow one on a busy machine, and samples
// the memory a read takes: a block held for a moment shows between samples;
// a shorter one shows in the peak counters when it is the run's highest.
DWORD WINAPI Hlidac(void* parameter) {
  const ULONGLONG limit = 1000ull * *static_cast<unsigned*>(parameter);
  for (;;) {
    Sleep(10);
    const ULONGLONG started = g_Aktualni.started.load();
    if (started == 0) continue;
    ZmerNarust();
    if (GetTickCount64() - started > limit) Zastav("hang", "no end after the time-out", 3);
  }
}

struct Pocty {
  uint64_t read = 0, refused = 0, accepted = 0, unexplained = 0, slow = 0, big = 0;
  std::map<std::string, uint64_t> reasons;
  uint64_t slowest = 0, largest = 0;  // inputs
  double slowestSeconds = 0, largestMB = 0;
};

// What one read cost.
struct Naklady {
  double seconds = 0;  // processor time
  double wallSeconds = 0;
  double mb = 0;  // the process's growth
};

// Reads one input under the watchdog and the floating-point traps.
Vysledek Precti(const Format& format, const std::string& input, std::string& detail, Naklady& naklady) {
  const PROCESS_MEMORY_COUNTERS before = Pamet();
  g_Aktualni.workingSet = before.WorkingSetSize;
  g_Aktualni.privateBytes = before.PagefileUsage;
  g_Aktualni.growth = 0;
  const double cpu = CasProcesoru();
  const ULONGLONG started = GetTickCount64();
  g_Aktualni.started = started;
  Vysledek vysledek = Vysledek::Prijato;
  UnmaskFloatingPointTraps();
  try {
    vysledek = format.read(input, detail);
  } catch (...) {
    Zastav("crash", "a C++ exception left the reader", 2);
  }
  // An emulated processor (the i386 guest) raises a trap's flag without
  // trapping: a pending one counts as the crash a real one would have had.
  if (const unsigned pending = PendingFloatingPointTraps()) {
    RestoreFloatingPointControl(g_BezPasti);
    char text[80];
    snprintf(text, sizeof text, "floating-point trap flags 0x%04X pending", pending);
    Zastav("crash", text, 2);
  }
  RestoreFloatingPointControl(g_BezPasti);
  g_Aktualni.started = 0;
  naklady.seconds = CasProcesoru() - cpu;
  naklady.wallSeconds = (GetTickCount64() - started) / 1000.0;
  ZmerNarust();
  const PROCESS_MEMORY_COUNTERS after = Pamet();
  if (after.PeakWorkingSetSize > before.PeakWorkingSetSize)
    ZapocitejNarust(Narust(after.PeakWorkingSetSize, before.WorkingSetSize));
  if (after.PeakPagefileUsage > before.PeakPagefileUsage)
    ZapocitejNarust(Narust(after.PeakPagefileUsage, before.PagefileUsage));
  naklady.mb = g_Aktualni.growth.load() / 1048576.0;
  return vysledek;
}

// Keeps an input that was refused without a reason or cost too much; the run goes on.
void Uchovej(const char* kind, const std::string& what, const Nastaveni& n) {
  char name[128];
  snprintf(name, sizeof name, "%s-seed%llu-%llu.%s", g_Aktualni.format.c_str(),
           static_cast<unsigned long long>(n.seed), static_cast<unsigned long long>(g_Aktualni.index), kind);
  ZapisBajty(g_Out + name, g_Aktualni.bytes);
  printf("%s: %s input %llu (%s): %s; kept as %s\n", kind, g_Aktualni.format.c_str(),
         static_cast<unsigned long long>(g_Aktualni.index), g_Aktualni.mutations.c_str(), what.c_str(), name);
  fflush(stdout);
}

void Zapocitej(Pocty& pocty, const Naklady& naklady, const Nastaveni& n) {
  if (naklady.seconds > pocty.slowestSeconds) {
    pocty.slowestSeconds = naklady.seconds;
    pocty.slowest = g_Aktualni.index;
  }
  if (naklady.mb > pocty.largestMB) {
    pocty.largestMB = naklady.mb;
    pocty.largest = g_Aktualni.index;
  }
  char what[128];
  if (n.slowSeconds > 0 && naklady.seconds > n.slowSeconds) {
    pocty.slow++;
    snprintf(what, sizeof what, "%.2f s of processor time (%.2f s by the clock)", naklady.seconds, naklady.wallSeconds);
    Uchovej("slow", what, n);
  }
  if (n.memoryMB > 0 && naklady.mb > n.memoryMB) {
    pocty.big++;
    snprintf(what, sizeof what, "the process grew by %.1f MB", naklady.mb);
    Uchovej("big", what, n);
  }
}

std::vector<Bytes> NactiVzorky(const Format& format, const Nastaveni& n) {
  std::vector<Bytes> samples;
  for (const char* name : format.samples) {
    Bytes bytes;
    for (const std::string& folder : n.samples)
      if (CtiBajty(folder + name, bytes)) {
        samples.push_back(bytes);
        break;
      }
  }
  return samples;
}

// Answers false when an input was refused without a reason.
bool Spust(const Format& format, const Nastaveni& n) {
  const std::vector<Bytes> samples = NactiVzorky(format, n);
  if (samples.empty()) {
    printf("%s: no sample file found\n", format.name);
    return false;
  }
  const std::string input = g_Out + format.name + "-input." + format.extension;
  Pocty pocty;
  for (uint64_t i = n.from; i < n.from + n.count; i++) {
    Rng rng(InputSeed(n.seed, format.name, i));
    g_Aktualni.bytes = samples[rng.Below(samples.size())];
    g_Aktualni.mutations = Mutate(g_Aktualni.bytes, rng);
    g_Aktualni.index = i;
    if (!ZapisBajty(input, g_Aktualni.bytes)) {
      printf("%s: cannot write %s\n", format.name, input.c_str());
      return false;
    }
    std::string detail;
    Naklady naklady;
    const Vysledek vysledek = Precti(format, input, detail, naklady);
    Zapocitej(pocty, naklady, n);
    pocty.read++;
    if (vysledek == Vysledek::Prijato) pocty.accepted++;
    if (vysledek == Vysledek::Odmitnuto) {
      pocty.refused++;
      pocty.reasons[detail]++;
    }
    if (vysledek == Vysledek::Nevysvetleno) {
      pocty.unexplained++;
      Uchovej("unexplained", detail, n);
    }
    if ((i + 1 - n.from) % 1000 == 0) {
      printf("%s: %llu inputs so far\n", format.name, static_cast<unsigned long long>(i + 1 - n.from));
      fflush(stdout);
    }
  }
  DeleteFileA(input.c_str());
  printf("%s: %llu inputs read, %llu refused, %llu accepted, %llu refused without a reason\n", format.name,
         static_cast<unsigned long long>(pocty.read), static_cast<unsigned long long>(pocty.refused),
         static_cast<unsigned long long>(pocty.accepted), static_cast<unsigned long long>(pocty.unexplained));
  for (const auto& reason : pocty.reasons)
    printf("  %8llu  %s\n", static_cast<unsigned long long>(reason.second), reason.first.c_str());
  printf("%s: %llu over %g s of processor time, %llu over %g MB; slowest input %llu: %.3f s, "
         "largest input %llu: %.1f MB\n",
         format.name, static_cast<unsigned long long>(pocty.slow), n.slowSeconds,
         static_cast<unsigned long long>(pocty.big), n.memoryMB, static_cast<unsigned long long>(pocty.slowest),
         pocty.slowestSeconds, static_cast<unsigned long long>(pocty.largest), pocty.largestMB);
  fflush(stdout);
  return pocty.unexplained == 0 && pocty.slow == 0 && pocty.big == 0;
}

bool Argumenty(int argc, char** argv, Nastaveni& n) {
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--seed") n.seed = strtoull(v.c_str(), nullptr, 10);
    else if (a == "--count") n.count = strtoull(v.c_str(), nullptr, 10);
    else if (a == "--from") n.from = strtoull(v.c_str(), nullptr, 10);
    else if (a == "--timeout") n.timeoutSeconds = static_cast<unsigned>(strtoul(v.c_str(), nullptr, 10));
    else if (a == "--slow") n.slowSeconds = strtod(v.c_str(), nullptr);
    else if (a == "--memory") n.memoryMB = strtod(v.c_str(), nullptr);
    else if (a == "--out") n.out = v;
    else if (a == "--format") n.formats = Split(v, ',');
    else if (a == "--samples") {
      for (const std::string& folder : Split(v, ';')) n.samples.push_back(WindowsPath(folder));
    } else
      return false;
  }
  return !n.samples.empty() && n.timeoutSeconds > 0;
}

int Hlavni(int argc, char** argv) {
  Nastaveni n;
  if (!Argumenty(argc, argv, n)) {
    fprintf(stderr,
            "usage: fuzzformats --samples DIR[;DIR...] [--seed S] [--count N] [--from I]\n"
            "                   [--format NAME[,NAME...]] [--out DIR] [--timeout SECONDS]\n"
            "                   [--slow SECONDS] [--memory MB]\n");
    return 64;
  }
  g_Out = WindowsPath(n.out);
  NastavSlozkyVzorku(n.samples);
  CreateDirectoryA(g_Out.c_str(), nullptr);
  g_Seed = n.seed;
  CCallStack stack(0);
  g_BezPasti = CurrentFloatingPointControl();
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(&PriPadu);
  AddVectoredExceptionHandler(0, &PriChybe);
  CloseHandle(CreateThread(nullptr, 0, &Hlidac, &n.timeoutSeconds, 0, nullptr));
  printf("seed %llu, inputs %llu to %llu per format\n", static_cast<unsigned long long>(n.seed),
         static_cast<unsigned long long>(n.from), static_cast<unsigned long long>(n.from + n.count - 1));
  bool sound = true;
  int run = 0;
  for (const Format& format : Formats()) {
    bool wanted = n.formats.empty();
    for (const std::string& name : n.formats) wanted = wanted || name == format.name;
    if (!wanted) continue;
    g_Aktualni.format = format.name;
    sound = Spust(format, n) && sound;
    run++;
  }
  if (run == 0) {
    fprintf(stderr, "no such format\n");
    return 64;
  }
  return sound ? 0 : 1;
}

}  // namespace
}  // namespace fuzz

int main(int argc, char** argv) { return fuzz::Hlavni(argc, argv); }
