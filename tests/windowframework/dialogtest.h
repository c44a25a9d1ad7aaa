// Helpers of the dialog tests: a memory bitmap to draw into and compare, and
// the shared GDI set made once per test program.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <stdint.h>
#include <uxtheme.h>

#include "gdi.h"
#include "winsupport.h"

inline void EnsureGdi() {
  static BOOL made = g_PGdi.Init();
  ASSERT_TRUE(made);
}

// A white 32-bit top-down bitmap selected into a memory DC.
class Canvas {
public:
  Canvas(int width = 240, int height = 40) : width_(width), height_(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = ::CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, (void**)&bits_, nullptr, 0);
    old_ = ::SelectObject(dc_, bitmap_);
    RECT all = {0, 0, width, height};
    ::FillRect(dc_, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::SetBkMode(dc_, TRANSPARENT);
  }
  ~Canvas() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
  bool SameAs(const Canvas& other) const {
    ::GdiFlush();
    for (int i = 0; i < width_ * height_; ++i)
      if ((bits_[i] & 0xFFFFFF) != (other.bits_[i] & 0xFFFFFF)) return false;
    return true;
  }
  // Pixels of the colour (0x00BBGGRR) in the rectangle.
  int Count(COLORREF color, RECT r) const {
    ::GdiFlush();
    const uint32_t rgb = GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == rgb;
    return n;
  }
  int NonWhite() const { return width_ * height_ - Count(RGB(255, 255, 255), {0, 0, width_, height_}); }

private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_ = nullptr;
};

using testsupport::ClassicLook;
