// The decoder against pictures from the fixture encoder.
#include <gtest/gtest.h>

#include <vector>

#include "pcx.h"
#include "testsupport.h"
#include "tracetest.h"

namespace {

struct Decoded {
  bool ok = false;
  PcxImage image;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[(size_t)y * image.width + x]; }
};

Decoded Decode(const std::vector<unsigned char>& data) {
  Decoded d;
  d.ok = ReadPCXHeader(data.data(), data.size(), d.image);
  if (d.ok) {
    d.pixels.assign((size_t)d.image.width * d.image.height, 0xDEADBEEF);
    DecodePCXPixels(data.data(), data.size(), d.image, d.pixels.data());
  }
  return d;
}

Decoded DecodeFixture(const char* name) { return Decode(testsupport::ReadFileBytes(testsupport::FixturePath(name))); }

uint32_t Bgra(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

TEST(Pcx, SixteenColoursInFourPlanesUseTheHeaderPalette) {
  Decoded d = DecodeFixture("logo_planar16.pcx");
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(640, d.image.width);
  ASSERT_EQ(480, d.image.height);
  // The fixture paints index (x / 40 + y / 120) % 16; palette i = (16i, 255-16i, 37i % 256).
  for (int y : {0, 119, 120, 479})
    for (int x : {0, 39, 40, 333, 639}) {
      int i = (x / 40 + y / 120) % 16;
      EXPECT_EQ(Bgra(i * 16, 255 - i * 16, (i * 37) % 256), d.At(x, y)) << x << "," << y;
    }
}

TEST(Pcx, TwoHundredFiftySixColoursTakeThePaletteAfterTheImage) {
  for (const char* name : {"logo_indexed256.pcx", "logo_nomarker.pcx"}) {
    TraceRecords traces;
    Decoded d = DecodeFixture(name);
    ASSERT_TRUE(d.ok) << name;
    // Index x * 50 + y, palette entry i = (i, 255 - i, 7).
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(Bgra(x * 50 + y, 255 - x * 50 - y, 7), d.At(x, y)) << name;
    bool marked = std::string(name) == "logo_indexed256.pcx";
    EXPECT_EQ(!marked, traces.Has(TRACE_KIND_ERROR, "Bad color map signature.")) << name;
  }
}

TEST(Pcx, ThreePlanesOfAnOddWidthLieOneLineLengthApart) {
  Decoded d = DecodeFixture("logo_truecolour_odd.pcx");
  ASSERT_TRUE(d.ok);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Bgra(x * 10, 100 + y, 200), d.At(x, y)) << x << "," << y;
}

TEST(Pcx, ARunPastTheImageIsCut) {
  TraceRecords traces;
  Decoded d = DecodeFixture("logo_run_past_end.pcx");
  ASSERT_TRUE(d.ok);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "Repeat count spans end of image."));
  // The palette marker still follows the cut run.
  EXPECT_FALSE(traces.Has(TRACE_KIND_ERROR, "Bad color map signature."));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Bgra(3, 3, 3), d.At(x, 0));
}

std::vector<unsigned char> Header(int bits, int planes) {
  std::vector<unsigned char> data(128, 0);
  data[0] = 10;
  data[2] = 1;
  data[3] = (unsigned char)bits;
  data[8] = 1;  // 2 x 1 pixels
  data[65] = (unsigned char)planes;
  data[66] = 2;
  return data;
}

const char* const kTooLarge = "Image larger than the file or the screen can hold.";

// The header's size fields set, the data filled with runs up to size bytes.
std::vector<unsigned char> Sized(std::vector<unsigned char> data, int width, int height, int bytesPerLine,
                                 size_t size) {
  data[8] = (unsigned char)((width - 1) & 0xFF);
  data[9] = (unsigned char)((width - 1) >> 8);
  data[10] = (unsigned char)((height - 1) & 0xFF);
  data[11] = (unsigned char)((height - 1) >> 8);
  data[66] = (unsigned char)(bytesPerLine & 0xFF);
  data[67] = (unsigned char)(bytesPerLine >> 8);
  data.resize(size, 0xFF);
  return data;
}

