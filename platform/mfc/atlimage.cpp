#include "atlimage.h"

#include <vector>

namespace ATL {

namespace {

// The few flat GDI+ entry points the image needs, bound by name.
struct GdiplusStartupInput {
  UINT32 GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};
typedef int(WINAPI* StartupFn)(ULONG_PTR*, const GdiplusStartupInput*, void*);
typedef int(WINAPI* FromFileFn)(const WCHAR*, void**);
typedef int(WINAPI* ToHbitmapFn)(void*, HBITMAP*, DWORD);
typedef int(WINAPI* DisposeFn)(void*);

struct Gdiplus {
  FromFileFn fromFile = nullptr;
  ToHbitmapFn toHbitmap = nullptr;
  DisposeFn dispose = nullptr;
  bool ready = false;
};

// Started once for the process and never shut down: shutting GDI+ down
// while a DLL unloads is not allowed.
const Gdiplus& StartGdiplus() {
  static Gdiplus api = [] {
    Gdiplus g;
    HMODULE module = ::LoadLibraryA("gdiplus.dll");
    if (!module) return g;
    auto startup = (StartupFn)(void*)::GetProcAddress(module, "GdiplusStartup");
    g.fromFile = (FromFileFn)(void*)::GetProcAddress(module, "GdipCreateBitmapFromFile");
    g.toHbitmap = (ToHbitmapFn)(void*)::GetProcAddress(module, "GdipCreateHBITMAPFromBitmap");
    g.dispose = (DisposeFn)(void*)::GetProcAddress(module, "GdipDisposeImage");
    if (!startup || !g.fromFile || !g.toHbitmap || !g.dispose) return g;
    GdiplusStartupInput input = {1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    g.ready = startup(&token, &input, nullptr) == 0;
    return g;
  }();
  return api;
}

HBITMAP DecodeWithGdiplus(const char* fileName) {
  const Gdiplus& g = StartGdiplus();
  if (!g.ready) return nullptr;
  const int length = ::MultiByteToWideChar(CP_ACP, 0, fileName, -1, nullptr, 0);
  if (length <= 0) return nullptr;
  std::vector<WCHAR> wide(length);
  ::MultiByteToWideChar(CP_ACP, 0, fileName, -1, wide.data(), length);
  void* bitmap = nullptr;
  if (g.fromFile(wide.data(), &bitmap) != 0 || !bitmap) return nullptr;
  HBITMAP result = nullptr;
  if (g.toHbitmap(bitmap, &result, 0xFFFFFFFF) != 0) result = nullptr;
  g.dispose(bitmap);
  return result;
}

}  // namespace

HRESULT CImage::Load(const char* fileName) {
  Destroy();
  HBITMAP bitmap = DecodeWithGdiplus(fileName);
  // Without GDI+ a plain bitmap file still loads.
  if (!bitmap) bitmap = (HBITMAP)::LoadImageA(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (!bitmap) return E_FAIL;
  BITMAP info = {};
  if (!::GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight == 0) {
    ::DeleteObject(bitmap);
    return E_FAIL;
  }
  m_hBitmap = bitmap;
  m_nWidth = info.bmWidth;
  m_nHeight = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  return S_OK;
}

void CImage::Destroy() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_nWidth = m_nHeight = 0;
}

BOOL CImage::Draw(HDC dc, int x, int y) const {
  if (!m_hBitmap) return FALSE;
  HDC memory = ::CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  HGDIOBJ old = ::SelectObject(memory, m_hBitmap);
  const BOOL done = ::BitBlt(dc, x, y, m_nWidth, m_nHeight, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  return done;
}

}  // namespace ATL
