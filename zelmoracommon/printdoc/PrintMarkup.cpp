// The mark-up printer: one pass over the format, text runs and codes into
// the engine's text object.
#include "PrintMarkup.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <string>

#include "Nenastaveno.h"
#include "PrintDocument.h"
#include "trace.h"

structPrintFont g_PrintFont;

namespace {

const char kDecimalComma = ',';
// Room for "%f" of any double with its group spaces.
const size_t kNumberBuffer = 1000;

class Interpreter {
public:
  Interpreter(QIRTEXT text, const char* format, va_list& arguments)
      : text_(text), format_(format), at_(format), arguments_(arguments) {}

  void Run() {
    while (*at_) {
      bool ok = true;
      if (*at_ == '\t') Tabs();
      else if (*at_ == '\n') NewLine();
      else if (*at_ == '@') ok = AtCode();
      else if (*at_ == '%') ok = PercentCode();
      else PlainRun();
      if (!ok) return;  // switches stay as they are after a syntax error
    }
    CloseAll();
  }

private:
  void Tabs() {
    int count = 0;
    while (*at_ == '\t') ++count, ++at_;
    PSTextTab(text_, count * 10.0, 1);
  }

  void NewLine() {
    PSTextNewLine(text_);
    ++at_;
  }

  void PlainRun() {
    const char* end = at_ + strcspn(at_, "@\t\n%");
    std::string run(at_, end);
    PSTextAddTextA(text_, run.c_str());
    at_ = end;
  }

  bool SyntaxError(const char* code) {
    TRACE_E("Chybná syntaxe (" << (int)(code - format_) << "): " << format_);
    return false;
  }

  bool AtCode() {
    const char* code = at_ + 1;
    switch (*code) {
      case '@': PSTextAddTextA(text_, "@"); break;
      case 't':
        PSTextSetStyle(text_, QIR_STYLE_BOLD);
        bold_ = true;
        break;
      case 'u':
        PSTextSetStyle(text_, QIR_STYLE_UNDERLINE);
        underline_ = true;
        break;
      case 's':
        PSTextSetFontA(text_, "Symbol", 1, g_PrintFont.size, g_PrintFont.mode);
        symbol_ = true;
        break;
      case 'h':
        PSTextSuperscript(text_);
        position_ = true;
        break;
      case 'd':
        PSTextSubscript(text_);
        position_ = true;
        break;
      case 'n': CloseAll(); break;
      default: return SyntaxError(code);
    }
    at_ = code + 1;
    return true;
  }

  // @n and the end of the text: position, font, bold, underline.
  void CloseAll() {
    if (position_) PSTextNormalPosition(text_);
    if (symbol_) {
      PSTextSetFontA(text_, g_PrintFont.face, g_PrintFont.charset, g_PrintFont.size, g_PrintFont.mode);
    }
    if (bold_) PSTextClearStyle(text_, QIR_STYLE_BOLD);
    if (underline_) PSTextClearStyle(text_, QIR_STYLE_UNDERLINE);
    position_ = symbol_ = bold_ = underline_ = false;
  }

  bool PercentCode() {
    const char* code = at_ + 1;
    switch (*code) {
      case '%': PSTextAddTextA(text_, "%"); break;
      case 'd': {
        char number[20];
        PDPrintInteger(number, va_arg(arguments_, int));
        PSTextAddTextA(text_, number);
        break;
      }
      case 's': PSTextAddTextA(text_, va_arg(arguments_, const char*)); break;
      case 'f': Number("%f"); break;
      case '.': return Precision(code);
      case 'k': Chapter(false); break;
      case 'o': Chapter(true); break;
      default: return SyntaxError(code);
    }
    at_ = code + 1;
    return true;
  }

  // "%.f" or "%." digits "f", checked from the character after the point.
  bool Precision(const char* point) {
    const char* digits = point + 1;
    const char* end = digits;
    while (*end >= '0' && *end <= '9') ++end;
    if (*end != 'f') return SyntaxError(digits);
    std::string written(at_, end + 1);
    Number(written.c_str());
    at_ = end + 1;
    return true;
  }

  void Number(const char* printfFormat) {
    double value = va_arg(arguments_, double);
    if (JeNan(value) || BityRealneho(value) == BityRealneho(NENASTAVENO)) return;
    char number[kNumberBuffer];
    // "%f" or "%.<digits>f"
    int precision = 6;
    if (printfFormat[1] == '.') precision = atoi(printfFormat + 2);
    if (!PDPrintFixed(number, value, precision))
      PDPrintRounded(number, sizeof number - sizeof number / 3, value, precision);
    PDFormatNumber(number);
    PSTextAddTextA(text_, number);
  }

  void Chapter(bool visible) {
    PDChapterList* list = va_arg(arguments_, PDChapterList*);
    const char* chapterText = va_arg(arguments_, const char*);
    int level = va_arg(arguments_, int);
    char number[100] = "";
    PDAddChapter(list, text_, chapterText, level, number, sizeof number);
    if (!visible) return;
    if (number[0]) {
      std::string shown = std::string(number) + " ";
      PSTextAddTextA(text_, shown.c_str());
    }
    PSTextAddTextA(text_, chapterText);
  }

  QIRTEXT text_;
  const char* format_;
  const char* at_;
  va_list& arguments_;
  bool position_ = false, symbol_ = false, bold_ = false, underline_ = false;
};

}  // namespace

