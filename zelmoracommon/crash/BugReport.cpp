// The bug report's body. Every section runs guarded, so a damaged process
// still gives the rest of the report. This is a platform seam: it reads
// threads, memory, registry and system information itself.
#include "BugReport.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <tlhelp32.h>

#include "AppIdentity.h"
#include "CallStack.h"
#include "CrashHandler.h"
#include "SehGuard.h"
#include "array.h"

// Turns a crash into a text report, handing each finished line with its indent to a callback
// supplied by the caller. WriteBugReport holds one Report on its stack and passes it through the
// sections, which share its line buffer and the file's static data. Their order matters: the
// loaded modules must be walked before the unloaded ones can be told apart and before the back
// trace puts module names to addresses. The call-stack section also answers whether the faulting
// thread is registered, which decides how the back trace reaches it. Without a context record, the
// registers, memory dump, FPU state and back trace are left out.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const int kLineSize = 1024;
// Layout of the slot array in WriteStackDump: 0 to 95 hold the stack from ESP upwards, 96 to 103
// the eight registers, 104 to 111 the eight slots just below ESP. A change to one number moves the
// others, and kSlots must stay the end of the last range.
const int kStackSlots = 96, kRegisterSlot = 96, kBelowSlot = 104, kSlots = 112;
const int kMemoryBytes = 28;
// Also bounds a damaged x86 frame chain: one that points back to itself ends after 50 return
// addresses instead of looping for good.
const int kMaxFrames = 50;
const char kSomeException[] = "some exception has occured...";

// Only read by the sections here. It is filled through the reference from SavedFpuEnvironment,
// which has to happen before WriteBugReport runs, or the report shows the zeros of static storage.
FpuEnvironment savedFpu;

// Which lines of the module history name a module loaded now. Made with the
// program, as everything the report writes from: the crash may have left the
// heap locked (by the crashed thread, or another) or damaged. History lines
// past the capacity count as loaded.
const int kHistoryCapacity = 8192;
char presentLines[kHistoryCapacity];

// Index 8191 is the last one looked up; from 8192 on the answer is 1 without touching the array,
// so such lines are not listed as unloaded.
bool LinePresent(int index) { return index >= kHistoryCapacity || presentLines[index]; }

// Joins the output callback with one fixed line buffer, so formatting a line needs no memory
// beyond the object itself.
class Report {
public:
  Report(BugReportLineFunc line, void* argument) : m_line(line), m_argument(argument) { m_buffer[0] = 0; }
  void Out(int indent, const char* text) { m_line(m_argument, text, indent); }
  // Lines are cut at 1023 characters. _vsnprintf writes no terminator when the text does not fit,
  // so the last byte is set by hand. Arguments must not point into Buffer(), since it is
  // overwritten while they are being read.
  void Printf(int indent, const char* format, ...) {
    va_list args;
    va_start(args, format);
    _vsnprintf(m_buffer, kLineSize, format, args);
    va_end(args);
    m_buffer[kLineSize - 1] = 0;
    Out(indent, m_buffer);
  }
  // The same memory Printf formats into. Text built here has to go out through Out before the next
  // Printf, or it is lost.
  char* Buffer() { return m_buffer; }
  BugReportLineFunc Callback() const { return m_line; }
  void* Argument() const { return m_argument; }

  // Lines the body sent before it failed stay in the report, because Out passes them on at once.
  // The marker and an empty line then close the section, and the caller goes on with the next one.
  template <class F>
  void Section(F&& body) {
    if (!Guarded(body)) {
      Out(1, kSomeException);
      Out(0, "");
    }
  }

private:
  BugReportLineFunc m_line;
  void* m_argument;
  char m_buffer[kLineSize];
};

// The registers the report shows, from the context of either word size.
struct Registers {
  // Pointer-sized, so one set of fields serves both builds.
  uintptr_t ax, bx, cx, dx, si, di, bp, ip, sp;
  DWORD flags;
  int integer, control;
};

Registers ReadRegisters(const CONTEXT& c) {
  Registers r;
  // The CONTEXT_ constants also carry a bit for the processor type. Testing for nonzero would
  // succeed on that bit alone, so the whole mask is compared. The values below are copied either
  // way; the integer and control fields say whether they mean anything.
  r.integer = (c.ContextFlags & CONTEXT_INTEGER) == CONTEXT_INTEGER;
  r.control = (c.ContextFlags & CONTEXT_CONTROL) == CONTEXT_CONTROL;
  r.flags = c.EFlags;
#ifdef _WIN64
  // A 64-bit build shows the full registers under the x86 names.
  r.ax = c.Rax; r.bx = c.Rbx; r.cx = c.Rcx; r.dx = c.Rdx; r.si = c.Rsi; r.di = c.Rdi;
  r.bp = c.Rbp; r.ip = c.Rip; r.sp = c.Rsp;
#else
  r.ax = c.Eax; r.bx = c.Ebx; r.cx = c.Ecx; r.dx = c.Edx; r.si = c.Esi; r.di = c.Edi;
  r.bp = c.Ebp; r.ip = c.Eip; r.sp = c.Esp;
#endif
  return r;
}

