// Writes a 7z archive file by file: each file's data goes straight to the
// archive as it is read (Deflate, or Copy when Deflate does not shrink it),
// and the header that lists them is written at the end.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

// One file of the archive, as the header lists it.
struct C7zEntry {
  std::wstring Name;      // no folder
  uint64_t Size = 0;      // bytes before packing
  uint64_t PackSize = 0;  // bytes in the archive
  uint32_t Crc = 0;       // of the unpacked bytes
  bool Deflated = false;  // else Copy
  FILETIME Modified = {};
  uint32_t Attributes = 0;
};

// The header that lists the entries; the packed streams of the non-empty
// entries lie in entry order right after the start bytes.
std::vector<uint8_t> Build7zHeader(const std::vector<C7zEntry>& entries);
// The 32 bytes that open the archive and point to its header.
std::vector<uint8_t> Build7zStart(uint64_t headerOffset, const std::vector<uint8_t>& header);

// What went wrong: the file it concerns (empty for the archive itself) and
// the system's error code, or a text of its own where there is no code.
struct C7zFailure {
  enum Kind { None, OpenFile, ReadFile, WriteArchive, Pack } What = None;
  std::string Path;
  DWORD Code = 0;
  std::string Detail;
};

class C7zWriter {
public:
  // The archive file must be open for writing and empty.
  explicit C7zWriter(HANDLE archive) : archive_(archive) {}
  bool Begin();
  // Packs the file at path under the entry's name, time and attributes.
  bool Add(const char* path, C7zEntry entry);
  bool Finish();
  const C7zFailure& Failure() const { return failure_; }

private:
  bool Deflate(HANDLE source, const char* path, C7zEntry& entry);
  bool Copy(HANDLE source, const char* path, C7zEntry& entry);
  bool Read(HANDLE source, const char* path, void* buffer, DWORD size, DWORD& got);
  bool Write(const void* data, size_t size);
  bool Fail(C7zFailure::Kind kind, const char* path, DWORD code, const char* detail = "");
  bool Seek(uint64_t position, bool truncate);

  HANDLE archive_;
  uint64_t position_ = 0;
  C7zFailure failure_;
  std::vector<C7zEntry> entries_;
};
