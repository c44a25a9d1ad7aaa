// The built QIR.DLL bound as a program binds it: loaded from the install
// tree's common folder, every ordinal and named operation looked up into a
// typed pointer from the shared header's tables.
#pragma once

#include <string>
#include <vector>

#include "qirapi.h"

struct QirBinding {
#define QIR_MEMBER_ORD(ordinal, role, result, name, params) QIRFN_##name name = nullptr;
#define QIR_MEMBER_NAMED(result, name, params) QIRFN_##name name = nullptr;
#define QIR_MEMBER_STUB(name)
  QIR_ORDINAL_OPERATIONS(QIR_MEMBER_ORD)
  QIR_NAMED_OPERATIONS(QIR_MEMBER_NAMED, QIR_MEMBER_STUB)
#undef QIR_MEMBER_ORD
#undef QIR_MEMBER_NAMED
#undef QIR_MEMBER_STUB
  QIRFN_QIRVersion QIRVersion = nullptr;

  HMODULE module = nullptr;
  std::vector<std::string> missing;  // operations not found

  // Loads LIBRARY_PATH and binds every operation; true when all were found.
  bool Load();
};

// The library's path in the install tree (Windows form).
std::string QirLibraryPath();
// Every export the header lists: {ordinal, name}; ordinal stubs are named QIR#n.
struct QirExport {
  int ordinal;
  std::string name;
  bool stub;
};
std::vector<QirExport> QirExports();
