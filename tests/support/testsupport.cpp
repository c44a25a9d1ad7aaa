/*
 * Holds the shared tools of the tests: stretched waits, recorded message boxes, fixture and
 * scratch folders, disks that make writing fail, and child processes. The environment decides
 * where fixtures and special disks lie, and an empty folder name means that such a disk is not
 * available. RunTestProgram and the listener registered before main work as a pair: the parent
 * passes a file name through the environment, the child notes its tests there, and the parent
 * reads the notes after the child has ended.
 */
#include "testsupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testsupport {

DWORD WaitBound(DWORD ms) {
  // Read once, at the first call; later changes of the variable have no effect. Text that is no
  // number, or a number outside 1 to 100, counts as 1. A factor of 3 turns 5000 ms into 15000. The
  // product must fit a DWORD, so INFINITE is not a value to pass.
  static const DWORD factor = [] {
    const char* text = getenv("ZELMORA_WAIT_FACTOR");
    const long value = text ? strtol(text, nullptr, 10) : 1;
    return value >= 1 && value <= 100 ? (DWORD)value : 1u;
  }();
  return ms * factor;
}

namespace {
// The hook is a plain function without an object, so it finds its recorder here. There is one
// slot: recorders must not overlap, since the end of either clears it.
MessageBoxRecorder* g_recorder = nullptr;

std::string UnixToWindows(const char* unixPath) {
  std::string path = unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  // Wine shows the Unix root as drive Z:, so "/srv/data" becomes "Z:\srv\data". Relative paths and
  // paths with a drive letter change only their slashes.
  if (!path.empty() && path[0] == '\\') path = "Z:" + path;
  return path;
}

std::string FromEnv(const char* var, const char* name) {
  const char* dir = getenv(var);
  // Without the variable the file is looked for in the current directory.
  std::string path = UnixToWindows(dir ? dir : ".");
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + name;
}
}  // namespace

MessageBoxRecorder::MessageBoxRecorder() {
  previous_ = SetMessageBoxHook(&MessageBoxRecorder::Hook);
  g_recorder = this;
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageBoxHook(previous_);
  g_recorder = nullptr;
}

int MessageBoxRecorder::Hook(HWND owner, const char* text, const char* caption, UINT flags) {
  MessageBoxRecorder* r = g_recorder;
  if (!r) return IDOK;
  r->boxes_.push_back({text ? text : "", caption ? caption : "", flags, owner});
  // Prepared answers are used up in order; once they run out, each further box is answered with
  // OK.
  return r->next_ < r->answers_.size() ? r->answers_[r->next_++] : IDOK;
}

std::string FixturePath(const char* name) { return FromEnv("FIXTURE_DIR", name); }
std::string DataPath(const char* name) { return FromEnv("TEST_DATA_DIR", name); }