// Lets register values go to %p, which in the Microsoft runtime prints bare padded hex, 8 digits
// in a 32-bit build and 16 in a 64-bit one. That is why the formats write their own 0x.
void* AsPointer(uintptr_t value) { return reinterpret_cast<void*>(value); }

// Tries the table filled by WriteModules first, then asks for the address directly, then settles
// for a fixed text. The answer may point into the caller's buffer, so it holds only until that
// buffer is used again.
const char* ModuleTextOf(const void* address, char* text) {
  if (CModuleInfo* info = FindModuleInfo(address)) return info->name;
  if (GetModuleTextForAddress(text, address, 1)[0]) return text;
  return "(unknown module)";
}

// ---- sections ----

void WriteIdentity(Report& r) {
  r.Printf(0, "%s %s", GetAppShortName(), GetAppShortVersion());
  r.Printf(0, "%s", GetAppTitle());
  r.Printf(0, "CisloCD: %s", GetCisloCD());
}

void WriteException(Report& r, const EXCEPTION_RECORD* record, DWORD threadId) {
  r.Out(0, "");
  r.Out(0, "Exception Information:");
  // ExceptionName needs room for 200 characters, the limit it uses for unknown codes.
  char name[200], module[MAX_PATH];
  r.Printf(1, "Exception: 0x%X (%s)", static_cast<unsigned>(record->ExceptionCode), ExceptionName(record, name));
  r.Printf(1, "Exception origin: thread ID = 0x%X, execution address = 0x%p%s", static_cast<unsigned>(threadId),
           record->ExceptionAddress, GetModuleTextForAddress(module, record->ExceptionAddress, 0));
  r.Printf(1, "Process ID: 0x%X", static_cast<unsigned>(GetCurrentProcessId()));
  // The range takes in the seven floating-point codes that ExceptionName lists, from denormal
  // operand to underflow; for these the saved FPU state tells which instruction was at fault.
  if (record->ExceptionCode >= 0xC000008D && record->ExceptionCode <= 0xC0000093)
    r.Printf(1, "FPU Instruction Pointer = 0x%08X", static_cast<unsigned>(savedFpu.instructionOffset));
  r.Out(0, "");
}

void WriteTextSection(Report& r, const char* title, const char* text) {
  // An empty text drops the title as well, so the report has no bare heading.
  if (!text[0]) return;
  r.Out(0, title);
  r.Out(0, text);
  r.Out(0, "");
}

void WriteEntries(Report& r, CCallStack* stack) {
  // Enumeration state lives in the stack object, so it is started anew before the first NextEntry;
  // a null entry ends the list.
  stack->StartEnumeration();
  while (const char* text = stack->NextEntry()) r.Out(1, text);
  if (stack->GetSkippedCount() > 0) r.Printf(1, "Number of skipped records: %d", stack->GetSkippedCount());
}

// Answers whether the faulting thread has a call stack.
int WriteCallStacks(Report& r, DWORD faultingThreadId) {
  r.Out(0, "Call Stacks:");
  TIndirectArray<CCallStack>& list = GetCallStackList();
  // Stays -1 when no entry matches. The search ends at the first match, and null entries in the
  // list are passed over here and in the loop below.
  int faulting = -1;
  for (int i = 0; i < list.Count && faulting < 0; i++)
    if (list[i] && list[i]->GetThreadId() == faultingThreadId) faulting = i;
  if (faulting >= 0) {
    r.Printf(1, "Thread with Exception (ID: 0x%X)", static_cast<unsigned>(faultingThreadId));
    WriteEntries(r, list[faulting]);
    if (list.Count > 1) r.Out(1, "----");
  } else {
    r.Out(1, "Thread with Exception was NOT FOUND (it is not registered for call-stacks)!");
    r.Out(1, "It can also be Find thread and Exception was generated during exiting of thread.");
    r.Out(0, "");
  }
  for (int i = 0; i < list.Count; i++) {
    if (i == faulting || !list[i]) continue;
    r.Printf(1, "Thread ID: 0x%X", static_cast<unsigned>(list[i]->GetThreadId()));
    WriteEntries(r, list[i]);
    // Looks ahead so that a separator is written only when another block follows. With four
    // entries and the faulting one at index 3, the check after index 2 finds just the faulting
    // entry, which is already printed, and writes no separator.
    int laterOther = 0;
    for (int k = i + 1; k < list.Count && !laterOther; k++) laterOther = k != faulting && list[k];
    if (laterOther) r.Out(1, "----");
  }
  r.Out(0, "");
  // WriteBackTrace needs this answer: a faulting thread outside the list has to be opened by its
  // id there.
  return faulting >= 0;
}

