// The generated advance widths against the Helvetica-metric AFM files of
// URW's Nimbus Sans (fonts-urw-base35), read here: the code page 1250
// repertoire regular and bold, and the Symbol letters against the same
// faces' Greek glyphs. They agree within 1/1000 em except where the designs
// differ, listed below.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <set>
#include <string>

#include "qirmetrics.h"

namespace {

// AFM glyph names of code page 1250, bytes 0x20 to 0xFF ("-": not a character).
const char* const kNames[] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle", "parenleft",
    "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero", "one", "two", "three", "four", "five",
    "six", "seven", "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question", "at", "A", "B", "C", "D",
    "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "bracketleft", "backslash", "bracketright", "asciicircum", "underscore", "grave", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "braceleft", "bar",
    "braceright", "asciitilde", "-",
    // 0x80
    "Euro", "-", "quotesinglbase", "-", "quotedblbase", "ellipsis", "dagger", "daggerdbl", "-", "perthousand", "Scaron",
    "guilsinglleft", "Sacute", "Tcaron", "Zcaron", "Zacute", "-", "quoteleft", "quoteright", "quotedblleft",
    "quotedblright", "bullet", "endash", "emdash", "-", "trademark", "scaron", "guilsinglright", "sacute", "tcaron",
    "zcaron", "zacute",
    // 0xA0
    "uni00A0", "caron", "breve", "Lslash", "currency", "Aogonek", "brokenbar", "section", "dieresis", "copyright",
    "Scedilla", "guillemotleft", "logicalnot", "uni00AD", "registered", "Zdotaccent", "degree", "plusminus", "ogonek",
    "lslash", "acute", "mu", "paragraph", "periodcentered", "cedilla", "aogonek", "scedilla", "guillemotright", "Lcaron",
    "hungarumlaut", "lcaron", "zdotaccent",
    // 0xC0
    "Racute", "Aacute", "Acircumflex", "Abreve", "Adieresis", "Lacute", "Cacute", "Ccedilla", "Ccaron", "Eacute",
    "Eogonek", "Edieresis", "Ecaron", "Iacute", "Icircumflex", "Dcaron", "Dcroat", "Nacute", "Ncaron", "Oacute",
    "Ocircumflex", "Ohungarumlaut", "Odieresis", "multiply", "Rcaron", "Uring", "Uacute", "Uhungarumlaut", "Udieresis",
    "Yacute", "Tcommaaccent", "germandbls",
    // 0xE0
    "racute", "aacute", "acircumflex", "abreve", "adieresis", "lacute", "cacute", "ccedilla", "ccaron", "eacute",
    "eogonek", "edieresis", "ecaron", "iacute", "icircumflex", "dcaron", "dcroat", "nacute", "ncaron", "oacute",
    "ocircumflex", "ohungarumlaut", "odieresis", "divide", "rcaron", "uring", "uacute", "uhungarumlaut", "udieresis",
    "yacute", "tcommaaccent", "dotaccent"};
// A byte finds its name at index byte - 0x20, so 0x100 - 0x20 = 0xE0 entries are needed. A name
// left out would shift all the later ones; two names swapped would still pass here and show only
// as wrong widths.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == 0xE0, "bytes 0x20 to 0xFF");

// The Greek glyphs the Symbol face shows for A to Z and a to z.
const char* const kSymbolUpper[26] = {"Alpha", "Beta", "Chi", "uni0394", "Epsilon", "Phi", "Gamma", "Eta", "Iota",
                                      "theta1", "Kappa", "Lambda", "Mu", "Nu", "Omicron", "Pi", "Theta", "Rho", "Sigma",
                                      "Tau", "Upsilon", "uni03C2", "uni03A9", "Xi", "Psi", "Zeta"};
// Indexed by letter - 'a', as the table above is by letter - 'A'. The names must be spelled
// exactly as in the AFM files, since they are the lookup keys; that is why some are in the
// "uni03BC" form.
const char* const kSymbolLower[26] = {"alpha", "beta", "chi", "delta", "epsilon", "phi", "gamma", "eta", "iota",
                                      "phi1", "kappa", "lambda", "uni03BC", "nu", "omicron", "pi", "theta", "rho",
                                      "sigma", "tau", "upsilon", "omega1", "omega", "xi", "psi", "zeta"};

// Designs that differ: ť ľ ď with their apostrophe, ± µ ÷; and ϑ ϕ, which
// Liberation Sans lacks and the metrics measure as θ φ.
const std::set<int> kDifferentLatin = {0x9D, 0xB1, 0xB5, 0xBE, 0xEF, 0xF7};
// Holds letters, while the set above holds code page bytes. Both are compared for equality, so a
// listed character that starts to agree fails the test just as a new difference does.
const std::set<int> kDifferentSymbol = {'J', 'j'};

