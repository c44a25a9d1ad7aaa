// Provisional frame object: keeps no stack yet.
#include "CallStack.h"

CCallStackMessage::CCallStackMessage(const char*, ...) {}
CCallStackMessage::~CCallStackMessage() {}
