// This is the platform seam of the bug report's system description: module
// snapshots, version resources, registry, tokens and monitors.
#include "ModuleHistory.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tlhelp32.h>
#include <x86intrin.h>

#include <new>

#include "CallStack.h"
#include "SehGuard.h"
#include "array.h"

namespace {

// With a null window SetTimer ignores this id and returns one of its own, so the timer is killed
// by the returned value, not by this constant.
const UINT_PTR kSnapshotTimerId = 12666;
// A module loaded and unloaded again between two timer snapshots leaves no line in the history.
const UINT kSnapshotPeriodMs = 15000;
// Stored like a module line when a snapshot faults. It does not begin with "0x", so address
// lookups skip it, and repeated faults add it only once.
const char kSomeException[] = "some exception has occured...";

// The history of module lines, sorted by strcmp and without duplicates; FindModuleLine depends on
// that order. Entry i belongs to entry i of Ticks(), so an insertion or deletion must be made in
// both lists.
TIndirectArray<char>& Lines() {
  static TIndirectArray<char> lines(50, 20, 1);
  return lines;
}

// The tick count at which the line with the same index was first seen.
TDirectArray<unsigned long>& Ticks() {
  static TDirectArray<unsigned long> ticks(50, 20);
  return ticks;
}

// A fixed table, separate from the text history, so filling it and searching it allocate nothing.
CModuleInfo moduleInfos[MODULE_INFO_CAPACITY];
int moduleInfoCount = 0;

// Answers null instead of throwing when memory runs out. The copy comes from plain operator new,
// which is why AddModuleLine frees it with plain operator delete.
char* CopyOf(const char* text) {
  const size_t length = strlen(text);
  char* copy = static_cast<char*>(::operator new(length + 1, std::nothrow));
  if (copy) memcpy(copy, text, length + 1);
  return copy;
}

// A hexadecimal number after "0x" at text; answers the position after it.
const char* ReadHex(const char* text, uintptr_t* value) {
  if (strncmp(text, "0x", 2) != 0) return nullptr;
  char* end;
  *value = static_cast<uintptr_t>(strtoull(text + 2, &end, 16));
  // No digit after the prefix means no number, as opposed to a real zero such as "0x0".
  return end == text + 2 ? nullptr : end;
}

// Base and size from the start of a module line.
int ParseModuleRange(const char* line, uintptr_t* base, uintptr_t* size) {
  // Reads back what FormatModuleLine writes: "0x00400000 (size: 0x5000) ..." gives base 0x400000
  // and size 0x5000. Lines of another form, such as the "unknown module" one, answer 0. A change
  // of that format has to be repeated here.
  const char* rest = ReadHex(line, base);
  const char kSize[] = " (size: ";
  if (!rest || strncmp(rest, kSize, sizeof(kSize) - 1) != 0) return 0;
  return ReadHex(rest + sizeof(kSize) - 1, size) != nullptr;
}

// Looks up a function that older systems may lack, so that the program still starts there; callers
// must handle null. GetModuleHandle adds no reference, hence there is nothing to free.
template <class F>
F KernelFunction(const char* module, const char* name) {
  HMODULE handle = GetModuleHandleA(module);
  return handle ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

// The buffer must hold at least 1024 bytes. _vsnprintf leaves cut text without an end, so the last
// byte is set by hand and longer text is reported as its first 1023 characters.
void Write(BugReportLineFunc line, void* argument, int indent, char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  _vsnprintf(buffer, 1024, format, args);
  va_end(args);
  buffer[1023] = 0;
  line(argument, buffer, indent);
}

// An unlisted type gives an empty text, not null, because the result goes straight to strcat.
const char* ProductText(DWORD type) {
  switch (type) {
    case 1: return "Ultimate Edition";
    case 2: return "Home Basic Edition";
    case 3: return "Home Premium Edition";
    case 4: return "Enterprise Edition";
    case 6: return "Business Edition";
    case 7: return "Standard Edition";
    case 8: return "Datacenter Edition";
    case 9: return "Small Business Server";
    case 10: return "Enterprise Edition";
    case 11: return "Starter Edition";
    case 12: return "Datacenter Edition (core installation)";
    case 13: return "Standard Edition (core installation)";
    case 14: return "Enterprise Edition (core installation)";
    case 15: return "Enterprise Edition for Itanium-based Systems";
    case 17: return "Web Server Edition";
    case 18: return "Cluster Server Edition";
    case 25: return "Small Business Server Premium Edition";
    case 48: return "Professional";
    default: return "";
  }
}

void DescribeVista(char* text, const OSVERSIONINFOEXA& v) {
  const bool workstation = v.wProductType == VER_NT_WORKSTATION;
  if (v.dwMinorVersion == 0) strcat(text, workstation ? "Windows Vista " : "Windows Server 2008 ");
  if (v.dwMinorVersion == 1) strcat(text, workstation ? "Windows 7 " : "Windows Server 2008 R2 ");
  if (v.dwMinorVersion == 2) strcat(text, workstation ? "Windows 8 " : "Windows Server 2012 ");
  typedef BOOL(WINAPI * ProductInfoFunc)(DWORD, DWORD, DWORD, DWORD, DWORD*);
  // Looked up at run time since systems before Vista do not export it; without it the description
  // simply lacks the edition.
  ProductInfoFunc productInfo = KernelFunction<ProductInfoFunc>("kernel32.dll", "GetProductInfo");
  DWORD type = 0;
  if (productInfo && productInfo(v.dwMajorVersion, v.dwMinorVersion, 0, 0, &type)) strcat(text, ProductText(type));
}

// Version 5.2 is shared by several products, so the name has to come from the R2 metric, the suite
// bits, the product type and the processor.
void Describe2003(char* text, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& system) {
  const bool workstation = v.wProductType == VER_NT_WORKSTATION;
  const WORD arch = system.wProcessorArchitecture;
  if (GetSystemMetrics(SM_SERVERR2)) strcat(text, "Windows Server 2003 R2, ");
  else if (v.wSuiteMask & VER_SUITE_STORAGE_SERVER) strcat(text, "Windows Storage Server 2003");
  else if (v.wSuiteMask & VER_SUITE_WH_SERVER) strcat(text, "Windows Home Server");
  else if (workstation && arch == PROCESSOR_ARCHITECTURE_AMD64) strcat(text, "Windows XP Professional x64 Edition");
  else strcat(text, "Windows Server 2003, ");
  // The editions below are server editions; the workstation name is already complete.
  if (workstation) return;
  const WORD suite = v.wSuiteMask;
  if (arch == PROCESSOR_ARCHITECTURE_IA64) {
    if (suite & VER_SUITE_DATACENTER) strcat(text, "Datacenter Edition for Itanium-based Systems");
    else if (suite & VER_SUITE_ENTERPRISE) strcat(text, "Enterprise Edition for Itanium-based Systems");
  } else if (arch == PROCESSOR_ARCHITECTURE_AMD64) {
    if (suite & VER_SUITE_DATACENTER) strcat(text, "Datacenter x64 Edition");
    else if (suite & VER_SUITE_ENTERPRISE) strcat(text, "Enterprise x64 Edition");
    else strcat(text, "Standard x64 Edition");
  } else {
    // The first matching bit wins: a system with both the datacenter and the enterprise bit is
    // called Datacenter Edition.
    if (suite & VER_SUITE_COMPUTE_SERVER) strcat(text, "Compute Cluster Edition");
    else if (suite & VER_SUITE_DATACENTER) strcat(text, "Datacenter Edition");
    else if (suite & VER_SUITE_ENTERPRISE) strcat(text, "Enterprise Edition");
    else if (suite & VER_SUITE_BLADE) strcat(text, "Web Edition");
    else strcat(text, "Standard Edition");
  }
}

// The first strcpy starts the text and everything later appends without a length check, so the
// buffer must hold the longest combination. That is about 85 characters: "Microsoft Windows Server
// 2008 R2 Enterprise Edition for Itanium-based Systems, 64-bit". The caller gives 200.
void DescribeSystem(char* text, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& system) {
  if (v.dwPlatformId != VER_PLATFORM_WIN32_NT) {
    strcpy(text, "Unknown (not NT)");
    return;
  }
  strcpy(text, "Microsoft ");
  const DWORD major = v.dwMajorVersion, minor = v.dwMinorVersion;
  const bool workstation = v.wProductType == VER_NT_WORKSTATION;
  if (major == 6) DescribeVista(text, v);
  else if (major == 5 && minor == 2) Describe2003(text, v, system);
  else if (major == 5 && minor == 1)
    strcat(text, (v.wSuiteMask & VER_SUITE_PERSONAL) ? "Windows XP Home Edition" : "Windows XP Professional");
  else if (major == 5 && minor == 0) {
    strcat(text, "Windows 2000 ");
    if (workstation) strcat(text, "Professional");
    else if (v.wSuiteMask & VER_SUITE_DATACENTER) strcat(text, "Datacenter Server");
    else if (v.wSuiteMask & VER_SUITE_ENTERPRISE) strcat(text, "Advanced Server");
    else strcat(text, "Server");
  } else if (major <= 4)
    strcat(text, "Windows NT (unknown old version)");
  // The architecture is the machine's own where GetNativeSystemInfo exists, so a 32-bit program on
  // 64-bit Windows still reports 64-bit.
  if (major > 5) {
    if (system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64) strcat(text, ", 64-bit");
    else if (system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL) strcat(text, ", 32-bit");
  }
}

// Walks the display adapters until one has the monitor's device name and reports its description;
// if none matches, no line is written. The buffer is scratch space of at least 1024 bytes and its
// old content is lost.
void ReportDisplayDevice(const char* deviceName, ReportMonitorContext* context, char* buffer) {
  DISPLAY_DEVICEA device;
  for (DWORD i = 0;; i++) {
    // The structure is overwritten by each call, so it is cleared and its size set again before
    // the next one.
    memset(&device, 0, sizeof(device));
    device.cb = sizeof(device);
    if (!EnumDisplayDevicesA(nullptr, i, &device, 0)) return;
    if (strcmp(device.DeviceName, deviceName) == 0) {
      Write(context->line, context->argument, 1, buffer, "Monitor %d Device Name: %s", context->number,
            device.DeviceString);
      return;
    }
  }
}

// The device-context calls live in gdi32, which the library does not link for this alone.
void AppendPlanesAndBits(const char* deviceName, char* text, size_t size) {
  // Appends to the text already in the buffer. If the library, one of its functions or the device
  // context is not available, the text stays as it was.
  typedef HDC(WINAPI * CreateDCFunc)(LPCSTR, LPCSTR, LPCSTR, const DEVMODEA*);
  typedef int(WINAPI * DeviceCapsFunc)(HDC, int);
  typedef BOOL(WINAPI * DeleteDCFunc)(HDC);
  HMODULE gdi = LoadLibraryA("gdi32.dll");
  if (!gdi) return;
  CreateDCFunc createDC = reinterpret_cast<CreateDCFunc>(reinterpret_cast<void*>(GetProcAddress(gdi, "CreateDCA")));
  DeviceCapsFunc caps = reinterpret_cast<DeviceCapsFunc>(reinterpret_cast<void*>(GetProcAddress(gdi, "GetDeviceCaps")));
  DeleteDCFunc deleteDC = reinterpret_cast<DeleteDCFunc>(reinterpret_cast<void*>(GetProcAddress(gdi, "DeleteDC")));
  // All three functions are required before a context is created, so that one which was created
  // can also be deleted.
  HDC dc = createDC && caps && deleteDC ? createDC(nullptr, deviceName, nullptr, nullptr) : nullptr;
  if (dc) {
    const size_t used = strlen(text);
    _snprintf(text + used, size - used, ", planes: %d, bits per pixel: %d", caps(dc, PLANES), caps(dc, BITSPIXEL));
    text[size - 1] = 0;
    deleteDC(dc);
  }
  // The function pointers may be invalid after this, so the context has to be deleted first.
  FreeLibrary(gdi);
}

}  // namespace

// ---------------------------------------------------------------------------

void FormatModuleLine(char* line, int size, const void* base, DWORD moduleSize, const char* version,
                      const char* name, const char* path) {
  // Other functions parse this text: " (size: " ends the base, "): " precedes the name and " ("
  // follows it. %p pads the address to a fixed width, so sorting the lines as text also sorts them
  // by base address.
  _snprintf(line, size, "0x%p (size: 0x%X) (ver: %s): %s (%s)", base, static_cast<unsigned>(moduleSize), version,
            name, path && path[0] ? path : "(unknown)");
  line[size - 1] = 0;
}

// Adds the modules loaded now to the history and removes nothing, so a module unloaded later can
// still be named. One loaded again at the same base gives the same line and is not added twice; at
// another base it gets a second line.
void SnapshotModules() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
  if (snapshot == INVALID_HANDLE_VALUE) return;
  // Another thread may unload a module while its version resource is being read, and that read can
  // then fault. The lines added before the fault are kept.
  if (!Guarded([&] {
        MODULEENTRY32 entry;
        entry.dwSize = sizeof(entry);
        for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
          char line[1100];
          // An entry that ends before the path field cannot be trusted to have the other texts
          // filled in, so only its size is recorded.
          if (entry.dwSize < offsetof(MODULEENTRY32, szExePath)) {
            _snprintf(line, sizeof(line), "unknown module (dwSize = %u)", static_cast<unsigned>(entry.dwSize));
            line[sizeof(line) - 1] = 0;
          } else {
            char version[100];
            GetModuleFileVersion(entry.hModule, version, sizeof(version));
            FormatModuleLine(line, sizeof(line), entry.modBaseAddr, entry.modBaseSize, version, entry.szModule,
                             entry.szExePath);
          }
          AddModuleLine(line);
          // The enumeration needs the full structure size on entry to every call.
          entry.dwSize = sizeof(entry);
        }
      }))
    AddModuleLine(kSomeException);
  // Outside the guarded part, so the handle is closed after a fault too.
  CloseHandle(snapshot);
}

