/*
 * Creates the program's fonts, brushes and pens, draws text with at-sign codes, paints owner-drawn
 * controls and menu items, and brings a rectangle back onto a monitor. CPGdi::Init fills an
 * attribute record with the mark-up's colours and fonts, and the FlexWrite functions work from
 * such a record. FlexWriteDrawItem fetches the item's text and picks a painter by control type,
 * which sets the colours and draws through FlexWriteTextOut and DrawMarkup. The painters change
 * the caller's record while they work, so one record must not serve two drawings at once.
 */
#include "gdi.h"

#include <string.h>

#include "CallStack.h"
#include "pdialog.h"
#include "themeapi.h"
#include "trace.h"

CPGdi g_PGdi;

namespace {
const UINT kObmCombo = 32738;
const char kEllipsis = '\x85';   // "…" in code page 1250

BOOL MakeFont(CFont& font, int height, int weight, const char* face) {
  // EASTEUROPE_CHARSET selects the glyphs of code page 1250, the page in which kEllipsis is
  // written.
  return font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEVICE_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | VARIABLE_PITCH, face);
}

int CharWidth(HDC dc, char c) {
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(dc, &c, 1, &size);
  return size.cx;
}

// The drawing state of mark-up text: font, bold switch and vertical offset.
struct MarkupPen {
  HDC dc;
  structFlexWriteAttr* attr;
  bool flipped;   // y axis points up: sub- and superscripts swap their offsets
  bool bold = false;
  int offset = 0;

  // A null font keeps the one selected in the DC, as happens with CPGdi's record before Init has
  // filled it.
  void Font(HFONT font) { if (font) ::SelectObject(dc, font); }

  // Applies the code after an at-sign. "@@" is drawn by the caller.
  void Code(char code) {
    ::SetTextCharacterExtra(dc, code == 's' ? 1 : 0);
    // Colour codes keep font and offset, 's' keeps the offset, and 'n' and 't' return to the
    // baseline. So "x@h2@ny" draws the 2 small and raised and the y normal again. After "@t" the
    // codes d, h and s pick bold variants until "@n".
    switch (code) {
      case '1': ::SetTextColor(dc, attr->Color1); break;
      case '2': ::SetTextColor(dc, attr->Color2); break;
      case '3': ::SetTextColor(dc, attr->Color3); break;
      case '4': ::SetTextColor(dc, attr->Color4); break;
      case 'd': Font(bold ? attr->SmallBold : attr->Small); offset = flipped ? -2 : 2; break;
      case 'h': Font(bold ? attr->SmallBold : attr->Small); offset = flipped ? 2 : -2; break;
      case 'n': Font(attr->Normal); bold = false; offset = 0; break;
      case 's': Font(bold ? attr->SymbolBold : attr->Symbol); break;
      case 't': Font(attr->Bold); bold = true; offset = 0; break;
      default: break;
    }
  }
};

// Draws mark-up from (x, y); with `clip` set, ends in "…" where the rest of
// the text would pass clip->right.
void DrawMarkup(HDC dc, int x, int y, const char* text, structFlexWriteAttr* attr, const RECT* clip) {
  const int savedExtra = ::GetTextCharacterExtra(dc);
  const COLORREF savedColor = ::GetTextColor(dc);
  HGDIOBJ savedFont = ::GetCurrentObject(dc, OBJ_FONT);
  SIZE extent = {1, 1};
  ::GetViewportExtEx(dc, &extent);
  MarkupPen pen{dc, attr, extent.cy < 0};
  ::SetTextColor(dc, attr->Color1);
  pen.Font(attr->Normal);
  for (const char* p = text; *p; ++p) {
    // Space for the ellipsis is held back at each character: with the right edge at 100, a 7-wide
    // character and a 10-wide ellipsis, the character is still drawn at x = 83, while at 84 the
    // ellipsis takes its place and ends at 94.
    if (clip && x + CharWidth(dc, *p) + CharWidth(dc, kEllipsis) > clip->right) {
      ::TextOutA(dc, x, clip->top, &kEllipsis, 1);
      break;
    }
    if (*p == '@') {
      // A lone at-sign at the end of the text draws nothing. After a code, only "@@" goes on to
      // the drawing below, as a single at-sign.
      if (!p[1]) break;
      pen.Code(*++p);
      if (*p != '@') continue;
    }
    ::TextOutA(dc, x, y + pen.offset, p, 1);
    x += CharWidth(dc, *p);
  }
  ::SetTextColor(dc, savedColor);
  ::SelectObject(dc, savedFont);
  ::SetTextCharacterExtra(dc, savedExtra);
}

