// PDF from the display lists: the standard fonts Helvetica, Helvetica-Bold
// and Symbol, not embedded; Helvetica with a code page 1250 /Differences
// encoding, every font with /Widths from our metrics and a /ToUnicode map so
// that the text extracts (the Symbol letters as Greek). Streams are
// compressed with zlib when the options ask.
#include <windows.h>
#include <stdio.h>
#include <zlib.h>

#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "output.h"

namespace qir {
namespace {

// Glyph names of code page 1250, bytes 0x80 to 0xFF (".notdef": no character).
const char* const kHighNames[128] = {
    "Euro", ".notdef", "quotesinglbase", ".notdef", "quotedblbase", "ellipsis", "dagger", "daggerdbl", ".notdef",
    "perthousand", "Scaron", "guilsinglleft", "Sacute", "Tcaron", "Zcaron", "Zacute", ".notdef", "quoteleft",
    "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash", ".notdef", "trademark", "scaron",
    "guilsinglright", "sacute", "tcaron", "zcaron", "zacute", "space", "caron", "breve", "Lslash", "currency", "Aogonek",
    "brokenbar", "section", "dieresis", "copyright", "Scedilla", "guillemotleft", "logicalnot", "hyphen", "registered",
    "Zdotaccent", "degree", "plusminus", "ogonek", "lslash", "acute", "mu", "paragraph", "periodcentered", "cedilla",
    "aogonek", "scedilla", "guillemotright", "Lcaron", "hungarumlaut", "lcaron", "zdotaccent", "Racute", "Aacute",
    "Acircumflex", "Abreve", "Adieresis", "Lacute", "Cacute", "Ccedilla", "Ccaron", "Eacute", "Eogonek", "Edieresis",
    "Ecaron", "Iacute", "Icircumflex", "Dcaron", "Dcroat", "Nacute", "Ncaron", "Oacute", "Ocircumflex", "Ohungarumlaut",
    "Odieresis", "multiply", "Rcaron", "Uring", "Uacute", "Uhungarumlaut", "Udieresis", "Yacute", "Tcommaaccent",
    "germandbls", "racute", "aacute", "acircumflex", "abreve", "adieresis", "lacute", "cacute", "ccedilla", "ccaron",
    "eacute", "eogonek", "edieresis", "ecaron", "iacute", "icircumflex", "dcaron", "dcroat", "nacute", "ncaron", "oacute",
    "ocircumflex", "ohungarumlaut", "odieresis", "divide", "rcaron", "uring", "uacute", "uhungarumlaut", "udieresis",
    "yacute", "tcommaaccent", "dotaccent"};

// What the Symbol face shows for A to Z and a to z.
const wchar_t kGreekUpper[] = L"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
// Indexed by the letter's distance from 'a', so it needs 26 entries in the Symbol face's own
// order, which is not the Greek alphabet's: 'c' (index 2) shows chi, and 'j' (index 9) the second
// form of phi.
const wchar_t kGreekLower[] = L"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";

// Layout measures are millimetres and PDF units are 1/72 inch: a width of 210 mm becomes 595.276.
const double kPoints = 72.0 / 25.4;

// "%.3f" without trailing zeros ("-0" as "0") into out (kNumberRoom bytes
// at least); answers its length. Pages carry some hundred thousand
// numbers: the usual case is worked out with integers, and only a value
// that lies near a rounding tie goes through snprintf.
const size_t kNumberRoom = 400;  // "%.3f" of the largest double
size_t FormatNumber(char* out, double value) {
  const double scaled = value * 1000;
  const double magnitude = fabs(scaled);
  const double fraction = magnitude - floor(magnitude);
  // The multiplication by 1000 rounds too, so close to a half the integers could round the other
  // way than "%.3f" does. The limit of 1e9 keeps the value well inside a long long; a NaN fails
  // the test as well and takes the slow path.
  if (magnitude < 1e9 && fabs(fraction - 0.5) > 1e-6) {
    long long thousandths = llround(magnitude);
    // Tested before the sign is written, so that -0.0002 gives "0" and not "-0".
    if (thousandths == 0) {
      out[0] = '0';
      return 1;
    }
    size_t at = 0;
    if (scaled < 0) out[at++] = '-';
    char digits[24];
    int length = 0;
    // Collects the digits last to first; the test for length == 0 makes a whole part of zero still
    // give one digit, as in "0.25".
    for (long long whole = thousandths / 1000; whole > 0 || length == 0; whole /= 10) digits[length++] = '0' + whole % 10;
    while (length) out[at++] = digits[--length];
    int part = static_cast<int>(thousandths % 1000);
    // A part of 250 shrinks to 25 with two places shown. A part of 5 keeps all three places, and
    // filling from the right supplies the zeros in front: ".005". The part is not zero here, so
    // the loop that strips zeros ends.
    if (part) {
      out[at++] = '.';
      int shown = 3;
      while (part % 10 == 0) part /= 10, --shown;
      for (int i = shown - 1; i >= 0; --i) out[at + i] = '0' + part % 10, part /= 10;
      at += shown;
    }
    return at;
  }
  int length = snprintf(out, kNumberRoom, "%.3f", value);
  if (length < 0) length = 0;
  while (length > 0 && out[length - 1] == '0') --length;
  // The zeros were stripped first, so 100.000 is now "100." and only the point goes; the zeros
  // before the point stay.
  if (length > 0 && out[length - 1] == '.') --length;
  // A value such as -0.0004999999999 lies close enough to the tie to come this way, prints as
  // "-0.000" and has shrunk to "-0".
  if (length == 2 && out[0] == '-' && out[1] == '0') out[0] = '0', length = 1;
  return static_cast<size_t>(length);
}

void AppendNumber(std::string& out, double value) {
  char text[kNumberRoom];
  out.append(text, FormatNumber(text, value));
}

std::string Number(double value) { return PdfNumber(value); }

// Answers 0 when the conversion fails. ToUnicode then leaves the byte out, and Widths gives it the
// width 0.
wchar_t UnicodeOf1250(unsigned char byte) {
  wchar_t ch = 0;
  char c = static_cast<char>(byte);
  return MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &c, 1, &ch, 1) == 1 ? ch : 0;
}

wchar_t UnicodeOfSymbol(unsigned char byte) { return SymbolUnicode(byte); }

// A character's code page 1250 byte, '?' without one; the system is asked
// once per character and the answer kept.
char Byte1250(wchar_t ch) {
  // Below 0x80 the code page agrees with Unicode, so the table is not needed.
  if (static_cast<uint16_t>(ch) < 0x80) return static_cast<char>(ch);
  static short known[65536];  // 0: not asked yet; else the byte + 1
  short& entry = known[static_cast<uint16_t>(ch)];
  if (!entry) {
    char c = '?';
    BOOL lost = FALSE;
    // Without this flag the system may choose a similar-looking letter for a character the code
    // page lacks; with it such a character becomes '?'.
    if (WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, &ch, 1, &c, 1, "?", &lost) != 1) c = '?';
    // Through unsigned char first: byte 0xFF as a signed char is -1, and adding 1 would store 0,
    // the mark for a character not asked yet.
    entry = static_cast<short>(static_cast<unsigned char>(c) + 1);
  }
  return static_cast<char>(entry - 1);
}

