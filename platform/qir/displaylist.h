// What layout hands every back end: one display list per page (texts and
// rules in millimetres from the page's top left corner), the plain lines the
// text writer needs, and the anchors of the contents entries.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qirapi.h"
#include "qirmetrics.h"

namespace qir {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

struct DrawText {
  double x, baseline;  // start of the text on its baseline
  double size;         // em height, mm
  Face face;
  bool bold, underline;
  std::wstring text;
  double width;  // advance of the whole text, mm
  Box clip;      // empty: no clipping
};

struct DrawRule {
  double x1, y1, x2, y2;
  double width;  // mm
};

struct PageList {
  std::vector<DrawText> texts;
  std::vector<DrawRule> rules;
  std::vector<std::wstring> bodyLines;  // for the text writer; cells joined by TAB
};

// A problem found while laying out a page; reported before the page is completed.
struct LayoutError {
  int code;
  QIRErrorInfoW info;
};

struct Layout {
  double width = 0, height = 0;  // page, mm
  std::vector<PageList> pages;
  std::vector<std::vector<LayoutError>> errors;  // per page
  std::map<int, QIRContentTarget> anchors;       // content id: page, x, y in 1/300 inch
  std::vector<std::wstring> headerLines, footerLines;  // of the last page, for the text writer
};

class Document;
// Lays the document out from the model and the metrics alone. Without
// draw the pages, errors and anchors are the same but the display lists
// stay empty (formatting and counting pages need no more); without plain
// the plain lines of the text writer stay empty (the PDF needs none).
Layout LayoutDocument(const Document& document, bool draw = true, bool plain = true);

}  // namespace qir
