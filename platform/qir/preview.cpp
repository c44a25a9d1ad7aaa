/*
 * Draws one page of a laid-out document into a window and turns that window's messages into
 * scrolling, zooming, panning and text selection. All state sits in PreviewState, and Measure
 * works out the geometry from it afresh at each use, so painting, mouse points and scroll bars
 * agree. Code that moves or zooms the page ends in Changed, which brings the scroll positions into
 * range, sets the bars and invalidates the window; the drawing itself follows in Paint.
 * AttachPreview has to come before UpdatePreview, which uses the document's preview state without
 * checking for it.
 */
#include "preview.h"

#include <math.h>

#include <algorithm>

#include "gdiback.h"
#include "qirmodel.h"

namespace qir {
namespace {

const double kDpi = 300.0;
// The limits ZoomAt keeps. The zoom has to stay above zero because PagePoint divides by the scale
// made from it.
const double kZoomMin = 0.005, kZoomMax = 16.0;
const int kLine = 20;  // pixels per line scroll

// Rounds to the nearest pixel, halves away from zero; a plain cast would cut 1363.54 to 1363
// instead of giving 1364.
int Round(double value) { return static_cast<int>(lround(value)); }

// Page size in pixels at 300 dpi, then at the zoom.
struct Geometry {
  int width, height;  // page at the zoom
  int totalW, totalH;
  double scale;  // pixels per mm
  int clientW, clientH;
  int originX, originY;  // the page's top left corner in the window
};

// A page of 210 by 297 mm is 2480 by 3508 pixels at zoom 1. At 0.5 it is 1240 by 1754 and the
// scrolled area 1264 by 1778. In a window 1600 wide the page then starts at (1600 - 1264) / 2 + 10
// = 178.
Geometry Measure(const PreviewState& p) {
  Geometry g;
  const int w = Round(p.layout.width / 25.4 * kDpi), h = Round(p.layout.height / 25.4 * kDpi);
  g.width = Round(w * p.zoom);
  g.height = Round(h * p.zoom);
  g.totalW = g.width + kPreviewBefore + kPreviewAfter;
  g.totalH = g.height + kPreviewBefore + kPreviewAfter;
  g.scale = kDpi / 25.4 * p.zoom;
  RECT client = {};
  // Without a window the client size stays 0 by 0, and Paint returns at once for such a size.
  if (p.window) GetClientRect(p.window, &client);
  g.clientW = client.right, g.clientH = client.bottom;
  // A page narrower than the window stands in its middle.
  g.originX = g.totalW < g.clientW ? (g.clientW - g.totalW) / 2 + kPreviewBefore : kPreviewBefore - p.h;
  g.originY = kPreviewBefore - p.v;
  return g;
}

// The last scroll position: an area of 1778 in a window of 800 stops at 978, and an area that fits
// stays at 0.
int MaxPosition(int total, int client) { return std::max(0, total - client); }

void Clamp(PreviewState& p) {
  const Geometry g = Measure(p);
  p.h = std::min(std::max(p.h, 0), MaxPosition(g.totalW, g.clientW));
  p.v = std::min(std::max(p.v, 0), MaxPosition(g.totalH, g.clientH));
}

void SetBars(PreviewState& p) {
  if (!p.window) return;
  // Each pass measures the client area again, so the second one works with the room the first
  // one's bars left.
  for (int pass = 0; pass < 2; ++pass) {  // a bar that comes or goes changes the other's room
    Clamp(p);
    SCROLLINFO info;
    ScrollInfo(p, true, info);
    SetScrollInfo(p.window, SB_HORZ, &info, TRUE);
    ScrollInfo(p, false, info);
    SetScrollInfo(p.window, SB_VERT, &info, TRUE);
  }
}

void Repaint(PreviewState& p) {
  if (p.window) InvalidateRect(p.window, nullptr, FALSE);
}

void Changed(PreviewState& p) {
  SetBars(p);
  Repaint(p);
}

const PageList* CurrentPage(const PreviewState& p) {
  if (p.page < 1 || p.page > static_cast<int>(p.layout.pages.size())) return nullptr;
  return &p.layout.pages[p.page - 1];
}

void Paint(PreviewState& p, HDC target) {
  const Geometry g = Measure(p);
  if (g.clientW <= 0 || g.clientH <= 0) return;
  // The picture is built in a bitmap of the window's size and copied over in one step, so the
  // half-drawn stages never show.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, g.clientW, g.clientH);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  auto fill = [&](RECT rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  fill(RECT{0, 0, g.clientW, g.clientH}, p.background);
  const RECT page{g.originX, g.originY, g.originX + g.width, g.originY + g.height};
  // The shadow is the page's rectangle moved right and down. It goes first, so the paper covers
  // all but its right and bottom strips.
  fill(RECT{page.left + p.shadowSize, page.top + p.shadowSize, page.right + p.shadowSize, page.bottom + p.shadowSize},
       p.shadow);
  fill(page, p.paper);
  HBRUSH frame = CreateSolidBrush(p.frame);
  FrameRect(dc, &page, frame);
  DeleteObject(frame);
  if (const PageList* list = CurrentPage(p)) {
    HRGN clip = CreateRectRgn(page.left, page.top, page.right, page.bottom);
    // Keeps the page's contents off the background and shadow. The device context takes a copy of
    // the region, so deleting ours afterwards is fine.
    SelectClipRgn(dc, clip);
    DrawPage(dc, *list, DeviceMap{g.scale, static_cast<double>(g.originX), static_cast<double>(g.originY)});
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
  }
  // ClearSelection sets the selection's page to 0, which matches no shown page since pages count
  // from 1.
  if (p.selectionPage == p.page && !p.selection.Empty()) {
    const DeviceMap map{g.scale, static_cast<double>(g.originX), static_cast<double>(g.originY)};
    // Inverts the pixels already drawn, so it has to come after the page's contents.
    PatBlt(dc, Round(map.X(p.selection.left)), Round(map.Y(p.selection.top)),
           Round((p.selection.right - p.selection.left) * g.scale), Round((p.selection.bottom - p.selection.top) * g.scale),
           DSTINVERT);
  }
  BitBlt(target, 0, 0, g.clientW, g.clientH, dc, 0, 0, SRCCOPY);
  // A bitmap can't be deleted while it is selected into a device context, so the old one goes back
  // first.
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// A point of the window in millimetres of the page.
void PagePoint(const PreviewState& p, POINT point, double& x, double& y) {
  const Geometry g = Measure(p);
  x = (point.x - g.originX) / g.scale;
  y = (point.y - g.originY) / g.scale;
}

// Texts whose box meets the rectangle.
void Select(PreviewState& p) {
  double x1, y1, x2, y2;
  PagePoint(p, p.from, x1, y1);
  PagePoint(p, p.to, x2, y2);
  // The drag may run in any direction; the smaller coordinate of each pair becomes left or top.
  p.selection = Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  p.selectionPage = p.page;
  p.selected.clear();
  const PageList* list = CurrentPage(p);
  if (!list || p.selection.Empty()) return;
  for (const DrawText& text : list->texts) {
    // The text's box is estimated from its size: with baseline 100 and size 4 it runs from 97 to
    // 100.8. The comparisons below are strict, so boxes that only share an edge do not meet.
    const Box box{text.x, text.baseline - 0.75 * text.size, text.x + text.width, text.baseline + 0.2 * text.size};
    bool meets = box.left < p.selection.right && box.right > p.selection.left && box.top < p.selection.bottom &&
                 box.bottom > p.selection.top;
    if (meets && !text.text.empty()) p.selected.push_back(text);
  }
}

void ButtonDown(PreviewState& p, POINT point) {
  switch (p.tool) {
    case 1: ZoomAt(p, point.x, point.y, 1.4); break;
    // The inverse of the zoom-in factor, so one step in and one out give the old zoom back unless
    // a limit cut in.
    case 2: ZoomAt(p, point.x, point.y, 1 / 1.4); break;
    case 3:
    case 4:
      p.dragging = true;
      p.from = p.to = point;
      // Panning counts from the positions at the press, not from the last move, so clamping on the
      // way adds up no error.
      p.fromH = p.h, p.fromV = p.v;
      // With the capture, moves and the release still arrive when the mouse leaves the window.
      SetCapture(p.window);
      if (p.tool == 4) ClearSelection(p);
      break;
    default: break;
  }
}

void Drag(PreviewState& p, POINT point, bool done) {
  p.to = point;
  if (p.tool == 3) {
    // The page follows the mouse: from position 100, a move 30 pixels to the right gives 70.
    // Changed brings a result outside the range back into it.
    p.h = p.fromH - (point.x - p.from.x);
    p.v = p.fromV - (point.y - p.from.y);
    Changed(p);
  } else if (p.tool == 4) {
    Select(p);
    // A click or drag that touched no text leaves no rectangle behind.
    if (done && p.selected.empty()) p.selection = Box{};
    Repaint(p);
  }
  if (done) {
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back to the
    // window while it runs.
    p.dragging = false;
    if (GetCapture() == p.window) ReleaseCapture();
  }
}

// The scroll message carries only 16 bits of the thumb's position; the scroll bar itself gives all
// 32.
int ThumbPosition(HWND window, int bar) {
  SCROLLINFO info = {sizeof(info), SIF_TRACKPOS};
  GetScrollInfo(window, bar, &info);
  return info.nTrackPos;
}

// The halves are signed: during a capture the mouse can be left of or above the window, and 0xFFFB
// has to become -5, not 65531.
POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

void AttachPreview(Document& document, HWND window) {
  if (!document.preview) document.preview = std::make_unique<PreviewState>();
  document.preview->window = window;
  UpdatePreview(document);
}

void UpdatePreview(Document& document) {
  PreviewState& p = *document.preview;
  p.layout = LayoutDocument(document);
  const int count = static_cast<int>(p.layout.pages.size());
  // A layout without pages leaves page 1, for which CurrentPage gives null, so only the empty
  // paper is painted.
  p.page = std::min(std::max(p.page, 1), std::max(count, 1));
  if (p.selectionPage > count) ClearSelection(p);
  Changed(p);
}

bool ShowPage(PreviewState& p, int page) {
  if (page < 1 || page > static_cast<int>(p.layout.pages.size())) return false;
  p.page = page;
  Repaint(p);
  return true;
}

void FitWholePage(PreviewState& p) {
  // The first pass may make scroll bars vanish; the second fits the page to the room they leave.
  for (int pass = 0; pass < 2; ++pass) {
    const Geometry g = Measure(p);
    const double w = p.layout.width / 25.4 * kDpi, h = p.layout.height / 25.4 * kDpi;
    const int margin = kPreviewBefore + kPreviewAfter;
    if (w <= 0 || h <= 0 || g.clientW <= margin || g.clientH <= margin) return;
    // The tighter direction decides. A client area of 824 by 1024 leaves 800 by 1000 for a page of
    // 2480 by 3508: the ratios are 0.323 and 0.285, so the zoom is 0.285.
    p.zoom = std::min((g.clientW - margin) / w, (g.clientH - margin) / h);
    p.h = p.v = 0;
    Changed(p);
  }
}

void FitPageWidth(PreviewState& p) {
  for (int pass = 0; pass < 2; ++pass) {  // the vertical bar may take room
    const Geometry g = Measure(p);
    const double w = p.layout.width / 25.4 * kDpi;
    const int margin = kPreviewBefore + kPreviewAfter;
    if (w <= 0 || g.clientW <= margin) return;
    p.zoom = (g.clientW - margin) / w;
    // Only the horizontal position starts over; the vertical one stays, as far as Changed finds it
    // in range.
    p.h = 0;
    Changed(p);
  }
}

// The page point under (x, y) stays there.
void ZoomAt(PreviewState& p, int x, int y, double factor) {
  // Written as a negation so that a NaN is turned away too.
  if (!(factor > 0)) return;
  double px, py;
  // Has to be read before the zoom changes, as it depends on the old scale and origin.
  PagePoint(p, POINT{x, y}, px, py);
  p.zoom = std::min(std::max(p.zoom * factor, kZoomMin), kZoomMax);
  const Geometry g = Measure(p);
  // Measure's origin solved for the scroll position. At a new zoom of 1, a point 100 mm into the
  // page lies 1181 pixels in; to keep it at x = 300 the position is 10 + 1181 - 300 = 891. Where
  // Changed has to clamp, or the page is centred, the point moves.
  p.h = Round(kPreviewBefore + px * g.scale - x);
  p.v = Round(kPreviewBefore + py * g.scale - y);
  Changed(p);
}

void Scroll(PreviewState& p, bool horizontal, int code, int position) {
  const Geometry g = Measure(p);
  int& at = horizontal ? p.h : p.v;
  const int page = horizontal ? g.clientW : g.clientH;
  const int end = MaxPosition(horizontal ? g.totalW : g.totalH, page);
  switch (code) {
    case SB_LINEUP: at -= kLine; break;
    case SB_LINEDOWN: at += kLine; break;
    // A page step keeps one line step in view: 780 pixels in a window of 800. A very small window
    // still moves by at least 1.
    case SB_PAGEUP: at -= std::max(1, page - kLine); break;
    case SB_PAGEDOWN: at += std::max(1, page - kLine); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: at = std::min(std::max(position, -30000), 30000); break;
    case SB_TOP: at = 0; break;
    case SB_BOTTOM: at = end; break;
    // Other codes, such as SB_ENDSCROLL, move nothing and need no repaint.
    default: return;
  }
  Changed(p);
}

// Range 0 to the area's size; the page is the window's size.
void ScrollInfo(const PreviewState& p, bool horizontal, SCROLLINFO& info) {
  const Geometry g = Measure(p);
  const int total = horizontal ? g.totalW : g.totalH, client = horizontal ? g.clientW : g.clientH;
  info = SCROLLINFO{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = total;
  // Windows lets the thumb go up to nMax - nPage + 1. With an area of 1778 and a client of 800
  // that is 1778 - 801 + 1 = 978, the same as MaxPosition. When the area fits, the page covers the
  // whole range and Windows hides the bar.
  info.nPage = static_cast<UINT>(std::min(std::max(client, 0), total) + 1);
  info.nPos = horizontal ? p.h : p.v;
}

void ClearSelection(PreviewState& p) {
  p.selectionPage = 0;
  p.selection = Box{};
  p.selected.clear();
  Repaint(p);
}

LRESULT PreviewMessage(PreviewState& p, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(p.window, &paint);
      Paint(p, dc);
      // BeginPaint and EndPaint mark the window as painted; without them Windows would go on
      // sending WM_PAINT.
      EndPaint(p.window, &paint);
      return 1;
    }
    case WM_PRINTCLIENT: Paint(p, reinterpret_cast<HDC>(wParam)); return 1;
    // Paint covers the whole client area, so erasing it first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Changed(p); return 1;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const bool horizontal = message == WM_HSCROLL;
      const int code = LOWORD(wParam);
      const int position = code == SB_THUMBTRACK || code == SB_THUMBPOSITION
                               ? ThumbPosition(p.window, horizontal ? SB_HORZ : SB_VERT)
                               : 0;
      Scroll(p, horizontal, code, position);
      return 1;
    }
    case WM_LBUTTONDOWN: ButtonDown(p, PointOf(lParam)); return 1;
    case WM_MOUSEMOVE:
      if (!p.dragging) return 0;
      Drag(p, PointOf(lParam), false);
      return 1;
    case WM_LBUTTONUP:
      if (!p.dragging) return 0;
      Drag(p, PointOf(lParam), true);
      return 1;
    case WM_CAPTURECHANGED:
      // Another window took the mouse, so no button release will come to end the drag.
      if (p.dragging && reinterpret_cast<HWND>(lParam) != p.window) p.dragging = false;
      return 0;
    case WM_SETCURSOR:
      // Borders and scroll bars keep the cursors Windows gives them.
      if (LOWORD(lParam) != HTCLIENT) return 0;
      SetCursor(LoadCursor(nullptr, p.tool == 3 ? IDC_SIZEALL : p.tool == 4 ? IDC_CROSS : IDC_ARROW));
      return 1;
    default: return 0;
  }
}

}  // namespace qir
