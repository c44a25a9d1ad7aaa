// Answers the message boxes and small dialogs of this process from a thread of
// its own and keeps what they showed: for boxes that do not pass through the
// program's box seam, such as those of a loaded library, and for dialogs that
// show while the test's own thread waits elsewhere.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class BoxCatcher {
public:
  struct Box {
    std::string caption;
    std::string text;  // the static texts, joined
    int buttons;       // the visible buttons
    std::string note;  // what the chooser added
  };
  // Decides, on the catcher's thread, how a box is answered: it may act on the
  // box first (type into it, look at it) and add a note; it answers the
  // button to press. The box's thread may be busy: use no plain SendMessage.
  using Chooser = std::function<int(HWND box, const std::string& caption, std::string& note)>;

  // Without a chooser every box is answered with OK. The modeless
  // dimensioning dialogs ("Vybraná tělesa") are never answered.
  explicit BoxCatcher(Chooser choose = nullptr);
  ~BoxCatcher();
  BoxCatcher(const BoxCatcher&) = delete;
  BoxCatcher& operator=(const BoxCatcher&) = delete;

  // The boxes answered since the last call, and only their texts.
  std::vector<Box> TakeBoxes();
  std::vector<std::string> Take();

private:
  static BOOL CALLBACK Visit(HWND window, LPARAM self);
  static DWORD WINAPI Run(void* self);
  void Answer(HWND window, const std::string& caption);

  Chooser choose_;
  std::atomic<bool> stop_;
  std::mutex mutex_;
  std::vector<Box> boxes_;
  std::vector<HWND> answered_;  // the catcher's thread only
  HANDLE thread_;
};

}  // namespace testsupport
