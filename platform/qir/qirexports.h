// Declarations of the engine's exports, from the tables of qirapi.h, and the
// helpers every export uses: the lock, the trace line, no C++ exception
// across the boundary.
#pragma once

#include <new>

#include "qirapi.h"
#include "qirengine.h"
#include "qirtrace.h"

extern "C" {
#define QIR_DECLARE_ORD(ordinal, role, result, name, params) result QIRAPI name params;
#define QIR_DECLARE_NAMED(result, name, params) result QIRAPI name params;
#define QIR_DECLARE_STUB(name)
QIR_ORDINAL_OPERATIONS(QIR_DECLARE_ORD)
QIR_NAMED_OPERATIONS(QIR_DECLARE_NAMED, QIR_DECLARE_STUB)
#undef QIR_DECLARE_ORD
#undef QIR_DECLARE_NAMED
#undef QIR_DECLARE_STUB
int QIRAPI QIRVersion(WORD* major, WORD* minor, WORD* patch, WORD* revision, WORD* flags);
}

namespace qir {

// Runs an export's work; running out of memory gives the failure result.
template <class R, class F> R Try(R failure, F work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

template <class H> H HandleOf(Object* object) { return object ? static_cast<H>(object->handle()) : nullptr; }

}  // namespace qir
