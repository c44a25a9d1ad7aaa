/*
 * Loads the library from LIBRARY_PATH and fills typed function pointers by expanding the shared
 * header's macro tables, noting each name it cannot find. The same tables, expanded differently,
 * produce the list of expected exports. Load has to succeed before the pointers are used, since an
 * operation that was not found stays null.
 */
#include "qirbinding.h"

std::string QirLibraryPath() { return LIBRARY_PATH; }

// For ordinals the name argument is a number packed into a pointer, not text, so the readable name
// comes separately.
template <class F> static F Bind(HMODULE module, const char* name, std::vector<std::string>& missing, const char* shown) {
  FARPROC address = GetProcAddress(module, name);
  if (!address) missing.push_back(shown);
  return reinterpret_cast<F>(reinterpret_cast<void*>(address));
}

bool QirBinding::Load() {
  module = LoadLibraryA(QirLibraryPath().c_str());
  if (!module) return false;
#define QIR_BIND_ORD(ordinal, role, result, name, params) \
  name = Bind<QIRFN_##name>(module, MAKEINTRESOURCEA(ordinal), missing, #name);
#define QIR_BIND_NAMED(result, name, params) name = Bind<QIRFN_##name>(module, #name, missing, #name);
#define QIR_BIND_STUB(name)
  QIR_ORDINAL_OPERATIONS(QIR_BIND_ORD)
  QIR_NAMED_OPERATIONS(QIR_BIND_NAMED, QIR_BIND_STUB)
#undef QIR_BIND_ORD
#undef QIR_BIND_NAMED
#undef QIR_BIND_STUB
  QIRVersion = Bind<QIRFN_QIRVersion>(module, "QIRVersion", missing, "QIRVersion");
  return missing.empty();
}

std::vector<QirExport> QirExports() {
  std::vector<QirExport> all;
  // Slots the table does not fill stay empty and become stubs named by ordinal.
  std::vector<std::string> byOrdinal(QIR_ORDINAL_COUNT + 1);
#define QIR_LIST_ORD(ordinal, role, result, name, params) byOrdinal[ordinal] = #name;
  QIR_ORDINAL_OPERATIONS(QIR_LIST_ORD)
#undef QIR_LIST_ORD
  for (int ordinal = 1; ordinal <= QIR_ORDINAL_COUNT; ++ordinal) {
    bool stub = byOrdinal[ordinal].empty();
    all.push_back({ordinal, stub ? "QIR#" + std::to_string(ordinal) : byOrdinal[ordinal], stub});
  }
  // Named exports are numbered in table order, stubs included, so reordering the table changes the
  // expected ordinals.
  int next = QIR_FIRST_NAMED_ORDINAL;
#define QIR_LIST_NAMED(result, name, params) all.push_back({next++, #name, false});
#define QIR_LIST_STUB(name) all.push_back({next++, #name, true});
  QIR_NAMED_OPERATIONS(QIR_LIST_NAMED, QIR_LIST_STUB)
#undef QIR_LIST_NAMED
#undef QIR_LIST_STUB
  all.push_back({QIR_VERSION_ORDINAL, "QIRVersion", false});
  return all;
}
