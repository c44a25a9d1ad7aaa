/*
 * Implements controls that draw or scale themselves: a static painted by its parent, a button with
 * a colour swatch, a combo box with aligned columns of mark-up text, and a toolbar sized for the
 * screen's resolution. In the combo box AddString records the widest text of each column and
 * DrawItem places the columns by those widths; both need the CPGdi that SubclassDlgItem stores, so
 * that call comes first. In the toolbar LoadToolBar sets the buttons and sizes, then LoadBitmap
 * stretches the picture to the same image size.
 */
#include "pcontrols.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "CallStack.h"
#include "gdi.h"
#include "themeapi.h"

namespace {
const int kColumnChars = 1024;

// Draws nothing itself: on WM_PAINT it fills in a DRAWITEMSTRUCT, as an owner-drawn system control
// would, and sends it to the parent. The font is only a handle kept in the window's extra bytes
// for the parent to ask for.
LRESULT CALLBACK ODStaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hWnd, &ps);
      RECT client;
      ::GetClientRect(hWnd, &client);
      ::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
      DRAWITEMSTRUCT dis = {};
      dis.CtlType = ODT_STATIC;
      dis.CtlID = (UINT)::GetDlgCtrlID(hWnd);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = ::IsWindowEnabled(hWnd) ? 0 : ODS_DISABLED;
      dis.hwndItem = hWnd;
      dis.hDC = dc;
      dis.rcItem = client;
      ::SendMessageA(::GetParent(hWnd), WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
      ::EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT result = ::DefWindowProcA(hWnd, message, wParam, lParam);
      // Repaints only when the new text was accepted, and at once, without waiting for the next
      // WM_PAINT from the queue.
      if (result) {
        ::InvalidateRect(hWnd, nullptr, TRUE);
        ::UpdateWindow(hWnd);
      }
      return result;
    }
    // The redraw flag in lParam is not looked at, so a new font shows at the next painting.
    case WM_SETFONT:
      ::SetWindowLongPtrA(hWnd, 0, (LONG_PTR)wParam);
      return 0;
    case WM_GETFONT:
      return ::GetWindowLongPtrA(hWnd, 0);
    default:
      return ::DefWindowProcA(hWnd, message, wParam, lParam);
  }
}

void ShowError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  _vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  // _vsnprintf writes no terminator when the text fills the buffer.
  text[sizeof(text) - 1] = 0;
  AfxMessageBox(text);
}

// The TAB-separated columns of an entry, each cut to the column buffer.
std::vector<CString> Columns(const char* text) {
  std::vector<CString> columns;
  // Setting p to the TAB lets ++p step over it. Two TABs in a row give an empty column between
  // them, and an empty text gives one empty column, so the result is never empty.
  for (const char* p = text;; ++p) {
    const char* end = strchr(p, '\t');
    int length = end ? (int)(end - p) : (int)strlen(p);
    columns.push_back(CString(p, std::min(length, kColumnChars - 1)));
    if (!end) break;
    p = end;
  }
  return columns;
}
}  // namespace

// ---- CODStatic ---------------------------------------------------------------

