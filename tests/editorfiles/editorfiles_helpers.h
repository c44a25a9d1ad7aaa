// Shared pieces of the editor-file tests: the library-wide format switches
// kept per test, fixture catalogues read, files and folders.
#pragma once

#include <string>
#include <vector>

#include "Znacka.h"

namespace edittest {

// Keeps the catalogue format flag and the filler count for one test.
struct FormatScope {
  FormatScope(int format8, int filler);
  ~FormatScope();
  int savedFormat, savedFiller;
};

// A fixture catalogue read in full (with no filler bytes).
bool ReadFixture(const char* name, tobrask::CZnacka& brand);
// Today's date as the catalogue records it.
std::string Today();
// A fresh folder with the given subfolders made below it ("a\\b").
std::string Folder(const char* name, const std::vector<const char*>& subfolders);
bool CopyFixture(const char* name, const std::string& target);
std::vector<std::string> Lines(const std::string& path);  // without line ends; text mode

}  // namespace edittest
