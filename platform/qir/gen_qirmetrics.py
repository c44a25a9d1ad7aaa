#!/usr/bin/env python3
"""Writes the engine's advance widths (1/1000 em) as C++ tables from the
Liberation Sans TrueType files (metric-compatible with the face the program
asks for): the code page 1250 repertoire, regular and bold, and the letters
of the Symbol face (its ASCII codes mapped to the Greek glyphs they show).

Usage: gen_qirmetrics.py REGULAR.ttf BOLD.ttf OUTPUT.cpp
Reads the head, hhea, hmtx and cmap tables with a small parser of its own.
"""
import struct
import sys

# Symbol face: code -> Unicode of the glyph it shows (ASCII codes only).
SYMBOL_CHANGED = {
    0x22: 0x2200, 0x24: 0x2203, 0x27: 0x220B, 0x2A: 0x2217, 0x2D: 0x2212, 0x40: 0x2245,
    0x5C: 0x2234, 0x5E: 0x22A5, 0x60: None, 0x7E: 0x223C,
}
# Greek forms Liberation Sans lacks, measured by their nearest relative.
SYMBOL_STAND_INS = {0x03D1: 0x03B8, 0x03D5: 0x03C6, 0x03D6: 0x03C9}
SYMBOL_LETTERS = "ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ", "αβχδεφγηιϕκλμνοπθρστυϖωξψζ"


def symbol_unicode(code):
    if 0x41 <= code <= 0x5A:
        return ord(SYMBOL_LETTERS[0][code - 0x41])
    if 0x61 <= code <= 0x7A:
        return ord(SYMBOL_LETTERS[1][code - 0x61])
    return SYMBOL_CHANGED.get(code, code)


class TrueType:
    def __init__(self, path):
        self.data = open(path, "rb").read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = offset
        self.units = struct.unpack_from(">H", self.data, self.tables["head"] + 18)[0]
        self.metrics = struct.unpack_from(">H", self.data, self.tables["hhea"] + 34)[0]
        self.cmap = self._cmap()

    def _cmap(self):
        base = self.tables["cmap"]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if (platform, encoding) == (3, 1) and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._format4(sub)
        sys.exit("gen_qirmetrics: no Unicode cmap of format 4")

    def _format4(self, sub):
        segments = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(">%dH" % segments, self.data, sub + 14)
        starts = struct.unpack_from(">%dH" % segments, self.data, sub + 16 + 2 * segments)
        deltas = struct.unpack_from(">%dh" % segments, self.data, sub + 16 + 4 * segments)
        range_at = sub + 16 + 6 * segments
        offsets = struct.unpack_from(">%dH" % segments, self.data, range_at)
        mapping = {}
        for i in range(segments):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if offsets[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    at = range_at + 2 * i + offsets[i] + 2 * (code - starts[i])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    glyph = (glyph + deltas[i]) & 0xFFFF if glyph else 0
                if glyph:
                    mapping[code] = glyph
        return mapping

    def advance(self, glyph):
        index = min(glyph, self.metrics - 1)
        units = struct.unpack_from(">H", self.data, self.tables["hmtx"] + 4 * index)[0]
        return (units * 1000 + self.units // 2) // self.units

    def width(self, code):
        glyph = self.cmap.get(code)
        return None if glyph is None else self.advance(glyph)


def cp1250_repertoire():
    codes = []
    for byte in range(0x20, 0x100):
        if byte == 0x7F:
            continue
        try:
            codes.append(ord(bytes([byte]).decode("cp1250")))
        except UnicodeDecodeError:
            pass
    return sorted(codes)


def table(font, codes, name):
    rows = []
    for code in codes:
        width = font.width(code)
        if width is None:
            sys.exit("gen_qirmetrics: U+%04X missing in the font" % code)
        rows.append("{0x%04X, %d}" % (code, width))
    return "const GlyphWidth %s[] = {\n  %s};\nconst size_t %sCount = %d;\n" % (
        name, ",\n  ".join(", ".join(rows[i:i + 8]) for i in range(0, len(rows), 8)), name, len(rows))


def symbol_table(font, latin, name):
    widths = []
    for code in range(0x20, 0x7F):
        unicode = symbol_unicode(code)
        width = font.width(unicode) if unicode is not None else None
        if width is None and unicode in SYMBOL_STAND_INS:
            width = font.width(SYMBOL_STAND_INS[unicode])
        widths.append(width if width is not None else latin.width(code))
    return "const uint16_t %s[95] = {\n  %s};\n" % (
        name, ",\n  ".join(", ".join(str(w) for w in widths[i:i + 16]) for i in range(0, 95, 16)))


def main():
    regular, bold = TrueType(sys.argv[1]), TrueType(sys.argv[2])
    codes = cp1250_repertoire()
    parts = [
        "// Generated by gen_qirmetrics.py from Liberation Sans; do not edit.\n",
        '#include "qirmetrics.h"\n\nnamespace qir {\nnamespace metricsdata {\n\n',
        table(regular, codes, "kSansRegular"), "\n", table(bold, codes, "kSansBold"), "\n",
        symbol_table(regular, regular, "kSymbolRegular"), "\n", symbol_table(bold, bold, "kSymbolBold"), "\n",
        "const uint16_t kMissingRegular = %d;\nconst uint16_t kMissingBold = %d;\n" % (regular.advance(0), bold.advance(0)),
        "\n}  // namespace metricsdata\n}  // namespace qir\n",
    ]
    with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