// Binary search over the half-open range [low, high). When the line is missing, position is the
// index at which inserting it keeps the order. With four lines and a text that sorts just after
// the first, high goes 4, 2, 1, then low becomes 1, and 1 is answered.
int FindModuleLine(const char* line, int* position) {
  TIndirectArray<char>& lines = Lines();
  int low = 0, high = lines.Count;
  while (low < high) {
    const int middle = (low + high) / 2;
    const int order = strcmp(lines[middle], line);
    if (order == 0) {
      *position = middle;
      return 1;
    }
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  *position = low;
  return 0;
}

void AddModuleLine(const char* line) {
  int at;
  // A known line keeps its old tick, so the tick tells when the module was first seen, not last.
  if (FindModuleLine(line, &at)) return;
  char* copy = CopyOf(line);
  if (!copy) return;
  TIndirectArray<char>& lines = Lines();
  TDirectArray<unsigned long>& ticks = Ticks();
  const int count = lines.Count, tickCount = ticks.Count;
  // The tick goes in first, at the same index as the line. A failed insertion shows only as an
  // unchanged count, and each failure undoes the earlier steps so that the two lists stay equally
  // long.
  ticks.Insert(at, GetTickCount());
  if (ticks.Count != tickCount + 1) {
    ::operator delete(copy);
    return;
  }
  lines.Insert(at, copy);
  if (lines.Count != count + 1) {
    ticks.Delete(at);
    ::operator delete(copy);
  }
}

int GetModuleLineCount() { return Lines().Count; }
// The index must lie below GetModuleLineCount(). A later snapshot may insert lines in front and
// shift it, so do not keep an index across one.
const char* GetModuleLine(int index) { return Lines()[index]; }
DWORD GetModuleLineTick(int index) { return Ticks()[index]; }

// Answers whether a version was found, but fills text either way, with "unknown" as the fallback.
// The fixed version block is found by scanning for its signature rather than by walking the
// resource's structure.
int VersionTextFromResource(const void* resource, DWORD resourceSize, char* text, int size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(resource);
  const DWORD kSignature = 0xFEEF04BD;
  char version[200] = "unknown";
  int found = 0;
  DWORD at = 0;
  // The bound keeps a whole VS_FIXEDFILEINFO inside the resource, so the copy below cannot read
  // past its end. A null resource skips the loop.
  for (; resource && at + sizeof(VS_FIXEDFILEINFO) <= resourceSize; at++) {
    if (memcmp(bytes + at, &kSignature, sizeof(kSignature)) == 0) {
      found = 1;
      break;
    }
  }
  if (found) {
    VS_FIXEDFILEINFO info;
    // The scan moves byte by byte and may match at an unaligned position, hence a copy instead of
    // a pointer cast.
    memcpy(&info, bytes + at, sizeof(info));
    _snprintf(version, sizeof(version), "%u.%u.%u.%u", HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
              HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS));
    // With its wide 0 the key takes 34 bytes. After the 6-byte header of a version string the
    // value then starts at offset 40, already a multiple of 4, so no padding has to be skipped. A
    // key of another length might need that.
    static const wchar_t kKey[] = L"ZelmoraCDHgRevID";
    // The value is read up to its own wide 0, not up to resourceSize. Should that fault, version
    // still holds the plain number, because the revision is appended last.
    Guarded([&] {
      for (DWORD k = at; k + 30 < resourceSize; k++) {
        // The loop's limit of 30 is less than the key's 34 bytes, so this check is what keeps
        // memcmp inside the resource.
        if (k + sizeof(kKey) > resourceSize || memcmp(bytes + k, kKey, sizeof(kKey)) != 0) continue;
        // The value follows the key's terminating wide 0.
        const wchar_t* value = reinterpret_cast<const wchar_t*>(bytes + k + sizeof(kKey));
        char revision[100];
        if (!WideCharToMultiByte(CP_ACP, 0, value, -1, revision, sizeof(revision), nullptr, nullptr))
          revision[sizeof(revision) - 1] = 0;
        const size_t length = strlen(revision);
        // Must be read before the cut below removes the last character. "0123456789abcdef+"
        // becomes "0123456789ab" and gets its "+" back; a text of up to 12 characters is kept
        // whole.
        const int plus = length > 12 && revision[length - 1] == '+';
        revision[length > 12 ? 12 : length] = 0;
        const size_t used = strlen(version);
        _snprintf(version + used, sizeof(version) - used, " - %s%s", revision, plus ? "+" : "");
        version[sizeof(version) - 1] = 0;
        return;
      }
    });
  }
  // With a size of 0 the text is left untouched, and only the return value counts.
  if (size > 0) {
    strncpy(text, version, size - 1);
    text[size - 1] = 0;
  }
  return found;
}