void WriteRegisters(Report& r, const Registers& g) {
  r.Out(0, "Registers:");
  if (g.integer) {
    r.Printf(1, "EAX = 0x%p  EBX = 0x%p", AsPointer(g.ax), AsPointer(g.bx));
    r.Printf(1, "ECX = 0x%p  EDX = 0x%p", AsPointer(g.cx), AsPointer(g.dx));
    r.Printf(1, "ESI = 0x%p  EDI = 0x%p", AsPointer(g.si), AsPointer(g.di));
  }
  if (g.control) {
    r.Printf(1, "EIP = 0x%p  ESP = 0x%p", AsPointer(g.ip), AsPointer(g.sp));
    r.Printf(1, "EBP = 0x%p  EFL = 0x%X", AsPointer(g.bp), static_cast<unsigned>(g.flags));
  }
  r.Out(0, "");
}

// A slot as a pointer, followed by the bytes it points to.
void WriteMemoryLine(Report& r, uintptr_t value) {
  // Built in place in the shared buffer. The longest line is 16 address digits, 2 separators, 56
  // hex digits and the 11 characters of "(exception)", 85 in all, so used cannot run past the 1024
  // bytes.
  char* line = r.Buffer();
  int used = _snprintf(line, kLineSize, "%p: ", AsPointer(value));
  unsigned char bytes[kMemoryBytes];
  // The value may be any number, not just a pointer, so the read has to survive a bad address. If
  // 12 of the 28 bytes are read, the line shows 24 hex digits followed by "(exception)".
  const size_t read = GuardedRead(bytes, AsPointer(value), sizeof(bytes));
  for (size_t i = 0; i < read; i++) used += _snprintf(line + used, kLineSize - used, "%02X", bytes[i]);
  if (read < sizeof(bytes)) _snprintf(line + used, kLineSize - used, "(exception)");
  line[kLineSize - 1] = 0;
  r.Out(1, line);
}

// Reads consecutive slots from address on; answers how many could be read.
int ReadSlots(uintptr_t* slots, uintptr_t address, int count) {
  // Goes one slot at a time and stops at the first that cannot be read in full, so the answer is
  // the length of an unbroken run from address, and near the end of the stack the readable part is
  // still kept.
  int read = 0;
  while (read < count &&
         GuardedRead(&slots[read], AsPointer(address + read * sizeof(uintptr_t)), sizeof(uintptr_t)) ==
             sizeof(uintptr_t))
    read++;
  return read;
}

void WriteStackDump(Report& r, const Registers& g) {
  r.Out(0, "Stack & Memory Dump:");
  // Has a guard of its own inside the section's, so a fault here leaves a short note and the
  // closing empty line in place of the general marker.
  if (!Guarded([&] {
        uintptr_t slots[kSlots] = {};
        const int onStack = ReadSlots(slots, g.sp, kStackSlots);
        if (g.integer) {
          // The order must match the caption printed before these slots. Without the integer
          // registers the slots keep the zeros they were initialised with.
          const uintptr_t registers[8] = {g.ax, g.bx, g.cx, g.dx, g.si, g.di, g.bp, g.ip};
          memcpy(slots + kRegisterSlot, registers, sizeof(registers));
        }
        // Reads upwards from eight slots under ESP; in a 32-bit build that is ESP-32 to ESP-4.
        // Memory there is already released by the code, but may still hold the arguments and
        // return addresses of calls that have just ended.
        const int below = ReadSlots(slots + kBelowSlot, g.sp - 8 * sizeof(uintptr_t), 8);
        // The 32 slots nearest ESP are followed to the memory they point to; the rest are shown as
        // plain values, four to a line. Only full rows are printed: with 50 slots read, the rows
        // start at 32, 36, 40 and 44, and slots 48 and 49 are left out.
        for (int i = 0; i < 32 && i < onStack; i++) WriteMemoryLine(r, slots[i]);
        for (int i = 32; i + 3 < onStack; i += 4)
          r.Printf(1, "%p  %p  %p  %p", AsPointer(slots[i]), AsPointer(slots[i + 1]), AsPointer(slots[i + 2]),
                   AsPointer(slots[i + 3]));
        r.Out(1, "---- EAX, EBX, ECX, EDX, ESI, EDI, EBP, EIP:");
        for (int i = kRegisterSlot; i < kBelowSlot; i++) WriteMemoryLine(r, slots[i]);
        if (below > 0) r.Out(1, "---- ESP-32, ESP-28, ESP-24, ESP-20, ESP-16, ESP-12, ESP-8, ESP-4:");
        for (int i = 0; i < below; i++) WriteMemoryLine(r, slots[kBelowSlot + i]);
      }))
    r.Out(1, "(exception)");
  r.Out(0, "");
}

