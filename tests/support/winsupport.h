// Helpers for tests that open windows (run under Xvfb): message pumping,
// tasks run from inside modal loops, keyboard and mouse input, control
// states, and screenshots saved as PNG files when a test fails.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Processes every message already queued, through the same translation as
// the program's loops (PreTranslateMessage walked from the target window up).
void PumpMessages();
// Pumps for the given time, waking on each message (no sleeping).
void PumpFor(DWORD ms);
// Pumps until the condition holds; false when it still fails after timeoutMs.
// The bound only tells "never" from "slow": on a loaded machine (many Wine
// processes on few cores) a first paint or activation can take seconds.
const DWORD kNeverMs = 60000;
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = kNeverMs);
// Dispatches the queue message by message until a message for the window is
// waiting in it, and leaves that one there; false when none came in time.
bool PumpUntilQueued(HWND window, UINT message, DWORD timeoutMs = kNeverMs);

// Runs the task from the message loop that runs next, typically the modal
// loop of a dialog that the test is about to open with DoModal.
void PostTask(std::function<void()> task);

// The first visible dialog box (class "#32770") of the calling thread that
// matches, or null.
HWND FindWindowOfThread(const std::function<bool(HWND)>& match);
// The first visible dialog box of the process (a child the test started) that
// matches, looked for 50 ms apart until ms have passed; null when none came.
HWND WaitForProcessDialog(DWORD pid, const std::function<bool(HWND)>& match, DWORD ms);
// The first window below the parent, at any depth, that matches, or null.
HWND FindDescendant(HWND parent, const std::function<bool(HWND)>& match);
// The control with the id below the window at any depth (a page's control
// inside the job window), or null.
HWND FindControl(HWND window, int id);
// Acts on the next dialog box of this thread that matches, from the modal
// loop that shows it; retried (5 ms apart) until it shows or tries run out.
// With expected, the test fails naming it when the dialog never showed.
void ActOnNext(std::function<bool(HWND)> match, std::function<void(HWND)> act, int tries = 2000,
               const char* expected = nullptr);
// Answers the next message box of this thread with the button, as ActOnNext,
// and hands its text to seen. A message box is a dialog with the box's text
// (control 0xFFFF) and none of the controls in unlike (the test's own
// dialogs that have such a text too).
void AnswerNextBox(int button, std::function<void(const std::string& text)> seen, std::vector<int> unlike = {});

// Ends a modal loop that outlives its time (WM_CLOSE to the active window)
// and fails the test, so that a broken dialog cannot hang the run.
class ModalWatchdog {
public:
  explicit ModalWatchdog(DWORD ms = 15000);
  ~ModalWatchdog();
private:
  UINT_PTR timer_;
};