// The resource memory belongs to the module and is not freed here; the pointer is good only while
// the module stays loaded. A module without a version resource gives "unknown" and 0.
int GetModuleFileVersion(HMODULE module, char* text, int size) {
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_VERSION));
  HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
  const void* resource = loaded ? LockResource(loaded) : nullptr;
  return VersionTextFromResource(resource, resource ? SizeofResource(module, info) : 0, text, size);
}

// Names the module from the recorded history, so it also works for addresses in modules since
// unloaded. The buffer must hold MAX_PATH characters and comes back empty when no line covers the
// address. If several do, the first in list order is taken.
char* GetModuleTextForAddress(char* buffer, const void* address, int unloadedForm) {
  buffer[0] = 0;
  const uintptr_t target = reinterpret_cast<uintptr_t>(address);
  TIndirectArray<char>& lines = Lines();
  for (int i = 0; i < lines.Count; i++) {
    uintptr_t base, size;
    // The address is compared with the base first, since the unsigned difference would wrap; the
    // difference is used because base + size could overflow. Base 0x400000 with size 0x5000 covers
    // 0x404FFF but not 0x405000.
    if (!lines[i] || !ParseModuleRange(lines[i], &base, &size) || target < base || target - base >= size) continue;
    const char* name = strstr(lines[i], "): ");
    if (!name) continue;
    name += 3;
    const char* end = strstr(name, " (");
    const size_t length = end ? static_cast<size_t>(end - name) : strlen(name);
    char module[MAX_PATH];
    _snprintf(module, sizeof(module), "%.*s", static_cast<int>(length), name);
    module[sizeof(module) - 1] = 0;
    if (unloadedForm) {
      _snprintf(buffer, MAX_PATH, "(UNLOADED: %s)", module);
    } else {
      _snprintf(buffer, MAX_PATH, " (%s", module);
      // Leaves room for the offset: 244 characters, ": 0x", eight digits and ")" make 257, which
      // fits MAX_PATH with the end. A longer name is shown without its offset.
      if (strlen(buffer) < 245) {
        const size_t used = strlen(buffer);
        _snprintf(buffer + used, MAX_PATH - used, ": 0x%X", static_cast<unsigned>(target - base));
      }
      strncat(buffer, ")", MAX_PATH - 1 - strlen(buffer));
    }
    buffer[MAX_PATH - 1] = 0;
    return buffer;
  }
  return buffer;
}