void WriteFpu(Report& r) {
  r.Out(0, "FPU Environment:");
  // The x87 control, status and tag words are 16 bits wide; the mask keeps whatever is stored
  // above them out of the line.
  r.Printf(1, "Control Word = 0x%04x", static_cast<unsigned>(savedFpu.controlWord & 0xFFFF));
  r.Printf(1, "Status Word = 0x%04x", static_cast<unsigned>(savedFpu.statusWord & 0xFFFF));
  r.Printf(1, "Tag Word = 0x%04x", static_cast<unsigned>(savedFpu.tagWord & 0xFFFF));
  r.Printf(1, "Instruction Pointer = 0x%08x", static_cast<unsigned>(savedFpu.instructionOffset));
  r.Printf(1, "Code Segment = 0x%04x", static_cast<unsigned>(savedFpu.codeSelector));
  r.Printf(1, "Operand Address = 0x%08x", static_cast<unsigned>(savedFpu.operandOffset));
  r.Printf(1, "Data Segment = 0x%04x", static_cast<unsigned>(savedFpu.operandSelector));
  r.Out(0, "");
}

void WriteNamedBuffers(Report& r) {
  // A first pass looks for a named buffer, so that the heading appears only when at least one line
  // will follow it.
  int any = 0;
  for (int i = 0; i < APPLICATION_NAMED_BUFFER_COUNT && !any; i++) any = GetApplicationNamedBufferName(i)[0] != 0;
  if (!any) return;
  r.Out(0, "Named Application Buffers:");
  for (int i = 0; i < APPLICATION_NAMED_BUFFER_COUNT; i++) {
    if (!GetApplicationNamedBufferName(i)[0]) continue;
    char* line = r.Buffer();
    int used = _snprintf(line, kLineSize, "%s (%d): ", GetApplicationNamedBufferName(i), i);
    const unsigned char* data = static_cast<const unsigned char*>(GetApplicationNamedBufferData(i));
    for (int k = 0; k < GetApplicationNamedBufferSize(i) && used > 0; k++)
      used += _snprintf(line + used, kLineSize - used, "%02X", data[k]);
    line[kLineSize - 1] = 0;
    r.Out(1, line);
  }
  r.Out(0, "");
}

void WriteModules(Report& r) {
  r.Out(0, "Modules:");
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
  if (snapshot != INVALID_HANDLE_VALUE) {
    MODULEENTRY32 entry;
    // Module32First fails unless dwSize holds the structure's size. It is set again at the end of
    // each round, because the call may store there how much it filled in.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
      char* line = r.Buffer();
      // A size that ends before szExePath means the path was not delivered, so the entry is
      // reported by its size alone and not put into the module table.
      if (entry.dwSize < offsetof(MODULEENTRY32, szExePath)) {
        _snprintf(line, kLineSize, "unknown module (dwSize = %u)", static_cast<unsigned>(entry.dwSize));
        line[kLineSize - 1] = 0;
      } else {
        char version[100];
        GetModuleFileVersion(entry.hModule, version, sizeof(version));
        FormatModuleLine(line, kLineSize, entry.modBaseAddr, entry.modBaseSize, version, entry.szModule,
                         entry.szExePath);
        // Fills the table that ModuleTextOf searches when the back trace is written later.
        AddModuleInfo(entry.szExePath, reinterpret_cast<uintptr_t>(entry.modBaseAddr), entry.modBaseSize);
      }
      int at;
      // The formatted line is itself the key into the module history. It has to be formatted just
      // as the history lines are; otherwise a module that is still loaded would turn up under the
      // unloaded ones.
      if (FindModuleLine(line, &at) && at < kHistoryCapacity) presentLines[at] = 1;
      r.Out(1, line);
      entry.dwSize = sizeof(entry);
    }
    CloseHandle(snapshot);
  }
  r.Out(0, "");
}

void WriteUnloadedModules(Report& r) {
  r.Out(0, "Unloaded Modules:");
  int printed = 0;
  for (int i = 0; i < GetModuleLineCount(); i++) {
    if (LinePresent(i)) continue;
    const char* line = GetModuleLine(i);
    if (!line) {
      r.Out(1, "(null)");
      continue;
    }
    // The tick is shown relative to the program's start, so the number gives the time into the run
    // and not the system's uptime.
    r.Printf(1, "(%u ms) %s", static_cast<unsigned>(GetModuleLineTick(i) - GetStartTickCount()), line);
    printed++;
  }
  if (!printed) r.Out(1, "NONE");
  r.Out(0, "");
}

void WriteLocaleLine(Report& r, const char* prefix, LCID locale) {
  // All fields start empty, so one that GetLocaleInfoA cannot supply prints as nothing and the
  // others still appear.
  char country[100] = "", countryName[100] = "", language[100] = "", languageName[100] = "", codePage[100] = "";
  GetLocaleInfoA(locale, LOCALE_ICOUNTRY, country, sizeof(country));
  GetLocaleInfoA(locale, LOCALE_SENGCOUNTRY, countryName, sizeof(countryName));
  GetLocaleInfoA(locale, LOCALE_ILANGUAGE, language, sizeof(language));
  GetLocaleInfoA(locale, LOCALE_SENGLANGUAGE, languageName, sizeof(languageName));
  GetLocaleInfoA(locale, LOCALE_IDEFAULTANSICODEPAGE, codePage, sizeof(codePage));
  r.Printf(0, "%s%s (%s), Language: %s (%s), Code Page: %s", prefix, country, countryName, language, languageName,
           codePage);
}