enum Modifiers : UINT { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// The window with the keyboard focus. When none has it, pumps until one has
// (bounded): a dialog that just closed or a window just activated gives the
// focus through messages that may still be on their way when the machine is
// busy, and a focus that arrives later would end an edit begun meanwhile.
HWND WaitForFocus();
// A key press posted to the focused window (after WaitForFocus), with the
// modifier keys held in the thread's keyboard state meanwhile; then the queue
// is pumped. The message loop makes WM_CHAR of it, as for a real key.
void PressKey(UINT vk, UINT modifiers = kNone);
// Focuses the control and types the text character by character.
void TypeText(HWND control, const std::string& text);
// Puts text on the clipboard in a format (CF_TEXT or one of the grid's), for
// a paste.
void PutOnClipboard(HWND owner, const std::string& text, unsigned format = CF_TEXT);
// A left click in the middle of the control (posted button messages).
void Click(HWND control);
// A left click on the item of the window's menu bar with the id (a button
// that a maximised MDI child puts there, say); false when the bar has none.
bool ClickMenuBarItem(HWND window, UINT id);
// A left click on the item of the menu bar at the position (a popup, such as
// a maximised MDI child's system menu); false when there is none.
bool ClickMenuBarAt(HWND window, int position);

// The modifier keys held in the thread's keyboard state (where GetKeyState
// reads them) while the object lives.
class KeyboardState {
public:
  explicit KeyboardState(UINT modifiers);
  ~KeyboardState();
private:
  BYTE saved_[256];
};

// Mouse input at a client point of the window, posted as the system sends
// it (with the MK_ flags of the held modifiers), then the queue is pumped.
void ClickAt(HWND window, int x, int y, UINT modifiers = kNone);
void DoubleClickAt(HWND window, int x, int y, UINT modifiers = kNone);
// A press at from, moves in steps to to, and the release there.
void DragTo(HWND window, POINT from, POINT to);

// The file list of an open or save dialog, and the index of the item with
// this name (ignoring case), -1 when none.
HWND ShellFileList(HWND dialog);
int FindListItem(HWND list, const char* name);

std::string GetText(HWND window);
std::string GetItemText(HWND dialog, int id);
// What a message box says, its message as the program wrote it: the line
// breaks the box puts into a long path ("\r\n") joined again.
std::string MessageBoxText(HWND box);
std::string JoinBoxBreaks(std::string text);
// The texts of the list of the dialog's combo box, and its selected one
// ("" when none is selected).
std::vector<std::string> ComboItems(HWND dialog, int id);
std::string ComboText(HWND dialog, int id);
// Popup menus (a context menu, a menu of the menu bar): the menu window on
// the screen (class "#32768"; with shown false also one not yet visible),
// null when none; the menu it tracks, null for none.
HWND MenuWindow(bool shown = true);
HMENU MenuOf(HWND menuWindow);
// A menu's items by position, "id=text" or only "text", the grey ones
// followed by greyMark.
enum MenuItemForm { kMenuIdAndText, kMenuText };
std::vector<std::string> MenuItems(HMENU menu, MenuItemForm form = kMenuIdAndText, const char* greyMark = " (grey)");
// Types the item's letter to target once a popup menu of this thread shows
// (the menu loop reads keys from the thread's queue), again now and then
// while the menu stays open, and runs then (if any) once the menu has
// closed; fails the test when no menu came or it did not close.
void ChooseInNextMenu(HWND target, char letter, std::function<void()> then = nullptr, int tries = 5000);

bool IsChecked(HWND button);
bool IsEnabled(HWND window);
bool IsVisible(HWND window);
HWND Focus();

// Classic drawing (no visual styles) for the whole scope.
class ClassicLook {
public:
  ClassicLook();
  ~ClassicLook();
private:
  DWORD saved_;
};

// The pixels of a window as they are on the screen, 0x00RRGGBB top-down.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[(size_t)y * width + x]; }
};
Bitmap CaptureWindow(HWND window);
// The window's client area as drawn so far, without letting it paint first:
// what a designer sees of it before the next message is handled.
Bitmap CaptureClientAsDrawn(HWND window);
bool SavePng(const std::string& path, const Bitmap& bitmap);
// Saves a screenshot of the window as name (a PNG file name) in the screenshot
// folder below, to be looked at beside the failure screenshots.
bool SaveScreenshotAs(HWND window, const char* name);

// Saves a screenshot of the window as "<name>.png" in the folder that
// DIALOG_SHOT_DIR names (a Windows path), only when it is set: pictures of
// dialogs taken on demand, for a look at their texts and layout.
void SaveShotWhenAsked(HWND window, const char* name);

// Saves a screenshot of the window (PNG, in TEST_SCREENSHOT_DIR, which the
// build puts under itself, else %TEMP%) when the current test has failed by
// the time the guard ends, and names the file in the failure text.
class ScreenshotOnFailure {
public:
  ScreenshotOnFailure(HWND window, const char* name) : window_(window), name_(name) {}
  ~ScreenshotOnFailure();
  void SetWindow(HWND window) { window_ = window; }
private:
  HWND window_;
  std::string name_;
};

}  // namespace testsupport
