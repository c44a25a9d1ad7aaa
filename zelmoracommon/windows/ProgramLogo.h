// The picture shown centred above all windows while the program starts.
#pragma once

#include <windows.h>

class CProgramLogo {
public:
  // Finds the picture and shows it; without one nothing is shown.
  CProgramLogo();
  ~CProgramLogo();
  // Asks the logo to go once it has been seen long enough.
  void Hide();
  // Closes it at once.
  void Close();
  // Runs the thread's messages until the logo has gone. A quit message seen
  // meanwhile ends the wait and is posted again for the caller's loop.
  void WaitForHide();
  // The user closed the logo (or its taskbar entry) while it showed: the
  // program is to close once it has started.
  BOOL CloseRequested() const { return closeRequested; }

  HWND Window() const { return logoWindow; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HBITMAP FindPicture();
  void Show();

  HBITMAP picture = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  HDC memoryDC = nullptr;
  HWND ownerWindow = nullptr;
  HWND logoWindow = nullptr;
  int width = 0, height = 0;
  DWORD startTime = 0;
  BOOL hideRequested = FALSE;
  BOOL closeRequested = FALSE;
};

// Supplied by the application: the resource id of its logo, or 0 for the
// picture file beside the program.
int GetLogoResourceId();

extern CProgramLogo ZelmoraProgramLogo;