void AddModuleInfo(const char* path, uintptr_t base, uintptr_t size) {
  // Modules beyond the table's capacity are dropped without notice.
  if (moduleInfoCount >= MODULE_INFO_CAPACITY) return;
  const char* slash = strrchr(path, '\\');
  CModuleInfo& info = moduleInfos[moduleInfoCount++];
  lstrcpynA(info.name, slash ? slash + 1 : path, sizeof(info.name));
  info.base = base;
  info.size = size;
}

// The answer points into the static table, so it is valid only until ClearModuleInfos is called
// and the table refilled.
CModuleInfo* FindModuleInfo(const void* address) {
  const uintptr_t target = reinterpret_cast<uintptr_t>(address);
  for (int i = 0; i < moduleInfoCount; i++)
    if (moduleInfos[i].base <= target && target - moduleInfos[i].base < moduleInfos[i].size) return &moduleInfos[i];
  return nullptr;
}

void ClearModuleInfos() { moduleInfoCount = 0; }

// ---------------------------------------------------------------------------

CBugReportTimerWnd::CBugReportTimerWnd() : m_timer(SetTimer(nullptr, kSnapshotTimerId, kSnapshotPeriodMs, TimerProc)) {}

CBugReportTimerWnd::~CBugReportTimerWnd() {
  // A value of 0 means SetTimer failed: there were no timed snapshots and there is nothing to
  // kill.
  if (m_timer) KillTimer(nullptr, m_timer);
}

