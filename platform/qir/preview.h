// The preview: the engine draws the pages of a document into a window the
// program owns and handles its scrolling, zoom and mouse tools. One page at
// a time; zoom 1.0 is 300 pixels per inch. The page stands 10 pixels from
// the scrolled area's top left corner and 14 from its right and bottom
// (which hold the shadow), so the area is the page plus 24 pixels each way.
// Scroll positions are pixels of that area (range 0 to its size).
#pragma once

#include <windows.h>

#include <vector>

#include "displaylist.h"

namespace qir {

class Document;

struct PreviewState {
  HWND window = nullptr;
  COLORREF background = RGB(0xB0, 0xB0, 0xB0), paper = RGB(255, 255, 255), shadow = RGB(0x98, 0x98, 0x98);
  COLORREF frame = RGB(0, 0, 0), selectionColour = RGB(255, 255, 255);
  int shadowSize = 4;
  Layout layout;
  int page = 1;       // 1-based
  double zoom = 1.0;  // 1.0: 300 dpi
  int h = 0, v = 0;   // scroll positions
  int tool = 3;       // 1 zoom in, 2 zoom out, 3 pan, 4 select
  // A drag of the pan or select tool.
  bool dragging = false;
  POINT from = {}, to = {};
  int fromH = 0, fromV = 0;
  // The selection: a rectangle on a page (mm) and the texts it touches.
  int selectionPage = 0;
  Box selection;
  std::vector<DrawText> selected;
};

enum { kPreviewBefore = 10, kPreviewAfter = 14 };

// Attaches (or re-attaches) the preview to a window; lays the document out.
void AttachPreview(Document& document, HWND window);
// Lays the document out again, keeps the page in range, updates the scroll bars and repaints.
void UpdatePreview(Document& document);
bool ShowPage(PreviewState& preview, int page);
void FitWholePage(PreviewState& preview);
void FitPageWidth(PreviewState& preview);
void ZoomAt(PreviewState& preview, int x, int y, double factor);
// Scroll codes as the scroll bars' (0 line up, 1 line down, 2 page up, 3 page
// down, 4 and 5 to a position, 6 start, 7 end); a position beyond ±30000 is clamped.
void Scroll(PreviewState& preview, bool horizontal, int code, int position);
void ScrollInfo(const PreviewState& preview, bool horizontal, SCROLLINFO& info);
void ClearSelection(PreviewState& preview);
// Nonzero for a message the preview handled.
LRESULT PreviewMessage(PreviewState& preview, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qir
