#include "FrameFormat.h"

#include <stdint.h>
#include <string.h>

namespace {

const uint64_t kOnes = 0x0101010101010101ull;
const uint64_t kHighs = 0x8080808080808080ull;
const uint64_t kPercents = 0x2525252525252525ull;

// The bytes of a word that are the format's end or a '%', each marked by its
// high bit; the lowest mark is exact (a borrow only marks bytes above it).
uint64_t LiteralEnds(uint64_t word) {
  const uint64_t percents = word ^ kPercents;
  return (((word - kOnes) & ~word) | ((percents - kOnes) & ~percents)) & kHighs;
}

// Copies the format's text up to its next '%' or its end, 8 characters at a
// time: most frame texts are a function name without arguments. A word is
// read only where it stays within the page of its first byte, so no read
// reaches a page the format does not touch. Answers -1 when the text does
// not fit in limit characters.
int CopyLiteral(char* out, int n, int limit, const char*& f) {
  for (;;) {
    if ((reinterpret_cast<uintptr_t>(f) & 4095) <= 4096 - 8 && n + 8 <= limit) {
      uint64_t word;
      memcpy(&word, f, 8);
      memcpy(out + n, &word, 8);  // what lies past the text is overwritten later or ignored
      const uint64_t ends = LiteralEnds(word);
      if (ends == 0) {
        n += 8;
        f += 8;
        continue;
      }
      const int length = __builtin_ctzll(ends) >> 3;
      f += length;
      return n + length;
    }
    if (*f == 0 || *f == '%') return n;
    if (n >= limit) return -1;
    out[n++] = *f++;
  }
}

// Digits of value in base 10 or 16 at the end of the buffer; answers the first.
char* Digits(unsigned long value, unsigned base, const char* symbols, char* end) {
  char* p = end;
  do {
    *--p = symbols[value % base];
    value /= base;
  } while (value != 0);
  return p;
}

}  // namespace

int FormatFrameText(char* out, int limit, const char* format, va_list args) {
  int n = 0;
  for (const char* f = format;; f++) {
    n = CopyLiteral(out, n, limit, f);
    if (n < 0 || *f == 0) return n;
    f++;
    const bool isLong = *f == 'l';
    if (isLong) f++;
    char number[24];
    char* const end = number + sizeof number;
    const char* text;
    int length;
    switch (*f) {
      case '%':
        if (isLong) return kFrameFormatOther;
        text = f;
        length = 1;
        break;
      case 's': {
        if (isLong) return kFrameFormatOther;
        text = va_arg(args, const char*);
        if (text == nullptr) return kFrameFormatOther;
        // Reads no further than the limit, as the C library would.
        length = 0;
        while (length <= limit - n && text[length] != 0) length++;
        break;
      }
      case 'd':
      case 'i': {
        const long value = isLong ? va_arg(args, long) : va_arg(args, int);
        const unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : value;
        char* first = Digits(magnitude, 10, "0123456789", end);
        if (value < 0) *--first = '-';
        text = first;
        length = static_cast<int>(end - first);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const unsigned long value = isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned);
        const char* first = *f == 'u'   ? Digits(value, 10, "0123456789", end)
                            : *f == 'x' ? Digits(value, 16, "0123456789abcdef", end)
                                        : Digits(value, 16, "0123456789ABCDEF", end);
        text = first;
        length = static_cast<int>(end - first);
        break;
      }
      default:
        return kFrameFormatOther;
    }
    if (length > limit - n) return -1;
    for (int i = 0; i < length; i++) out[n + i] = text[i];
    n += length;
  }
  return n;
}

int FormatFrameLiteral(char* out, int limit, const char* format) {
  const char* f = format;
  const int n = CopyLiteral(out, 0, limit, f);
  return n >= 0 && *f == 0 ? n : kFrameFormatOther;
}
