#include "FpTraps.h"

#include <float.h>
#include <xmmintrin.h>

// The SSE control word is there on every processor the program runs on,
// also where the 32-bit build's code itself uses the x87 unit only.
#if defined(__i386__)
#define MIT_SSE __attribute__((target("sse")))
#else
#define MIT_SSE
#endif

MIT_SSE void UnmaskFloatingPointTraps() {
  const unsigned traps = _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW;
  _clearfp();
  _controlfp(_MCW_EM & ~traps, _MCW_EM);
  // The SSE unit has a control word of its own, which _controlfp leaves
  // alone in some run times: flags cleared, the same four traps unmasked.
  unsigned csr = _mm_getcsr() & ~0x3Fu;
  csr &= ~(_MM_MASK_INVALID | _MM_MASK_DIV_ZERO | _MM_MASK_OVERFLOW | _MM_MASK_UNDERFLOW);
  _mm_setcsr(csr | _MM_MASK_INEXACT | _MM_MASK_DENORM);
}

MIT_SSE FloatingPointControl CurrentFloatingPointControl() { return {_controlfp(0, 0), _mm_getcsr() & ~0x3Fu}; }

MIT_SSE void RestoreFloatingPointControl(const FloatingPointControl& control) {
  _clearfp();
  _controlfp(control.x87, _MCW_EM);
  _mm_setcsr(control.sse & ~0x3Fu);
}
