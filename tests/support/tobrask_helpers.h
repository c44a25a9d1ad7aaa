// Shared pieces of the catalogue library tests: a small installation tree
// with its own company key, and file helpers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tobrasktest {

// The sample catalogue written by the build.
std::string SamplePath(const char* name);
// Windows form of a path given with forward slashes.
std::string WindowsPath(const char* path);

// A fresh installation tree below %TEMP%: "<root>\Spolecne\" with the company
// file naming company (none when company is null).
struct Install {
  Install(const char* name, const char* company);
  std::string root;    // with a trailing backslash
  std::string common;  // root + "Spolecne\"
  std::string LibraryPath() const { return common + "Tobrask.dll"; }
  // Copies a file into "<common><folder>"; answers the new path.
  std::string Copy(const std::string& source, const char* folder, const char* name) const;
};

// What a host copy needs in the tree to load the library: a help file (else
// loading shows a box) and the company's document root "<root>Dokumenty",
// named in the registry. Answers that root, empty when a step failed.
std::string InstallHelpAndDocuments(const Install& install, const std::string& companyKey);
// What a program copy needs in the tree to open the manufacturer's dialog:
// the library, the two sample price lists in "<root>Ceniky\", a help file and
// the company's document root. Answers the price-list folder, empty when a
// copy failed.
std::string InstallForDialog(const Install& install, const std::string& library, const std::string& companyKey);
// The running program copied to "<root>Prog\<name>"; its path, empty when the copy failed.
std::string CopySelf(const Install& install, const char* name);

// A host copy's installation root: two levels above the running program, as
// the main program finds it; with a trailing backslash.
std::string InstallRoot();
// An export of the loaded library, by name.
template <class F> F Bind(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool MakeFolders(const std::string& path);
std::vector<unsigned char> Bytes(const std::string& path);
bool Write(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace tobrasktest
