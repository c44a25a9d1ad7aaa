// Our stand-in for the picture class of the class library: loads an image
// file (whatever GDI+ decodes: bitmaps, JPEG, PNG, GIF) into a device
// independent bitmap and draws it. GDI+ is loaded at first use, so programs
// that show no picture never load it.
#pragma once

#include <windows.h>

namespace ATL {

class CImage {
public:
  CImage() = default;
  ~CImage() { Destroy(); }
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // S_OK when the file was decoded; E_FAIL (and no image) otherwise.
  HRESULT Load(const char* fileName);
  void Destroy();
  bool IsNull() const { return m_hBitmap == nullptr; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  operator HBITMAP() const { return m_hBitmap; }
  // Draws the image at its own size with its top-left corner at (x, y).
  BOOL Draw(HDC dc, int x, int y) const;

private:
  HBITMAP m_hBitmap = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
};

}  // namespace ATL