BOOL CODStatic::RegisterClass(HINSTANCE instance) {
  CALL_STACK_MESSAGE("CODStatic::RegisterClass()");
  // Only the executable may register the class; CS_GLOBALCLASS below lets the DLLs of the process
  // use that one registration.
  if (instance != ::GetModuleHandleA(nullptr)) {
    char module[MAX_PATH];
    if (!::GetModuleFileNameA(instance, module, sizeof(module))) lstrcpyA(module, "NEZNAME");
    ShowError("CODStatic::RegisterClass() selhalo, tridu CODSTATIC_CLASSNAME je nove treba registrovat pouze z "
              "EXE. Nevolate registraci z DLL?\n\nDLL: %s", module);
    return FALSE;
  }
  WNDCLASSA wc;
  if (::GetClassInfoA(instance, CODSTATIC_CLASSNAME, &wc)) {
    ShowError("CODStatic::RegisterClass() selhalo, trida CODSTATIC_CLASSNAME je jiz registrovana! Registraci je "
              "nove treba volat pouze jednou a to z EXE.");
    return FALSE;
  }
  // The system's Static class serves as the pattern for style, cursor and background; name,
  // instance, extra bytes and window procedure are then replaced.
  if (!::GetClassInfoA(nullptr, "Static", &wc)) {
    ShowError("CODStatic::RegisterClass() selhalo (2). LastError = %d", (int)::GetLastError());
    return FALSE;
  }
  wc.lpszClassName = CODSTATIC_CLASSNAME;
  wc.hInstance = instance;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = sizeof(HFONT);   // the font handle, at index 0
  wc.style |= CS_GLOBALCLASS;
  wc.lpfnWndProc = ODStaticProc;
  if (!::RegisterClassA(&wc)) {
    ShowError("CODStatic::RegisterClass() selhalo. LastError = %d", (int)::GetLastError());
    return FALSE;
  }
  return TRUE;
}

// ---- CPBmpButton -------------------------------------------------------------

void CPBmpButton::InitBitmap(COLORREF color) {
  RECT client;
  GetClientRect(&client);
  // The swatch is 8 pixels smaller than the button each way: a client area of 40 by 24 gives 32 by
  // 16.
  m_rcSwatch = {0, 0, client.right - 8, client.bottom - 8};
  CClientDC dc(this);
  // The old bitmap must go before a new one can be attached to the same object, which allows a
  // second call after a change of size.
  m_Bitmap.DeleteObject();
  m_Bitmap.CreateCompatibleBitmap(&dc, m_rcSwatch.right, m_rcSwatch.bottom);
  SetColor(color);
}

void CPBmpButton::SetColor(COLORREF color) {
  CClientDC dc(this);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  HGDIOBJ old = ::SelectObject(memory.m_hDC, m_Bitmap.m_hObject);
  CBrush brush(color);
  memory.FillRect(&m_rcSwatch, &brush);
  ::SelectObject(memory.m_hDC, old);
  // By now the bitmap is out of the memory DC; it can be selected into only one DC at a time, and
  // the button needs it for drawing.
  SetBitmap((HBITMAP)m_Bitmap.m_hObject);
  m_Color = color;
}

// ---- CMultiColumnCombo -------------------------------------------------------

CMultiColumnCombo::~CMultiColumnCombo() { free(m_pWidths); }

BOOL CMultiColumnCombo::SubclassDlgItem(UINT id, CWnd* parent, CPGdi* gdi, BOOL tall) {
  CALL_STACK_MESSAGE("CMultiColumnCombo::SubclassDlgItem(%u, , , %d)", id, tall);
  m_pGdi = gdi;
  BOOL subclassed = CWnd::SubclassDlgItem(id, parent);
  if (subclassed) {
    const UINT height = (UINT)(gdi->m_nCharHeight + (tall ? 5 : 2));
    // Index -1 is the selection field, index 0 the items of the list. A character height of 13
    // gives 18 when tall, otherwise 15.
    SetItemHeight(-1, height);
    SetItemHeight(0, height);
  }
  m_bTall = tall;
  return subclassed;
}

