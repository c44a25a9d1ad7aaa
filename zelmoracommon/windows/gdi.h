// The program's shared GDI set (fonts, brushes, pens, the mark-up
// attributes) and the screen form of the at-sign mark-up: "m@h2@n" draws an
// m with a superscript 2. Codes: @1-@4 colour, @d subscript, @h superscript,
// @n normal, @s symbol font, @t bold, @@ an at-sign.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

// The mark-up attributes; the font handles belong to the CPGdi that filled it.
struct structFlexWriteAttr {
  COLORREF Color1;   // the starting colour and "@1"
  COLORREF Color2;
  COLORREF Color3;
  COLORREF Color4;
  HFONT Normal;
  HFONT Bold;
  HFONT Small;       // sub- and superscripts
  HFONT Symbol;
  HFONT SmallBold;
  HFONT SymbolBold;
};

class CPGdi {
public:
  CPGdi();
  ~CPGdi();
  // Creates everything once at start-up; FALSE when a font, brush or pen is missing.
  BOOL Init();

  int m_nAveCharWidth;   // tmAveCharWidth + 1 of the normal font
  int m_nCharHeight;     // tmHeight of the normal font
  CFont m_NormalFont;
  CFont m_BoldFont;
  CFont m_LargeFont;
  CFont m_LargeBoldFont;
  CFont m_SmallFont;
  CFont m_SymbolFont;
  CFont m_SmallBoldFont;
  CFont m_SymbolBoldFont;
  CBrush m_WindowBrush;
  CBrush m_HighlightBrush;
  CBrush m_ThirdBrush;   // left empty
  CPen m_FacePen;
  CPen m_ShadowPen;
  CBitmap m_ComboArrow;
  CImageList m_ImageList1;   // left empty
  CImageList m_ImageList2;   // left empty
  structFlexWriteAttr m_FlexWriteAttr;
  int m_nColor;          // 1 with at least 5 bits per pixel

private:
  CPGdi(const CPGdi&) = delete;
  CPGdi& operator=(const CPGdi&) = delete;
};

// The program's one GDI set.
extern CPGdi g_PGdi;

void FlexWriteTextOut(HDC dc, int x, int y, const char* text, structFlexWriteAttr* attr);
// Of the rectangle only left, top and right count, of the format only DT_END_ELLIPSIS.
void FlexWriteDrawText(HDC dc, const char* text, int count, RECT* rect, UINT format, int reserved,
                       structFlexWriteAttr* attr);
int FlexWriteGetTextWidth(HDC dc, const char* text, structFlexWriteAttr* attr);
// Owner-draws a menu item, list-box or combo-box item, button or static whose text is mark-up.
int FlexWriteDrawItem(DRAWITEMSTRUCT* item, structFlexWriteAttr* attr);
// Keeps a window rectangle on the work area of its nearest monitor; 1 when it was moved or cut.
int FitRectToMonitor(RECT* rect, BOOL allowPartial);