// Runs when the thread that created the timer dispatches its messages, so snapshots pause while
// that thread is busy.
void CALLBACK CBugReportTimerWnd::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
  CALL_STACK_MESSAGE("CBugReportTimerWnd::TimerProc()");
  SnapshotModules();
}

// ---------------------------------------------------------------------------

LCID GetNonUnicodeLocale() {
  typedef LONG(NTAPI * QueryLocaleFunc)(BOOLEAN, LCID*);
  HMODULE ntdll = LoadLibraryA("ntdll.dll");
  if (!ntdll) return 0;
  QueryLocaleFunc query =
      reinterpret_cast<QueryLocaleFunc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryDefaultLocale")));
  LCID locale = 0;
  // A negative status is a failure and gives 0, the same answer as a missing function.
  if (!query || query(FALSE, &locale) < 0) locale = 0;  // FALSE: the system's, not the user's
  FreeLibrary(ntdll);
  return locale;
}

// Counts processor ticks over a short busy wait timed by the performance counter. On failure it
// answers 0 and leaves *megahertz unset.
int MeasureCpuClock(DWORD* megahertz) {
  LARGE_INTEGER frequency;
  if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0) return 0;
  HANDLE thread = GetCurrentThread(), process = GetCurrentProcess();
  const int oldPriority = GetThreadPriority(thread);
  const DWORD oldClass = GetPriorityClass(process);
  // The highest priority keeps other threads from interrupting between the paired readings. The
  // old values are restored after the guarded part, so a fault in it does not leave the process at
  // real-time priority.
  SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
  SetPriorityClass(process, REALTIME_PRIORITY_CLASS);
  unsigned long long ticks = 0;
  LONGLONG counts = 0;
  const int measured = Guarded([&] {
    // Normally a twentieth of a second: 500,000 counts at 10 MHz. A counter of only 1000 Hz would
    // give 50 counts, so it runs for half a second and 500 counts to keep the rounding error
    // small.
    const LONGLONG wait = frequency.QuadPart == 1000 ? frequency.QuadPart / 2 : frequency.QuadPart / 20;
    LARGE_INTEGER start, now;
    const unsigned long long tscStart = __rdtsc();
    QueryPerformanceCounter(&start);
    do QueryPerformanceCounter(&now);
    while (now.QuadPart - start.QuadPart < wait);
    ticks = __rdtsc() - tscStart;
    // Read again after the tick counter, as at the start, so both differences cover nearly the
    // same interval.
    QueryPerformanceCounter(&now);
    counts = now.QuadPart - start.QuadPart;
  });
  SetThreadPriority(thread, oldPriority);
  SetPriorityClass(process, oldClass);
  // Also prevents a division by zero. The product is formed before dividing to keep precision:
  // 150,000,000 ticks in 500,000 counts at 10 MHz give 3000.
  if (!measured || counts <= 0) return 0;
  *megahertz = static_cast<DWORD>(ticks * static_cast<unsigned long long>(frequency.QuadPart) /
                                  static_cast<unsigned long long>(counts) / 1000000);
  return 1;
}

