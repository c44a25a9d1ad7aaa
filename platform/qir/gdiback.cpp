/*
 * Paints a page's rules and then its texts through GDI, turning millimetres into pixels with the
 * DeviceMap. DrawPage sets background mode, alignment and text colour for the whole page and puts
 * the old ones back at the end; the text drawing relies on them, above all on baseline alignment.
 * Straight rules and underlines are filled rectangles, slanted rules are drawn with a pen.
 */
#include "gdiback.h"

#include <math.h>

#include <algorithm>
#include <vector>

#include "output.h"

namespace qir {
namespace {

int Round(double value) { return static_cast<int>(lround(value)); }

// An axis-parallel bar from (x1, y1) to (x2, y2), at least one pixel thick.
void Bar(HDC dc, const DeviceMap& map, double x1, double y1, double x2, double y2, double width) {
  // At 10 pixels per millimetre a width of 0.2 gives 2 pixels; 0.02 rounds to 0 and is raised to
  // 1.
  const int thick = std::max(1, Round(width * map.scale));
  RECT rect;
  if (fabs(y1 - y2) < 1e-9) {
    // Centres the bar on the line: 3 pixels at y 100 start at 98.5, rounded to 99, and fill 99 to
    // 101.
    const int top = Round(map.Y(y1) - thick / 2.0);
    rect = RECT{Round(map.X(std::min(x1, x2))), top, Round(map.X(std::max(x1, x2))), top + thick};
  } else {
    const int left = Round(map.X(x1) - thick / 2.0);
    rect = RECT{left, Round(map.Y(std::min(y1, y2))), left + thick, Round(map.Y(std::max(y1, y2)))};
  }
  // FillRect leaves out the right and bottom edges, so a rectangle without extent would paint
  // nothing.
  if (rect.right == rect.left) ++rect.right;
  if (rect.bottom == rect.top) ++rect.bottom;
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void Rule(HDC dc, const DrawRule& rule, const DeviceMap& map) {
  if (fabs(rule.x1 - rule.x2) < 1e-9 || fabs(rule.y1 - rule.y2) < 1e-9) {
    Bar(dc, map, rule.x1, rule.y1, rule.x2, rule.y2, rule.width);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, std::max(1, Round(rule.width * map.scale)), RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, Round(map.X(rule.x1)), Round(map.Y(rule.y1)), nullptr);
  LineTo(dc, Round(map.X(rule.x2)), Round(map.Y(rule.y2)));
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The Symbol face's letters are drawn as the Greek letters they show, in the
// Sans face, so no symbol font is needed.
HFONT MakeFont(const DrawText& text, const DeviceMap& map) {
  LOGFONTW font = {};
  // At least 1, because a height of 0 asks GDI for a default size.
  font.lfHeight = -std::max(1, Round(text.size * map.scale));  // em height
  font.lfWeight = text.bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  wcscpy(font.lfFaceName, L"Arial");
  return CreateFontIndirectW(&font);
}

void DrawOne(HDC dc, const DrawText& text, const DeviceMap& map) {
  if (text.text.empty()) return;
  std::wstring shown = text.text;
  std::vector<INT> advances(shown.size());
  double at = 0;
  int drawn = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    at += Advance(text.face, text.bold, shown[i]) * text.size / 1000.0;
    // Rounds the running end, not the single advance, so errors do not add up: three advances of
    // 2.4 pixels end at 2, 5 and 7 and become 2, 3 and 2.
    const int end = Round(at * map.scale);
    advances[i] = end - drawn;
    drawn = end;
    // Swapped after the width was read, since Advance is given the Symbol face's own code.
    if (text.face == Face::Symbol) shown[i] = SymbolUnicode(shown[i]);
  }
  const bool clip = !text.clip.Empty();
  if (clip) {
    SaveDC(dc);
    IntersectClipRect(dc, Round(map.X(text.clip.left)), Round(map.Y(text.clip.top)), Round(map.X(text.clip.right)),
                      Round(map.Y(text.clip.bottom)));
  }
  HFONT font = MakeFont(text, map);
  HGDIOBJ old = SelectObject(dc, font);
  ExtTextOutW(dc, Round(map.X(text.x)), Round(map.Y(text.baseline)), 0, nullptr, shown.c_str(),
              static_cast<UINT>(shown.size()), advances.data());
  SelectObject(dc, old);
  DeleteObject(font);
  if (text.underline) {
    // For size 5 the line lies 0.6 below the baseline and is 0.3 thick. It is drawn before
    // RestoreDC, so the clip holds for it too.
    const double under = text.baseline + 0.12 * text.size;
    Bar(dc, map, text.x, under, text.x + text.width, under, 0.06 * text.size);
  }
  if (clip) RestoreDC(dc, -1);
}

}  // namespace

void DrawPage(HDC dc, const PageList& page, const DeviceMap& map) {
  const int mode = SetBkMode(dc, TRANSPARENT);
  const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const COLORREF colour = SetTextColor(dc, RGB(0, 0, 0));
  for (const DrawRule& rule : page.rules) Rule(dc, rule, map);
  for (const DrawText& text : page.texts) DrawOne(dc, text, map);
  SetTextColor(dc, colour);
  SetTextAlign(dc, align);
  SetBkMode(dc, mode);
}

}  // namespace qir
