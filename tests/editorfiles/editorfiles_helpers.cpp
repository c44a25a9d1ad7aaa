/*
 * Saves and restores library globals around a test, reads fixture catalogues and prepares folders
 * and files. FormatScope and ReadFixture both change tobrask::g_PocetVyplne and put back the value
 * they found, so scopes and reads can nest.
 */
#include "editorfiles_helpers.h"

#include <windows.h>

#include <fstream>

#include "KatalogSoubor.h"
#include "testsupport.h"

namespace edittest {

FormatScope::FormatScope(int format8, int filler)
    : savedFormat(tobrask::g_FormatKatalogu), savedFiller(tobrask::g_PocetVyplne) {
  tobrask::g_FormatKatalogu = format8;
  tobrask::g_PocetVyplne = filler;
}

FormatScope::~FormatScope() {
  tobrask::g_FormatKatalogu = savedFormat;
  tobrask::g_PocetVyplne = savedFiller;
}

bool ReadFixture(const char* name, tobrask::CZnacka& brand) {
  const int filler = tobrask::g_PocetVyplne;
  // The filler count is global, so zero holds for this read alone and the caller's value returns
  // whether or not the read succeeds.
  tobrask::g_PocetVyplne = 0;
  const bool read = tobrask::NactiKatalog(testsupport::FixturePath(name).c_str(), brand, 0) != 0;
  tobrask::g_PocetVyplne = filler;
  if (read) brand.NastavVazby();
  return read;
}

std::string Today() {
  char date[15];
  tobrask::DnesniDatum(date, sizeof date);
  return date;
}

std::string Folder(const char* name, const std::vector<const char*>& subfolders) {
  const std::string root = testsupport::TempFolder(name);
  for (const char* sub : subfolders) {
    std::string path = root;
    // CreateDirectoryA makes one level at a time, so each prefix is created in turn: "a\\b" gives
    // root + "a", then root + "a\\b". No separator is added after root, so it must already end in
    // one.
    for (const char* p = sub;; ++p) {
      if (*p == '\\' || *p == '\0') ::CreateDirectoryA(path.c_str(), nullptr);
      if (*p == '\0') break;
      path += *p;
    }
  }
  return root;
}

bool CopyFixture(const char* name, const std::string& target) {
  return ::CopyFileA(testsupport::FixturePath(name).c_str(), target.c_str(), FALSE) != 0;
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace edittest
