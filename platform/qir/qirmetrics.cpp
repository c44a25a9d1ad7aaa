#include "qirmetrics.h"

#include <algorithm>

namespace qir {
namespace {

// Every code's Sans width at one index: the layout asks per character, and a
// search per character was a good part of laying tables out.
struct SansTable {
  uint16_t width[2][65536];
  bool has[2][65536];
  SansTable() {
    for (int bold = 0; bold < 2; ++bold) {
      const uint16_t missing = bold ? metricsdata::kMissingBold : metricsdata::kMissingRegular;
      std::fill(width[bold], width[bold] + 65536, missing);
      std::fill(has[bold], has[bold] + 65536, false);
      const GlyphWidth* glyphs = bold ? metricsdata::kSansBold : metricsdata::kSansRegular;
      const size_t count = bold ? metricsdata::kSansBoldCount : metricsdata::kSansRegularCount;
      for (size_t i = 0; i < count; ++i) width[bold][glyphs[i].code] = glyphs[i].width, has[bold][glyphs[i].code] = true;
    }
  }
};

const SansTable& Sans() {
  static const SansTable table;
  return table;
}

int SymbolIndex(wchar_t ch) {
  unsigned code = static_cast<uint16_t>(ch);
  if (code >= 0xF020 && code <= 0xF07E) code -= 0xF000;
  return code >= 0x20 && code <= 0x7E ? static_cast<int>(code - 0x20) : -1;
}

}  // namespace

// "Symbol" in any case. The layout asks for every run; the C library's
// _wcsicmp takes the locale on every call, which under Wine costs more
// than the comparison (only ASCII letters lower to those of "symbol").
Face FaceOf(const wchar_t* name) {
  if (!name) return Face::Sans;
  for (const wchar_t* letter = L"symbol";; ++name, ++letter) {
    const wchar_t ch = *name >= L'A' && *name <= L'Z' ? static_cast<wchar_t>(*name - L'A' + L'a') : *name;
    if (ch != *letter) return Face::Sans;
    if (!ch) return Face::Symbol;
  }
}

bool HasGlyph(Face face, bool bold, wchar_t ch) {
  return face == Face::Symbol ? SymbolIndex(ch) >= 0 : Sans().has[bold][static_cast<uint16_t>(ch)];
}

int Advance(Face face, bool bold, wchar_t ch) {
  if (face == Face::Symbol) {
    int index = SymbolIndex(ch);
    if (index >= 0) return (bold ? metricsdata::kSymbolBold : metricsdata::kSymbolRegular)[index];
  } else {
    return Sans().width[bold][static_cast<uint16_t>(ch)];
  }
  return bold ? metricsdata::kMissingBold : metricsdata::kMissingRegular;
}

}  // namespace qir
