// GDI+ for the whole program: the object starts it and keeps the token, and
// GDI+ draws and encodes while it lives, also beside a second start. The
// program's object is deferred until its frame shows. This test program
// loads GDI+ at its first call, as the program does.
#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "processhooks.h"

namespace {

// A 4 x 4 bitmap filled red, read back at one pixel; -1 on any failure.
long long RedPixel() {
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &bitmap) !=
      Gdiplus::Ok)
    return -1;
  Gdiplus::GpGraphics* graphics = nullptr;
  Gdiplus::ARGB pixel = 0;
  bool drawn = Gdiplus::DllExports::GdipGetImageGraphicsContext(bitmap, &graphics) == Gdiplus::Ok &&
               Gdiplus::DllExports::GdipGraphicsClear(graphics, 0xFFFF0000) == Gdiplus::Ok;
  if (graphics) Gdiplus::DllExports::GdipDeleteGraphics(graphics);
  drawn = drawn && Gdiplus::DllExports::GdipBitmapGetPixel(bitmap, 2, 2, &pixel) == Gdiplus::Ok;
  Gdiplus::DllExports::GdipDisposeImage(bitmap);
  return drawn ? (long long)pixel : -1;
}

TEST(GdiplusInit, StartsGdiplusForItsLifetime) {
  CGdiplusInit program;
  EXPECT_NE(0u, program.Token());
  EXPECT_EQ(0xFFFF0000, RedPixel());
  {
    CGdiplusInit other;
    EXPECT_NE(0u, other.Token());
  }
  EXPECT_EQ(0xFFFF0000, RedPixel()) << "a second shut-down ended the first start";
}

TEST(GdiplusInit, DeferredStartsOnceWhenAsked) {
  CGdiplusInit program(CGdiplusInit::deferred);
  EXPECT_EQ(0u, program.Token()) << "started before it was asked";
  CGdiplusInit::StartDeferred();
  const ULONG_PTR token = program.Token();
  EXPECT_NE(0u, token);
  EXPECT_EQ(0xFFFF0000, RedPixel());
  CGdiplusInit::StartDeferred();
  EXPECT_EQ(token, program.Token()) << "started twice";
}

TEST(GdiplusInit, DeferredObjectGoneIsNeverStarted) {
  { CGdiplusInit gone(CGdiplusInit::deferred); }
  CGdiplusInit::StartDeferred();  // must not touch the destroyed object
  CGdiplusInit program(CGdiplusInit::deferred);
  CGdiplusInit::StartDeferred();
  EXPECT_NE(0u, program.Token());
}

}  // namespace