void WriteTimes(Report& r) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  r.Printf(0, "Bug Report Time: %u.%u.%u - %02u:%02u:%02u", now.wDay, now.wMonth, now.wYear, now.wHour, now.wMinute,
           now.wSecond);
  // Unsigned subtraction gives the right span even if the 32-bit tick counter wrapped once in
  // between. A span of 93784005 ms splits into 1 day, 2 hours, 3 minutes, 4 seconds and 5 ms and
  // prints as 1:02:03:04.005.
  const DWORD running = GetMarkedTickCount() - GetStartTickCount();
  r.Printf(0, "Application Started Before: %u:%02u:%02u:%02u.%03u", static_cast<unsigned>(running / 86400000),
           static_cast<unsigned>(running / 3600000 % 24), static_cast<unsigned>(running / 60000 % 60),
           static_cast<unsigned>(running / 1000 % 60), static_cast<unsigned>(running % 1000));
  const DWORD up = GetTickCount();
  r.Printf(0, "System Started Before: %u:%02u:%02u:%02u", static_cast<unsigned>(up / 86400000),
           static_cast<unsigned>(up / 3600000 % 24), static_cast<unsigned>(up / 60000 % 60),
           static_cast<unsigned>(up / 1000 % 60));
  r.Out(0, "");
  char module[1000] = "";
  // The address of __ImageBase is the load address of the module this code is linked into, which
  // is what an HMODULE is. When the code sits in a DLL, the line therefore names the DLL and not
  // the program.
  GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), module, sizeof(module));
  // A path that is too long may be cut without a terminator on older Windows, so the last byte is
  // set in any case.
  module[sizeof(module) - 1] = 0;
  r.Printf(0, "Module Name: %s", module);
  r.Printf(0, "Command Line: %.1023s", GetCommandLineA());
  r.Printf(0, "Opened File: %.1023s", GetDocumentPath());
  // The compiler puts these in when it compiles this source file; a build that recompiles only
  // other files leaves them unchanged.
  r.Printf(0, "Built: %s", __DATE__ ", " __TIME__);
  WriteLocaleLine(r, "GetThreadLocale() Country: ", GetThreadLocale());
  WriteLocaleLine(r, "GetUserDefaultLCID() Country: ", GetUserDefaultLCID());
  WriteLocaleLine(r, "Non-Unicode Locale() Country: ", GetNonUnicodeLocale());
  r.Out(0, "");
}

void WriteRegistryAndShell(Report& r) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    char version[50] = "", build[50] = "", iver[50] = "";
    // A failed query clears its field, so nothing it may have left behind gets into the line, and
    // the part is omitted.
    if (!QueryRegistryValue(key, "Version", REG_SZ, version, sizeof(version))) version[0] = 0;
    if (!QueryRegistryValue(key, "Build", REG_SZ, build, sizeof(build))) build[0] = 0;
    if (!QueryRegistryValue(key, "IVer", REG_SZ, iver, sizeof(iver))) iver[0] = 0;
    RegCloseKey(key);
    if (version[0] || build[0] || iver[0]) {
      char* line = r.Buffer();
      // The three values hold at most 49 characters each; with their labels and spaces the line
      // comes to at most 174 characters, well inside the 1024-byte buffer.
      strcpy(line, "IE ");
      if (version[0]) strcat(strcat(strcat(line, "Version: "), version), " ");
      if (build[0]) strcat(strcat(strcat(line, "Build: "), build), " ");
      if (iver[0]) strcat(strcat(line, "IVer: "), iver);
      r.Out(1, line);
    }
  }
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    char value[100];
    if (QueryRegistryValue(key, "ProductName", REG_SZ, value, sizeof(value)))
      r.Printf(1, "ProductName (from registry): %s", value);
    if (QueryRegistryValue(key, "CurrentVersion", REG_SZ, value, sizeof(value)))
      r.Printf(1, "CurrentVersion (from registry): %s", value);
    RegCloseKey(key);
  }
  if (HWND shell = FindWindowA("TApplication", "LiteStep")) {
    char answer[kLineSize] = "";
    DWORD_PTR result = 0;
    // A hung shell must not hold up the report.
    if (SendMessageTimeoutA(shell, 9265, 0x8000, reinterpret_cast<LPARAM>(answer), SMTO_ABORTIFHUNG, 2000,
                            &result) &&
        result) {
      answer[sizeof(answer) - 1] = 0;
      // Cut at the first line end, so the answer stays a single report line.
      answer[strcspn(answer, "\r\n")] = 0;
      r.Printf(1, "LiteStep %s", answer);
    } else {
      r.Out(1, "LiteStep is present");
    }
  }
  r.Out(0, "");
}

