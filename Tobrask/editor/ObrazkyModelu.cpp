/*
 * Converts between full picture paths and the entries a model keeps, and remembers the folder last
 * used. The common folder must already end with a backslash, because the subfolder is appended
 * directly.
 */
#include "ObrazkyModelu.h"

#include <string.h>

namespace tobrask {

CString SlozkaObrazku(const char* commonFolder) {
  CString folder(commonFolder ? commonFolder : "");
  folder += "GrafDok\\Telesa";
  return folder;
}

CString CestaObrazku(const char* folder, const char* entry) {
  CString path(folder ? folder : "");
  path += entry ? entry : "";
  return path;
}

CString NazevObrazku(const char* path, const char* commonFolder) {
  const CString folder = SlozkaObrazku(commonFolder);
  const int length = folder.GetLength();
  if (!path || (int)strlen(path) <= length + 1) return CString();
  // The character after the prefix must be a backslash, otherwise a file in a sibling folder such
  // as GrafDok\Telesa2 would pass. The backslash stays as the first character of the entry.
  if (_strnicmp(path, folder, length) != 0 || path[length] != '\\') return CString();
  return CString(path + length);
}

BOOL PridejNazev(CStringArray& list, const char* entry) {
  if (!entry || !*entry) return FALSE;
  for (int i = 0; i < list.GetSize(); i++)
    if (_stricmp(list[i], entry) == 0) return FALSE;
  list.Add(entry);
  return TRUE;
}

CString& PosledniSlozkaObrazku() {
  static CString folder;
  return folder;
}

CString PocatecniVyberObrazku(const char* commonFolder) {
  CString name = PosledniSlozkaObrazku().IsEmpty() ? SlozkaObrazku(commonFolder) : PosledniSlozkaObrazku();
  name += "\\*.*";
  return name;
}

}  // namespace tobrask