void AppendHex(std::string& out, const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  out += '<';
  // The loop variable is unsigned so that bytes from 0x80 up give an index of 8 to 15 and not a
  // negative one.
  for (unsigned char b : bytes) out += digits[b >> 4], out += digits[b & 15];
  out += '>';
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  AppendHex(hex, bytes);
  return hex;
}

// A text of the Info dictionary: UTF-16BE with its byte-order mark.
std::string InfoText(const wchar_t* text) {
  // The mark tells a PDF reader that the string is UTF-16BE and not in the one-byte document
  // encoding.
  std::string bytes = "\xFE\xFF";
  for (; *text; ++text) bytes += static_cast<char>(*text >> 8), bytes += static_cast<char>(*text & 0xFF);
  return Hex(bytes);
}

// Builds the map from a font's one-byte codes to Unicode. Its byte range must agree with Widths
// and with the /LastChar written in PdfBytes; for Symbol it ends at 0x7E, the highest byte
// ByteSymbol produces.
std::string ToUnicode(bool symbol) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering "
      "(UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<00> "
      "<FF>\nendcodespacerange\n";
  std::string entries;
  int count = 0;
  for (int byte = 0x20; byte <= (symbol ? 0x7E : 0xFF); ++byte) {
    wchar_t ch = symbol ? UnicodeOfSymbol(static_cast<unsigned char>(byte)) : UnicodeOf1250(static_cast<unsigned char>(byte));
    if (!ch) continue;
    char line[32];
    snprintf(line, sizeof(line), "<%02X> <%04X>\n", byte, static_cast<unsigned>(ch));
    entries += line;
    // A bfchar block may hold at most 100 entries and must state its count in front, so entries
    // are gathered first and written out in blocks.
    if (++count == 100) {
      map += "100 beginbfchar\n" + entries + "endbfchar\n";
      entries.clear();
      count = 0;
    }
  }
  if (count) map += std::to_string(count) + " beginbfchar\n" + entries + "endbfchar\n";
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Builds the file front to back while numbers are handed out ahead of the objects. Reserve gives a
// number, Object or Stream writes it and notes its offset, and Finish turns the offsets into the
// cross-reference table. A number reserved but not written would be listed at offset 0.
class PdfFile {
public:
  // The second line is a comment of bytes above 127, which marks the file as binary for programs
  // that transfer it.
  explicit PdfFile(bool compress) : compress_(compress) { Add("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"); }
  // Room for about this many more bytes: the file is built in one block.
  void Expect(size_t bytes) { out_.reserve(out_.size() + bytes); }
  // The new size is the number, so numbering starts at 1; object 0 is the head of the free list
  // and is added by Finish.
  int Reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size());
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    Add(body);
    Add("\nendobj\n");
  }
  // Appended straight to the file: a page's content is large, and copies
  // of it through temporary strings cost more than making it.
  void Stream(int number, const std::string& data) { Stream(number, data.data(), data.size()); }
  void Stream(int number, const char* data, size_t size) {
    const char* filter = "";
    // Declared outside the block below because data may point into it until the bytes are added.
    std::string packed;
    // If compression fails, data, size and filter stay as they were, and the stream is written
    // uncompressed without a /Filter entry.
    if (compress_) {
      uLongf packedSize = compressBound(static_cast<uLong>(size));
      packed.resize(packedSize);
      if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(data),
                    static_cast<uLong>(size), Z_BEST_COMPRESSION) == Z_OK) {
        packed.resize(packedSize);
        data = packed.data(), size = packed.size();
        filter = " /Filter /FlateDecode";
      }
    }
    Begin(number);
    Add("<< /Length ");
    // The length of the bytes as stored, after packing; the line break before endstream does not
    // count.
    Add(std::to_string(size));
    Add(filter);
    Add(" >>\nstream\n");
    Add(data, size);
    Add("\nendstream\nendobj\n");
  }
  std::vector<unsigned char> Finish(int root, int info) {
    // Taken before the table is added, since startxref must give the offset where the table
    // begins.
    const size_t xref = out_.size();
    Add("xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n");
    for (size_t offset : offsets_) {
      char line[24];
      // An entry must be exactly 20 bytes: ten digits, a space, five digits, a space, the letter,
      // then a space and a line feed. Readers find an object by multiplying, so the space before
      // the line feed matters.
      snprintf(line, sizeof(line), "%010u 00000 n \n", static_cast<unsigned>(offset));
      Add(line);
    }
    Add("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + std::to_string(root) + " 0 R");
    if (info) Add(" /Info " + std::to_string(info) + " 0 R");
    Add(" >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    // The buffer is moved out, so the object cannot be used to write on after this.
    return std::move(out_);
  }

private:
  void Begin(int number) {
    // Must come before the object's first byte is added; numbers start at 1 and the list at 0.
    offsets_[number - 1] = out_.size();
    Add(std::to_string(number));
    Add(" 0 obj\n");
  }
  void Add(const char* text) { Add(text, strlen(text)); }
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  void Add(const char* text, size_t size) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    out_.insert(out_.end(), bytes, bytes + size);
  }
  bool compress_;
  std::vector<unsigned char> out_;
  std::vector<size_t> offsets_;
};

