/*
 * Draws three small bitmaps from filled rectangles, saves them as uncompressed 24-bit BMP files,
 * and separately adds their names to two sample radiator models. ZapisObrazky makes the Detail
 * subfolder first, then builds each picture in memory and saves it through Uloz. PripojObrazky
 * writes no files and has only the file names in common with the writer, so a renamed picture must
 * be changed in both functions.
 */
#include "VzorovyObrazky.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "Model.h"

#ifdef _WIN32
#include <direct.h>
#endif

namespace vzorek {

namespace {

struct Barva {
  uint8_t r, g, b;
};

const Barva kPozadi = {255, 255, 255};
const Barva kTeleso = {226, 228, 234};
const Barva kKanal = {196, 199, 208};
const Barva kObrys = {70, 74, 84};
const Barva kVentil = {200, 40, 40};
const Barva kTrubka = {150, 110, 60};

// A 24-bit picture drawn from rectangles.
class Obrazek {
public:
  Obrazek(int width, int height) : w_(width), h_(height), px_(size_t(width) * height, kPozadi) {}
  // The ranges are half-open: x1 and y1 are not painted, so (20, 20, 220, 100) covers 200 by 80
  // pixels. Parts outside the picture are clipped pixel by pixel.
  void Obdelnik(int x0, int y0, int x1, int y1, Barva c) {
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y) * w_ + x] = c;
  }
  // The one-pixel lines lie inside the rectangle, so a fill and a frame given the same coordinates
  // cover the same area. Draw the frame after the fill or it is painted over.
  void Ramecek(int x0, int y0, int x1, int y1, Barva c) {
    Obdelnik(x0, y0, x1, y0 + 1, c);
    Obdelnik(x0, y1 - 1, x1, y1, c);
    Obdelnik(x0, y0, x0 + 1, y1, c);
    Obdelnik(x1 - 1, y0, x1, y1, c);
  }
  // Bottom-up BITMAPFILEHEADER + BITMAPINFOHEADER + rows padded to 4 bytes.
  bool Uloz(const std::string& path) const {
    // Rounds the row up to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16, a width
    // of 240 needs 720 and stays there.
    const int row = (w_ * 3 + 3) & ~3;
    const uint32_t data = uint32_t(row) * h_;
    std::vector<uint8_t> file;
    auto u16 = [&](uint32_t v) { file.push_back(uint8_t(v)); file.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    file.push_back('B');
    file.push_back('M');
    // The pixels start after 14 + 40 = 54 header bytes. For 240 by 120 pixels the data take 86400
    // bytes and the file 86454.
    u32(54 + data);
    u32(0);
    u32(54);
    u32(40);
    u32(uint32_t(w_));
    u32(uint32_t(h_));
    u16(1);
    u16(24);
    u32(0);
    u32(data);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = h_ - 1; y >= 0; y--) {
      for (int x = 0; x < w_; x++) {
        const Barva& c = px_[size_t(y) * w_ + x];
        file.push_back(c.b);
        file.push_back(c.g);
        file.push_back(c.r);
      }
      for (int p = w_ * 3; p < row; p++) file.push_back(0);
    }
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose stands first in the condition so that the file is closed even after a short write; a
    // failed close also counts as failure.
    return fclose(f) == 0 && ok;
  }

private:
  int w_, h_;
  std::vector<Barva> px_;
};

// The front of a panel radiator: a body with vertical channels every 8
// pixels; the valve model has its valve insert at the right top.
Obrazek Deskovy(bool withValve) {
  Obrazek p(240, 120);
  p.Obdelnik(20, 20, 220, 100, kTeleso);
  for (int x = 26; x < 216; x += 8) p.Obdelnik(x, 24, x + 3, 96, kKanal);
  p.Ramecek(20, 20, 220, 100, kObrys);
  if (withValve) p.Obdelnik(206, 10, 216, 20, kVentil);
  p.Obdelnik(30, 100, 36, 112, kObrys);  // feet
  p.Obdelnik(204, 100, 210, 112, kObrys);
  return p;
}

// The side connection: the body's corner with the flow and return pipes.
Obrazek Pripojeni() {
  Obrazek p(160, 160);
  p.Obdelnik(60, 20, 140, 140, kTeleso);
  p.Ramecek(60, 20, 140, 140, kObrys);
  p.Obdelnik(10, 36, 60, 46, kTrubka);
  p.Obdelnik(10, 114, 60, 124, kTrubka);
  return p;
}

bool VytvorSlozku(const std::string& folder) {
#ifdef _WIN32
  // A folder that already exists counts as success. Only the last level is created, so the parent
  // must be there.
  return _mkdir(folder.c_str()) == 0 || errno == EEXIST;
#else
  (void)folder;
  return true;
#endif
}

void Pripoj(tobrask::CZnacka& brand, const char* model, std::initializer_list<const char*> names) {
  tobrask::CModel* m = brand.NajdiModel(model);
  // A model name missing from the brand is skipped without a message.
  if (!m) return;
  for (const char* name : names) m->Pictures.Array.Add(new tobrask::CIDString(name));
}

}  // namespace

void PripojObrazky(tobrask::CZnacka& radiators) {
  Pripoj(radiators, "TAMIR Kompakt", {"\\Kompakt.bmp", "\\Detail\\Pripojeni.bmp"});
  Pripoj(radiators, "ZENTARO Ventil", {"\\Ventil.bmp"});
}

int ZapisObrazky(const char* folder) {
  const std::string root = folder;
  if (!VytvorSlozku(root + "Detail")) return 0;
  // The first failure stops the chain; pictures written before it stay on disk.
  return Deskovy(false).Uloz(root + "Kompakt.bmp") && Deskovy(true).Uloz(root + "Ventil.bmp") &&
         Pripojeni().Uloz(root + "Detail\\Pripojeni.bmp");
}

}  // namespace vzorek