// Maps glyph names to widths from the character lines of an AFM file: "C 65 ; WX 667 ; N A ;"
// gives 667 under "A". The code is read only to get past it; glyphs without one have -1 there and
// are kept too. A file that cannot be opened gives an empty map, which the callers' assertions
// catch.
std::map<std::string, int> ReadAfm(const char* file) {
  std::map<std::string, int> widths;
  FILE* f = fopen((std::string(URW_AFM_DIR) + file).c_str(), "r");
  if (!f) return widths;
  char line[512];
  while (fgets(line, sizeof(line), f)) {
    int code, width;
    char name[64];
    // Header, kerning and other lines do not yield all three values and are skipped. The 63 leaves
    // room for the terminating zero in name.
    if (sscanf(line, "C %d ; WX %d ; N %63s ;", &code, &width, name) == 3) widths[name] = width;
  }
  fclose(f);
  return widths;
}

// The UTF-16 character of one code page 1250 byte, for instance 0x9D to U+0165. It returns 0 where
// the conversion fails; the strict flag makes a byte without a character fail instead of being
// replaced.
wchar_t Unicode(int byte) {
  const char in = static_cast<char>(byte);
  wchar_t out = 0;
  return MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1 ? out : 0;
}

// Pairs an AFM file with the bold flag of the metrics it is held against. It is not qir::Face,
// which chooses between Sans and Symbol.
struct Face {
  const char* afm;
  bool bold;
};
const Face kFaces[] = {{"NimbusSans-Regular.afm", false}, {"NimbusSans-Bold.afm", true}};

TEST(QirMetrics, CodePage1250AgreesWithTheAfmFiles) {
  for (const Face& face : kFaces) {
    const std::map<std::string, int> afm = ReadAfm(face.afm);
    // Stops at a file that is missing or was not parsed, before each glyph name would fail on its
    // own.
    ASSERT_GT(afm.size(), 300u) << face.afm;
    std::set<int> different;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
      const std::string name = kNames[byte - 0x20];
      // "-" marks a byte without a character. The real hyphen, 0x2D, is listed as "hyphen", so it
      // is still measured.
      if (name == "-") continue;
      const wchar_t ch = Unicode(byte);
      ASSERT_TRUE(qir::HasGlyph(qir::Face::Sans, face.bold, ch)) << std::hex << byte;
      // Checked first because at() below throws for a name that is not in the map.
      ASSERT_EQ(1u, afm.count(name)) << name;
      // One unit of rounding is allowed: 556 against 557 agrees, 556 against 558 is noted.
      // Collecting the bytes in a set shows every difference of a face in one failure.
      if (abs(qir::Advance(qir::Face::Sans, face.bold, ch) - afm.at(name)) > 1) different.insert(byte);
    }
    EXPECT_EQ(kDifferentLatin, different) << face.afm;
  }
}

TEST(QirMetrics, SymbolLettersAgreeWithTheGreekGlyphs) {
  for (const Face& face : kFaces) {
    const std::map<std::string, int> afm = ReadAfm(face.afm);
    std::set<int> different;
    for (int letter = 0; letter < 26; ++letter) {
      // Both cases of the letter in one pass; all capitals lie below 'a' in ASCII, which picks the
      // name table.
      for (int ch : {'A' + letter, 'a' + letter}) {
        const std::string name = ch < 'a' ? kSymbolUpper[letter] : kSymbolLower[letter];
        ASSERT_EQ(1u, afm.count(name)) << name;
        const int width = qir::Advance(qir::Face::Symbol, face.bold, static_cast<wchar_t>(ch));
        // Symbol fonts also have their characters at 0xF000 plus the code, so 'A' can arrive as
        // 0xF041. Both forms must measure the same, or the width of a text would depend on how it
        // was encoded.
        EXPECT_EQ(width, qir::Advance(qir::Face::Symbol, face.bold, static_cast<wchar_t>(0xF000 + ch)));
        if (abs(width - afm.at(name)) > 1) different.insert(ch);
      }
    }
    EXPECT_EQ(kDifferentSymbol, different) << face.afm;
  }
}

TEST(QirMetrics, FacesAndCharactersOutsideTheTables) {
  EXPECT_EQ(qir::Face::Symbol, qir::FaceOf(L"SYMBOL"));
  EXPECT_EQ(qir::Face::Sans, qir::FaceOf(L"Arial"));
  EXPECT_EQ(qir::Face::Sans, qir::FaceOf(nullptr));
  // The face's name in any case, as the C library compares it.
  for (const wchar_t* name : {L"Symbol", L"symbol", L"sYmBoL", L"Symbo", L"Symbols", L"", L"Symbol ", L" Symbol",
                              L"\x017Fymbol", L"\x0130ymbol", L"Sym\x00D6ol", L"Arial"})
    EXPECT_EQ(_wcsicmp(name, L"Symbol") == 0 ? qir::Face::Symbol : qir::Face::Sans, qir::FaceOf(name)) << name;
  EXPECT_FALSE(qir::HasGlyph(qir::Face::Sans, false, L'\x4E00'));
  // Characters without a glyph share one fallback width, whatever their code, so measuring such a
  // text still gives a definite result.
  EXPECT_EQ(qir::Advance(qir::Face::Sans, false, L'\x4E00'), qir::Advance(qir::Face::Sans, false, L'\x0001'));
  // The same letter in both weights, with widths that differ, shows that the bold flag really
  // selects another table.
  EXPECT_EQ(611, qir::Advance(qir::Face::Sans, true, L'b'));
  EXPECT_EQ(556, qir::Advance(qir::Face::Sans, false, L'b'));
}

}  // namespace
