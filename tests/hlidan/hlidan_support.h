// Helpers for the crash monitor's tests: answering its message boxes and
// shell starts, and playing the main program's side of the shared block.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "HlidanShared.h"

// From testsupport.h, whose class-library header would clash with the monitor's own message box seam.
namespace testsupport {
std::vector<std::string> FilesIn(const std::string& folder);
}

// The monitor's code lives in its own namespace; its tests use it throughout.
namespace hlidan {}
using namespace hlidan;

namespace hlidantest {

// Records the monitor's message boxes and answers them from a script (IDOK
// when the script is used up) for the lifetime of the object.
class BoxRecorder {
public:
  struct Box {
    std::string Text, Caption;
    UINT Flags;
    HWND Owner;
  };
  BoxRecorder();
  ~BoxRecorder();
  void Answer(int answer) { answers_.push_back(answer); }
  const std::vector<Box>& Boxes() const { return boxes_; }

private:
  static int Hook(HWND owner, const char* text, const char* caption, UINT flags);
  std::vector<Box> boxes_;
  std::vector<int> answers_;
  size_t next_ = 0;
};

// Records what the monitor would start in the shell (Explorer, restart).
class ShellRecorder {
public:
  ShellRecorder();
  ~ShellRecorder();
  struct Start {
    std::string Verb, Path, Parameters;
  };
  const std::vector<Start>& Starts() const { return starts_; }

private:
  static void Hook(const char* verb, const char* path, const char* parameters);
  std::vector<Start> starts_;
};

// A block as the main program makes it: page-file mapping, version 5, the
// process handle and three manual-reset events, all inheritable.
class TestBlock {
public:
  explicit TestBlock(const std::string& reportFolder = "");
  ~TestBlock();
  CHlidanShared* operator->() { return view_; }
  CHlidanShared* View() { return view_; }
  const std::string& Name() const { return name_; }
  HANDLE CrashEvent() const { return LongToHandle((LONG)view_->crashEvent); }
  HANDLE DoneEvent() const { return LongToHandle((LONG)view_->doneEvent); }
  HANDLE CheckEvent() const { return LongToHandle((LONG)view_->checkEvent); }
  // Makes the monitor watch another process instead of this one.
  void WatchProcess(HANDLE process, DWORD id);

private:
  std::string name_;
  HANDLE mapping_ = nullptr;
  CHlidanShared* view_ = nullptr;
};

// Starts Hlidan.exe from the install tree with the given command line tail,
// inheriting handles; returns the process handle or null.
HANDLE StartMonitor(const std::string& arguments);
// Waits for the process and answers its exit code (-1 on time-out).
DWORD WaitExit(HANDLE process, DWORD ms = 20000);

// A small HTTP server on 127.0.0.1: for each answer it accepts one
// connection, reads the request until the client shuts down its sending side,
// waits for the hold event when one is given, answers and closes.
class TestServer {
public:
  explicit TestServer(const std::string& answer, HANDLE hold = nullptr)
      : TestServer(std::vector<std::string>{answer}, hold) {}
  TestServer(std::vector<std::string> answers, HANDLE hold = nullptr);
  ~TestServer();
  unsigned short Port() const { return port_; }
  // Every request received, once the server has answered them all.
  std::vector<std::string> Requests();

private:
  void Serve();
  std::vector<std::string> answers_;
  std::vector<std::string> requests_;
  HANDLE hold_;
  uintptr_t listener_;
  unsigned short port_ = 0;
  std::thread thread_;
};

bool IsSignalled(HANDLE event);
std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
bool Exists(const std::string& path);
using testsupport::FilesIn;
// Sets a file's last write time to the given minutes after a fixed base.
void SetFileMinute(const std::string& path, int minute);

}  // namespace hlidantest
