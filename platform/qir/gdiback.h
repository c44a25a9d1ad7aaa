// The GDI back end of printing and the preview: draws one page's display
// list onto a device context, millimetres mapped to device pixels. Texts go
// out with ExtTextOutW and the advances of our own metrics, so lines break
// and end where the PDF's do whatever face the system draws them with.
#pragma once

#include <windows.h>

#include "displaylist.h"

namespace qir {

struct DeviceMap {
  double scale;   // device pixels per millimetre
  double x0, y0;  // device pixel of the page's top left corner
  double X(double mm) const { return x0 + mm * scale; }
  double Y(double mm) const { return y0 + mm * scale; }
};

// Rules are at least one device pixel wide.
void DrawPage(HDC dc, const PageList& page, const DeviceMap& map);

}  // namespace qir
