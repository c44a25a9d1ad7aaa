// The report folder: the list of reports found there, their deletion and the
// report text written beside them.
#include "Reports.h"

#include <stdio.h>
#include <string.h>

#include "MainDialog.h"
#include "Support.h"

namespace hlidan {

namespace {

const DWORD kDumpSizeLimit = 204800000;

void FolderPath(char* out, int size, const char* name) {
  _snprintf(out, size, "%s%s", g_ReportFolder, name);
  out[size - 1] = 0;
}

void CutAtLastDot(char* name) {
  char* dot = strrchr(name, '.');
  if (dot) *dot = 0;
}

bool IsOversizeDump(const WIN32_FIND_DATAA& data) {
  const char* dot = strrchr(data.cFileName, '.');
  if (!dot || lstrcmpiA(dot + 1, "dmp") != 0) return false;
  return data.nFileSizeHigh != 0 || data.nFileSizeLow > kDumpSizeLimit;
}

void AddFilesOf(const char* mask, FILETIME& newestTime, char* newestName) {
  char path[MAX_PATH * 2];
  FolderPath(path, sizeof(path), mask);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (IsOversizeDump(data)) {
      FolderPath(path, sizeof(path), data.cFileName);
      DeleteFileA(path);
      continue;
    }
    if (!newestName[0] || CompareFileTime(&data.ftLastWriteTime, &newestTime) > 0) {
      newestTime = data.ftLastWriteTime;
      StrCopyN(newestName, data.cFileName, MAX_PATH);
    }
    if (FindReport(data.cFileName) < 0) {
      CBugReport report;
      StrCopyN(report.Name, data.cFileName, sizeof(report.Name));
      g_Reports.Add(report);
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

void MoveNewestToFront(const char* newestName) {
  if (g_Reports.Count() <= 1) return;
  int index = FindReport(newestName);
  if (index <= 0) return;
  CBugReport newest = g_Reports[index];
  g_Reports.Delete(index);
  g_Reports.Insert(0, newest);
}

// A report of another installation gets a name with this installation's id.
void RenameForeign(CBugReport& report) {
  char stem[260];
  StrCopyN(stem, report.Name, sizeof(stem));
  char* dot = strrchr(stem, '.');
  char extension[260] = "";
  if (dot) {
    StrCopyN(extension, dot, sizeof(extension));
    *dot = 0;
  }
  char tag[600];
  _snprintf(tag, sizeof(tag), "%s-%s", stem, g_pBlock->programTag);
  tag[sizeof(tag) - 1] = 0;
  SYSTEMTIME now;
  GetLocalTime(&now);
  char name[260];
  MakeReportName(name, sizeof(name), g_ReportFolder, tag, g_pBlock->installationId, now);
  char newName[600];
  _snprintf(newName, sizeof(newName), "%s%s", name, extension);
  newName[sizeof(newName) - 1] = 0;
  char from[MAX_PATH * 2], to[MAX_PATH * 2];
  FolderPath(from, sizeof(from), report.Name);
  FolderPath(to, sizeof(to), newName);
  MoveFileA(from, to);
  StrCopyN(report.Name, newName, sizeof(report.Name));
}

}  // namespace

bool IsFolder(const char* path) {
  if (!path || !*path) return false;
  char copy[MAX_PATH + 2];
  StrCopyN(copy, path, MAX_PATH);
  int length = StrLength(copy);
  unsigned char last = (unsigned char)copy[length - 1];
  if (last < 0x20 || last == ' ' || last == '.') StrAppend(copy, "\\");
  DWORD attributes = GetFileAttributesA(copy);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int FindReport(const char* name) {
  char wanted[260];
  StrCopyN(wanted, name, sizeof(wanted));
  CutAtLastDot(wanted);
  for (int i = 0; i < g_Reports.Count(); ++i) {
    char entry[260];
    StrCopyN(entry, g_Reports[i].Name, sizeof(entry));
    CutAtLastDot(entry);
    if (lstrcmpiA(entry, wanted) == 0) return i;
  }
  return -1;
}

bool ScanReportFolder() {
  g_Reports.DeleteAll();
  if (!g_ReportFolder[0] || !IsFolder(g_ReportFolder)) return false;
  FILETIME newestTime = {};
  char newestName[MAX_PATH] = "";
  AddFilesOf("*.DMP", newestTime, newestName);
  AddFilesOf("*.TXT", newestTime, newestName);
  MoveNewestToFront(newestName);
  char pattern[40];
  _snprintf(pattern, sizeof(pattern), "-%I64X-", g_pBlock ? g_pBlock->installationId : 0);
  pattern[sizeof(pattern) - 1] = 0;
  for (int i = 0; i < g_Reports.Count(); ++i)
    if (g_pBlock && !strstr(g_Reports[i].Name, pattern)) RenameForeign(g_Reports[i]);
  for (int i = 0; i < g_Reports.Count(); ++i) CutAtLastDot(g_Reports[i].Name);
  return g_Reports.Count() > 0;
}

int CountDistinctReports() {
  int distinct = 0;
  TDirectArray<CBugReport> seen(1, 10);
  for (int i = 0; i < g_Reports.Count(); ++i) {
    CBugReport copy = g_Reports[i];
    int length = StrLength(copy.Name);
    // A trailing "-N" or "-NN" suffix of a unique name is cut.
    if (length > 3) {
      if (copy.Name[length - 2] == '-') copy.Name[length - 2] = 0;
      if (copy.Name[length - 3] == '-') copy.Name[length - 3] = 0;
    }
    bool known = false;
    for (int j = 0; j < seen.Count() && !known; ++j) known = strcmp(seen[j].Name, copy.Name) == 0;
    if (!known) {
      seen.Add(copy);
      ++distinct;
    }
  }
  return distinct;
}

int DeleteReportFiles(bool keepArchives) {
  if (!g_ReportFolder[0]) return 0;
  for (int i = 0; i < g_Reports.Count(); ++i) {
    char mask[MAX_PATH * 2];
    _snprintf(mask, sizeof(mask), "%s%s.*", g_ReportFolder, g_Reports[i].Name);
    mask[sizeof(mask) - 1] = 0;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(mask, &data);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !strcmp(data.cFileName, ".") ||
          !strcmp(data.cFileName, ".."))
        continue;
      const char* dot = strrchr(data.cFileName, '.');
      if (keepArchives && dot && lstrcmpiA(dot, ".7z") == 0) continue;
      char path[MAX_PATH * 2];
      FolderPath(path, sizeof(path), data.cFileName);
      DeleteFileA(path);
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  return 1;
}

bool AnyArchive(const char* folder) {
  if (!folder || !*folder) return false;
  char mask[MAX_PATH * 2];
  _snprintf(mask, sizeof(mask), "%s*.7z", folder);
  mask[sizeof(mask) - 1] = 0;
  return AnyFileMatches(mask);
}

// ---- report text

static void ReadPrintValue(HKEY key, const char* name, char* out, DWORD size) {
  out[0] = 0;
  DWORD type = 0, length = size - 1;
  if (RegQueryValueExA(key, name, nullptr, &type, (BYTE*)out, &length) != ERROR_SUCCESS || type != REG_SZ) {
    out[0] = 0;
    return;
  }
  out[length < size ? length : size - 1] = 0;
}

static bool WriteLine(HANDLE file, bool ok, const char* format, const char* value = nullptr) {
  if (!ok) return false;
  char line[1200];
  int length = _snprintf(line, sizeof(line), format, value);
  if (length < 0) length = sizeof(line) - 1;
  DWORD written = 0;
  return WriteFile(file, line, (DWORD)length, &written, nullptr) && written == (DWORD)length;
}

static bool WriteRaw(HANDLE file, bool ok, const char* text) {
  if (!ok) return false;
  DWORD length = (DWORD)StrLength(text), written = 0;
  return WriteFile(file, text, length, &written, nullptr) && written == length;
}

static bool WritePrintData(HANDLE file, bool ok) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zelmora\\UdajeProTisk", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return ok;
  static const char* const kLines[][2] = {
      {"Projektant", "Projektant: %s\r\n"}, {"Zpracovatel", "Zpracovatel: %s\r\n"}, {"Email", "E-mail: %s\r\n"},
      {"Telefon", "Tel.: %s\r\n"},          {"Web", "Web: %s\r\n"}};
  ok = WriteRaw(file, ok, "\r\n======== Kontakty pro tisk, získané z Registry\r\n");
  for (const auto& line : kLines) {
    char value[1001];
    ReadPrintValue(key, line[0], value, 1000);
    ok = WriteLine(file, ok, line[1], value);
  }
  RegCloseKey(key);
  return ok;
}

bool WriteReportInfo() {
  if (!g_ReportFolder[0] || g_Reports.Count() == 0) return false;
  char path[MAX_PATH * 2];
  _snprintf(path, sizeof(path), "%s%s.INF", g_ReportFolder, g_Reports[0].Name);
  path[sizeof(path) - 1] = 0;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteRaw(file, true, "======== Kontakty z okna chybového hlášení\r\n");
  ok = WriteLine(file, ok, "Jméno: %s\r\n", g_ContactData.Name);
  ok = WriteLine(file, ok, "E-mail: %s\r\n", g_ContactData.Email);
  ok = WriteLine(file, ok, "Tel.: %s\r\n", g_ContactData.Phone);
  ok = WritePrintData(file, ok);
  ok = WriteRaw(file, ok, "\r\n======== Popis kroků, které předcházely pádu\r\n");
  ok = WriteRaw(file, ok, g_ContactData.Description);
  // The close may be the first to find the disk full; a cut file is not sent.
  ok = CloseHandle(file) && ok;
  if (!ok) DeleteFileA(path);
  return ok;
}

}  // namespace hlidan
