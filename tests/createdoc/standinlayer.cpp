// Until the documents layer is in the tree: the few layer operations the
// print document calls, over the built QIR.DLL bound as tests/qir binds it.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "TiskovaVrstva.h"
#include "qirbinding.h"


namespace {
// Shared by the whole layer: the PS functions below forward to it, so LoadStandInLayer must have
// returned true before one of them is called.
QirBinding q;
// Zero until LoadStandInLayer succeeds, then fixed for the run; PDDefaultLine, PDLine01 and
// PDLine04 hand these out.
QIRLINE lines[3];
// The size last given to PDSetTextFont, for whichever text. VPrintf needs it because "@s" and "@n"
// change the face but must keep the size.
double fontSize = 0;
int fontValid = 0;

// Converts code page 1250 to UTF-16 in two passes, first for the length and then for the
// characters. Null gives an empty string.
std::wstring W(const char* s) {
  if (!s) return std::wstring();
  int n = MultiByteToWideChar(1250, 0, s, -1, nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(1250, 0, s, -1, &w[0], n);
  // The length -1 makes both calls count the terminator: "abc" gives n = 4 and is cut to 3. A
  // failed conversion gives n = 0 and an empty string.
  w.resize(n > 0 ? n - 1 : 0);
  return w;
}

// Rewrites a printed number in place with a decimal comma and spaces between thousands:
// "-1234567.5" becomes "-1 234 567,5". Each space lengthens the text by one byte, so the buffer
// needs spare room.
void FormatNumber(char* b) {
  if (!*b) return;
  // A value rounded to zero loses its minus: "-0.00" becomes "0.00". The moved length, strlen(b),
  // includes the terminator.
  if (b[0] == '-' && b[1] && strspn(b + 1, ".,0") == strlen(b + 1)) memmove(b, b + 1, strlen(b));
  char* dot = strchr(b, '.');
  if (dot) *dot = ',';
  int pos = dot ? static_cast<int>(dot - b) : static_cast<int>(strlen(b));
  // Works leftwards from the decimal comma. "1234" starts at pos 4 and gets a space at 1; "123"
  // stops at once, and "-123" stops on the sign, so no space follows the minus.
  while (pos >= 4 && b[pos - 4] != '-') {
    pos -= 3;
    memmove(b + pos + 1, b + pos, strlen(b + pos) + 1);
    b[pos] = ' ';
  }
}
}  // namespace

bool LoadStandInLayer() {
  // -1 means not tried yet. A failure is remembered as 0, so the library is tried once and later
  // calls repeat the first result.
  static int loaded = -1;
  if (loaded < 0) {
    loaded = q.Load() ? 1 : 0;
    if (loaded) {
      lines[0] = q.PSCreateLine();
      lines[1] = q.PSCreateLineWidth(0.1, 0);
      lines[2] = q.PSCreateLineWidth(0.4, 0);
    }
  }
  return loaded == 1;
}

QIRDOC QIRAPI PSCreateDocument() { return q.PSCreateDocument(); }
int QIRAPI PSDeleteDocument(QIRDOC d) { return q.PSDeleteDocument(d); }
int QIRAPI PSSetPageFormat(QIRDOC d, const QIRPageFormat* f) { return q.PSSetPageFormat(d, f); }
QIRTEXT QIRAPI PSGetDocumentText(QIRDOC d, int a, int b) { return q.PSGetDocumentText(d, a, b); }
int QIRAPI PSTextNewLine(QIRTEXT t) { return q.PSTextNewLine(t); }
int QIRAPI PSTextNewPage(QIRTEXT t) { return q.PSTextNewPage(t); }
int QIRAPI PSTextTab(QIRTEXT t, double p, int m) { return q.PSTextTab(t, p, m); }
int QIRAPI PSTextSetStyle(QIRTEXT t, int s) { return q.PSTextSetStyle(t, s); }
int QIRAPI PSTextClearStyle(QIRTEXT t, int s) { return q.PSTextClearStyle(t, s); }
int QIRAPI PSTextSuperscript(QIRTEXT t) { return q.PSTextSuperscript(t); }
int QIRAPI PSTextSubscript(QIRTEXT t) { return q.PSTextSubscript(t); }
int QIRAPI PSTextNormalPosition(QIRTEXT t) { return q.PSTextNormalPosition(t); }
int QIRAPI PSTextSetOption(QIRTEXT t, int o) { return q.PSTextSetOption(t, o); }
int QIRAPI PSTextSetSpacing(QIRTEXT t, double a, double b, int c, int d) { return q.PSTextSetSpacing(t, a, b, c, d); }
int QIRAPI PSTextBeginGroup(QIRTEXT t) { return q.PSTextBeginGroup(t); }
int QIRAPI PSTextEndGroup(QIRTEXT t) { return q.PSTextEndGroup(t); }
int QIRAPI PSTextAddPageNumber(QIRTEXT t) { return q.PSTextAddPageNumber(t); }
int QIRAPI PSTextAddPageCount(QIRTEXT t) { return q.PSTextAddPageCount(t); }
QIRTABLE QIRAPI PSTextAddTable(QIRTEXT t, int k, const QIRShape* s) { return q.PSTextAddTable(t, k, s); }
QIRTABLE QIRAPI PSCreateHeaderTable(QIRDOC d, int p, int k, const QIRShape* s) { return q.PSCreateHeaderTable(d, p, k, s); }
QIRTABLE QIRAPI PSCreateFooterTable(QIRDOC d, int p, int k, const QIRShape* s) { return q.PSCreateFooterTable(d, p, k, s); }
int QIRAPI PSSetHeaderDistance(QIRDOC d, double v, int m) { return q.PSSetHeaderDistance(d, v, m); }
int QIRAPI PSSetFooterDistance(QIRDOC d, double v, int m) { return q.PSSetFooterDistance(d, v, m); }
void* QIRAPI PSTableGetCell(QIRTABLE t, int s, int c, int r, int k, const QIRShape* sh) {
  return q.PSTableGetCell(t, s, c, r, k, sh);
}
int QIRAPI PSTableMergeCells(QIRTABLE t, int s, int a, int b, int c, int d) { return q.PSTableMergeCells(t, s, a, b, c, d); }
int QIRAPI PSTableSetBorders(QIRTABLE t, int s, int a, int b, int c, int d, int e, QIRLINE l, int f) {
  return q.PSTableSetBorders(t, s, a, b, c, d, e, l, f);
}
int QIRAPI PSTableSetCellAlignment(QIRTABLE t, int s, int c, int r, int h, int v, int d) {
  return q.PSTableSetCellAlignment(t, s, c, r, h, v, d);
}
int QIRAPI PSTableSetAlignment(QIRTABLE t, int s, int a, int b, int c, int d, int h, int v, int x) {
  return q.PSTableSetAlignment(t, s, a, b, c, d, h, v, x);
}
int QIRAPI PSTableSetPadding(QIRTABLE t, int s, int a, int b, int c, int d, int e, double z) {
  return q.PSTableSetPadding(t, s, a, b, c, d, e, z);
}
int QIRAPI PSTableSetColumnWidth(QIRTABLE t, int c, int a, double b, int d, double e) {
  return q.PSTableSetColumnWidth(t, c, a, b, d, e);
}
int QIRAPI PSTableSetSwitchA(QIRTABLE t, int o) { return q.PSTableSetSwitchA(t, o); }
int QIRAPI PSTableSetSwitchB(QIRTABLE t, int o) { return q.PSTableSetSwitchB(t, o); }

// Null is passed on as null, not as an empty string. The temporary wide string lives until the
// call returns.
int QIRAPI PSTextAddTextA(QIRTEXT t, const char* s) { return q.PSTextAddText(t, s ? W(s).c_str() : nullptr); }
int QIRAPI PSTextSetFontA(QIRTEXT t, const char* f, int c, double s, int m) { return q.PSTextSetFont(t, W(f).c_str(), c, s, m); }
int QIRAPI PSTableSetFontA(QIRTABLE t, const char* f, int c, double s, int a, int b) {
  return q.PSTableSetFont(t, W(f).c_str(), c, s, a, b);
}
int QIRAPI PSSetNumbersFormatA(QIRDOC d, int a, int b, char x, char y, char z, int c, int e, int f) {
  // The casts keep characters above 127 positive: where char is signed, byte 0xA0 would otherwise
  // widen to -96 instead of 160.
  return q.PSSetNumbersFormat(d, a, b, static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                              static_cast<unsigned char>(z), c, e, f);
}
int PSWriteTextStandIn(QIRDOC d, const char* path, int codePage, int flag) {
  return q.PSWriteText(d, W(path).c_str(), codePage, flag);
}

QIRLINE PDDefaultLine() { return lines[0]; }
QIRLINE PDLine01() { return lines[1]; }
QIRLINE PDLine04() { return lines[2]; }
int PDPrintFontValid() { return fontValid; }
// A fixed answer: the fill function is not called and no width is measured.
int CheckTableWidth(PDFillTableFn, void*, structPageSetup*, double, double) { return 1; }
int PDTableTooWide() { return 0; }

void PDSetTextFont(QIRTEXT t, const char* face, int charset, double size, int mode) {
  fontSize = size;
  fontValid = 1;
  PSTextSetFontA(t, face, charset, size, mode);
}

// Breaks lines at '\r', taking a following '\n' with it: "a\r\nb" adds "a", a new line, then "b".
// A '\n' on its own stays in the text.
void PDAddMultilineText(QIRTEXT t, const char* s) {
  std::string line;
  for (; *s; s++) {
    if (*s == '\r') {
      PSTextAddTextA(t, line.c_str());
      PSTextNewLine(t);
      line.clear();
      if (s[1] == '\n') s++;
    } else {
      line += *s;
    }
  }
  if (!line.empty()) PSTextAddTextA(t, line.c_str());
}

// Interprets the format's markup. Plain characters gather in run, which is flushed before each
// call on the text, so that output keeps its order: "Q@dT@n" adds "Q", switches to subscript, adds
// "T", then restores position, Arial and style.
static void VPrintf(QIRTEXT t, const char* f, va_list a) {
  std::string run;
  auto flush = [&] {
    if (!run.empty()) PSTextAddTextA(t, run.c_str());
    run.clear();
  };
  for (; *f; f++) {
    if (*f == '\t') {
      flush();
      PSTextTab(t, 10.0, 1);
    } else if (*f == '\n') {
      flush();
      PSTextNewLine(t);
    } else if (*f == '@') {
      flush();
      char c = *++f;
      if (c == '@') run += '@';
      else if (c == 't') PSTextSetStyle(t, 1);
      else if (c == 's') PSTextSetFontA(t, "Symbol", 1, fontSize, 1);
      else if (c == 'd') PSTextSubscript(t);
      else if (c == 'h') PSTextSuperscript(t);
      else if (c == 'n') { PSTextNormalPosition(t); PSTextSetFontA(t, "Arial", 238, fontSize, 1); PSTextClearStyle(t, 1); }
    } else if (*f == '%') {
      char c = *++f;
      if (c == '%') run += '%';
      else if (c == 'd') run += std::to_string(va_arg(a, int));
      else if (c == 's') { flush(); PSTextAddTextA(t, va_arg(a, const char*)); }
      else if (c == 'c') run += static_cast<char>(va_arg(a, int));
      else {
        // Any other conversion takes a double and must end in 'f', where the scan stops: "%8.2f"
        // is rebuilt whole for snprintf.
        std::string spec = "%";
        while (*f != 'f') spec += *f++;
        spec += 'f';
        // Fetched before the test, so the following arguments stay in step even when this one
        // prints nothing.
        double v = va_arg(a, double);
        // NaN fails v == v; it and exactly -1.501e38 leave no text.
        if (v == v && v != -1.501e38) {
          // Leaves room for the spaces FormatNumber inserts: with "%.2f" the largest double has
          // 309 digits and gains 102 spaces.
          char b[1000];
          snprintf(b, sizeof b, spec.c_str(), v);
          FormatNumber(b);
          run += b;
        }
      }
    } else {
      run += *f;
    }
  }
  flush();
  // Ends a style left on by "@t". A font or position changed by "@s", "@d" or "@h" lasts until
  // "@n".
  PSTextClearStyle(t, 1);
}

void PDTextPrintf(QIRTEXT t, const char* f, ...) {
  va_list a;
  va_start(a, f);
  VPrintf(t, f, a);
  va_end(a);
}

void PDCellPrintf(QIRTABLE table, int s, int c, int r, const char* f, ...) {
  va_list a;
  va_start(a, f);
  // The cell is itself used as a text, so cells accept the same markup as PDTextPrintf.
  VPrintf(static_cast<QIRTEXT>(PSTableGetCell(table, s, c, r, 1, nullptr)), f, a);
  va_end(a);
}
