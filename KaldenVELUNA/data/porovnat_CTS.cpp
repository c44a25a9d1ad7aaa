#include "porovnat_CTS.h"

#include <stdlib.h>
#include <string.h>

#include <afx.h>

#include "CM_Tools.h"
#include "CallStack.h"
#include "trace.h"

int PorovnatCTS(const char* a, const char* b) {
  CALL_STACK_MESSAGE("PorovnatCTS()");
  if (a == nullptr || b == nullptr) {
    TRACE_E("PorovnatCTS(): nektery z parametru je NULL!");
    return 0;
  }
  if (strchr(a, '-') == nullptr || strchr(b, '-') == nullptr) {
    TRACE_E("PorovnatCTS(): nektery z parametru neni ve formatu CM-nn!");
    return 0;
  }
  CString textA(a), textB(b);
  int posA = 0, posB = 0;
  CString roomA = textA.Tokenize("-", posA);
  CString roomB = textB.Tokenize("-", posB);
  int result = PorovnatCM(roomA, roomB);
  if (result != 0) return result;

  int serialA = atoi(textA.Tokenize("-", posA));
  int serialB = atoi(textB.Tokenize("-", posB));
  if (serialA != serialB) return serialA < serialB ? -1 : 1;
  return 0;
}
