// Small controls of the framework: a static whose parent draws it (for
// mark-up labels), a colour-swatch button, a combo box of TAB-separated
// mark-up columns, and a toolbar scaled to the screen's resolution.
#pragma once

#include <afxwin.h>
#include <afxext.h>

class CPGdi;

#define CODSTATIC_CLASSNAME "ODStaticClass"

// Window class "ODStaticClass": a static that sends WM_DRAWITEM (ODT_STATIC)
// to its parent on every paint.
class CODStatic {
public:
  // Once, from the program itself (the class is global to the process).
  static BOOL RegisterClass(HINSTANCE instance);
};

class CPBmpButton : public CButton {
public:
  CPBmpButton() : m_Color(RGB(255, 255, 128)), m_rcSwatch{0, 0, 0, 0} {}
  // A swatch for the button's current size, filled with the colour.
  void InitBitmap(COLORREF color);
  void SetColor(COLORREF color);

  COLORREF m_Color;
  CBitmap m_Bitmap;
  RECT m_rcSwatch;
};

class CMultiColumnCombo : public CComboBox {
public:
  CMultiColumnCombo() : m_pGdi(nullptr), m_bTall(FALSE), m_nColumns(0), m_pWidths(nullptr) {}
  ~CMultiColumnCombo() override;
  BOOL SubclassDlgItem(UINT id, CWnd* parent, CPGdi* gdi, BOOL tall);
  int AddString(const char* text);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  CPGdi* m_pGdi;
  BOOL m_bTall;       // items 3 pixels taller, text 2 pixels lower
  int m_nColumns;     // column widths recorded
  int* m_pWidths;     // pixels; they only grow, so all entries line up
};

class CPToolBar : public CToolBar {
public:
  BOOL LoadToolBar(UINT id) { return LoadToolBar(MAKEINTRESOURCEA(id)); }
  BOOL LoadToolBar(const char* name);
  // Stretches the bitmap resource of buttons sourceButtonWidth wide to buttons of the given size.
  BOOL LoadBitmap(const char* name, int sourceButtonWidth, int buttonWidth, int buttonHeight);
};

// Image and button sizes of toolbar buttons drawn for 96 dots per inch, at the given resolution.
void ScaleToolBarSizes(int width, int height, int dpiX, int dpiY, SIZE* image, SIZE* button);