std::string FolderFromEnv(const char* variable) {
  const char* value = getenv(variable);
  // Unlike FromEnv, an unset variable gives an empty result and not the current directory, so
  // callers can tell that the folder is not offered.
  std::string path = value ? value : "";
  for (char& c : path)
    if (c == '/') c = '\\';
  if (!path.empty() && path[0] == '\\') path = "Z:" + path;
  if (!path.empty() && path.back() != '\\') path += '\\';
  // Makes the last level only; its parent must exist. A folder that is already there makes the
  // call fail harmlessly.
  if (!path.empty()) ::CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

// Anything larger is an ordinary disk: the folder was not mounted.
const ULONGLONG kSmallDiskLimit = 1024 * 1024;

std::string SmallDisk() {
  const std::string folder = FolderFromEnv("FULL_DISK_DIR");
  ULARGE_INTEGER free, total;
  if (folder.empty() || !GetDiskFreeSpaceExA(folder.c_str(), &free, &total, nullptr) ||
      total.QuadPart > kSmallDiskLimit)
    return "";
  // Emptied only after the size check, so a variable that points to a folder on an ordinary disk
  // costs no files there.
  for (const std::string& name : FilesIn(folder)) DeleteFileA((folder + name).c_str());
  return folder;
}

std::string ReadOnlyDisk() {
  const std::string folder = FolderFromEnv("READ_ONLY_DISK_DIR");
  ULARGE_INTEGER free, total;
  if (folder.empty() || !GetDiskFreeSpaceExA(folder.c_str(), &free, &total, nullptr) ||
      total.QuadPart > kSmallDiskLimit)
    return "";
  const std::string probe = folder + "probe.tmp";
  // Trying to create a file is the test itself: failure means that the disk refuses writing. If it
  // succeeds, the probe is removed and the disk is reported as unavailable.
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return folder;
  CloseHandle(file);
  DeleteFileA(probe.c_str());
  return "";
}

std::string FillDisk(const std::string& folder, unsigned long room) {
  const std::string filler = folder + "filler.bin";
  ULARGE_INTEGER free;
  // An old filler goes first, so that its space counts as free again.
  DeleteFileA(filler.c_str());
  if (!GetDiskFreeSpaceExA(folder.c_str(), &free, nullptr, nullptr)) return filler;
  // With 1 000 000 bytes free and a room of 4096, the filler takes 995 904. If no more than room
  // is free, no filler is written, but its path is returned all the same.
  if (free.QuadPart > room)
    WriteFileBytes(filler, std::vector<unsigned char>(static_cast<size_t>(free.QuadPart - room), 'x'));
  return filler;
}

WriteFailurePlace PrepareWriteFailure(WriteFailureTarget target, const std::string& name, const char* temp,
                                      unsigned long room, std::string& skipped) {
  WriteFailurePlace place;
  if (target == READ_ONLY_FOLDER) {
    place.folder = ReadOnlyDisk();
    // Reasons are appended, so one string can collect them over several targets. The caller must
    // check for an empty folder before using the place.
    if (place.folder.empty()) skipped += " read-only disk";
    return place;
  }
  place.folder = target == LITTLE_ROOM ? SmallDisk() : TempFolder(temp);
  if (place.folder.empty()) {
    skipped += " small disk";
    return place;
  }
  const std::string path = place.folder + name;
  // The old content has to be written before the disk is filled and before the file becomes
  // read-only; afterwards this write could fail itself.
  place.existing = WriteFileBytes(path, {'o', 'l', 'd'});
  if (target == LITTLE_ROOM) place.filler = FillDisk(place.folder, room);
  if (target == READ_ONLY_FILE) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  return place;
}

std::string TempFolder(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  char folder[MAX_PATH];
  // The process id keeps programs running side by side apart. Within one process the same name
  // gives the same folder, and a second call empties what the first one's user left there.
  snprintf(folder, sizeof(folder), "%szt_%lu_%s\\", temp, GetCurrentProcessId(), name);
  // Empty it: a folder of an earlier run of the same test would disturb it.
  std::string pattern = std::string(folder) + "*";
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      // Only files directly in the folder are deleted; subfolders stay.
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileA((std::string(folder) + fd.cFileName).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  CreateDirectoryA(folder, nullptr);
  return folder;
}

std::string FolderOfLength(const char* name, size_t length) {
  std::string folder = TempFolder(name);
  // CreateDirectoryA takes paths up to 12 characters short of MAX_PATH, leaving room for an 8.3
  // file name. One character more than the start folder cannot be reached, since a new level needs
  // a name and a backslash.
  EXPECT_TRUE(length <= MAX_PATH - 12 && length != folder.size() + 1) << "no folder of " << length << " characters";
  while (folder.size() + 1 < length) {
    // The length includes the closing backslash. From 40 characters to 200, the first level takes
    // 100 letters and a backslash (141), the second 58 and a backslash (200).
    size_t part = std::min<size_t>(length - folder.size() - 1, 100);
    // From 40 to 142, a level of 100 would leave 1 character over. With 99 the folder has 140, and
    // a last level of one letter and a backslash fits.
    if (length - folder.size() - part - 1 == 1) --part;  // no folder of one backslash and no name remains
    folder += std::string(part, 'a' + folder.size() % 26) + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  EXPECT_EQ(length, folder.size());
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(folder.c_str())) << folder;
  return folder;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  FILE* f = fopen(path.c_str(), "rb");
  // A file that cannot be opened looks the same as an empty one.
  if (!f) return bytes;
  unsigned char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  fclose(f);
  return bytes;
}

std::vector<std::vector<std::string>> NactiTabulku(const char* nazev) {
  std::ifstream soubor(FixturePath(nazev));
  EXPECT_TRUE(soubor.good()) << nazev;
  std::vector<std::vector<std::string>> radky;
  std::string radek;
  std::getline(soubor, radek);  // header
  while (std::getline(soubor, radek)) {
    std::vector<std::string> pole;
    std::stringstream proud(radek);
    std::string hodnota;
    while (std::getline(proud, hodnota, ';')) pole.push_back(hodnota);
    radky.push_back(pole);
  }
  return radky;
}

// Text that does not start with a number gives 0, and anything after the number is ignored.
double D(const std::string& text) { return strtod(text.c_str(), nullptr); }

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  // The system promises no order of its own; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at fclose, so a full disk can show up there first.
  // fclose stands on the left so that the file is closed even after a short write.
  return fclose(f) == 0 && ok;
}

namespace {

// A child started by RunTestProgram notes each test it starts in the file
// that this variable names; the parent reads it after the child ended.
const char kStartedTestsVariable[] = "TESTSUPPORT_STARTED_TESTS";
const char kSkippedMark[] = "skipped ";

class StartedTestsNote : public ::testing::EmptyTestEventListener {
public:
  explicit StartedTestsNote(std::string path) : path_(std::move(path)) {}
  void OnTestStart(const ::testing::TestInfo& test) override { Note("", test); }
  // A child skips only by mistake (a missing variable, a wrong filter): the
  // parent must not count it as run.
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (test.result()->Skipped()) Note(kSkippedMark, test);
  }
private:
  void Note(const char* mark, const ::testing::TestInfo& test) {
    // Opened and closed for each note, so that the lines are in the file even if the test then
    // kills the process.
    FILE* f = fopen(path_.c_str(), "ab");
    if (!f) return;
    fprintf(f, "%s%s.%s\n", mark, test.test_suite_name(), test.name());
    fclose(f);
  }
  std::string path_;
};

// Before main: a child started by RunTestProgram registers its note.
const bool g_startedTestsNote = [] {
  char path[MAX_PATH];
  DWORD n = GetEnvironmentVariableA(kStartedTestsVariable, path, sizeof(path));
  // A length of 0 is the ordinary run without a parent; a length at or above the buffer size means
  // that the path did not fit and was not stored.
  if (n == 0 || n >= sizeof(path)) return false;
  SetEnvironmentVariableA(kStartedTestsVariable, nullptr);  // not for the child's own children
  ::testing::UnitTest::GetInstance()->listeners().Append(new StartedTestsNote(path));
  return true;
}();

std::string StartedTestsPath() {
  static LONG counter = 0;
  char name[64];
  // A new number for each child, so its notes never mix with those of another child of this
  // process.
  snprintf(name, sizeof(name), "child_%ld", InterlockedIncrement(&counter));
  return TempFolder(name) + "started.txt";
}

}  // namespace

