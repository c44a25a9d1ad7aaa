// The rules of a model's picture list: the entries are file paths relative to
// the library's picture folder "<common>GrafDok\Telesa", each beginning with a
// backslash. No windows here; the model dialog and the viewer use these.
#pragma once

#include <afx.h>
#include <afxcoll.h>

namespace tobrask {

// "<common folder>GrafDok\Telesa", without a trailing backslash.
CString SlozkaObrazku(const char* commonFolder);
// The file an entry names: the folder immediately followed by the entry.
CString CestaObrazku(const char* folder, const char* entry);
// The entry for a chosen file: its path with the picture folder cut from the
// front ("\name.jpg", "\Detail\name.jpg"). Empty for a file outside the
// folder (such an entry would name no real file).
CString NazevObrazku(const char* path, const char* commonFolder);
// Adds the entry unless the list already holds it (case ignored, as file
// names are); FALSE for an empty or repeated entry.
BOOL PridejNazev(CStringArray& list, const char* entry);

// The folder of the last picture chosen in a model dialog, for the life of
// the loaded library; empty at start.
CString& PosledniSlozkaObrazku();
// The open-file dialog's initial name: the remembered folder + "\*.*" when
// there is one, else the picture folder + "\*.*".
CString PocatecniVyberObrazku(const char* commonFolder);

}  // namespace tobrask