// The caller owns the handle and must close it; null means the thread could not be opened.
HANDLE OpenThreadById(DWORD threadId, BOOL inherit) { return OpenThread(THREAD_ALL_ACCESS, inherit, threadId); }

// lineBuffer needs 1024 bytes and folderBuffer MAX_PATH. They must be different buffers, because
// the folder is formatted into the line. The answer 0 means that nothing was written.
int ReportSystemVersion(BugReportLineFunc line, void* argument, char* lineBuffer, char* folderBuffer) {
  OSVERSIONINFOEXA version;
  memset(&version, 0, sizeof(version));
  version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  int extended = 1;
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version))) {
    // Retries with the shorter structure. The service pack numbers, suite and product type then
    // stay zero from the memset, and the service pack text is left out.
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    extended = 0;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version))) return 0;
  }
  SYSTEM_INFO system;
  typedef void(WINAPI * SystemInfoFunc)(SYSTEM_INFO*);
  SystemInfoFunc native = KernelFunction<SystemInfoFunc>("kernel32.dll", "GetNativeSystemInfo");
  (native ? native : GetSystemInfo)(&system);
  line(argument, "System Version:", 0);
  char description[200];
  DescribeSystem(description, version, system);
  line(argument, description, 1);
  int used = _snprintf(lineBuffer, 1024, "Version %u.%u (Build %u)", static_cast<unsigned>(version.dwMajorVersion),
                       static_cast<unsigned>(version.dwMinorVersion),
                       static_cast<unsigned>(version.dwBuildNumber & 0xFFFF));
  if (extended && used > 0)
    _snprintf(lineBuffer + used, 1024 - used, " SP %u.%u, %s", version.wServicePackMajor, version.wServicePackMinor,
              version.szCSDVersion);
  lineBuffer[1023] = 0;
  line(argument, lineBuffer, 1);
  // Emptied first so that a failed call reports an empty path rather than old content.
  folderBuffer[0] = 0;
  GetSystemDirectoryA(folderBuffer, MAX_PATH);
  Write(line, argument, 1, lineBuffer, "System directory: %s", folderBuffer);
  folderBuffer[0] = 0;
  GetWindowsDirectoryA(folderBuffer, MAX_PATH);
  Write(line, argument, 1, lineBuffer, "Windows directory: %s", folderBuffer);
  return 1;
}

