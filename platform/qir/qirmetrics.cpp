#include "qirmetrics.h"

#include <wchar.h>

#include <algorithm>

namespace qir {
namespace {

const GlyphWidth* FindSans(bool bold, wchar_t ch) {
  const GlyphWidth* begin = bold ? metricsdata::kSansBold : metricsdata::kSansRegular;
  const GlyphWidth* end = begin + (bold ? metricsdata::kSansBoldCount : metricsdata::kSansRegularCount);
  const GlyphWidth* at =
      std::lower_bound(begin, end, ch, [](const GlyphWidth& g, wchar_t c) { return g.code < static_cast<uint16_t>(c); });
  return at != end && at->code == static_cast<uint16_t>(ch) ? at : nullptr;
}

int SymbolIndex(wchar_t ch) {
  unsigned code = static_cast<uint16_t>(ch);
  if (code >= 0xF020 && code <= 0xF07E) code -= 0xF000;
  return code >= 0x20 && code <= 0x7E ? static_cast<int>(code - 0x20) : -1;
}

}  // namespace

Face FaceOf(const wchar_t* name) { return name && _wcsicmp(name, L"Symbol") == 0 ? Face::Symbol : Face::Sans; }

bool HasGlyph(Face face, bool bold, wchar_t ch) {
  return face == Face::Symbol ? SymbolIndex(ch) >= 0 : FindSans(bold, ch) != nullptr;
}

int Advance(Face face, bool bold, wchar_t ch) {
  if (face == Face::Symbol) {
    int index = SymbolIndex(ch);
    if (index >= 0) return (bold ? metricsdata::kSymbolBold : metricsdata::kSymbolRegular)[index];
  } else if (const GlyphWidth* glyph = FindSans(bold, ch)) {
    return glyph->width;
  }
  return bold ? metricsdata::kMissingBold : metricsdata::kMissingRegular;
}

}  // namespace qir