// ---- FlexWriteDrawItem pieces ------------------------------------------------

void ItemText(const DRAWITEMSTRUCT* item, char* text) {
  // For menus, list boxes and combo boxes the item data is taken as a pointer to the text, so it
  // must point to a null-terminated string that is still alive; other controls give their window
  // text. The buffer must hold 512 bytes; longer strings are cut, and without a source the text
  // stays empty.
  text[0] = 0;
  const char* source = nullptr;
  int limit = 511;
  switch (item->CtlType) {
    case ODT_MENU: {
      MENUITEMINFOA info = {};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_DATA;
      if (::GetMenuItemInfoA((HMENU)item->hwndItem, item->itemID, FALSE, &info)) source = (const char*)info.dwItemData;
      break;
    }
    case ODT_LISTBOX:
    case ODT_COMBOBOX: {
      UINT count = item->CtlType == ODT_LISTBOX ? LB_GETCOUNT : CB_GETCOUNT;
      LRESULT items = ::SendMessageA(item->hwndItem, count, 0, 0);
      // An empty list can still ask for drawing to show its focus, with no item behind it, so the
      // count is checked before the data is used as a pointer.
      if (items > 0 && (LONG_PTR)item->itemData > 0) source = (const char*)item->itemData;
      limit = 510;
      break;
    }
    default:
      ::GetWindowTextA(item->hwndItem, text, 512);
      return;
  }
  if (source) lstrcpynA(text, source, limit + 1);
}

void FillSys(HDC dc, const RECT* r, int index) { ::FillRect(dc, r, ::GetSysColorBrush(index)); }

void DrawMenuItem(const DRAWITEMSTRUCT* item, const char* text, structFlexWriteAttr* attr, BOOL themed) {
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  const int cx = ::GetSystemMetrics(SM_CXMENUCHECK), cy = ::GetSystemMetrics(SM_CYMENUCHECK);
  // Set in the record as well as in the DC, because DrawMarkup starts each text by selecting
  // Color1.
  attr->Color1 = ::GetSysColor(COLOR_MENUTEXT);
  ::SetTextColor(dc, attr->Color1);
  ::SetBkColor(dc, ::GetSysColor(COLOR_MENU));
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    if (item->itemState & ODS_SELECTED) {
      if (themed) themeapi::DrawParentBackground(::WindowFromDC(dc), dc, &r);
      else FillSys(dc, &r, COLOR_HIGHLIGHT);
      ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
      attr->Color1 = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
      ::SetTextColor(dc, attr->Color1);
    } else if (item->itemAction & ODA_SELECT) {
      if (themed) themeapi::DrawParentBackground(::WindowFromDC(dc), dc, &r);
      else FillSys(dc, &r, COLOR_MENU);
      ::SetTextColor(dc, ::GetSysColor(COLOR_MENUTEXT));
    }
  }
  if (item->itemState & ODS_CHECKED) {
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bullet = ::CreateCompatibleBitmap(dc, cx, cy);
    HGDIOBJ old = ::SelectObject(memory, bullet);
    RECT box = {0, 0, cx, cy};
    ::DrawFrameControl(memory, &box, DFC_MENU, DFCS_MENUBULLET);
    ::BitBlt(dc, r.left + 4, r.top, cx, cy, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteObject(bullet);
    ::DeleteDC(memory);
  }
  int mode = themed ? ::SetBkMode(dc, TRANSPARENT) : 0;
  // The text column leaves room for the bullet whether or not the item is checked: with cx = 15
  // the bullet covers left + 4 to left + 19 and the text starts at left + 23.
  FlexWriteTextOut(dc, r.left + cx + 8, r.top + 3, text, attr);
  if (themed) ::SetBkMode(dc, mode);
}

void SetAllColors(structFlexWriteAttr* attr, COLORREF color) {
  attr->Color1 = attr->Color2 = attr->Color3 = attr->Color4 = color;
}

