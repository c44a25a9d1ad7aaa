/*
 * Draws a scaled picture of one page, or of two facing pages, with margins and binding.
 * ComputePageSetupLayout turns the settings and the client size into pixel rectangles;
 * ComputePageSetupContent then places the binding strip and the text lines inside one of them. The
 * window class reads the settings through a pointer and keeps the latest result in m_Layout.
 * WM_PAINT recomputes that layout before Paint goes through the pages. Redraw has no effect until
 * Attach has succeeded.
 */
#include "PageSetupPreview.h"

#include <utility>

#include "CallStack.h"
#include "themeapi.h"

namespace {
// Two facing pages lie 30 mm apart.
const int SPREAD_GAP = 300;

// The pattern brush keeps its own copy of the bitmap, so the bitmap can go at once; the caller
// owns the brush. A monochrome pattern takes its two colours from the DC's text and background
// colours.
HBRUSH CreateCheckerBrush() {
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = ::CreatePatternBrush(bitmap);
  ::DeleteObject(bitmap);
  return brush;
}
}  // namespace

PageSetupLayout ComputePageSetupLayout(const structPageSetup& settings, int clientWidth, int clientHeight) {
  PageSetupLayout layout;
  // Two pixels stay free on the right and below for the shadow, which PaintPage offsets by 2.
  const int w = clientWidth - 2, h = clientHeight - 2;
  int P = settings.dmPaperWidth, Q = settings.dmPaperLength;
  // From here on P and Q are the width and height of the paper as it lies, for the fits test too.
  if (settings.dmOrientation == 2) std::swap(P, Q);
  // A paper without a size (or a preview without room) draws nothing rather
  // than dividing by zero.
  if (clientHeight <= 0 || w <= 0 || h <= 0 || P <= 0 || Q <= 0) return layout;
  const int T = settings.Zrcadlove ? 2 * P + SPREAD_GAP : P;
  double s;
  int x0 = 0, y0 = 0;
  // The tighter direction sets the scale, the other is centred. A single 2100 x 2970 page in a 402
  // x 299 client has w = 400 and h = 297; 1.35 >= 0.71, so s = 0.1, x0 = 200 - 105 = 95 and the
  // page is {95, 0, 305, 297}.
  if ((double)w / h >= (double)T / Q) {
    s = (double)h / Q;
    x0 = (int)(w / 2 - T / 2.0 * s);
  } else {
    s = (double)w / T;
    y0 = (int)(h / 2 - Q / 2.0 * s);
  }
  layout.empty = 0;
  layout.scale = s;
  layout.pages[0] = {x0, y0, (int)(P * s) + x0, (int)(Q * s) + y0};
  layout.pageCount = 1;
  if (settings.Zrcadlove) {
    RECT& second = layout.pages[1];
    second.left = (int)(SPREAD_GAP * s) + layout.pages[0].right;
    // The width is copied rather than scaled again, so both pages are equally wide whatever the
    // rounding.
    second.right = second.left + (layout.pages[0].right - layout.pages[0].left);
    second.top = layout.pages[0].top;
    second.bottom = layout.pages[0].bottom;
    layout.pageCount = 2;
  }
  const int across = settings.LevyOkraj + settings.PravyOkraj + (settings.HrbetVlevo ? settings.Hrbet : 0);
  const int down = settings.HorniOkraj + settings.DolniOkraj + (settings.HrbetVlevo ? 0 : settings.Hrbet);
  // Compared in paper units, before any rounding. Margins that add up to exactly the paper size do
  // not fit, and PaintPage then leaves the page blank.
  layout.fits = across < P && down < Q;
  layout.binding = (int)(settings.Hrbet * s);
  // The extra pixel keeps text off the page outline even with a zero margin; 200 at a scale of 0.1
  // gives 21.
  layout.top = (int)(settings.HorniOkraj * s + 1);
  layout.bottom = (int)(settings.DolniOkraj * s + 1);
  layout.left = (int)(settings.LevyOkraj * s + 1);
  layout.right = (int)(settings.PravyOkraj * s + 1);
  return layout;
}

