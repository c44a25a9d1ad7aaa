// The binding of the print engine, as the main frame uses it. Until the
// documents layer is built the engine is never loaded: print stays greyed.
#pragma once

#include <windows.h>

typedef void* PSDocument;

// Loads the engine from the common folder and stores its module; non-zero
// when print and preview are available.
int PDLoadLibrary(const char* commonFolder, HINSTANCE* module);
// Releases what PDLoadLibrary built and unloads the engine.
void PDUnloadLibrary();
// Frees the saved printer selection; once per run.
void CleanPrintSettings();
// Destroys a print document; nothing for null.
void DestroyDocument(PSDocument document);
