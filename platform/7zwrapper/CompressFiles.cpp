// Packs every file of a folder that matches a mask into one archive file.
// The container is the simple stored format described in README.md.
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

void SetError(char* error, int size, const char* text, const char* path) {
  if (!error || size <= 0) return;
  _snprintf(error, size, "%s: %s (%lu)", text, path, GetLastError());
  error[size - 1] = 0;
}

bool WriteAll(HANDLE file, const void* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

bool CopyInto(HANDLE archive, const char* path, const char* name, uint64_t size) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  uint32_t nameLength = (uint32_t)strlen(name);
  bool ok = WriteAll(archive, &nameLength, 4) && WriteAll(archive, name, nameLength) && WriteAll(archive, &size, 8);
  char buffer[65536];
  DWORD read = 0;
  uint64_t left = size;
  while (ok && left > 0 && ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    if (read > left) read = (DWORD)left;
    ok = WriteAll(archive, buffer, read);
    left -= read;
  }
  CloseHandle(file);
  return ok && left == 0;
}

const char* NamePart(const char* path) {
  const char* slash = strrchr(path, '\\');
  return slash ? slash + 1 : path;
}

}  // namespace

extern "C" __declspec(dllexport) int __cdecl CompressFiles(const char* archiveName, const char* folder,
                                                           const char* mask, char* error, int errorSize) {
  char folderPath[MAX_PATH];
  _snprintf(folderPath, sizeof(folderPath), "%s%s", folder,
            (*folder && folder[strlen(folder) - 1] != '\\') ? "\\" : "");
  folderPath[sizeof(folderPath) - 1] = 0;
  HANDLE archive = CreateFileA(archiveName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (archive == INVALID_HANDLE_VALUE) {
    SetError(error, errorSize, "Cannot create the archive", archiveName);
    return 0;
  }
  bool ok = WriteAll(archive, "ZLMPACK1", 8);
  char search[MAX_PATH * 2];
  _snprintf(search, sizeof(search), "%s%s", folderPath, mask);
  search[sizeof(search) - 1] = 0;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(search, &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || lstrcmpiA(data.cFileName, NamePart(archiveName)) == 0)
        continue;
      char path[MAX_PATH * 2];
      _snprintf(path, sizeof(path), "%s%s", folderPath, data.cFileName);
      path[sizeof(path) - 1] = 0;
      uint64_t size = ((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow;
      if (ok && !CopyInto(archive, path, data.cFileName, size)) {
        SetError(error, errorSize, "Cannot pack the file", path);
        ok = false;
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  CloseHandle(archive);
  if (!ok) DeleteFileA(archiveName);
  return ok ? 1 : 0;
}
