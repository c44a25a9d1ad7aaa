#include "CM_Tools.h"

#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "trace.h"

// ASCII only: a room number must not change its meaning with the locale.
static bool JeCislice(char c) { return c >= '0' && c <= '9'; }
static bool JePismeno(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

static int DelkaCislic(const char* text) {
  int n = 0;
  while (JeCislice(text[n])) n++;
  return n;
}

bool JePlatneCM(const char* text) {
  CALL_STACK_MESSAGE("JePlatneCM()");
  if (text == nullptr || *text == 0) return false;
  int digits = DelkaCislic(text);
  if (digits == 0 || digits > 6) return false;
  for (const char* p = text + digits; *p; p++)
    if (!JePismeno(*p)) return false;
  return true;
}

bool RozdelitCM(const char* text, CString& digits, CString& rest) {
  CALL_STACK_MESSAGE("RozdelitCM()");
  if (text == nullptr) return false;
  int count = DelkaCislic(text);
  if (count > 0) digits = CString(text, count);
  if (text[count] != 0) rest = text + count;
  return count > 0;
}

static int Znamenko(int value) { return (value > 0) - (value < 0); }

int PorovnatCM(const char* a, const char* b) {
  CALL_STACK_MESSAGE("PorovnatCM()");
  if (a == nullptr || b == nullptr) {
    TRACE_E("PorovnatCM(): nektery z parametru je nullptr!");
    return 0;
  }
  // strcmp compares the bytes as unsigned values and puts a prefix first.
  if (!JePlatneCM(a) || !JePlatneCM(b)) return strcmp(a, b);

  // More leading zeros sort first: 001 < 01 < 1.
  const char* pa = a;
  const char* pb = b;
  while (*pa == '0' && *pb == '0') {
    pa++;
    pb++;
  }
  if (*pa == '0' && *pb != '0') return -1;
  if (*pb == '0' && *pa != '0') return 1;
  if (*pa == 0 || *pb == 0) {
    TRACE_E("PorovnatCM(): jeden z parametru neobsahuje validni cislo!");
    // Only identical all-zero numbers are equal; "0" and "05" must both
    // survive in a sorted list, so they go on to the numeric order.
    if (*pa == 0 && *pb == 0) return 0;
  }

  long va = strtol(a, nullptr, 10);
  long vb = strtol(b, nullptr, 10);
  if (va != vb) return va < vb ? -1 : 1;

  size_t la = strlen(a);
  size_t lb = strlen(b);
  if (la != lb) return la < lb ? -1 : 1;

  // Same number and length: the last letter decides first (12ba < 12ab),
  // then the whole text, so that 12ab and 12cb are two different rooms.
  signed char ca = static_cast<signed char>(a[la - 1]);
  signed char cb = static_cast<signed char>(b[lb - 1]);
  if (ca != cb) return ca < cb ? -1 : 1;
  return Znamenko(strcmp(a, b));
}
