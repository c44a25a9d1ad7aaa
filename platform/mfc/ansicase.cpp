#include "ansicase.h"

#include <windows.h>

// CharLowerA and CharUpperA map a single character given in the low word of
// their pointer argument and answer it the same way.
unsigned char AnsiLowerChar(unsigned char c) {
  LPSTR mapped = CharLowerA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(c)));
  return static_cast<unsigned char>(reinterpret_cast<UINT_PTR>(mapped));
}

unsigned char AnsiUpperChar(unsigned char c) {
  LPSTR mapped = CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(c)));
  return static_cast<unsigned char>(reinterpret_cast<UINT_PTR>(mapped));
}
