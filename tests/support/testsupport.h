// Helpers shared by the test programs.
#pragma once

#include <afx.h>
#include <string>
#include <vector>

namespace testsupport {

// A time bound that only tells "never" from "slow", stretched by the factor
// ZELMORA_WAIT_FACTOR names (a whole number, 1 when unset): where every
// process start and message is many times slower, as in the emulated 32-bit
// machine, the machine's run sets it once instead of each test guessing.
DWORD WaitBound(DWORD ms);

// Whether the text begins with start (a box's first line, say).
inline bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Records every message box shown through the seam and answers from a script
// (IDOK when the script is used up). Installed for the scope of the object.
class MessageBoxRecorder {
public:
  struct Box { std::string text, caption; UINT flags; HWND owner = nullptr; };
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  void Answer(int answer) { answers_.push_back(answer); }
  const std::vector<Box>& Boxes() const { return boxes_; }
private:
  static int Hook(HWND, const char*, const char*, UINT);
  MessageBoxHook previous_;
  std::vector<Box> boxes_;
  std::vector<int> answers_;
  size_t next_ = 0;
};

// A Windows path for a fixture written at build time (FIXTURE_DIR).
std::string FixturePath(const char* name);
// A Windows path for a checked-in test data file (tests/data).
std::string DataPath(const char* name);
// A folder the build names in an environment variable (a Linux path), as
// Wine sees it, with a trailing backslash; made when missing. Empty when
// the variable is not set.
std::string FolderFromEnv(const char* variable);
// A fresh, empty folder for one test (under %TEMP%), with a trailing backslash.
std::string TempFolder(const char* name);
// A folder for one test whose path, with its trailing backslash, has exactly
// `length` characters: TempFolder(name) with folders of up to 100 characters
// nested in it, made. Fails the test for a length the system cannot make.
std::string FolderOfLength(const char* name, size_t length);
// The small disk the build mounts for the test program (zelmora_full_disk),
// emptied, with a trailing backslash; empty when none is mounted.
std::string SmallDisk();
// The read-only disk mounted beside the small one: a folder in which no file
// can be made, root included, with a trailing backslash; empty when none is
// mounted.
std::string ReadOnlyDisk();
// Fills the disk of the folder with a file of its own until only about
// `room` bytes are free; the filler's path.
std::string FillDisk(const std::string& folder, unsigned long room);
// Where a write that must fail writes, for the three ways a file cannot be
// written: on the small disk with about `room` bytes left, into the
// read-only disk, or over a read-only file. `existing`: a file `name` holding
// "old" is there before the write (all but the read-only disk).
enum WriteFailureTarget { LITTLE_ROOM, READ_ONLY_FOLDER, READ_ONLY_FILE };
struct WriteFailurePlace {
  std::string folder;  // empty when the machine has no such disk mounted
  std::string filler;  // the small disk's filler, for the caller to delete
  bool existing = false;
};
// `temp` names the temporary folder of the read-only file; a disk that is
// not mounted is added to `skipped`.
WriteFailurePlace PrepareWriteFailure(WriteFailureTarget target, const std::string& name, const char* temp,
                                      unsigned long room, std::string& skipped);
std::vector<unsigned char> ReadFileBytes(const std::string& path);
// The names of the folder's files (no subfolders), sorted; the folder ends with a backslash.
std::vector<std::string> FilesIn(const std::string& folder);
// A fixture table: one vector of ';'-separated fields per line, header skipped.
std::vector<std::vector<std::string>> NactiTabulku(const char* nazev);
double D(const std::string& text);  // a number field of such a table
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// A readable page followed by one that no access may touch: a text placed
// to end at End() shows a read beyond its end as a fault.
class GuardedPage {
public:
  GuardedPage();
  ~GuardedPage();
  GuardedPage(const GuardedPage&) = delete;
  GuardedPage& operator=(const GuardedPage&) = delete;
  bool Ready() const { return ready_; }
  char* End() const { return end_; }
private:
  char* memory_ = nullptr;
  char* end_ = nullptr;
  bool ready_ = false;
};

// What RunTestProgram answers instead of an exit code; no child ends with
// these (a child's own codes are small numbers or exception codes).
enum : DWORD {
  kChildNotStarted = 0xFA11ED01,  // the program could not be started
  kChildRanNoTest = 0xFA11ED02,   // it ended without starting a test of the filter
  kChildSkippedTest = 0xFA11ED03, // a test of the filter skipped itself
  kChildKilled = 0xFA11E999       // it had to be ended after the time-out
};

// Runs a test program (for example a copy of this one in another folder)
// with the given gtest filter and extra environment variable, and answers its
// exit code or one of the values above. The child proves that a test of the
// filter started (a renamed test would otherwise pass); a child that did not
// run one, skipped one, or had to be ended, is also a failure of the calling
// test. The
// time-out only tells a child that never ends from a slow one.
DWORD RunTestProgram(const std::string& program, const char* filter, const char* envName = nullptr,
                     const char* envValue = nullptr, DWORD timeoutMs = 120000);
// Runs this same test program again, as RunTestProgram.
DWORD RunSelf(const char* filter, const char* envName = nullptr, const char* envValue = nullptr,
              DWORD timeoutMs = 120000);

// Ends this process with `code` at once, as a kill from outside would: no
// destructor runs and no buffer of the run-time library is flushed. For
// children of RunSelf that die part way through their work.
[[noreturn]] void KillSelf(DWORD code);
// The same after `ms` milliseconds, from a thread of its own, while the
// calling thread goes on with its work.
void KillSelfAfter(DWORD ms, DWORD code);

}  // namespace testsupport
