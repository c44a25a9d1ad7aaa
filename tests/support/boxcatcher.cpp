/*
 * Polls the top-level windows from a thread of its own, answers each visible dialog of this
 * process once and records what it showed. Each pass of Run goes through Visit, which picks out
 * the dialogs, to Answer, which reads the child controls, asks the chooser for a button and posts
 * the click. The recorded boxes are shared with the test's thread under a mutex, and an atomic
 * flag ends the loop.
 */
#include "boxcatcher.h"

#include <string.h>

#include "winsupport.h"

namespace testsupport {

namespace {

// Texts read without a message: the windows' thread may not be answering.
std::string StoredText(HWND window) {
  WCHAR wide[1024] = L"";
  char text[2048] = "";
  InternalGetWindowText(window, wide, 1024);
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  return text;
}

BOOL CALLBACK ReadChild(HWND child, LPARAM out) {
  char className[32] = "";
  GetClassNameA(child, className, sizeof className);
  BoxCatcher::Box& box = *reinterpret_cast<BoxCatcher::Box*>(out);
  if (lstrcmpiA(className, "Static") == 0) box.text += JoinBoxBreaks(StoredText(child));
  // Check boxes and group boxes have the window class Button too, so they are counted when
  // visible.
  if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(child)) box.buttons++;
  return TRUE;
}

}  // namespace

// The thread starts inside the initializer list and uses the other members at once, so thread_ has
// to stay the last member declared in the class.
BoxCatcher::BoxCatcher(Chooser choose)
    : choose_(std::move(choose)), stop_(false), thread_(CreateThread(nullptr, 0, &Run, this, 0, nullptr)) {}

// The running pass must end before the members it uses are destroyed, so a chooser has to return
// well within the five seconds waited here.
BoxCatcher::~BoxCatcher() {
  stop_ = true;
  WaitForSingleObject(thread_, 5000);
  CloseHandle(thread_);
}

std::vector<BoxCatcher::Box> BoxCatcher::TakeBoxes() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Box> boxes;
  boxes.swap(boxes_);
  return boxes;
}

// Empties the same list as TakeBoxes, so the captions, button counts and notes of these boxes
// cannot be fetched afterwards.
std::vector<std::string> BoxCatcher::Take() {
  std::vector<std::string> texts;
  for (const Box& box : TakeBoxes()) texts.push_back(box.text);
  return texts;
}

BOOL CALLBACK BoxCatcher::Visit(HWND window, LPARAM self) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[32] = "";
  GetClassNameA(window, className, sizeof className);
  // #32770 is the system's window class for dialogs, message boxes included. TRUE lets the
  // enumeration go on to the next window.
  if (process != GetCurrentProcessId() || strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  const std::string caption = StoredText(window);
  if (caption == "Vybraná tělesa") return TRUE;
  reinterpret_cast<BoxCatcher*>(self)->Answer(window, caption);
  return TRUE;
}

void BoxCatcher::Answer(HWND window, const std::string& caption) {
  for (HWND done : answered_)
    if (done == window) return;
  Box box = {caption, "", 0, ""};
  EnumChildWindows(window, &ReadChild, reinterpret_cast<LPARAM>(&box));
  // Called without the lock, so a slow chooser does not hold up TakeBoxes on the test's thread.
  const int button = choose_ ? choose_(window, caption, box.note) : IDOK;
  {
    // Stored before the click is posted, so a test that goes on once the click has closed the box
    // finds it in the list.
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(box);
  }
  // Posted: the box's thread may be busy elsewhere meanwhile; the box is
  // remembered so that it is not answered twice before it closes.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(window, button));
  answered_.push_back(window);
}

DWORD WINAPI BoxCatcher::Run(void* self) {
  BoxCatcher& catcher = *reinterpret_cast<BoxCatcher*>(self);
  while (!catcher.stop_) {
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(self));
    Sleep(30);
  }
  return 0;
}

}  // namespace testsupport
