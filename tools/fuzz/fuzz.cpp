// The fuzz program: seeded, repeatable mutations of sample files of every
// format the programs open, each read in-process with the floating-point
// traps on. A crash or a hang stops it and keeps the input; a refusal that is
// neither a stream status nor the program's message is kept and counted.
//
//   fuzzformats --samples DIR[;DIR...] [--seed S] [--count N] [--from I]
//               [--format NAME[,NAME...]] [--out DIR] [--timeout SECONDS]
//
// Input I of a format is the same bytes for the same seed everywhere, so
// "--format job --from I --count 1" repeats one input.
#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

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

// Tells a read that never ends from a slow one on a busy machine.
DWORD WINAPI Hlidac(void* parameter) {
  const ULONGLONG limit = 1000ull * *static_cast<unsigned*>(parameter);
  for (;;) {
    Sleep(500);
    const ULONGLONG started = g_Aktualni.started.load();
    if (started != 0 && GetTickCount64() - started > limit) Zastav("hang", "no end after the time-out", 3);
  }
}

struct Pocty {
  uint64_t read = 0, refused = 0, accepted = 0, unexplained = 0;
  std::map<std::string, uint64_t> reasons;
};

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
    Vysledek vysledek;
    g_Aktualni.started = GetTickCount64();
    UnmaskFloatingPointTraps();
    try {
      vysledek = format.read(input, detail);
    } catch (...) {
      Zastav("crash", "a C++ exception left the reader", 2);
    }
    g_Aktualni.started = 0;
    pocty.read++;
    if (vysledek == Vysledek::Prijato) pocty.accepted++;
    if (vysledek == Vysledek::Odmitnuto) {
      pocty.refused++;
      pocty.reasons[detail]++;
    }
    if (vysledek == Vysledek::Nevysvetleno) {
      pocty.unexplained++;
      char name[128];
      snprintf(name, sizeof name, "%s-seed%llu-%llu.unexplained", format.name,
               static_cast<unsigned long long>(n.seed), static_cast<unsigned long long>(i));
      ZapisBajty(g_Out + name, g_Aktualni.bytes);
      printf("%s input %llu (%s): %s; kept as %s\n", format.name, static_cast<unsigned long long>(i),
             g_Aktualni.mutations.c_str(), detail.c_str(), name);
    }
    if ((i + 1 - n.from) % 10000 == 0) {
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
  fflush(stdout);
  return pocty.unexplained == 0;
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
            "                   [--format NAME[,NAME...]] [--out DIR] [--timeout SECONDS]\n");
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
