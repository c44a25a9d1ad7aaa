// The program's start and end of the print engine: load, version check,
// full binding and the shared lines; on any failure the user is told and
// printing stays off for the run.
#include <stdio.h>

#include <afx.h>

#include "Folders.h"
#include "PrintDocument.h"
#include "QIRBinding.h"

namespace {

const char* const kLibrary = "QIR.DLL";
const UINT kBoxFlags = MB_OK | MB_ICONERROR | MB_SYSTEMMODAL;

void ShowFailure(const char* text) { PMessageBox(nullptr, text, AfxGetAppTitle(), kBoxFlags); }

// The version operation's answer: major in the high word, minor = low word >> 1.
bool VersionAccepted() {
  uint32_t version = PSGetVersion();
  int major = (int)(version >> 16);
  int minor = (int)((version & 0xFFFF) >> 1);
  if (major == QIR_VERSION_MAJOR && minor == QIR_VERSION_MINOR) return true;
  char text[600];
  snprintf(text, sizeof text,
           "Nepodařilo se inicializovat knihovnu %s.\nJe vyžadována knihovna verze 2.0.\n"
           "Instalovaná knihovna je verze %d.%d.\n\nPříkazy pro tisk a náhled nebudou dostupné.",
           kLibrary, major, minor);
  ShowFailure(text);
  return false;
}

// "QIRVersion", when the engine has it, must give revision 267.
bool RevisionAccepted(HINSTANCE library) {
  QIRFN_QIRVersion qirVersion =
      reinterpret_cast<QIRFN_QIRVersion>(reinterpret_cast<void*>(GetProcAddress((HMODULE)library, "QIRVersion")));
  if (!qirVersion) return true;
  WORD major = 0, minor = 0, patch = 0, revision = 0, flags = 0;
  qirVersion(&major, &minor, &patch, &revision, &flags);
  if (revision == QIR_REVISION) return true;
  char text[600];
  snprintf(text, sizeof text,
           "Nepodařilo se inicializovat knihovnu %s.\nJe vyžadována knihovna verze 2.0 (revize %d).\n"
           "Instalovaná knihovna je verze %d.%d (revize %d).\n\nPříkazy pro tisk a náhled nebudou dostupné.",
           kLibrary, (int)QIR_REVISION, (int)major, (int)minor, (int)revision);
  ShowFailure(text);
  return false;
}

void ShowSystemError(DWORD error) {
  char text[800];
  snprintf(text, sizeof text, "Nepodařilo se inicializovat knihovnu %s.\n%s\nPříkazy pro tisk a náhled nebudou dostupné.",
           kLibrary, (const char*)SystemErrorText(error));
  ShowFailure(text);
}

}  // namespace

int PDLoadLibrary(const char* folder, HINSTANCE* handleOut) {
  HINSTANCE library = nullptr;
  if (!QIRLoadLibrary(folder, kLibrary, &library)) {
    // The version ordinal missing leaves the library loaded (as the loader does).
    ShowSystemError(GetLastError());
    return 0;
  }
  bool ownMessage = !VersionAccepted() || !RevisionAccepted(library);
  if (!ownMessage && QIRBindAll(nullptr, nullptr, nullptr)) {
    PDCreateLines();
    PDStartPrintSettings();
    if (handleOut) *handleOut = library;
    return 1;
  }
  DWORD error = GetLastError();
  QIRUnloadLibrary();
  if (!ownMessage) ShowSystemError(error);
  return 0;
}

void PDUnloadLibrary() {
  PDDestroyLines();
  QIRUnloadLibrary();
}