void DrawButtonItem(const DRAWITEMSTRUCT* item, const char* text, structFlexWriteAttr* attr, BOOL themed,
                    BOOL disabled) {
  HDC dc = item->hDC;
  const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
  const BOOL focus = (item->itemState & ODS_FOCUS) != 0;
  const BOOL hot = (item->itemState & ODS_HOTLIGHT) != 0;
  const int savedMode = ::GetBkMode(dc);
  // Without a theme, DFCS_ADJUSTRECT shrinks this copy to the inside of the button's border, and
  // the text and focus rectangle are placed by what remains. With a theme it stays the whole item,
  // hence the larger focus inset.
  RECT face = item->rcItem;
  themeapi::HTHEME theme = themed ? themeapi::Open(item->hwndItem, L"BUTTON") : nullptr;
  if (theme) {
    int state = 1;                                // PBS_NORMAL
    // Disabled wins over pressed, and hot wins over focus because it is assigned last.
    if (item->itemState & ODS_DISABLED) {
      state = 4;                                  // PBS_DISABLED
      attr->Color1 = ::GetSysColor(COLOR_GRAYTEXT);
    } else if (selected) {
      state = 3;                                  // PBS_PRESSED
    } else {
      if (focus) state = 5;                       // PBS_DEFAULTED
      if (hot) state = 2;                         // PBS_HOT
    }
    if (themeapi::PartiallyTransparent(theme, 1, state)) themeapi::DrawParentBackground(item->hwndItem, dc, &face);
    themeapi::DrawBackground(theme, dc, 1, state, &face);
    themeapi::Close(theme);
  } else {
    ::DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (selected ? DFCS_PUSHED : 0));
  }
  // Glyphs go onto the face without boxes of the DC's background colour.
  ::SetBkMode(dc, TRANSPARENT);
  SIZE raw = {0, 0};
  ::GetTextExtentPoint32A(dc, text, (int)strlen(text), &raw);
  const int shift = (selected ? 1 : 0) + (theme ? 1 : 0);
  // The mark-up width is used because raw also counts the codes; raw serves only for the height. A
  // pressed themed button has shift 2: with a face 100 wide from 0 and text 40 wide, x is 30 + 2 =
  // 32.
  const int x = face.left + (face.right - face.left - FlexWriteGetTextWidth(dc, text, attr)) / 2 + shift;
  const int y = face.top + (face.bottom - face.top - raw.cy) / 2 - 1 + shift;
  if (disabled) {
    // SetAllColors overwrites four colours while FlexWriteDrawItem restores only Color1, so the
    // whole record is saved here. The light copy one pixel to the lower right, under the grey one,
    // gives the engraved look.
    const structFlexWriteAttr saved = *attr;
    SetAllColors(attr, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    FlexWriteTextOut(dc, x + 1, y + 1, text, attr);
    SetAllColors(attr, ::GetSysColor(COLOR_GRAYTEXT));
    FlexWriteTextOut(dc, x, y, text, attr);
    *attr = saved;
  } else {
    FlexWriteTextOut(dc, x, y, text, attr);
  }
  if (focus) {
    const int inset = theme ? 3 : 1;
    RECT r = face;
    ::InflateRect(&r, -inset, -inset);
    ::DrawFocusRect(dc, &r);
  }
  ::SetBkMode(dc, savedMode);
}

void DrawStaticItem(const DRAWITEMSTRUCT* item, const RECT& r, const char* text, structFlexWriteAttr* attr,
                    BOOL disabled) {
  HDC dc = item->hDC;
  ::SetBkMode(dc, TRANSPARENT);
  if (disabled) {
    attr->Color1 = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    FlexWriteTextOut(dc, r.left + 1, r.top + 1, text, attr);
    attr->Color1 = ::GetSysColor(COLOR_GRAYTEXT);
  } else {
    // A coloured label keeps its label colour.
    COLORREF label;
    attr->Color1 = GetLabelColor((int)item->CtlID, &label) ? label : ::GetSysColor(COLOR_WINDOWTEXT);
  }
  FlexWriteTextOut(dc, r.left, r.top, text, attr);
}

