// A stand-in for the catalogue library in a test installation: the binding's
// export opens a small modeless window that keeps every request record it
// receives, whole, in "requests.bin" next to this library, and answers the
// host as the dimensioning dialog does with records taken from "answers.bin"
// (880 bytes each, laid out by a fixture script):
// - message WM_APP+1 from a test: wParam 1 sends the record lParam with flag
//   1, 2 posts it with flag 2, 3 sends it with flag 2;
// - keys: Down sends the next record with flag 1, Enter posts the current one
//   with flag 2, Escape closes the window;
// - its destruction sends WM_DIMENZOVANI_KONEC with its handle.
// Each opening appends "mode|file1|file2" to "calls.txt".
#include <afxwin.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "Dimenzovani.h"
#include "TobraskApi.h"

namespace {

const UINT WM_TEST_ANSWER = WM_APP + 1;
const char kClass[] = "TestKatalogDim";

HINSTANCE g_Instance;
HWND g_Host;
structDimenzovani g_Answer;  // the record of the last answer; a posted one must outlive the call
int g_Current = -1;

std::string Beside(const char* name) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(g_Instance, path, MAX_PATH);
  char* slash = strrchr(path, '\\');
  if (slash) slash[1] = 0;
  return std::string(path) + name;
}

void Append(const char* name, const void* data, size_t size) {
  FILE* f = fopen(Beside(name).c_str(), "ab");
  if (!f) return;
  fwrite(data, 1, size, f);
  fclose(f);
}

bool LoadAnswer(int index) {
  FILE* f = fopen(Beside("answers.bin").c_str(), "rb");
  if (!f) return false;
  const bool read = fseek(f, (long)index * DIMENZOVANI_VELIKOST, SEEK_SET) == 0 &&
                    fread(&g_Answer, 1, DIMENZOVANI_VELIKOST, f) == DIMENZOVANI_VELIKOST;
  fclose(f);
  if (read) g_Current = index;
  return read;
}

void Answer(int how, int index) {
  if (!LoadAnswer(index)) return;
  g_Answer.Priznaky = how == 1 ? DIM_HLEDEJ : DIM_POTVRZENO;
  if (how == 2) PostMessageA(g_Host, WM_DIMENZOVANI_DATA, 0, reinterpret_cast<LPARAM>(&g_Answer));
  else SendMessageA(g_Host, WM_DIMENZOVANI_DATA, 0, reinterpret_cast<LPARAM>(&g_Answer));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DIMENZOVANI_DATA:
      if (lParam) Append("requests.bin", reinterpret_cast<const void*>(lParam), DIMENZOVANI_VELIKOST);
      return 0;
    case WM_TEST_ANSWER:
      Answer((int)wParam, (int)lParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_DOWN) Answer(1, g_Current + 1);
      else if (wParam == VK_RETURN && g_Current >= 0) Answer(2, g_Current);
      else if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      SendMessageA(g_Host, WM_DIMENZOVANI_KONEC, reinterpret_cast<WPARAM>(window), 0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

extern "C" __declspec(dllexport) INT_PTR WINAPI OtevriKatalogVELUNA(int mode, const char* file1, const char* file2,
                                                                    structDimenzovani* request, const void*,
                                                                    const void*, CWnd* host, structEdice*) {
  const std::string call = std::to_string(mode) + "|" + (file1 ? file1 : "") + "|" + (file2 ? file2 : "") + "\n";
  Append("calls.txt", call.data(), call.size());
  if (request) Append("requests.bin", request, DIMENZOVANI_VELIKOST);
  g_Host = host ? host->m_hWnd : nullptr;
  g_Current = -1;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = g_Instance;
  wc.lpszClassName = kClass;
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, kClass, "Test katalog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 620, 10, 240, 120,
                                g_Host ? GetAncestor(g_Host, GA_ROOT) : nullptr, nullptr, g_Instance, nullptr);
  if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
  return reinterpret_cast<INT_PTR>(window);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_Instance = instance;
  // A later load may land elsewhere: the class must not keep this copy's procedure.
  if (reason == DLL_PROCESS_DETACH) UnregisterClassA(kClass, instance);
  return TRUE;
}
