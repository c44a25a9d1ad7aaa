// Answers the message boxes of this process from a thread of its own and
// keeps their texts: for boxes that do not pass through the program's box
// seam, such as those of a loaded library.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class BoxCatcher {
public:
  BoxCatcher();
  ~BoxCatcher();
  // The texts of the boxes answered since the last call.
  std::vector<std::string> Take();

private:
  static BOOL CALLBACK CollectText(HWND child, LPARAM text);
  static BOOL CALLBACK Answer(HWND window, LPARAM self);
  static DWORD WINAPI Run(void* self);

  std::atomic<bool> stop_;
  std::mutex mutex_;
  std::vector<std::string> texts_;
  HANDLE thread_;
};

}  // namespace testsupport