void WriteProcessorLines(Report& r) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System\\CentralProcessor\\0", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return;
  char text[200];
  if (QueryRegistryValue(key, "VendorIdentifier", REG_SZ, text, sizeof(text)) && text[0])
    r.Printf(1, "Processor Vendor Name: %s", text);
  // The name string is preferred; the identifier stands in when it is missing or empty. If both
  // fail, text is emptied and no name line is written.
  if (!QueryRegistryValue(key, "ProcessorNameString", REG_SZ, text, sizeof(text)) || !text[0])
    if (!QueryRegistryValue(key, "Identifier", REG_SZ, text, sizeof(text))) text[0] = 0;
  // Skips leading spaces, as some processors pad their name on the left. A value of spaces alone
  // becomes empty and prints no line.
  const char* name = text + strspn(text, " ");
  if (name[0]) r.Printf(1, "Processor Name: %s", name);
  DWORD megahertz = 0;
  // The clock is measured only when the registry has no value. If that fails too, the speed stays
  // 0 and the line is left out.
  if (!QueryRegistryValue(key, "~MHz", REG_DWORD, &megahertz, sizeof(megahertz)) && !MeasureCpuClock(&megahertz))
    megahertz = 0;
  if (megahertz) r.Printf(1, "Processor Speed: ~%u MHz", static_cast<unsigned>(megahertz));
  RegCloseKey(key);
}

// The format goes straight to Printf with the one string as its argument, so it must contain
// exactly one %s.
void WriteBiosLine(Report& r, HKEY key, const char* value, const char* format) {
  char text[200] = "";
  // Offers 199 of the 200 bytes, which keeps the last one free for the terminator set below.
  DWORD size = sizeof(text) - 1, type = 0;
  if (QueryRegistryValueTerminated(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
    return;
  text[sizeof(text) - 1] = 0;  // a multi-string shows its first string
  if (text[0]) r.Printf(1, format, text);
}

void WriteHardware(Report& r) {
  r.Out(0, "Other Information:");
  r.Printf(1, "User is Admin: %s", IsUserAdmin() ? "yes" : "no");
  DWORD level;
  if (GetIntegrityLevel(&level)) r.Printf(1, "Integrity Level: 0x%X", static_cast<unsigned>(level));
  r.Printf(1, "Terminal Services: %s", IsRemoteSession() ? "running in a remote session" : "running on the console");
  r.Out(0, "");
  r.Out(0, "Hardware Information:");
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  r.Printf(1, "OEM ID: 0x%X", static_cast<unsigned>(system.dwOemId));
  r.Printf(1, "Number of Processors: %u", static_cast<unsigned>(system.dwNumberOfProcessors));
  r.Printf(1, "Processor Type: %u", static_cast<unsigned>(system.dwProcessorType));
  r.Printf(1, "Processor Architecture: %u", static_cast<unsigned>(system.wProcessorArchitecture));
  r.Printf(1, "Processor Level: %u", static_cast<unsigned>(system.wProcessorLevel));
  WriteProcessorLines(r);
  r.Printf(1, "Page size: %u", static_cast<unsigned>(system.dwPageSize));
  r.Printf(1, "Minimum app address: 0x%p", system.lpMinimumApplicationAddress);
  r.Printf(1, "Maximum app address: 0x%p", system.lpMaximumApplicationAddress);
  r.Printf(1, "Active processor mask: 0x%IX", system.dwActiveProcessorMask);
  r.Out(1, GetSystemMetrics(SM_MOUSEPRESENT) ? "Mouse is installed" : "No mouse installed");
  MEMORYSTATUSEX memory;
  // GlobalMemoryStatusEx fails when dwLength is not set beforehand.
  memory.dwLength = sizeof(memory);
  if (GlobalMemoryStatusEx(&memory)) {
    r.Printf(1, "Total Physical Memory: %I64u KB", memory.ullTotalPhys / 1024);
    r.Printf(1, "Free Physical Memory: %I64u KB", memory.ullAvailPhys / 1024);
    r.Printf(1, "Total Virtual Memory: %I64u KB", memory.ullTotalVirtual / 1024);
    r.Printf(1, "Free Virtual Memory: %I64u KB", memory.ullAvailVirtual / 1024);
  }
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System", 0, KEY_READ, &key) == ERROR_SUCCESS) {
    WriteBiosLine(r, key, "SystemBiosVersion", "BIOS Version: %s");
    WriteBiosLine(r, key, "SystemBiosDate", "BIOS Date: %s");
    RegCloseKey(key);
  }
  // EnumDisplayMonitors makes its callbacks before it returns, so a context on the stack lives
  // long enough. The monitor lines go through the raw callback and not through this Report.
  ReportMonitorContext monitors = {1, r.Callback(), r.Argument()};
  EnumDisplayMonitors(nullptr, nullptr, ReportMonitor, reinterpret_cast<LPARAM>(&monitors));
  r.Out(0, "");
}

// ---- stack back trace ----

void WriteFrames(Report& r, CONTEXT context) {
  char module[MAX_PATH];
  // The context is passed by value because the x64 unwind below rewrites it frame by frame; the
  // caller's exception context stays as it was.
  const Registers g = ReadRegisters(context);
  r.Printf(1, "EIP = 0x%p %s", AsPointer(g.ip), ModuleTextOf(AsPointer(g.ip), module));
  if (!Guarded([&] {
#ifdef _WIN64
        // x64 code keeps no frame-pointer chain: unwind by the modules' unwind tables.
        for (int n = 0; n < kMaxFrames; n++) {
          DWORD64 imageBase = 0;
          PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
          // A function without an unwind entry is taken as a leaf: it has not moved the stack
          // pointer, so its return address lies right at RSP. Popping those 8 bytes gives the
          // caller's state. For the rest, RtlVirtualUnwind replaces the context with the caller's.
          if (function) {
            void* handlerData;
            DWORD64 establisher;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                             &establisher, nullptr);
          } else {
            context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
            context.Rsp += 8;
          }
          if (!context.Rip) break;
          r.Printf(1, "0x%p %s", AsPointer(context.Rip), ModuleTextOf(AsPointer(context.Rip), module));
        }
#else
        // Follows the standard EBP chain: frame[0] is the caller's saved EBP and frame[1] the
        // return address. A bad link faults on the next read, and the guard ends the list with
        // "(exception)" after the frames already printed.
        const DWORD* frame = reinterpret_cast<const DWORD*>(context.Ebp);
        for (int n = 0; n < kMaxFrames; n++) {
          const DWORD returnAddress = frame[1];
          if (!returnAddress) break;
          r.Printf(1, "0x%p %s", AsPointer(returnAddress), ModuleTextOf(AsPointer(returnAddress), module));
          frame = reinterpret_cast<const DWORD*>(frame[0]);
        }
#endif
      }))
    r.Out(1, "(exception)");
}

