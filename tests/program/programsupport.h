// What the program tests share: the program's profile keys, a fresh profile
// with a seeded document root, and the installed program run as a child.
#pragma once

#include <windows.h>

#include <string>

namespace programtest {

extern const char* const kKey;       // HKCU "Software\ZELMORA-VELUNA_CZ"
extern const char* const kProfile;   // ...\Kalden-VELUNA
const char* const kTitle = "Rozpočtování těles - VELUNA 7.0.1";

// Removes the program's keys, stores a document root (a fresh folder, with
// its backslash) and points HKLM's help folder at the install tree's.
std::string FreshProfile(const char* name);
std::string ProfileText(const char* section, const char* value);

class Installed {
public:
  enum Wait { kForFrame, kForNothing };
  // Starts the installed program with the command line; waits for its frame
  // (its title once started) unless told not to.
  explicit Installed(const std::string& arguments = "", Wait wait = kForFrame);
  ~Installed();
  HWND Frame() const { return frame_; }
  DWORD Pid() const { return process_.dwProcessId; }
  // Posts WM_CLOSE to the frame and answers the exit code (or a failure value).
  DWORD Close();
  DWORD WaitExit(DWORD ms = 60000);
private:
  PROCESS_INFORMATION process_ = {};
  HWND frame_ = nullptr;
};

// The first visible top-level window of the process of the class or with the
// title (never a dialog box) within the time, or null.
HWND WaitForWindow(DWORD pid, const char* className, const char* title, DWORD ms);

// The crash monitor the program started (a child "Hlidan.exe"), opened to
// wait on; null when there is none.
HANDLE OpenMonitorOf(DWORD pid);

// Whether the toolbar's button of the command is enabled.
bool ToolbarButtonEnabled(HWND toolbar, UINT id);
// A press and release on the button, posted: the command (and a dialog it
// opens) runs in the caller's next message pump. False when there is no
// such button.
bool PostToolbarClick(HWND toolbar, UINT id);

// A message box the process shows within the time: its static text goes to
// text and the box is answered with OK. False when none came.
bool TakeBox(DWORD pid, DWORD ms, std::string* text = nullptr);

}  // namespace programtest