BOOL CALLBACK ReportMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  ReportMonitorContext* context = reinterpret_cast<ReportMonitorContext*>(data);
  MONITORINFOEXA info;
  memset(&info, 0, sizeof(info));
  info.cbSize = sizeof(info);
  // A monitor that cannot be queried writes no line but still uses up its number, so the numbers
  // follow the enumeration.
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    char text[1024];
    _snprintf(text, sizeof(text), "Monitor %d: (%d,%d)-(%d,%d) %dx%d pixels", context->number,
              static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
              static_cast<int>(r.bottom), static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
    text[sizeof(text) - 1] = 0;
    AppendPlanesAndBits(info.szDevice, text, sizeof(text));
    if (info.dwFlags & MONITORINFOF_PRIMARY) strncat(text, ", primary display", sizeof(text) - 1 - strlen(text));
    context->line(context->argument, text, 1);
    // Reuses text as scratch space, so it must come after the monitor's line has been handed over.
    ReportDisplayDevice(info.szDevice, context, text);
  }
  context->number++;
  return TRUE;
}

int IsUserAdmin() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return 0;
  // The group list has variable length; the union gives it room and the right alignment. A list
  // larger than 1024 bytes makes the query fail, and the answer is then 0.
  union { TOKEN_GROUPS groups; BYTE bytes[1024]; } buffer;
  DWORD length = 0;
  int admin = 0;
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (GetTokenInformation(token, TokenGroups, &buffer, sizeof(buffer), &length) &&
      AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                               &administrators)) {
    // Compares identifiers rather than names, which differ between language versions of Windows.
    // The group's attributes are not looked at, so a group the token holds for denying only counts
    // too.
    for (DWORD i = 0; i < buffer.groups.GroupCount && !admin; i++)
      admin = EqualSid(buffer.groups.Groups[i].Sid, administrators) != 0;
    FreeSid(administrators);
  }
  CloseHandle(token);
  return admin;
}