// Counts the blocks written so far, so that a separator goes before each block but the first,
// including the one added after the loop for an unlisted thread.
struct TraceState {
  int printed;
};

void WriteThreadBlock(Report& r, TraceState& state, HANDLE thread, DWORD threadId, int faulting,
                      const CONTEXT* exceptionContext) {
  if (state.printed++) r.Out(1, "----");
  r.Printf(1, "Thread ID: 0x%X%s", static_cast<unsigned>(threadId), faulting ? " (Thread with Exception)" : "");
  // The faulting thread is shown from the context saved at the exception; its present state would
  // lead into the crash handling instead of to the fault.
  if (faulting) {
    WriteFrames(r, *exceptionContext);
    return;
  }
  CONTEXT context;
  memset(&context, 0, sizeof(context));
  context.ContextFlags = CONTEXT_FULL;
  // ContextFlags must already say which registers to fetch, and the thread must be suspended,
  // which WriteBackTrace sees to. If the call fails, the block is only its heading.
  if (GetThreadContext(thread, &context)) WriteFrames(r, context);
}

HANDLE OpenGuarded(Report& r, DWORD threadId) {
  HANDLE thread = nullptr;
  // A failure while opening is noted in the report and answers null, which callers take as a
  // thread to skip. A handle that does come back must be closed by the caller.
  if (!Guarded([&] { thread = OpenThreadById(threadId, FALSE); })) r.Out(1, "(GetThreadHandleFromID exception)");
  return thread;
}

void WriteBackTrace(Report& r, const CONTEXT* exceptionContext, DWORD faultingThreadId, int faultingHasStack) {
  r.Out(0, "Stack Back Trace:");
  TraceState state = {0};
  TIndirectArray<CCallStack>& list = GetCallStackList();
  const DWORD self = GetCurrentThreadId();
  for (int i = 0; i < list.Count; i++) {
    CCallStack* stack = list[i];
    if (!stack) continue;
    const DWORD id = stack->GetThreadId();
    const int faulting = id == faultingThreadId;
    // The thread writing the report must not suspend itself, as nothing would be left to resume
    // it. If it is the faulting thread it stays in, since its frames come from the saved context
    // without a suspend.
    if (id == self && !faulting) continue;
    // Remembers only a handle opened here. One obtained from the call stack object is merely
    // borrowed and must not be closed.
    HANDLE opened = nullptr;
    HANDLE thread = stack->GetThreadHandle();
    if (!thread) thread = opened = OpenGuarded(r, id);
    if (!thread) continue;
    // The faulting thread short-circuits the suspend, and the resume below is skipped to match.
    // Other threads stay stopped while their block is written, so any lock they hold remains taken
    // until ResumeThread; output on this path must not wait for one.
    if (faulting || SuspendThread(thread) != static_cast<DWORD>(-1)) {
      WriteThreadBlock(r, state, thread, id, faulting, exceptionContext);
      if (!faulting) ResumeThread(thread);
    }
    if (opened) CloseHandle(opened);
  }
  // The loop above covers only listed threads, so a faulting thread without a call stack gets its
  // block here.
  if (!faultingHasStack) {
    if (HANDLE thread = OpenGuarded(r, faultingThreadId)) {
      WriteThreadBlock(r, state, thread, faultingThreadId, 1, exceptionContext);
      CloseHandle(thread);
    }
  }
  r.Out(0, "");
}

}  // namespace