std::string Widths(Face face, bool bold, bool symbol) {
  std::string widths = "[";
  for (int byte = 0x20; byte <= (symbol ? 0x7E : 0xFF); ++byte) {
    // The Symbol metrics are asked by the byte itself, not by the Greek letter it shows.
    wchar_t ch = symbol ? static_cast<wchar_t>(byte) : UnicodeOf1250(static_cast<unsigned char>(byte));
    // A byte without a character still takes a place with width 0, because a reader finds a width
    // by its position counted from /FirstChar 32.
    widths += std::to_string(ch ? Advance(face, bold, ch) : 0) + (byte % 16 == 15 ? "\n" : " ");
  }
  return widths + "]";
}

// About the bytes of a page's content: a rule takes some 48, a text some 64.
size_t ContentEstimate(const PageList& page) { return page.rules.size() * 48 + page.texts.size() * 64; }

// A page's content, written straight into one buffer that serves every
// page (a page has thousands of numbers and words; appending each to a
// string costs a call and a copy of a few bytes apiece).
class ContentBytes {
public:
  // Forgets the last page's content but keeps the buffer, so later pages seldom need to allocate.
  void Start(size_t estimate) {
    used_ = 0;
    Room(estimate);
  }
  const char* data() const { return buffer_.data(); }
  size_t size() const { return used_; }
  template <size_t N> ContentBytes& operator<<(const char (&words)[N]) {
    // N counts the literal's terminating zero, which must not reach the content.
    Room(N - 1);
    memcpy(&buffer_[used_], words, N - 1);
    used_ += N - 1;
    return *this;
  }
  ContentBytes& operator<<(double value) {
    // The length is known only after formatting, so room for the longest number is made first. The
    // buffer is thus usually longer than its content, and size() answers used_.
    Room(kNumberRoom);
    used_ += FormatNumber(&buffer_[used_], value);
    return *this;
  }
  // Bytes as a hex string: <...>.
  template <class Byte> void Hex(const std::wstring& text, Byte byte) {
    static const char digits[] = "0123456789ABCDEF";
    Room(2 * text.size() + 2);
    // Taken after Room, which may move the buffer.
    char* out = &buffer_[used_];
    *out++ = '<';
    for (wchar_t ch : text) {
      const unsigned char b = static_cast<unsigned char>(byte(ch));
      *out++ = digits[b >> 4], *out++ = digits[b & 15];
    }
    *out++ = '>';
    used_ = static_cast<size_t>(out - buffer_.data());
  }

private:
  void Room(size_t bytes) {
    // At least doubles, so that many small additions do not each cause a copy of the content.
    if (used_ + bytes > buffer_.size()) buffer_.resize(std::max(2 * buffer_.size(), used_ + bytes));
  }
  std::vector<char> buffer_;  // only grows: its size is its room
  size_t used_ = 0;
};

