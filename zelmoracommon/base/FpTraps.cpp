#include "FpTraps.h"

#include <xmmintrin.h>

// Both builds compute doubles on the SSE unit (-msse2 -mfpmath=sse), but the
// x87 unit still computes long doubles and the run-time library's own x87
// code. Each unit's control word is set directly, the same way in both
// builds: the 64-bit run time's _controlfp sets the SSE unit's only.
namespace {

// The x87 control word's mask bits: invalid, denormal operand, division by
// zero, overflow, underflow, precision.
const unsigned kX87Masky = 0x3F;
const unsigned kX87Pasti = 0x01 | 0x04 | 0x08 | 0x10;
const unsigned kSsePriznaky = 0x3F;  // the SSE status flags
const unsigned kSsePasti = _MM_MASK_INVALID | _MM_MASK_DIV_ZERO | _MM_MASK_OVERFLOW | _MM_MASK_UNDERFLOW;
const unsigned kSsePriznakyPasti = _MM_EXCEPT_INVALID | _MM_EXCEPT_DIV_ZERO | _MM_EXCEPT_OVERFLOW | _MM_EXCEPT_UNDERFLOW;

unsigned X87Slovo() {
  unsigned short slovo;
  __asm__ __volatile__("fnstcw %0" : "=m"(slovo));
  return slovo;
}

// Clears the x87 status first: a flag already raised would trap at the next
// x87 instruction once its mask is gone.
void NastavX87(unsigned slovo) {
  const unsigned short nove = static_cast<unsigned short>(slovo);
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(nove));
}

// The x87 status word's flags that a guard keeps: the six exception flags,
// the stack fault, the error summary and busy.
const unsigned kX87Stav = 0x80FF;

unsigned X87Stav() {
  unsigned short stav;
  __asm__ __volatile__("fnstsw %0" : "=m"(stav));
  return stav;
}

// Raises the given x87 status flags again through the environment (fnstenv
// masks every exception, fldenv puts the control word back with the status).
void VratX87Priznaky(unsigned priznaky) {
  unsigned short prostredi[14];  // the 28-byte environment; the status word at byte 4
  __asm__ __volatile__("fnstenv %0" : "=m"(prostredi));
  prostredi[2] = static_cast<unsigned short>(prostredi[2] | priznaky);
  __asm__ __volatile__("fldenv %0" : : "m"(prostredi));
}

}  // namespace

unsigned PendingFloatingPointTraps() { return (X87Stav() & kX87Pasti) | ((_mm_getcsr() & kSsePriznakyPasti) << 8); }

void UnmaskFloatingPointTraps() {
  NastavX87((X87Slovo() | kX87Masky) & ~kX87Pasti);
  _mm_setcsr(((_mm_getcsr() & ~kSsePriznaky) | _MM_MASK_MASK) & ~kSsePasti);
}

FloatingPointControl CurrentFloatingPointControl() { return {X87Slovo(), _mm_getcsr() & ~kSsePriznaky}; }

void RestoreFloatingPointControl(const FloatingPointControl& control) {
  NastavX87(control.x87);
  _mm_setcsr(control.sse & ~kSsePriznaky);
}

FloatingPointTrapsMasked::FloatingPointTrapsMasked()
    : m_Kept(CurrentFloatingPointControl()), m_X87Flags(X87Stav() & kX87Stav), m_SseFlags(_mm_getcsr() & kSsePriznaky) {
  RestoreFloatingPointControl({m_Kept.x87 | kX87Masky, m_Kept.sse | _MM_MASK_MASK});
}

FloatingPointTrapsMasked::~FloatingPointTrapsMasked() {
  RestoreFloatingPointControl(m_Kept);
  if (m_SseFlags) _mm_setcsr(_mm_getcsr() | m_SseFlags);
  if (m_X87Flags) VratX87Priznaky(m_X87Flags);
}
