// The floating-point traps the main program runs with. The tests and the
// fuzz program of the stored formats set the same ones, so that a value a
// file can hold traps there exactly as it would in the program.
#pragma once

// Clears the status and unmasks invalid operation, division by zero,
// overflow and underflow for the calling thread, on the x87 unit and the SSE
// unit alike, in both builds (inexact and denormal operand stay masked).
void UnmaskFloatingPointTraps();

// Both units' control words, to put back what a caller found.
struct FloatingPointControl {
  unsigned x87;  // the x87 control word as fnstcw stores it
  unsigned sse;  // MXCSR without its status flags
};
FloatingPointControl CurrentFloatingPointControl();
// Clears the status and sets both control words.
void RestoreFloatingPointControl(const FloatingPointControl& control);

// The flags of the trapped kinds (invalid operation, division by zero,
// overflow, underflow) raised on either unit and still pending: the x87
// status word's in the low byte, MXCSR's in the next. A real processor traps
// instead of leaving one pending; an emulated one may only raise the flag, so
// a run there checks this where the program would have trapped.
unsigned PendingFloatingPointTraps();

// Masks every trap of both units while it lives, then clears the status
// raised meanwhile and puts the caller's control words back: a flag left
// pending would trap at the next floating-point instruction, wherever that
// runs. The flags that were pending when it began (both units') are pending
// again at its end: they belong to the caller's code, which traps on them
// there (or, on an emulated processor, a check still sees them). For
// run-time code that raises what the program traps (the text conversions).
class FloatingPointTrapsMasked {
public:
  FloatingPointTrapsMasked();
  ~FloatingPointTrapsMasked();
  FloatingPointTrapsMasked(const FloatingPointTrapsMasked&) = delete;
  FloatingPointTrapsMasked& operator=(const FloatingPointTrapsMasked&) = delete;
private:
  FloatingPointControl m_Kept;
  unsigned m_X87Flags;  // the x87 status flags pending at the start
  unsigned m_SseFlags;  // MXCSR's flags pending at the start
};