char ByteSymbol(wchar_t ch) {
  unsigned code = static_cast<uint16_t>(ch);
  // Windows symbol fonts keep their characters at 0xF020 and up: 0xF061 becomes 0x61, the byte of
  // 'a'. What is still outside 0x20 to 0x7E becomes '?'.
  if (code >= 0xF020 && code <= 0xF07E) code -= 0xF000;
  return code >= 0x20 && code <= 0x7E ? static_cast<char>(code) : '?';
}

void Content(const PageList& page, double height, double thinnest, ContentBytes& out) {
  out.Start(ContentEstimate(page));
  // The layout counts down from the top edge, PDF up from the bottom: on a page 297 mm high, 20 mm
  // from the top lies at 277 mm, or 785.197 points.
  auto y = [&](double mm) { return (height - mm) * kPoints; };
  auto x = [&](double mm) { return mm * kPoints; };
  for (const DrawRule& rule : page.rules)
    out << std::max(rule.width * kPoints, thinnest) << " w " << x(rule.x1) << " " << y(rule.y1) << " m " << x(rule.x2)
        << " " << y(rule.y2) << " l S\n";
  for (const DrawText& t : page.texts) {
    const bool clip = !t.clip.Empty();
    // The clip is set between q and Q; without the closing Q it would go on cutting the texts that
    // follow.
    if (clip)
      out << "q " << x(t.clip.left) << " " << y(t.clip.bottom) << " " << (t.clip.right - t.clip.left) * kPoints << " "
          << (t.clip.bottom - t.clip.top) * kPoints << " re W n\n";
    const bool symbol = t.face == Face::Symbol;
    // The names F1, F2 and F3 must match the resources dictionary in PdfBytes.
    if (symbol) out << "BT /F3 ";
    else if (t.bold) out << "BT /F2 ";
    else out << "BT /F1 ";
    // BT resets the text position, so Td can take the place on the page directly rather than a
    // distance from the text before.
    out << t.size * kPoints << " Tf " << x(t.x) << " " << y(t.baseline) << " Td ";
    if (symbol) out.Hex(t.text, ByteSymbol);
    else out.Hex(t.text, Byte1250);
    out << " Tj ET\n";
    if (t.underline) {
      const double under = t.baseline + 0.12 * t.size;
      out << 0.06 * t.size * kPoints << " w " << x(t.x) << " " << y(under) << " m " << x(t.x + t.width) << " " << y(under)
          << " l S\n";
    }
    if (clip) out << "Q\n";
  }
}

