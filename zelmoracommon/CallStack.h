// Per-thread call stack. CALL_STACK_MESSAGE, as the first statement of a
// function, pushes a frame text formatted with the function's arguments and
// pops it when the function is left:
//
//   CALL_STACK_MESSAGE("CMistnost::DejTeleso(%d)", index);
#pragma once

class CCallStackMessage {
public:
  CCallStackMessage(const char* format, ...);
  ~CCallStackMessage();
private:
  CCallStackMessage(const CCallStackMessage&) = delete;
  CCallStackMessage& operator=(const CCallStackMessage&) = delete;
};

#define CALL_STACK_MESSAGE(...) CCallStackMessage callStackMessage_(__VA_ARGS__)
