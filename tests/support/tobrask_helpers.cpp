/*
 * Builds a throwaway installation under the test's temporary folder and fills it with what a host
 * program or the library looks for. An Install object comes first, because its constructor makes
 * the root and common folders that the other functions copy into. InstallForDialog adds the
 * library and price lists, then goes through InstallHelpAndDocuments for the help file and
 * registry entry. Those two and CopySelf report a failed step as an empty string rather than
 * failing the test.
 */
#include "tobrask_helpers.h"

#include <string.h>
#include <windows.h>

#include "regtest.h"
#include "testsupport.h"

namespace tobrasktest {

std::string WindowsPath(const char* path) {
  std::string text = path;
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

std::string SamplePath(const char* name) { return WindowsPath(SAMPLE_DIR) + name; }

std::string InstallRoot() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Each round cuts the path at its last backslash: "C:\T\Prog\a.exe" becomes "C:\T\Prog", then
  // "C:\T".
  for (int level = 0; level < 2; ++level) *strrchr(path, '\\') = 0;
  return std::string(path) + "\\";
}

bool MakeFolders(const std::string& path) {
  // The search starts at index 3, past "C:\", so the drive root is not tried. Results for parents
  // are ignored because the last call decides. For "C:\A\B\" the loop already makes B, and the
  // last call then counts as success through ERROR_ALREADY_EXISTS.
  for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<unsigned char> Bytes(const std::string& path) { return testsupport::ReadFileBytes(path); }

bool Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  return testsupport::WriteFileBytes(path, bytes);
}

Install::Install(const char* name, const char* company) {
  root = testsupport::TempFolder(name);
  common = root + "Spolecne\\";
  MakeFolders(common + "QKT");
  if (company) {
    const std::string text = std::string("ZELMORA s.r.o.\r\n") + company + "\r\n";
    Write(common + "QKT\\register.txt", std::vector<unsigned char>(text.begin(), text.end()));
  }
}

std::string Install::Copy(const std::string& source, const char* folder, const char* name) const {
  const std::string target = common + folder;
  MakeFolders(target);
  const std::string path = target + "\\" + name;
  CopyFileA(source.c_str(), path.c_str(), FALSE);
  return path;
}

std::string InstallHelpAndDocuments(const Install& install, const std::string& companyKey) {
  const std::string documents = install.root + "Dokumenty";
  MakeFolders(install.common + "Help");
  // One zero byte is the whole content of this help file.
  if (!Write(install.common + "Help\\Rezududa.CHM", {0})) return "";
  // Only the name goes into the registry; the documents folder itself is not made here.
  if (!regtest::WriteText(HKEY_CURRENT_USER, companyKey + "\\Path", "DOCUMENTS", documents)) return "";
  return documents;
}

std::string InstallForDialog(const Install& install, const std::string& library, const std::string& companyKey) {
  const std::string prices = install.root + "Ceniky\\";
  if (!CopyFileA(library.c_str(), install.LibraryPath().c_str(), FALSE) || !MakeFolders(prices)) return "";
  for (const char* list : {"VelunaTelesa.P80", "VelunaKonvektory.P80"})
    if (!CopyFileA(SamplePath(list).c_str(), (prices + list).c_str(), FALSE)) return "";
  return InstallHelpAndDocuments(install, companyKey).empty() ? "" : prices;
}

std::string CopySelf(const Install& install, const char* name) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  MakeFolders(install.root + "Prog");
  const std::string program = install.root + "Prog\\" + name;
  return CopyFileA(self, program.c_str(), FALSE) ? program : "";
}

}  // namespace tobrasktest