// The pages the options name: a record {first, last} (1-based, last -1 for
// the end); none means every page.
void PageRange(const QIRPdfOptionsW* options, int count, int& first, int& last) {
  first = 1, last = count;
  if (!options || !options->pageRange) return;
  const int32_t* range = static_cast<const int32_t*>(options->pageRange);
  if (range[0] >= 1) first = range[0];
  // Of 10 pages, {3, 5} gives 3 to 5 and {3, -1} gives 3 to 10; an end of 99 is ignored too. A
  // first page beyond the last leaves nothing for the loops in PdfBytes to write.
  if (range[1] >= 1 && range[1] < count) last = range[1];
}

// The callback may replace the title, author and subject (what 1, 2, 3).
std::wstring OptionText(const QIRPdfOptionsW* options, int what, const wchar_t* given) {
  std::wstring text = given ? given : L"";
  if (!options || !options->callback) return text;
  // The record points into the local text, which has to live until the answer is copied below.
  QIRWriterTextW record{1, text.c_str()};
  options->callback(what, &record);
  // A callback that sets the text to null gets an empty string, and PdfBytes then leaves the entry
  // out.
  return record.text ? std::wstring(record.text) : std::wstring();
}

}  // namespace

std::string PdfNumber(double value) {
  std::string s;
  AppendNumber(s, value);
  return s;
}

wchar_t SymbolUnicode(wchar_t ch) {
  unsigned code = static_cast<uint16_t>(ch);
  if (code >= 0xF020 && code <= 0xF07E) code -= 0xF000;
  if (code >= 'A' && code <= 'Z') return kGreekUpper[code - 'A'];
  if (code >= 'a' && code <= 'z') return kGreekLower[code - 'a'];
  // Digits, signs and all other characters pass unchanged, apart from the shift down from 0xF020
  // to 0xF07E above.
  return static_cast<wchar_t>(code);
}