DWORD RunTestProgram(const std::string& program, const char* filter, const char* envName, const char* envValue,
                     DWORD timeoutMs) {
  // Disabled tests are allowed to run, so a test meant only for a child can carry the DISABLED_
  // prefix and stay out of the ordinary run.
  std::string cmd = "\"" + program + "\" --gtest_filter=" + filter + " --gtest_also_run_disabled_tests";
  const std::string started = StartedTestsPath();
  // The child inherits the parent's environment, so the variables are set just before the start
  // and removed right after it. A value that envName had before is not put back.
  if (envName) SetEnvironmentVariableA(envName, envValue);
  SetEnvironmentVariableA(kStartedTestsVariable, started.c_str());
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi;
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA(kStartedTestsVariable, nullptr);
  if (envName) SetEnvironmentVariableA(envName, nullptr);
  if (!ok) {
    ADD_FAILURE() << "cannot start " << program;
    return kChildNotStarted;
  }
  // Stands for a child that had to be ended. A child that finishes in time replaces it with its
  // own exit code.
  DWORD code = kChildKilled;
  if (WaitForSingleObject(pi.hProcess, WaitBound(timeoutMs)) == WAIT_OBJECT_0) {
    GetExitCodeProcess(pi.hProcess, &code);
  } else {
    TerminateProcess(pi.hProcess, kChildKilled);
    // TerminateProcess only requests the end; the wait lets the child let go of its files.
    WaitForSingleObject(pi.hProcess, 10000);
    ADD_FAILURE() << "child " << filter << " did not end within " << WaitBound(timeoutMs) / 1000 << " s and was ended";
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (code == kChildKilled) return code;
  const std::vector<unsigned char> notes = ReadFileBytes(started);
  // A filter that matches nothing can still end with exit code 0, so a child without notes counts
  // as a failure.
  if (notes.empty()) {
    ADD_FAILURE() << "child " << filter << " started no test (exit code " << code << ")";
    return kChildRanNoTest;
  }
  const std::string text(notes.begin(), notes.end());
  // Test names contain no blanks, so the mark cannot match part of a name.
  if (text.find(kSkippedMark) != std::string::npos) {
    ADD_FAILURE() << "child " << filter << " skipped a test:\n" << text;
    return kChildSkippedTest;
  }
  return code;
}

DWORD RunSelf(const char* filter, const char* envName, const char* envValue, DWORD timeoutMs) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  return RunTestProgram(self, filter, envName, envValue, timeoutMs);
}

