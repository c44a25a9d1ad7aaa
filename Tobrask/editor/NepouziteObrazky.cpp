/*
 * Walks the picture folder and its subfolders, collects the files that no model names, and writes
 * them to a text report. The first lookup reads the catalogues into used_, and later lookups
 * search that list. The walk and the catalogue entries meet in one form of name, the path below
 * the root with a leading backslash, compared in lower case.
 */
#include "NepouziteObrazky.h"

#include <windows.h>

#include "CallStack.h"
#include "KatalogSoubor.h"
#include "TextovySoubor.h"
#include "strutil.h"

namespace tobrask {

namespace {

const char* const kReport = "NepouziteObrazky.txt";

std::string Mala(const char* text) {
  CString lower(text);
  lower.MakeLower();
  return (const char*)lower;
}

}  // namespace

void CNepouziteObrazky::NactiPouzite() {
  // Set before reading, so the catalogues are read once per object even when some of them fail. A
  // catalogue that cannot be read is skipped and adds no names.
  loaded_ = true;
  for (const CString& path : paths_) {
    CZnacka brand;
    if (!NactiKatalog(path, brand, 0)) continue;
    for (int m = 0; m < brand.Models.Count; m++) {
      const CModel* model = brand.Models.Array[m];
      for (int p = 0; model && p < model->Pictures.Count; p++)
        if (model->Pictures.Array[p]) used_.push_back(Mala(model->Pictures.Array[p]->Text));
    }
  }
}

int CNepouziteObrazky::JeObrazekPouzit(const char* name) {
  if (!loaded_) NactiPouzite();
  const std::string lower = Mala(name);
  for (const std::string& used : used_)
    if (used == lower) return 1;
  return 0;
}

void CNepouziteObrazky::ProhledejGrafDok(const char* searchPath, std::vector<CString>& list, bool& stop) {
  CALL_STACK_MESSAGE("ProhledejGrafDok(%s)", searchPath);
  const CString search(searchPath);
  const CString folder = search.Left(search.GetLength() - 3);  // without "*.*"
  // Only the outermost call finds 0 here; nested calls keep the root's length. Leaving out the
  // last backslash makes the names start with one: below the root, Detail\A.jpg becomes
  // \detail\A.jpg.
  if (rootLength_ == 0) rootLength_ = folder.GetLength() - 1;
  WIN32_FIND_DATAA entry;
  HANDLE find = ::FindFirstFileA(search, &entry);
  if (find == INVALID_HANDLE_VALUE) {
    PMessageBox(nullptr, CString("Nepodarilo se otevrít soubor: ") + search, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
    stop = true;
    return;
  }
  do {
    const CString fileName(entry.cFileName);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // These two entries lead back to the same folder and its parent, so following them would
      // never end. In a do loop, continue still evaluates the condition, so the search moves on to
      // the next entry.
      if (fileName == "." || fileName == "..") continue;
      ProhledejGrafDok(folder + fileName + "\\*.*", list, stop);
    } else {
      CString name = folder.Mid(rootLength_);
      name.MakeLower();
      name += fileName;
      // The report of an earlier run is no picture.
      if (name.CompareNoCase(CString("\\") + kReport) == 0) continue;
      if (!JeObrazekPouzit(name)) list.push_back(name);
    }
  } while (!stop && ::FindNextFileA(find, &entry));
  ::FindClose(find);
}

int CNepouziteObrazky::NepouziteObrazky(const char* commonFolder) {
  CALL_STACK_MESSAGE("NepouziteObrazky()");
  CWaitCursor wait;
  CString root(commonFolder ? commonFolder : "");
  AddBackslashToString(root);
  root += "GrafDok\\Telesa\\";
  std::vector<CString> list;
  bool stop = false;
  // Zero makes the walk measure its root anew, so the command can run again with another folder.
  rootLength_ = 0;
  ProhledejGrafDok(root + "*.*", list, stop);
  if (list.empty()) return 0;
  CString text;
  text.Format("V GrafDok je %d nepouzitych souboru", int(list.size()));
  PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONINFORMATION);
  const CString path = root + kReport;
  CTextovySoubor file;
  if (!file.Open(path, "w")) {
    text.Format("Vystupni soubor %s se nepodarilo zapsat protoze :\n %s", (const char*)path,
                (const char*)file.Chyba());
    PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
    return int(list.size());
  }
  for (const CString& name : list) file.WriteLine(name);
  // A failed close is told like a failed open, so the box about the saved file appears only after
  // both succeeded. The count is returned in either case.
  if (!file.Close()) {
    text.Format("Vystupni soubor %s se nepodarilo zapsat protoze :\n %s", (const char*)path,
                (const char*)file.Chyba());
    PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
    return int(list.size());
  }
  text.Format("Soubor:\n%s\nbyl ulozen.", (const char*)path);
  PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONINFORMATION);
  return int(list.size());
}

}  // namespace tobrask
