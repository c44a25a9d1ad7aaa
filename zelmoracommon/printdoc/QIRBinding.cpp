// The loader and the call layer of the print engine.
#include "QIRBinding.h"

#include <stdio.h>
#include <string.h>

#include <afx.h>

#include "PrintDocument.h"
#include "QIRBindingState.h"

QIRBinding g_QIR;

#define QIR_ORDINAL_ENTRY(ordinal) reinterpret_cast<void*>(g_QIR.ordinals[(ordinal)-1])
#include "qirforwards.inc"

namespace {

const char* const kNamedExports[QIR_NAMED_COUNT] = {
#define QIR_NAMED_TEXT(result, name, params) #name,
#define QIR_NAMED_TEXT_STUB(name) #name,
    QIR_NAMED_OPERATIONS(QIR_NAMED_TEXT, QIR_NAMED_TEXT_STUB)
#undef QIR_NAMED_TEXT
#undef QIR_NAMED_TEXT_STUB
};

// folder + "\" + file name within MAX_PATH; false when it does not fit.
bool BuildPath(const char* folder, const char* fileName, char* path) {
  if (!fileName) fileName = "QIR.dll";
  size_t folderLength = folder ? strlen(folder) : 0;
  bool separator = folderLength > 0 && folder[folderLength - 1] != '\\';
  size_t total = folderLength + (separator ? 1 : 0) + strlen(fileName);
  if (total >= MAX_PATH) return false;
  path[0] = 0;
  if (folderLength) strcpy(path, folder);
  if (separator) strcat(path, "\\");
  strcat(path, fileName);
  return true;
}

void WriteHandle(HINSTANCE* handleOut) {
  if (handleOut) *handleOut = (HINSTANCE)g_QIR.library;
}

}  // namespace

unsigned QIRBindState() { return g_QIR.bindState; }

int QIRLoadLibrary(const char* folder, const char* fileName, HINSTANCE* handleOut) {
  if (!g_QIR.library) {
    char path[MAX_PATH];
    if (!BuildPath(folder, fileName, path)) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    g_QIR.library = LoadLibraryA(path);
    if (!g_QIR.library) return 0;
  }
  if (g_QIR.bindState == 0) {
    g_QIR.ordinals[0] = GetProcAddress(g_QIR.library, MAKEINTRESOURCEA(1));
    if (!g_QIR.ordinals[0]) return 0;
    g_QIR.bindState = 1;
  }
  WriteHandle(handleOut);
  return 1;
}

int QIRBindAll(const char* folder, const char* fileName, HINSTANCE* handleOut) {
  if (!QIRLoadLibrary(folder, fileName, nullptr)) return 0;
  if (g_QIR.bindState < 2) {
    for (int ordinal = 2; ordinal <= QIR_ORDINAL_COUNT; ++ordinal) {
      g_QIR.ordinals[ordinal - 1] = GetProcAddress(g_QIR.library, MAKEINTRESOURCEA(ordinal));
      if (!g_QIR.ordinals[ordinal - 1]) return 0;
    }
    for (int i = 0; i < QIR_NAMED_COUNT; ++i) g_QIR.named[i] = GetProcAddress(g_QIR.library, kNamedExports[i]);
    for (int i = 0; i < QIR_NAMED_COUNT; ++i) {
      if (g_QIR.named[i]) continue;
      char text[200];
      snprintf(text, sizeof text, "Export %s was not found in QIR.DLL.", kNamedExports[i]);
      PMessageBox(nullptr, text, "Error loading QIR library", MB_OK);
      return 0;
    }
    g_QIR.bindState = 2;
  }
  WriteHandle(handleOut);
  return 1;
}

int QIRUnloadLibrary() {
  if (!g_QIR.library) return 1;
  if (g_QIR.bindState == 2) PSShutdown();
  if (!FreeLibrary(g_QIR.library)) return 0;
  memset(&g_QIR, 0, sizeof g_QIR);
  return 1;
}