std::vector<unsigned char> PdfBytes(const Layout& layout, const QIRPdfOptionsW* options) {
  PdfFile pdf(options && options->option24);
  // Counted in tenths of a point: 5 makes rules at least 0.5 points wide, and 0 sets no minimum.
  const double thinnest = options && options->option40 > 0 ? options->option40 / 10.0 : 0;
  int first, last;
  PageRange(options, static_cast<int>(layout.pages.size()), first, last);
  // Numbers come first because the objects refer to one another before they are written: pages
  // name their parent, and the fonts the encoding and the maps.
  const int catalog = pdf.Reserve(), pages = pdf.Reserve(), regular = pdf.Reserve(), bold = pdf.Reserve(),
            symbol = pdf.Reserve(), encoding = pdf.Reserve(), latinMap = pdf.Reserve(), greekMap = pdf.Reserve();
  // The names after 128 take the codes 128, 129 and so on, so the order of kHighNames is what ties
  // a name to its byte.
  std::string differences = "[128";
  for (int i = 0; i < 128; ++i) differences += std::string(" /") + kHighNames[i];
  pdf.Object(encoding, "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences " + differences + "] >>");
  pdf.Stream(latinMap, ToUnicode(false));
  pdf.Stream(greekMap, ToUnicode(true));
  auto font = [&](int number, const char* name, bool isBold, bool isSymbol) {
    std::string body = std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + name + " /FirstChar 32 /LastChar " +
                       (isSymbol ? "126" : "255") + " /Widths " +
                       Widths(isSymbol ? Face::Symbol : Face::Sans, isBold, isSymbol);
    // Symbol gets no /Encoding, which leaves its built-in one in force.
    if (!isSymbol) body += " /Encoding " + std::to_string(encoding) + " 0 R";
    body += " /ToUnicode " + std::to_string(isSymbol ? greekMap : latinMap) + " 0 R >>";
    pdf.Object(number, body);
  };
  font(regular, "Helvetica", false, false);
  font(bold, "Helvetica-Bold", true, false);
  font(symbol, "Symbol", false, true);
  std::string kids;
  const std::string resources = "<< /Font << /F1 " + std::to_string(regular) + " 0 R /F2 " + std::to_string(bold) +
                                " 0 R /F3 " + std::to_string(symbol) + " 0 R >> >>";
  const std::string box = "[0 0 " + Number(layout.width * kPoints) + " " + Number(layout.height * kPoints) + "]";
  int count = 0;
  size_t expected = 0;
  for (int number = first; number <= last; ++number)
    expected += ContentEstimate(layout.pages[number - 1]) + 512;
  // Only a reservation, counted before compression: a poor estimate costs memory or a
  // reallocation, not correctness.
  pdf.Expect(expected + 4096);
  ContentBytes stream;
  for (int number = first; number <= last; ++number) {
    const int page = pdf.Reserve(), content = pdf.Reserve();
    // The one buffer can serve the next page because Stream copies its bytes into the file first.
    Content(layout.pages[number - 1], layout.height, thinnest, stream);
    pdf.Stream(content, stream.data(), stream.size());
    pdf.Object(page, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox " + box + " /Resources " +
                         resources + " /Contents " + std::to_string(content) + " 0 R >>");
    kids += std::to_string(page) + " 0 R ";
    ++count;
  }
  // Written after the loop, when the children and their count are known; the pages could already
  // name it by its reserved number.
  pdf.Object(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.Object(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R >>");
  std::string info = "<< /Producer " + InfoText(L"QIR.DLL 2.0");
  const char* const names[3] = {"/Title ", "/Author ", "/Subject "};
  const wchar_t* given[3] = {options ? options->title : nullptr, options ? options->author : nullptr,
                             options ? options->subject : nullptr};
  for (int what = 1; what <= 3; ++what) {
    // The callback is asked even when the options give no text, so it can supply one.
    std::wstring text = OptionText(options, what, given[what - 1]);
    if (!text.empty()) info += std::string(" ") + names[what - 1] + InfoText(text.c_str());
  }
  const int infoObject = pdf.Reserve();
  pdf.Object(infoObject, info + " >>");
  return pdf.Finish(catalog, infoObject);
}

}  // namespace qir
