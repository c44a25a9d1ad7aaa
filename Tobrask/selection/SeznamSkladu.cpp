/*
 * Turns a stock list pointer into a 32-bit value and back. Where pointers have 32 bits the value
 * is the address; elsewhere it is a key into a table shared by both functions.
 */
#include "SeznamSkladu.h"

#include <stdint.h>

#include "trace.h"

namespace tobrask {

#if INTPTR_MAX == INT32_MAX

int32_t PripojSeznamSkladu(const structDimenzovani* const* list) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(list));
}

const structDimenzovani* const* SeznamSkladu(int32_t field) {
  return reinterpret_cast<const structDimenzovani* const*>(static_cast<intptr_t>(field));
}

#else

namespace {

const int POCET_KLICU = 16;
const structDimenzovani* const* g_Seznamy[POCET_KLICU];
int g_Dalsi = 0;

}  // namespace

int32_t PripojSeznamSkladu(const structDimenzovani* const* list) {
  if (list == nullptr) return 0;
  const int slot = g_Dalsi;
  // The 17th list takes slot 0 again, so key 1 then names the newer list.
  g_Dalsi = (g_Dalsi + 1) % POCET_KLICU;
  g_Seznamy[slot] = list;
  // Keys start at 1, which leaves 0 for no list.
  return slot + 1;
}

const structDimenzovani* const* SeznamSkladu(int32_t field) {
  if (field == 0) return nullptr;
  if (field < 1 || field > POCET_KLICU || g_Seznamy[field - 1] == nullptr) {
    TRACE_E("Seznam skladu " << field << " neni pripojen.");
    return nullptr;
  }
  return g_Seznamy[field - 1];
}

#endif

}  // namespace tobrask