int CMultiColumnCombo::AddString(const char* text) {
  CALL_STACK_MESSAGE("CMultiColumnCombo::AddString(%s)", text);
  std::vector<CString> columns = Columns(text);
  CClientDC dc(this);
  int measure = 0;
  for (size_t k = 0; k < columns.size(); ++k) {
    // The array grows by one column at a time, so k never passes m_nColumns: with one known
    // column, a text of three grows it at k = 1 and k = 2.
    if ((int)k == m_nColumns) {
      int* widths = (int*)realloc(m_pWidths, sizeof(int) * (m_nColumns + 1));
      // A failed realloc leaves the old block valid and still held by m_pWidths; the remaining
      // columns go unmeasured.
      if (!widths) break;
      m_pWidths = widths;
      m_pWidths[m_nColumns++] = 0;
    }
    const int width = FlexWriteGetTextWidth(dc.m_hDC, columns[k], &m_pGdi->m_FlexWriteAttr) + 20;
    m_pWidths[k] = std::max(m_pWidths[k], width);
    measure += m_pWidths[k];
  }
  // The list is only ever widened: column widths of 60 and 80 ask for at least 144.
  if ((int)SendMessage(CB_GETDROPPEDWIDTH) < measure + 4) SetDroppedWidth(measure + 4);
  // The text goes in whole, TABs included; DrawItem splits it again.
  return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text);
}

void CMultiColumnCombo::DrawItem(LPDRAWITEMSTRUCT dis) {
  CString text;
  // An ID of -1 means there is no item, as in an empty combo box; the text stays empty but the
  // background is still drawn.
  if (dis->itemID != (UINT)-1) GetLBText((int)dis->itemID, text);
  const BOOL edit = (dis->itemState & ODS_COMBOBOXEDIT) != 0;
  HDC dc = dis->hDC;
  structFlexWriteAttr* attr = &m_pGdi->m_FlexWriteAttr;
  // Color1 belongs to the attributes shared through the CPGdi, so it is only borrowed here and
  // must be restored before returning.
  const COLORREF savedText = ::GetTextColor(dc), savedBack = ::GetBkColor(dc), savedColor1 = attr->Color1;
  themeapi::HTHEME theme = edit && themeapi::Active() ? themeapi::Open(m_hWnd, L"EDIT") : nullptr;
  if (theme) {
    const BOOL disabled = (dis->itemState & ODS_DISABLED) != 0;
    if (disabled) attr->Color1 = ::GetSysColor(COLOR_GRAYTEXT);
    const int state = disabled ? 3 : 1;
    // Where the theme part lets its surroundings show through, the parent's background has to be
    // painted first.
    if (themeapi::PartiallyTransparent(theme, 3, state)) themeapi::DrawParentBackground(m_hWnd, dc, &dis->rcItem);
    themeapi::DrawBackground(theme, dc, 3, state, &dis->rcItem);
    themeapi::Close(theme);
  } else {
    int textColor = COLOR_WINDOWTEXT, back = COLOR_WINDOW;
    if (dis->itemState & ODS_DISABLED) { textColor = COLOR_GRAYTEXT; back = COLOR_INACTIVEBORDER; }
    else if (dis->itemState & ODS_SELECTED) { textColor = COLOR_HIGHLIGHTTEXT; back = COLOR_HIGHLIGHT; }
    attr->Color1 = ::GetSysColor(textColor);
    ::SetTextColor(dc, attr->Color1);
    ::SetBkColor(dc, ::GetSysColor(back));
  }
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &dis->rcItem, "", 0, nullptr);
  const int savedMode = ::SetBkMode(dc, TRANSPARENT);
  int x = dis->rcItem.left + (edit ? 1 : 2);
  const int y = dis->rcItem.top + (m_bTall ? 2 : 0);
  std::vector<CString> columns = Columns(text);
  for (size_t k = 0; k < columns.size(); ++k) {
    FlexWriteTextOut(dc, x, y, columns[k], attr);
    // The selection field shows only the first column.
    if (edit) break;
    // List columns line up because they advance by the recorded widths: 60 and 80 put them at 2,
    // 62 and 142 from the left edge. A column with no recorded width advances by its own text.
    x += (int)k < m_nColumns ? m_pWidths[k] : FlexWriteGetTextWidth(dc, columns[k], attr);
  }
  attr->Color1 = savedColor1;
  ::SetTextColor(dc, savedText);
  ::SetBkColor(dc, savedBack);
  ::SetBkMode(dc, savedMode);
}

// ---- CPToolBar ---------------------------------------------------------------