void DrawListItem(const DRAWITEMSTRUCT* item, const char* text, structFlexWriteAttr* attr, BOOL themed,
                  BOOL disabled) {
  HDC dc = item->hDC;
  const BOOL comboEdit = (item->itemState & ODS_COMBOBOXEDIT) != 0;
  COLORREF background = 0;
  // The themed edit part of a combo box paints the whole client area and, unless disabled, keeps
  // the Color1 it was given. The other branch picks fill and text colour as a pair, with disabled
  // taking precedence over selected.
  if (comboEdit && themed) {
    themeapi::HTHEME theme = themeapi::Open(item->hwndItem, L"EDIT");
    const int state = (item->itemState & ODS_DISABLED) ? 3 : 1;
    if (item->itemState & ODS_DISABLED) attr->Color1 = ::GetSysColor(COLOR_GRAYTEXT);
    RECT client;
    ::GetClientRect(item->hwndItem, &client);
    themeapi::DrawBackground(theme, dc, 3, state, &client);   // EP_BACKGROUND
    themeapi::Close(theme);
  } else {
    int fill = COLOR_WINDOW, textColor = COLOR_WINDOWTEXT;
    if (disabled) { fill = COLOR_INACTIVEBORDER; textColor = COLOR_GRAYTEXT; }
    else if (item->itemState & ODS_SELECTED) { fill = COLOR_HIGHLIGHT; textColor = COLOR_HIGHLIGHTTEXT; }
    background = ::GetSysColor(fill);
    FillSys(dc, &item->rcItem, fill);
    ::SetBkColor(dc, background);
    attr->Color1 = ::GetSysColor(textColor);
  }
  const RECT& r = item->rcItem;
  TRACE_I("ST draw " << text << "  BkColor=" << background << "  x=" << r.left << "  y=" << r.top
                     << "  x2=" << r.right << "  y2=" << r.bottom << " state " << item->itemState << " akce "
                     << item->itemAction);
  const int mode = ::SetBkMode(dc, TRANSPARENT);
  FlexWriteTextOut(dc, r.left + (comboEdit ? 1 : 2), r.top + 1, text, attr);
  ::SetBkMode(dc, mode);
  if (item->CtlType == ODT_LISTBOX && (item->itemState & ODS_FOCUS)) ::DrawFocusRect(dc, &r);
}
}  // namespace

// ---- CPGdi -------------------------------------------------------------------

CPGdi::CPGdi() : m_nAveCharWidth(0), m_nCharHeight(0), m_FlexWriteAttr(), m_nColor(0) {}

CPGdi::~CPGdi() {}

BOOL CPGdi::Init() {
  CALL_STACK_MESSAGE("CPGdi::Init()");
  LOGFONTA gui = {};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
  // lfHeight is normally negative, meaning character height, so subtracting makes a font larger:
  // -11 gives -13 for the large fonts and -10 for the small ones.
  const int h = gui.lfHeight;
  HDC screen = ::GetDC(nullptr);
  m_nColor = ::GetDeviceCaps(screen, BITSPIXEL) >= 5 ? 1 : 0;
  ::ReleaseDC(nullptr, screen);

  const char* dialogFace = "MS Shell Dlg 2";
  BOOL fonts = MakeFont(m_LargeFont, h - 2, 100, dialogFace);
  // Joined with &= and not &&, so the remaining fonts are still created after one has failed.
  fonts &= MakeFont(m_LargeBoldFont, h - 2, 700, dialogFace);
  fonts &= MakeFont(m_NormalFont, h, 100, dialogFace);
  fonts &= MakeFont(m_BoldFont, h, 700, dialogFace);
  fonts &= MakeFont(m_SmallFont, h + 1, 100, "Arial");
  fonts &= MakeFont(m_SmallBoldFont, h + 1, 700, "Arial");
  fonts &= MakeFont(m_SymbolFont, h, 100, "Symbol");
  fonts &= MakeFont(m_SymbolBoldFont, h, 700, "Symbol");
  if (fonts) {
    screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, m_NormalFont.m_hObject);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(screen, &tm);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    m_nAveCharWidth = tm.tmAveCharWidth + 1;
    m_nCharHeight = tm.tmHeight;
    // The initialisers depend on the record's field order. The colours are COLORREFs with red in
    // the low byte, so 0xFF0000 is blue and 0x0000FF is red.
    m_FlexWriteAttr = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, m_NormalFont, m_BoldFont,
                       m_SmallFont, m_SymbolFont, m_SmallBoldFont, m_SymbolBoldFont};
  }
  BOOL others = m_WindowBrush.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
  others &= m_HighlightBrush.CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
  others &= m_FacePen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
  others &= m_ShadowPen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNSHADOW));
  m_ComboArrow.LoadOEMBitmap(kObmCombo);
  if (!fonts || !others) TRACE_E("CPGdi::Init() selhalo");
  return fonts && others;
}

// ---- Mark-up -----------------------------------------------------------------

void FlexWriteTextOut(HDC dc, int x, int y, const char* text, structFlexWriteAttr* attr) {
  DrawMarkup(dc, x, y, text, attr, nullptr);
}

