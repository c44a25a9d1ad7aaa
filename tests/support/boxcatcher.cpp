#include "boxcatcher.h"

#include <string.h>

namespace testsupport {

BoxCatcher::BoxCatcher() : stop_(false), thread_(CreateThread(nullptr, 0, &Run, this, 0, nullptr)) {}

BoxCatcher::~BoxCatcher() {
  stop_ = true;
  WaitForSingleObject(thread_, 5000);
  CloseHandle(thread_);
}

std::vector<std::string> BoxCatcher::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> texts;
  texts.swap(texts_);
  return texts;
}

BOOL CALLBACK BoxCatcher::CollectText(HWND child, LPARAM text) {
  char className[32] = "", buffer[1024] = "";
  GetClassNameA(child, className, sizeof(className));
  if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(child, buffer, sizeof(buffer)) > 0)
    *reinterpret_cast<std::string*>(text) += buffer;
  return TRUE;
}

BOOL CALLBACK BoxCatcher::Answer(HWND window, LPARAM self) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[32] = "";
  GetClassNameA(window, className, sizeof(className));
  if (process != GetCurrentProcessId() || strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  // The library's modeless dimensioning dialogs are not boxes to answer; the
  // caption is read without a message, which a closing window may not answer.
  WCHAR wide[64] = L"";
  char caption[128] = "";
  InternalGetWindowText(window, wide, 64);
  WideCharToMultiByte(CP_ACP, 0, wide, -1, caption, sizeof(caption), nullptr, nullptr);
  if (strcmp(caption, "Vybraná tělesa") == 0) return TRUE;
  std::string text;
  EnumChildWindows(window, &CollectText, reinterpret_cast<LPARAM>(&text));
  BoxCatcher& catcher = *reinterpret_cast<BoxCatcher*>(self);
  {
    std::lock_guard<std::mutex> lock(catcher.mutex_);
    catcher.texts_.push_back(text);
  }
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

DWORD WINAPI BoxCatcher::Run(void* self) {
  while (!reinterpret_cast<BoxCatcher*>(self)->stop_) {
    EnumWindows(&Answer, reinterpret_cast<LPARAM>(self));
    Sleep(50);
  }
  return 0;
}

}  // namespace testsupport
