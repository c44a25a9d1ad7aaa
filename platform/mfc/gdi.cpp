// GDI objects and device contexts.
#include "afxwin.h"

#include "afxstate.h"

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  DeleteObject();
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (!object) return nullptr;
  auto& temps = AfxGetThreadState().tempGdi;
  auto found = temps.find(object);
  if (found != temps.end()) return found->second;
  // One wrapper type serves every kind: the derived classes add no data.
  CGdiObject* wrapper = new CGdiObject;
  wrapper->m_hObject = object;
  temps[object] = wrapper;
  return wrapper;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return Attach(::CreatePatternBrush((HBITMAP)bitmap->m_hObject));
}

BOOL CFont::CreatePointFont(int pointSize, const char* face, CDC* dc) {
  LOGFONTA font = {};
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
  HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
  POINT p = {0, ::GetDeviceCaps(hdc, LOGPIXELSY) * pointSize / 720};
  font.lfHeight = -p.y;
  if (!dc) ::ReleaseDC(nullptr, hdc);
  return CreateFontIndirect(&font);
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }

BOOL CBitmap::LoadBitmap(const char* name) {
  return Attach(::LoadBitmapA(AfxFindResourceHandle(name, (const char*)RT_BITMAP), name));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

CSize CBitmap::GetBitmapDimension() const {
  SIZE size = {0, 0};
  ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
  return size;
}

// ---- CDC -------------------------------------------------------------------

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  auto& temps = AfxGetThreadState().tempDCs;
  auto found = temps.find(dc);
  if (found != temps.end()) return found->second;
  CDC* wrapper = new CDC;
  wrapper->m_hDC = wrapper->m_hAttribDC = dc;
  temps[dc] = wrapper;
  return wrapper;
}

BOOL CDC::Attach(HDC dc) {
  if (!dc) return FALSE;
  m_hDC = m_hAttribDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)palette->m_hObject, forceBackground));
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old = {0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old = {0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::GetViewportOrg() const {
  POINT origin = {0, 0};
  ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old = {0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}

void CDC::FillSolidRect(const RECT* r, COLORREF color) {
  COLORREF old = ::SetBkColor(m_hDC, color);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT r = {x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

namespace {
// The frame of a rectangle as a region: the rectangle less its inside.
HRGN FrameRegion(const RECT* r, SIZE size) {
  HRGN outer = ::CreateRectRgnIndirect(r);
  RECT inner = *r;
  ::InflateRect(&inner, -size.cx, -size.cy);
  if (inner.right > inner.left && inner.bottom > inner.top) {
    HRGN hole = ::CreateRectRgnIndirect(&inner);
    ::CombineRgn(outer, outer, hole, RGN_DIFF);
    ::DeleteObject(hole);
  }
  return outer;
}

void InvertFrame(HDC dc, const RECT* r, SIZE size, HBRUSH brush) {
  HRGN frame = FrameRegion(r, size);
  ::SelectClipRgn(dc, frame);
  HGDIOBJ saved = ::SelectObject(dc, brush);
  ::PatBlt(dc, r->left, r->top, r->right - r->left, r->bottom - r->top, PATINVERT);
  ::SelectObject(dc, saved);
  ::SelectClipRgn(dc, nullptr);
  ::DeleteObject(frame);
}
}  // namespace

void CDC::DrawDragRect(const RECT* r, SIZE size, const RECT* last, SIZE lastSize, CBrush* brush,
                       CBrush* lastBrush) {
  // XOR drawing: inverting the last frame erases it; where the frames overlap
  // the two inversions cancel, as one XOR of their difference would.
  HBRUSH newBrush = brush ? (HBRUSH)brush->m_hObject : (HBRUSH)::GetStockObject(GRAY_BRUSH);
  HBRUSH oldBrush = lastBrush ? (HBRUSH)lastBrush->m_hObject : newBrush;
  if (last) InvertFrame(m_hDC, last, lastSize, oldBrush);
  if (r) InvertFrame(m_hDC, r, size, newBrush);
}

CSize CDC::GetTextExtent(const char* text, int length) const {
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(m_hDC, text, length, &size);
  return size;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

void AfxDeleteTempGdiMaps() { AfxDeleteTempGdiMaps(AfxGetThreadState()); }

void AfxDeleteTempGdiMaps(AfxThreadState& state) {
  for (auto& entry : state.tempDCs) {
    entry.second->Detach();
    delete entry.second;
  }
  state.tempDCs.clear();
  for (auto& entry : state.tempGdi) {
    entry.second->Detach();
    delete entry.second;
  }
  state.tempGdi.clear();
}
