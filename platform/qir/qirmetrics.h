// Advance widths of the faces the layout knows, in 1/1000 em, generated at
// build time from Liberation Sans (gen_qirmetrics.py). The layout never asks
// the system's fonts, so every back end breaks lines alike.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace qir {

struct GlyphWidth {
  uint16_t code;  // Unicode
  uint16_t width;
};

namespace metricsdata {
extern const GlyphWidth kSansRegular[];
extern const size_t kSansRegularCount;
extern const GlyphWidth kSansBold[];
extern const size_t kSansBoldCount;
extern const uint16_t kSymbolRegular[95];  // codes 0x20 to 0x7E
extern const uint16_t kSymbolBold[95];
extern const uint16_t kMissingRegular;
extern const uint16_t kMissingBold;
}  // namespace metricsdata

enum class Face { Sans, Symbol };

// "Symbol" in any case is the Symbol face; every other name is Sans.
Face FaceOf(const wchar_t* name);
// Sans: the code page 1250 repertoire. Symbol: codes 0x20 to 0x7E (also in
// the private-use form 0xF020 to 0xF07E). Others get the missing glyph's width.
int Advance(Face face, bool bold, wchar_t ch);
bool HasGlyph(Face face, bool bold, wchar_t ch);

}  // namespace qir
