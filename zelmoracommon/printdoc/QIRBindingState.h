// The binding's process-wide state, shared by the loader and the fronts.
#pragma once

#include <windows.h>

#include "qirapi.h"

// Index of each named operation in the named table.
enum QIRNamedIndex {
#define QIR_NAMED_INDEX(result, name, params) QIRN_##name,
#define QIR_NAMED_INDEX_STUB(name) QIRN_##name,
  QIR_NAMED_OPERATIONS(QIR_NAMED_INDEX, QIR_NAMED_INDEX_STUB)
#undef QIR_NAMED_INDEX
#undef QIR_NAMED_INDEX_STUB
  QIRN_COUNT
};
static_assert((int)QIRN_COUNT == (int)QIR_NAMED_COUNT, "the named table has 43 entries");

struct QIRBinding {
  HMODULE library;
  unsigned bindState;  // 0 nothing, 1 loaded with ordinal 1, 2 everything
  FARPROC ordinals[QIR_ORDINAL_COUNT];  // entry i: ordinal i + 1
  FARPROC named[QIR_NAMED_COUNT];
};
extern QIRBinding g_QIR;

// The named operation's table entry as its function type.
#define QIR_NAMED_CALL(name) (reinterpret_cast<QIRFN_##name>(reinterpret_cast<void*>(g_QIR.named[QIRN_##name])))