void FlexWriteDrawText(HDC dc, const char* text, int, RECT* rect, UINT format, int, structFlexWriteAttr* attr) {
  // Text is cut only if the flag is set and the mark-up is wider than the rectangle; otherwise it
  // may run past the right edge. Other format bits and the unnamed parameters have no effect.
  const bool cut = (format & DT_END_ELLIPSIS) && rect->right < rect->left + FlexWriteGetTextWidth(dc, text, attr);
  DrawMarkup(dc, rect->left, rect->top, text, attr, cut ? rect : nullptr);
}

int FlexWriteGetTextWidth(HDC dc, const char* text, structFlexWriteAttr* attr) {
  HGDIOBJ saved = ::GetCurrentObject(dc, OBJ_FONT);
  auto font = [dc](HFONT f) { if (f) ::SelectObject(dc, f); };
  font(attr->Normal);
  int width = 0;
  for (const char* p = text; *p; ++p) {
    // Codes add no width: "a@hb" measures a and b, while "a@@b" measures a, one at-sign and b.
    if (*p == '@') {
      if (!p[1]) break;
      switch (*++p) {
        case 'd': case 'h': font(attr->Small); break;
        case 's': font(attr->Symbol); break;
        case 't': font(attr->Bold); break;
        case 'n': font(attr->Normal); break;
        default: break;
      }
      if (*p != '@') continue;
    }
    width += CharWidth(dc, *p);
  }
  ::SelectObject(dc, saved);
  return width;
}

int FlexWriteDrawItem(DRAWITEMSTRUCT* item, structFlexWriteAttr* attr) {
  const UINT type = item->CtlType;
  if (type != ODT_MENU && type != ODT_LISTBOX && type != ODT_COMBOBOX && type != ODT_BUTTON && type != ODT_STATIC)
    return 0;
  char text[512];
  ItemText(item, text);
  const BOOL themed = themeapi::Active();
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  // Filled before r.left is shifted below, so the whole item is cleared and not just the strip
  // under the text.
  if (type == ODT_STATIC) {
    if (themed) themeapi::DrawParentBackground(item->hwndItem, dc, &r);
    else FillSys(dc, &r, COLOR_BTNFACE);
  }
  if (type != ODT_MENU && (::GetWindowLongPtrA(item->hwndItem, GWL_STYLE) & 0x400))
    r.left += r.right - FlexWriteGetTextWidth(dc, text, attr) - 2;
  const COLORREF savedColor1 = attr->Color1;
  COLORREF label;
  // Buttons and the enabled themed edit part of a combo box draw with this colour. Menu items and
  // other list items replace it with system colours, and static controls look it up again
  // themselves.
  if (GetLabelColor((int)item->CtlID, &label)) attr->Color1 = label;
  const BOOL disabled = type != ODT_MENU && !::IsWindowEnabled(item->hwndItem);
  switch (type) {
    case ODT_MENU: DrawMenuItem(item, text, attr, themed); break;
    case ODT_BUTTON: DrawButtonItem(item, text, attr, themed, disabled); break;
    case ODT_STATIC: DrawStaticItem(item, r, text, attr, disabled); break;
    default: DrawListItem(item, text, attr, themed, disabled); break;
  }
  attr->Color1 = savedColor1;
  return 1;
}

// Returns 1 only when the rectangle was changed; 0 means that it was acceptable as it stood or
// that the monitor could not be queried. With allowPartial any overlap with the work area is
// enough.
int FitRectToMonitor(RECT* rect, BOOL allowPartial) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (!::GetMonitorInfoA(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &info)) return 0;
  const RECT& work = info.rcWork;
  RECT overlap;
  const bool inside = rect->left >= work.left && rect->top >= work.top && rect->right <= work.right &&
                      rect->bottom <= work.bottom;
  if (inside || (allowPartial && ::IntersectRect(&overlap, rect, &work))) return 0;
  // Size is cut before position, so that moving one edge in cannot push the other out. On a work
  // area from 0 to 1920, -50 to 1950 is first cut to end at 1870 and then moved to 0 to 1920,
  // while 1800 to 2100 keeps its width and moves to 1620 to 1920.
  if (rect->right - rect->left > work.right - work.left) rect->right = rect->left + (work.right - work.left);
  if (rect->bottom - rect->top > work.bottom - work.top) rect->bottom = rect->top + (work.bottom - work.top);
  if (rect->left < work.left) ::OffsetRect(rect, work.left - rect->left, 0);
  if (rect->top < work.top) ::OffsetRect(rect, 0, work.top - rect->top);
  if (rect->right > work.right) ::OffsetRect(rect, work.right - rect->right, 0);
  if (rect->bottom > work.bottom) ::OffsetRect(rect, 0, work.bottom - rect->bottom);
  return 1;
}