PageSetupContent ComputePageSetupContent(const PageSetupLayout& layout, const structPageSetup& settings,
                                         const RECT& page, int nearLeft) {
  PageSetupContent content;
  const int g = layout.binding;
  // With the binding along the top both pages of a spread look alike, so nearLeft plays no part.
  if (!settings.HrbetVlevo) {
    content.binding = {page.left + 1, page.top + 1, page.right - 1, page.top + 1 + g};
    content.text = {page.left + layout.left, page.top + layout.top + g, page.right - layout.right,
                    page.bottom - layout.bottom};
  } else if (nearLeft) {
    content.binding = {page.left + 1, page.top + 1, page.left + g + 1, page.bottom - 1};
    content.text = {page.left + layout.left + g, page.top + layout.top, page.right - layout.right,
                    page.bottom - layout.bottom};
  } else {
    // The outer page of a spread: its margins mirrored, the binding on the right.
    content.binding = {page.right - g - 1, page.top + 1, page.right - 1, page.bottom - 1};
    // With left 21, right 11, g 5 and a page from 0 to 200, this text runs from 11 to 174 and that
    // of the other page from 26 to 189: both are 163 wide.
    content.text = {page.left + layout.right, page.top + layout.top, page.right - layout.left - g,
                    page.bottom - layout.bottom};
  }
  const RECT& text = content.text;
  const int width = text.right - text.left;
  // The first line of a group is indented by 6, so 7 is the least width that leaves it a pixel.
  if (::IsRectEmpty(&text) || width < 7) return content;
  // Lines in groups of four, like paragraphs: an indented first line, a
  // short last one.
  for (int y = text.top, i = 0; y < text.bottom; ++i) {
    // From a top of 10 the lines lie at 10, 14, 18, 22 and then 30: the wider step follows the
    // short line.
    const int k = i % 4;
    content.lines.push_back({text.left + (k == 0 ? 6 : 0), k == 3 ? text.left + width / 3 : text.right, y});
    y += k == 3 ? 8 : 4;
  }
  return content;
}

// The settings are not copied: they must outlive this window, and a change to them shows at the
// next paint.
CPageSetupPreview::CPageSetupPreview(structPageSetup* settings)
    : m_pSettings(settings), m_Client{0, 0}, m_hPattern(CreateCheckerBrush()) {}

CPageSetupPreview::~CPageSetupPreview() {
  if (m_hPattern) ::DeleteObject(m_hPattern);
}

BOOL CPageSetupPreview::Attach(CWnd* page, int id) {
  CALL_STACK_MESSAGE("CPageSetupPreview::Attach(, %d)", id);
  if (!SubclassDlgItem(id, page)) return FALSE;
  Layout();
  return TRUE;
}

void CPageSetupPreview::Redraw() {
  if (!m_hWnd) return;
  Layout();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPageSetupPreview::Layout() {
  RECT client = {};
  ::GetClientRect(m_hWnd, &client);
  m_Client = {client.right, client.bottom};
  m_Layout = ComputePageSetupLayout(*m_pSettings, m_Client.cx, m_Client.cy);
}

LRESULT CPageSetupPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      Layout();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(m_hWnd, &ps);
      Layout();
      Paint(dc);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CPageSetupPreview::Paint(HDC dc) {
  RECT client = {0, 0, m_Client.cx, m_Client.cy};
  if (themeapi::Active())
    themeapi::DrawParentBackground(m_hWnd, dc, &client);
  else
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  if (m_Layout.empty) return;
  // A single page and the second of a spread have the binding on the left; the first of a spread
  // is mirrored.
  for (int i = 0; i < m_Layout.pageCount; ++i) PaintPage(dc, m_Layout.pages[i], m_Layout.pageCount == 1 || i == 1);
}

void CPageSetupPreview::PaintPage(HDC dc, const RECT& page, int nearLeft) {
  RECT shadow = page;
  ::OffsetRect(&shadow, 2, 2);
  ::FillRect(dc, &shadow, (HBRUSH)::GetStockObject(GRAY_BRUSH));
  // The black pen stays selected for the text lines as well and is put back only at the end.
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
  ::Rectangle(dc, page.left, page.top, page.right, page.bottom);
  ::SelectObject(dc, oldBrush);
  if (m_Layout.fits) {
    PageSetupContent content = ComputePageSetupContent(m_Layout, *m_pSettings, page, nearLeft);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::FillRect(dc, &content.binding, m_hPattern);
    for (const PageSetupLine& line : content.lines) {
      ::MoveToEx(dc, line.x1, line.y, nullptr);
      ::LineTo(dc, line.x2, line.y);
    }
  }
  ::SelectObject(dc, oldPen);
}