void KillSelf(DWORD code) {
  // Ends the process without destructors or exit handlers, as a crash would. The loop keeps the
  // function from returning.
  TerminateProcess(GetCurrentProcess(), code);
  for (;;) Sleep(1000);
}

namespace {
struct KillLater {
  DWORD ms, code;
};
DWORD WINAPI KillThread(void* argument) {
  // The thread owns the argument: it copies the values and frees the memory before it sleeps.
  const KillLater later = *static_cast<KillLater*>(argument);
  delete static_cast<KillLater*>(argument);
  Sleep(later.ms);
  KillSelf(later.code);
}
}  // namespace

void KillSelfAfter(DWORD ms, DWORD code) {
  // The values go on the heap because this function returns before the thread needs them. Closing
  // the handle does not stop the thread.
  HANDLE thread = CreateThread(nullptr, 0, KillThread, new KillLater{ms, code}, 0, nullptr);
  // Without a thread the process ends at once, since nothing else would end it later.
  if (thread == nullptr) KillSelf(code);
  CloseHandle(thread);
}

GuardedPage::GuardedPage() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const DWORD page = info.dwPageSize;
  // Two adjoining pages: the first stays usable, the second becomes the guard.
  memory_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (memory_ == nullptr) return;
  // The first forbidden address. Data placed to end exactly here faults as soon as one byte past
  // it is touched; with pages of 4096 bytes, a text of 10 starts at offset 4086.
  end_ = memory_ + page;
  DWORD old;
  ready_ = VirtualProtect(end_, page, PAGE_NOACCESS, &old) != FALSE;
}

GuardedPage::~GuardedPage() {
  // MEM_RELEASE needs a size of 0 and frees both pages together, whatever their protection.
  if (memory_ != nullptr) VirtualFree(memory_, 0, MEM_RELEASE);
}

}  // namespace testsupport