void ScaleToolBarSizes(int width, int height, int dpiX, int dpiY, SIZE* image, SIZE* button) {
  // MulDiv rounds to the nearest: at 120 dpi an image of 16 by 15 becomes 20 by 19, and the margin
  // of 7 becomes 9, so the button is 29 by 28. At 96 dpi nothing changes.
  image->cx = ::MulDiv(width, dpiX, 96);
  image->cy = ::MulDiv(height, dpiY, 96);
  button->cx = image->cx + ::MulDiv(7, dpiX, 96);
  button->cy = image->cy + ::MulDiv(7, dpiY, 96);
}

BOOL CPToolBar::LoadToolBar(const char* name) {
  CALL_STACK_MESSAGE("CPToolBar::LoadToolBar()");
  const char* type = MAKEINTRESOURCEA(241);
  HINSTANCE instance = AfxFindResourceHandle(name, type);
  HRSRC resource = ::FindResourceA(instance, name, type);
  HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
  const BYTE* data = loaded ? (const BYTE*)::LockResource(loaded) : nullptr;
  AfxToolBarLayout layout;
  // A failure in any step above leaves data null, so this one test covers them all.
  if (!data || !AfxParseToolBar(data, ::SizeofResource(instance, resource), layout)) return FALSE;
  const int width = layout.width, height = layout.height;
  SetButtons(layout.ids.data(), (int)layout.ids.size());
  HDC screen = ::GetDC(nullptr);
  const int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX), dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  SIZE image, button;
  ScaleToolBarSizes(width, height, dpiX, dpiY, &image, &button);
  SetSizes(button, image);
  // The width passed first is the unscaled one, as it is used to count the images in the source
  // picture.
  return LoadBitmap(name, width, image.cx, image.cy);
}

BOOL CPToolBar::LoadBitmap(const char* name, int sourceButtonWidth, int buttonWidth, int buttonHeight) {
  CALL_STACK_MESSAGE("CPToolBar::LoadBitmap(, %d, %d, %d)", sourceButtonWidth, buttonWidth, buttonHeight);
  HINSTANCE instance = AfxFindResourceHandle(name, (const char*)RT_BITMAP);
  HRSRC resource = ::FindResourceA(instance, name, (const char*)RT_BITMAP);
  // A width of zero would otherwise be a divisor below.
  if (!resource || sourceButtonWidth <= 0) return FALSE;
  // The 3-D greys of the picture follow the system colours.
  HBITMAP source = (HBITMAP)::LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  if (!source) return FALSE;
  BITMAP info = {};
  ::GetObjectA(source, sizeof(info), &info);
  // A picture 128 pixels wide with buttons of 16 holds 8 images; at a scaled width of 20 the
  // target is 160 wide.
  const int images = info.bmWidth / sourceButtonWidth;
  HDC screen = ::GetDC(nullptr);
  HBITMAP scaled = ::CreateCompatibleBitmap(screen, buttonWidth * images, buttonHeight);
  HDC from = ::CreateCompatibleDC(screen), to = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  // The previous objects are kept so both bitmaps can be taken out again; a bitmap still selected
  // into a DC cannot be deleted.
  HGDIOBJ oldFrom = ::SelectObject(from, source), oldTo = ::SelectObject(to, scaled);
  ::StretchBlt(to, 0, 0, buttonWidth * images, buttonHeight, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  ::SelectObject(from, oldFrom);
  ::SelectObject(to, oldTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
  ::DeleteObject(source);
  // On success the toolbar keeps the bitmap, so it is deleted here only on failure.
  if (!scaled || !AddReplaceBitmap(scaled)) {
    if (scaled) ::DeleteObject(scaled);
    return FALSE;
  }
  // Recorded only once the new picture is in place, so a failed load leaves the earlier pair
  // untouched.
  m_hInstImageWell = instance;
  m_hRsrcImageWell = resource;
  return TRUE;
}
