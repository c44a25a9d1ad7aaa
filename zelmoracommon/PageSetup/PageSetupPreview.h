// The drawn preview of the page setup sheet's pages: the paper (a spread of
// two facing pages with mirrored margins), the binding strip and text lines
// in the text area. The layout is computed apart from the drawing.
#pragma once

#include <afxwin.h>

#include <vector>

#include "PageSetup.h"

// Where the pages lie in the preview's client area, in pixels.
struct PageSetupLayout {
  int empty = 1;          // nothing to draw (no height, no paper size)
  double scale = 0;       // pixels per tenth of a millimetre
  int pageCount = 0;      // 2 with mirrored margins
  RECT pages[2] = {};
  int fits = 0;           // the margins leave room for text
  int binding = 0, top = 0, bottom = 0, left = 0, right = 0;   // margins in pixels
};

// What is drawn on one page: the binding strip, the text area and its lines.
struct PageSetupLine {
  int x1, x2, y;
};
struct PageSetupContent {
  RECT binding = {};
  RECT text = {};
  std::vector<PageSetupLine> lines;
};

PageSetupLayout ComputePageSetupLayout(const structPageSetup& settings, int clientWidth, int clientHeight);
// nearLeft: the binding lies on the page's left side (a single page, or the
// second page of a spread).
PageSetupContent ComputePageSetupContent(const PageSetupLayout& layout, const structPageSetup& settings,
                                         const RECT& page, int nearLeft);

class CPageSetupPreview : public CWnd {
public:
  explicit CPageSetupPreview(structPageSetup* settings);
  ~CPageSetupPreview() override;
  // Subclasses the page's static and takes its size.
  BOOL Attach(CWnd* page, int id);
  void Redraw();

  structPageSetup* m_pSettings;
  SIZE m_Client;
  HBRUSH m_hPattern;
  PageSetupLayout m_Layout;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Layout();
  void Paint(HDC dc);
  void PaintPage(HDC dc, const RECT& page, int nearLeft);
};