void PDTextVPrintf(QIRTEXT text, const char* format, va_list arguments) {
  if (!format) return;
  va_list copy;
  va_copy(copy, arguments);
  Interpreter(text, format, copy).Run();
  va_end(copy);
}

void PDTextPrintf(QIRTEXT text, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  PDTextVPrintf(text, format, arguments);
  va_end(arguments);
}

void PDCellPrintf(QIRTABLE table, int section, int column, int row, const char* format, ...) {
  QIRTEXT text = static_cast<QIRTEXT>(PSTableGetCell(table, section, column, row, QIR_CELL_TEXT, nullptr));
  va_list arguments;
  va_start(arguments, format);
  PDTextVPrintf(text, format, arguments);
  va_end(arguments);
}

void PDSetTextFont(QIRTEXT text, const char* face, int charset, double size, int mode) {
  const char* source = face ? face : "";
  strncpy(g_PrintFont.face, source, sizeof g_PrintFont.face - 1);
  g_PrintFont.face[sizeof g_PrintFont.face - 1] = 0;
  g_PrintFont.charset = (unsigned char)charset;
  g_PrintFont.size = size;
  g_PrintFont.mode = mode;
  g_PrintFont.valid = 1;
  PSTextSetFontA(text, face, charset, size, mode);
}

// A report prints tens of thousands of numbers, every table once for each
// width trial and once more for real; the C library's printf takes its
// locale on every call, which under Wine costs more than the digits.
void PDPrintInteger(char* out, int value) {
  char digits[12];
  int length = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do digits[length++] = static_cast<char>('0' + magnitude % 10);
  while (magnitude /= 10);
  if (value < 0) *out++ = '-';
  while (length) *out++ = digits[--length];
  *out = 0;
}

bool PDPrintFixed(char* out, double value, int precision) {
  static const double kPowers[10] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (precision < 0 || precision > 9 || !(fabs(value) < 1e9)) return false;
  // The digits are printf's when the scaled value lies clear of a rounding
  // tie; a value near one (or a negative one that rounds to zero) is left to printf.
  const double scaled = fabs(value) * kPowers[precision];
  const double fraction = scaled - floor(scaled);
  if (scaled >= 1e9 || fabs(fraction - 0.5) <= 1e-6) return false;
  const long long units = llround(scaled);
  if (signbit(value) && units == 0) return false;
  const long long scale = static_cast<long long>(kPowers[precision]);
  char digits[24];
  int length = 0;
  for (long long part = units % scale, i = 0; i < precision; ++i, part /= 10) digits[length++] = static_cast<char>('0' + part % 10);
  if (precision) digits[length++] = '.';
  long long whole = units / scale;
  do digits[length++] = static_cast<char>('0' + whole % 10);
  while (whole /= 10);
  if (value < 0) *out++ = '-';
  while (length) *out++ = digits[--length];
  *out = 0;
  return true;
}

namespace {

// Rounds a printed number ("-12.3456") in place to the decimals given, an
// exact half away from zero: the digits are exact, so a first dropped digit
// of 5 or more means at least half a unit.
void RoundDecimalText(char* text, int precision) {
  char* point = strchr(text, '.');
  if (!point) return;
  char* cut = point + 1 + precision;
  if (static_cast<int>(strlen(point + 1)) <= precision) return;
  const bool up = *cut >= '5';
  *(precision ? cut : point) = 0;
  if (!up) return;
  char* digit = (precision ? cut : point) - 1;
  while (digit >= text && *digit != '-') {
    if (*digit == '.') {
      --digit;
      continue;
    }
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit-- = '0';
  }
  // Every digit carried: one more in front ("9.5" -> "10").
  char* first = digit + 1;
  memmove(first + 1, first, strlen(first) + 1);
  *first = '1';
}

}  // namespace

void PDPrintRounded(char* out, size_t size, double value, int precision) {
  if (!std::isfinite(value) || precision < 0 || precision > 100) {
    snprintf(out, size, "%.*f", precision < 0 ? 6 : precision, value);
    return;
  }
  // As many decimals as the binary fraction has: the text is then the
  // value's exact expansion, in which a tie shows as one.
  int exponent = 0;
  frexp(value, &exponent);
  int decimals = 53 - exponent;
  if (decimals > 1100) decimals = 1100;
  if (decimals < precision + 1) decimals = precision + 1;
  std::string exact(static_cast<size_t>(decimals) + 320, '\0');
  snprintf(&exact[0], exact.size(), "%.*f", decimals, value);
  RoundDecimalText(&exact[0], precision);
  snprintf(out, size, "%s", exact.c_str());
}

void PDFormatNumber(char* buffer) {
  size_t length = strlen(buffer);
  if (length == 0) return;
  // A negative zero loses its minus.
  if (buffer[0] == '-' && length > 1 && strspn(buffer + 1, ".,0") == length - 1) {
    memmove(buffer, buffer + 1, length--);
  }
  char* point = strchr(buffer, '.');
  if (point) *point = kDecimalComma;
  char* comma = strchr(buffer, kDecimalComma);
  size_t at = comma ? (size_t)(comma - buffer) : length;
  while (at >= 4 && buffer[at - 4] != '-') {
    memmove(buffer + at - 2, buffer + at - 3, length - (at - 3) + 1);
    buffer[at - 3] = ' ';
    ++length;
    at -= 3;
  }
}