TEST(Pcx, RefusedInputs) {
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    const char* trace;
  } cases[] = {
      {"100 bytes", std::vector<unsigned char>(100, 10), "Error decoding pcx: Not a PCX file."},
      {"first byte", [] { auto d = Header(8, 1); d[0] = 11; return d; }(), "Error decoding pcx: Not a PCX file."},
      {"5 planes", Header(1, 5), "Can't handle image with more than 4 planes."},
      {"16 bits", Header(16, 1), "Can't handle bits per pixel image with planes."},
      {"8 bits 2 planes", Header(8, 2), "Can't handle bits per pixel image with planes."},
      // A damaged 148-byte logo that named 29,699 x 31,599 pixels (3.7 GB).
      {"beyond the screen", Sized(Header(8, 1), 29699, 31599, 29700, 148), kTooLarge},
      {"4097 wide", Sized(Header(8, 1), 4097, 1, 4098, 4000), kTooLarge},
      // Within the screen, but 16 MB of image bytes from 1000 bytes of runs.
      {"beyond the data", Sized(Header(8, 1), 4000, 4000, 4000, 1128), kTooLarge},
      // A 128-byte logo whose bytes per line were 0 named 4096 x 4096 pixels
      // (64 MB): the pixels' own bits bound it, in every plane.
      {"no bytes per line", Sized(Header(8, 1), 4096, 4096, 0, 128), kTooLarge},
      {"no bytes per line, 4 planes", Sized(Header(1, 4), 4096, 600, 0, 128), kTooLarge},
      {"fewer bytes per line than 3 planes need", Sized(Header(8, 3), 1000, 1000, 1, 1128), kTooLarge},
  };
  for (const Case& c : cases) {
    TraceRecords traces;
    PcxImage image;
    EXPECT_FALSE(ReadPCXHeader(c.data.data(), c.data.size(), image)) << c.what;
    EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, c.trace)) << c.what;
    EXPECT_EQ(nullptr, DecodePCX(c.data.data(), (DWORD)c.data.size())) << c.what;
  }
}

// Also with bytes per line too few for the width: a small picture still
// decodes, with zeros for what the lines lack.
TEST(Pcx, DataCutShortReadsAsZeros) {
  for (int bytesPerLine : {2, 0}) {
    std::vector<unsigned char> data = Sized(Header(1, 1), 2, 1, bytesPerLine, 128);  // palette entry 0 black
    data[16 + 3] = 255;                                                            // entry 1 red
    Decoded d = Decode(data);
    ASSERT_TRUE(d.ok) << bytesPerLine;
    EXPECT_EQ(Bgra(0, 0, 0), d.At(0, 0));
    EXPECT_EQ(Bgra(0, 0, 0), d.At(1, 0));
  }
}

TEST(Pcx, UnknownEncodingIsTracedAndDecodedAsRuns) {
  std::vector<unsigned char> data = Header(1, 1);
  data[2] = 0;
  data[16 + 3] = 255;
  data.push_back(0xC2);  // two bytes of 0x80: the first pixel of each is index 1
  data.push_back(0x80);
  TraceRecords traces;
  Decoded d = Decode(data);
  ASSERT_TRUE(d.ok);
  EXPECT_TRUE(traces.Has(TRACE_KIND_ERROR, "File has unknown encoding scheme."));
  EXPECT_EQ(Bgra(255, 0, 0), d.At(0, 0));
  EXPECT_EQ(Bgra(0, 0, 0), d.At(1, 0));
}

TEST(Pcx, TheBitmapIsATopDown32BitSection) {
  std::vector<unsigned char> data = testsupport::ReadFileBytes(testsupport::FixturePath("logo_truecolour_odd.pcx"));
  HBITMAP bitmap = DecodePCX(data.data(), (DWORD)data.size());
  ASSERT_NE(nullptr, bitmap);
  DIBSECTION section = {};
  ASSERT_EQ((int)sizeof(section), GetObjectA(bitmap, sizeof(section), &section));
  EXPECT_EQ(32, section.dsBm.bmBitsPixel);
  EXPECT_EQ(3, section.dsBm.bmWidth);
  // Top-down: the second row follows the first in memory.
  EXPECT_EQ(Bgra(10, 101, 200), static_cast<uint32_t*>(section.dsBm.bmBits)[3 + 1]);
  DeleteObject(bitmap);
}

}  // namespace
