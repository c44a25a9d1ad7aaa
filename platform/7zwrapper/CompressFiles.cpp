// The packer's export: every file of a folder that matches a mask goes into
// one 7z archive. The archive is written under a temporary name and takes
// its own name only when complete, so a failure leaves no half archive.
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "SevenZipWriter.h"

namespace {

struct Match {
  std::string Path;
  C7zEntry Entry;
};

std::string NamePart(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithSlash(const char* folder) {
  std::string path = folder ? folder : "";
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path;
}

// Names are kept in the ANSI code page; the archive holds UTF-16.
std::wstring Wide(const char* text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
  wide.resize(wide.size() - 1);
  return wide;
}

// The system's text for an error code, on one line, and the code.
std::string Reason(DWORD code) {
  char text[512] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                sizeof(text), nullptr);
  while (length > 0 && strchr("\r\n .", text[length - 1])) text[--length] = 0;
  for (char* c = text; *c; ++c)
    if (*c == '\r' || *c == '\n') *c = ' ';
  char out[600];
  if (length)
    _snprintf(out, sizeof(out), "%s (kód %lu)", text, code);
  else
    _snprintf(out, sizeof(out), "kód %lu", code);
  out[sizeof(out) - 1] = 0;
  return out;
}

class ErrorText {
public:
  ErrorText(char* buffer, int size) : buffer_(buffer), size_(size) {
    if (buffer_ && size_ > 0) buffer_[0] = 0;
  }
  // Always terminated within the buffer's size.
  int Set(const char* format, ...) {
    if (!buffer_ || size_ <= 0) return 0;
    va_list args;
    va_start(args, format);
    _vsnprintf(buffer_, size_, format, args);
    va_end(args);
    buffer_[size_ - 1] = 0;
    return 0;
  }

private:
  char* buffer_;
  int size_;
};

// The folder's files that match the mask, without the archive and its
// temporary file; 0 with the text set when there is none.
bool FindMatches(const std::string& folder, const char* mask, const std::vector<std::string>& skip,
                 std::vector<Match>& matches, ErrorText& error) {
  DWORD folderAttributes = GetFileAttributesA(folder.empty() ? "." : folder.c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DWORD code = folderAttributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY;
    return error.Set("Složku %s nelze otevřít: %s", folder.c_str(), Reason(code).c_str());
  }
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + mask).c_str(), &data);
  DWORD code = find == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      bool skipped = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      for (const std::string& name : skip) skipped = skipped || lstrcmpiA(data.cFileName, name.c_str()) == 0;
      if (skipped) continue;
      Match match;
      match.Path = folder + data.cFileName;
      match.Entry.Name = Wide(data.cFileName);
      match.Entry.Modified = data.ftLastWriteTime;
      // Only the Windows attribute bits: 0x8000 would claim Unix modes above them.
      match.Entry.Attributes = data.dwFileAttributes & 0x7FFF;
      matches.push_back(match);
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  if (!matches.empty()) return true;
  if (code == 0) code = ERROR_FILE_NOT_FOUND;
  return error.Set("Ve složce %s neodpovídá masce %s žádný soubor: %s", folder.c_str(), mask, Reason(code).c_str());
}

int Report(const C7zFailure& failure, const std::string& archive, ErrorText& error) {
  std::string reason = failure.Detail.empty() ? Reason(failure.Code) : failure.Detail;
  switch (failure.What) {
    case C7zFailure::OpenFile: return error.Set("Soubor %s nelze otevřít: %s", failure.Path.c_str(), reason.c_str());
    case C7zFailure::ReadFile: return error.Set("Soubor %s nelze číst: %s", failure.Path.c_str(), reason.c_str());
    case C7zFailure::Pack: return error.Set("Soubor %s nelze komprimovat: %s", failure.Path.c_str(), reason.c_str());
    default: return error.Set("Do archivu %s nelze zapisovat: %s", archive.c_str(), reason.c_str());
  }
}

bool WriteArchive(HANDLE file, std::vector<Match>& matches, C7zFailure& failure) {
  C7zWriter writer(file);
  bool ok = writer.Begin();
  for (size_t i = 0; ok && i < matches.size(); ++i) ok = writer.Add(matches[i].Path.c_str(), matches[i].Entry);
  ok = ok && writer.Finish();
  failure = writer.Failure();
  return ok;
}

}  // namespace

extern "C" __declspec(dllexport) int __cdecl CompressFiles(const char* archiveName, const char* folder,
                                                           const char* mask, char* error, int errorSize) {
  ErrorText text(error, errorSize);
  if (!archiveName || !*archiveName || !mask || !*mask) return text.Set("Chybí název archivu nebo maska souborů.");
  std::string archive = archiveName;
  std::string partial = archive + ".part";
  std::string folderPath = WithSlash(folder);
  std::vector<Match> matches;
  if (!FindMatches(folderPath, mask, {NamePart(archive), NamePart(partial)}, matches, text)) return 0;
  HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return text.Set("Archiv %s nelze vytvořit: %s", archive.c_str(), Reason(GetLastError()).c_str());
  C7zFailure failure;
  bool ok = WriteArchive(file, matches, failure);
  // Closing flushes what the system still holds: a full disk may show here.
  if (!CloseHandle(file) && ok) {
    failure.What = C7zFailure::WriteArchive;
    failure.Code = GetLastError();
    ok = false;
  }
  if (ok && !MoveFileExA(partial.c_str(), archive.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    failure.What = C7zFailure::WriteArchive;
    failure.Code = GetLastError();
    ok = false;
  }
  if (ok) return 1;
  DeleteFileA(partial.c_str());
  return Report(failure, archive, text);
}
