#include "TextNumbers.h"

#include <stdlib.h>

#include "CallStack.h"
#include "cstring.h"
#include "Nenastaveno.h"

namespace {
}

int CountChar(const CString& text, char ch) {
  int count = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == ch) ++count;
  return count;
}

double StrToDouble(CString& text, int* complete) {
  CALL_STACK_MESSAGE("StrToDouble(%s, )", static_cast<const char*>(text));
  if (text.IsEmpty()) {
    if (complete) *complete = 1;
    return NENASTAVENO;
  }
  if (complete) *complete = 0;
  text.Replace(',', '.');
  const char* start = text;
  while (*start == ' ') ++start;
  char* end = nullptr;
  const double value = strtod(start, &end);
  if (complete && end != start && *end == 0) *complete = 1;
  return value;
}