int IsVistaOrLater() {
  static const int vista = LOBYTE(LOWORD(GetVersion())) > 5;
  return vista;
}

int IsRemoteSession() { return GetSystemMetrics(SM_REMOTESESSION) != 0; }

// *level is set only when 1 is answered; systems before Vista have no integrity levels.
int GetIntegrityLevel(DWORD* level) {
  if (!IsVistaOrLater()) return 0;
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return 0;
  union { TOKEN_MANDATORY_LABEL label; BYTE bytes[256]; } buffer;
  DWORD length = 0;
  int read = 0;
  if (GetTokenInformation(token, TokenIntegrityLevel, &buffer, sizeof(buffer), &length)) {
    // Points into the buffer, not to memory of its own. The level is the last sub-authority:
    // S-1-16-8192 gives 8192.
    PSID sid = buffer.label.Label.Sid;
    *level = *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1);
    read = 1;
  }
  CloseHandle(token);
  return read;
}

// The registry may hold strings without their final 0; this adds what is missing, so that a
// successful read is always a terminated string. *size is the capacity on entry and the length
// with terminators on return.
LONG QueryRegistryValueTerminated(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
  DWORD storedType = 0;
  // Saved now because the query overwrites *size with the length of the data.
  const DWORD capacity = size ? *size : 0;
  LONG result = RegQueryValueExA(key, name, reserved, &storedType, data, size);
  if (type) *type = storedType;
  if (storedType != REG_SZ && storedType != REG_EXPAND_SZ && storedType != REG_MULTI_SZ) return result;
  if (!size) return result;
  const DWORD terminators = storedType == REG_MULTI_SZ ? 2 : 1;
  // The caller is only learning the size here, so room for the terminators is added in case they
  // are missing.
  if (result == ERROR_MORE_DATA || (result == ERROR_SUCCESS && !data)) {
    *size += terminators;
    return result;
  }
  if (result != ERROR_SUCCESS) return result;
  // Counts the zeros already at the end, at most as many as needed; an empty value has none.
  DWORD present = 0;
  while (present < terminators && present < *size && data[*size - 1 - present] == 0) present++;
  const DWORD missing = terminators - present;
  if (missing == 0) return result;
  // "abc" stored as 3 bytes needs 4. With a capacity of 3 the caller is told to come back with 4;
  // with 10 the zero is appended and the size becomes 4.
  if (*size + missing > capacity) {
    *size += missing;
    return ERROR_MORE_DATA;
  }
  memset(data + *size, 0, missing);
  *size += missing;
  return result;
}

// Succeeds only if the value exists, fits with its terminators and has exactly the expected type.
// The buffer may have been written even when the answer is 0, and the length read is not passed
// back.
int QueryRegistryValue(HKEY key, const char* name, DWORD expectedType, void* buffer, DWORD size) {
  DWORD type = 0;
  return QueryRegistryValueTerminated(key, name, nullptr, &type, static_cast<BYTE*>(buffer), &size) ==
             ERROR_SUCCESS &&
         type == expectedType;
}