FpuEnvironment& SavedFpuEnvironment() { return savedFpu; }

// The answer is either a fixed string or text, which must have room for 200 characters. Use the
// returned pointer, because text is left untouched for most known codes.
const char* ExceptionName(const EXCEPTION_RECORD* record, char* text) {
  const DWORD code = record->ExceptionCode;
  switch (code) {
    case 0x80000003: return "EXCEPTION_BREAKPOINT";
    case 0xC0000005:
      strcpy(text, "EXCEPTION_ACCESS_VIOLATION");
      // For an access violation the first parameter tells the kind of access, with 0 for a read,
      // and the second holds the address. They are used only if the record says both are present.
      if (record->NumberParameters >= 2)
        _snprintf(text + strlen(text), 100, ": %s on 0x%p", record->ExceptionInformation[0] ? "write" : "read",
                  reinterpret_cast<void*>(record->ExceptionInformation[1]));
      return text;
    case 0xC000008D: return "EXCEPTION_FLT_DENORMAL_OPERAND";
    case 0xC000008E: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case 0xC000008F: return "EXCEPTION_FLT_INEXACT_RESULT";
    case 0xC0000090: return "EXCEPTION_FLT_INVALID_OPERATION";
    case 0xC0000091: return "EXCEPTION_FLT_OVERFLOW";
    case 0xC0000092: return "EXCEPTION_FLT_STACK_CHECK";
    case 0xC0000093: return "EXCEPTION_FLT_UNDERFLOW";
    case 0xC0000094: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case 0xC0000095: return "EXCEPTION_INT_OVERFLOW";
    case 0xC00000FD: return "EXCEPTION_STACK_OVERFLOW";
    case 0xE06D7363: return "Microsoft C++ exception";
    case 0xE0EA4321: return "ZELMORA Internal exception";
    default:
      _snprintf(text, 200, "code 0x%X", static_cast<unsigned>(code));
      text[199] = 0;
      return text;
  }
}

void WriteBugReport(EXCEPTION_POINTERS* exception, DWORD faultingThreadId, BugReportLineFunc line, void* argument) {
  Report r(line, argument);
  ClearModuleInfos();
  WriteIdentity(r);
  const CONTEXT* context = exception->ContextRecord;
  r.Section([&] { WriteException(r, exception->ExceptionRecord, faultingThreadId); });
  r.Section([&] { WriteTextSection(r, "RTC Error", GetRtcErrorText()); });
  r.Section([&] { WriteTextSection(r, "CRTIP Error", GetCrtipErrorText()); });
  r.Section([&] { WriteTextSection(r, "C++ Exception", GetCppExceptionText()); });
  // Lives outside the section so that its value carries over to the back trace. It stays 0 if the
  // section fails before answering, and the thread is then opened by its id.
  int faultingHasStack = 0;
  r.Section([&] { faultingHasStack = WriteCallStacks(r, faultingThreadId); });
  if (context) {
    r.Section([&] {
      const Registers g = ReadRegisters(*context);
      WriteRegisters(r, g);
      // ESP is only valid when the control registers were captured, and the dump starts from it.
      if (g.control) WriteStackDump(r, g);
    });
    r.Section([&] { WriteFpu(r); });
  }
  r.Section([&] { WriteNamedBuffers(r); });
  // Must come before WriteModules, which only ever sets marks. Marks left from an earlier report
  // would hide modules unloaded since then.
  memset(presentLines, 0, sizeof(presentLines));
  r.Section([&] { WriteModules(r); });
  r.Section([&] { WriteUnloadedModules(r); });
  r.Section([&] { WriteTimes(r); });
  r.Section([&] {
    char folder[MAX_PATH + 1];
    // Gets the raw callback and borrows the Report's buffer as work space, so nothing may be kept
    // in that buffer across this call.
    ReportSystemVersion(line, argument, r.Buffer(), folder);
  });
  r.Section([&] { WriteRegistryAndShell(r); });
  r.Section([&] { WriteHardware(r); });
  if (context) r.Section([&] { WriteBackTrace(r, context, faultingThreadId, faultingHasStack); });
  r.Out(0, "End.");
  ClearModuleInfos();
}
