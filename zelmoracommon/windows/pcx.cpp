#include "pcx.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "trace.h"

namespace {

enum {
  kHeaderSize = 128, kPaletteMarker = 12,
  kOffEncoding = 2, kOffBits = 3, kOffXmin = 4, kOffYmin = 6, kOffXmax = 8, kOffYmax = 10,
  kOffPalette = 16, kOffPlanes = 65, kOffBytesPerLine = 66
};

// Two bytes of run-length data give at most 63 image bytes.
const size_t kLongestRun = 63;
const size_t kCutShortAllowance = 65536;
const int kLargestSide = 4096;

int Word(const uint8_t* data, int offset) { return data[offset] | (data[offset + 1] << 8); }

// Reading past the end of the data yields zero bytes.
class ByteReader {
public:
  ByteReader(const uint8_t* data, size_t size, size_t position) : data_(data), size_(size), position_(position) {}
  uint8_t Next() { return position_ < size_ ? data_[position_++] : (position_++, 0); }
private:
  const uint8_t* data_;
  size_t size_;
  size_t position_;
};

// Run-length decoding of the image bytes, one scan line at a time; a run
// may go on into the next line, and one that outlasts the image is cut.
class RunDecoder {
public:
  RunDecoder(ByteReader& reader, size_t total) : reader_(reader), left_(total) {}
  void Fill(uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = NextByte();
  }
private:
  uint8_t NextByte() {
    --left_;
    if (repeat_ > 0) {
      --repeat_;
      return value_;
    }
    uint8_t byte = reader_.Next();
    if ((byte & 0xC0) != 0xC0) return byte;
    size_t count = byte & 0x3F;
    value_ = reader_.Next();
    if (count == 0) return NextByte();
    if (count - 1 > left_) {
      TRACE_E("Repeat count spans end of image.");
      count = left_ + 1;
    }
    repeat_ = count - 1;
    return value_;
  }
  ByteReader& reader_;
  size_t left_;
  size_t repeat_ = 0;
  uint8_t value_ = 0;
};

uint32_t Bgra(const uint8_t* rgb) { return 0xFF000000u | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]; }

// One decoded scan line into the row: final colours for three planes, else
// palette indexes that are coloured once the palette has been read.
void ConvertLine(const uint8_t* line, size_t bytesPerLine, int bits, int planes, int width, uint32_t* out) {
  if (planes == 3) {
    for (int x = 0; x < width; ++x) {
      uint8_t rgb[3] = {0, 0, 0};
      if (bits == 8 && (size_t)x < bytesPerLine)
        for (int k = 0; k < 3; ++k) rgb[k] = line[k * bytesPerLine + x];
      out[x] = Bgra(rgb);
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    uint32_t index = 0;
    if (planes == 1) {
      int perByte = 8 / bits;
      size_t b = (size_t)x / perByte;
      int shift = 8 - bits * (x % perByte + 1);
      if (b < bytesPerLine) index = (line[b] >> shift) & ((1 << bits) - 1);
    } else {
      size_t b = (size_t)x / 8;
      for (int k = 0; k < planes && b < bytesPerLine; ++k)
        if (line[k * bytesPerLine + b] & (0x80 >> (x % 8))) index |= 1u << k;
    }
    out[x] = index;
  }
}

}  // namespace

bool ReadPCXHeader(const uint8_t* data, size_t size, PcxImage& image) {
  TRACE_I("Decoding PCX.");
  if (size < kHeaderSize || data[0] != 10) {
    TRACE_E("Error decoding pcx: Not a PCX file.");
    return false;
  }
  int bits = data[kOffBits], planes = data[kOffPlanes];
  if (bits == 1 && planes >= 5) {
    TRACE_E("Can't handle image with more than 4 planes.");
    return false;
  }
  bool accepted = (bits == 1 && planes >= 1) || ((bits == 2 || bits == 4 || bits == 8) && planes == 1) ||
                  (bits == 8 && planes == 3) || ((bits == 2 || bits == 4) && planes == 3);
  if (!accepted) {
    TRACE_E("Can't handle bits per pixel image with planes.");
    return false;
  }
  image.width = Word(data, kOffXmax) - Word(data, kOffXmin) + 1;
  image.height = Word(data, kOffYmax) - Word(data, kOffYmin) + 1;
  if (image.width <= 0 || image.height <= 0) return false;
  // A logo larger than any screen, or one needing far more run-length data
  // than the file holds, comes only from a damaged file; decoding it would
  // take gigabytes. A file cut short by a little still decodes with zeros.
  // The pixels of a line need their bits in every plane whatever bytes per
  // line says (a line shorter than that decodes with zeros, but must not
  // make a large picture from a few bytes).
  const size_t pixelBytes = (static_cast<size_t>(image.width) * bits + 7) / 8;
  const size_t lineSize = std::max<size_t>(Word(data, kOffBytesPerLine), pixelBytes) * planes;
  const size_t canHold = (size - kHeaderSize) / 2 * kLongestRun + kCutShortAllowance;
  if (image.width > kLargestSide || image.height > kLargestSide ||
      lineSize * static_cast<size_t>(image.height) > canHold) {
    TRACE_E("Image larger than the file or the screen can hold.");
    return false;
  }
  return true;
}

void DecodePCXPixels(const uint8_t* data, size_t size, const PcxImage& image, uint32_t* pixels) {
  if (data[kOffEncoding] != 1) TRACE_E("File has unknown encoding scheme.");
  int bits = data[kOffBits], planes = data[kOffPlanes];
  size_t bytesPerLine = Word(data, kOffBytesPerLine);
  size_t lineSize = bytesPerLine * planes;
  ByteReader reader(data, size, kHeaderSize);
  RunDecoder runs(reader, lineSize * image.height);
  std::vector<uint8_t> line(lineSize);
  for (int y = 0; y < image.height; ++y) {
    runs.Fill(line.data(), lineSize);
    ConvertLine(line.data(), bytesPerLine, bits, planes, image.width, pixels + (size_t)y * image.width);
  }
  if (planes == 3) {
    if (bits != 8) TRACE_E("Can't handle more than 1 bit per pixel.");
    return;
  }
  uint8_t palette[256 * 3] = {};
  memcpy(palette, data + kOffPalette, 48);
  if (bits == 8) {
    if (reader.Next() != kPaletteMarker) TRACE_E("Bad color map signature.");
    for (uint8_t& entry : palette) entry = reader.Next();
  }
  size_t count = (size_t)image.width * image.height;
  for (size_t i = 0; i < count; ++i) pixels[i] = Bgra(&palette[pixels[i] * 3]);
}

HBITMAP DecodePCX(const void* data, DWORD size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  PcxImage image;
  if (!bytes || !ReadPCXHeader(bytes, size, image)) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  DecodePCXPixels(bytes, size, image, static_cast<uint32_t*>(bits));
  return bitmap;
}

HBITMAP LoadPCXResource(HINSTANCE instance, HRSRC resource) {
  HGLOBAL handle = LoadResource(instance, resource);
  const void* data = handle ? LockResource(handle) : nullptr;
  return data ? DecodePCX(data, SizeofResource(instance, resource)) : nullptr;
}
