/*
 * Finds a picture and shows it in a borderless topmost window centred on the primary screen, until
 * a timer or the user closes it. The constructor loads the picture and opens the windows; painting
 * copies from memoryDC, where the picture stays selected until Close. A request to hide only sets
 * a flag that the timer tests, so the thread must keep dispatching messages for the logo to go.
 * Close and WM_DESTROY leave logoWindow null, the condition WaitForHide waits for.
 */
#include "ProgramLogo.h"

#include <string.h>

#include <vector>

#include "pcx.h"

namespace {

const char kLogoClass[] = "ZelmoraLogoClass";
const UINT_PTR kLogoTimer = 666;

// The program file's name with the extension "LGO".
bool LogoFilePath(char* path, size_t size) {
  DWORD length = GetModuleFileNameA(nullptr, path, (DWORD)size);
  if (length == 0 || length >= size) return false;
  char* dot = strrchr(path, '.');
  // Room is needed for the dot, three letters and the terminating null: in a 260-byte buffer a dot
  // at index 255 puts the null at 259 and passes, one at 256 is refused.
  if (!dot || (size_t)(dot - path) + 4 >= size) return false;
  strcpy(dot + 1, "LGO");
  return true;
}

HBITMAP ReadPictureFile() {
  char path[MAX_PATH];
  if (!LogoFilePath(path, sizeof(path))) return nullptr;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  HBITMAP bitmap = nullptr;
  DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE && size > 0) {
    std::vector<char> data(size);
    DWORD read = 0;
    // A short read counts as a failure, so DecodePCX gets only a whole file.
    if (ReadFile(file, data.data(), size, &read, nullptr) && read == size) bitmap = DecodePCX(data.data(), size);
  }
  CloseHandle(file);
  return bitmap;
}

}  // namespace

CProgramLogo::CProgramLogo() {
  picture = FindPicture();
  if (picture) Show();
}

CProgramLogo::~CProgramLogo() { Close(); }

HBITMAP CProgramLogo::FindPicture() {
  int id = GetLogoResourceId();
  if (id == 0) return ReadPictureFile();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceExA(instance, RT_RCDATA, MAKEINTRESOURCEA(id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  if (resource) return LoadPCXResource(instance, resource);
  return LoadBitmapA(instance, MAKEINTRESOURCEA(id));
}

void CProgramLogo::Show() {
  BITMAP info = {};
  GetObjectA(picture, sizeof(info), &info);
  width = info.bmWidth;
  height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  memoryDC = CreateCompatibleDC(nullptr);
  // The replaced bitmap is kept because Close must select it back before deleting the picture: a
  // bitmap cannot be deleted while it is selected into a DC.
  previousBitmap = SelectObject(memoryDC, picture);

  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kLogoClass;
  RegisterClassA(&wc);
  ownerWindow = CreateWindowExA(WS_EX_APPWINDOW | WS_EX_TOPMOST, kLogoClass, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, instance, nullptr);
  logoWindow = CreateWindowExA(WS_EX_TOPMOST, kLogoClass, "", WS_POPUP, x, y, width, height, ownerWindow, nullptr,
                               instance, nullptr);
  // The owner is the taskbar entry: a close there is a close of the logo.
  if (ownerWindow) SetWindowLongPtrA(ownerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (logoWindow) {
    SetWindowLongPtrA(logoWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(logoWindow, SW_SHOW);
    UpdateWindow(logoWindow);
  }
  startTime = GetTickCount();
  if (logoWindow) SetTimer(logoWindow, kLogoTimer, 100, nullptr);
}

void CProgramLogo::Hide() {
  // Moves the timer's limit from 2000 to 3000 ms after the start, so a Hide at 500 ms closes the
  // logo at the first tick past 3000. Each further call adds another second.
  startTime += 1000;
  hideRequested = TRUE;
}

void CProgramLogo::Close() {
  // The member is nulled and the window's user data cleared before DestroyWindow, so the messages
  // it sends find no logo to act on. The owner is treated alike, and a second Close finds nulls
  // and does nothing.
  HWND logo = logoWindow;
  logoWindow = nullptr;
  if (logo) {
    SetWindowLongPtrA(logo, GWLP_USERDATA, 0);
    DestroyWindow(logo);
  }
  HWND owner = ownerWindow;
  ownerWindow = nullptr;
  if (owner) {
    SetWindowLongPtrA(owner, GWLP_USERDATA, 0);
    DestroyWindow(owner);
  }
  if (memoryDC) {
    SelectObject(memoryDC, previousBitmap);
    DeleteDC(memoryDC);
  }
  memoryDC = nullptr;
  previousBitmap = nullptr;
  if (picture) DeleteObject(picture);
  picture = nullptr;
}

void CProgramLogo::WaitForHide() {
  // The timer closes the logo only after Hide, so without that call the loop lasts until something
  // else closes it.
  while (logoWindow) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        Close();
        PostQuitMessage((int)msg.wParam);
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (logoWindow) Sleep(50);
  }
}

LRESULT CALLBACK CProgramLogo::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null while CreateWindowExA is still running and again once Close has cleared it, so the cases
  // below test it before use.
  CProgramLogo* logo = reinterpret_cast<CProgramLogo*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (logo) BitBlt(dc, 0, 0, logo->width, logo->height, logo->memoryDC, 0, 0, SRCCOPY);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_TIMER:
      if (logo && wParam == kLogoTimer && logo->hideRequested && GetTickCount() > logo->startTime + 2000) logo->Close();
      return 0;
    case WM_CLOSE:
      // Closed by the user: gone at once, and the program closes once started.
      if (!logo) break;
      logo->closeRequested = TRUE;
      logo->Close();
      return 0;
    case WM_DESTROY:
      KillTimer(window, kLogoTimer);
      // Destroyed from elsewhere (with its owner): nothing left to wait for.
      if (logo && window == logo->logoWindow) logo->logoWindow = nullptr;
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
