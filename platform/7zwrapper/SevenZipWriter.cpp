// Streams each file into the archive through zlib's raw Deflate; when that
// does not shrink the file, the packed bytes are cut off again and the file
// is stored with Copy. Neither way holds more than one buffer of the file.
#include "SevenZipWriter.h"

#include <zlib.h>

namespace {

const DWORD kBufferSize = 1 << 16;
const uint64_t kStartSize = 32;

}  // namespace

bool C7zWriter::Fail(C7zFailure::Kind kind, const char* path, DWORD code, const char* detail) {
  failure_.What = kind;
  failure_.Path = path ? path : "";
  failure_.Code = code;
  failure_.Detail = detail ? detail : "";
  return false;
}

bool C7zWriter::Write(const void* data, size_t size) {
  DWORD written = 0;
  if (!WriteFile(archive_, data, (DWORD)size, &written, nullptr)) return Fail(C7zFailure::WriteArchive, nullptr, GetLastError());
  // A short write without an error is a full disk as well.
  if (written != size) return Fail(C7zFailure::WriteArchive, nullptr, ERROR_DISK_FULL);
  position_ += written;
  return true;
}

bool C7zWriter::Read(HANDLE source, const char* path, void* buffer, DWORD size, DWORD& got) {
  if (ReadFile(source, buffer, size, &got, nullptr)) return true;
  return Fail(C7zFailure::ReadFile, path, GetLastError());
}

bool C7zWriter::Seek(uint64_t position, bool truncate) {
  LARGE_INTEGER to;
  to.QuadPart = (LONGLONG)position;
  if (!SetFilePointerEx(archive_, to, nullptr, FILE_BEGIN) || (truncate && !SetEndOfFile(archive_)))
    return Fail(C7zFailure::WriteArchive, nullptr, GetLastError());
  position_ = position;
  return true;
}

// The start bytes are written again by Finish, once the header's place is known.
bool C7zWriter::Begin() {
  entries_.clear();
  position_ = 0;
  std::vector<uint8_t> placeholder(kStartSize, 0);
  return Write(placeholder.data(), placeholder.size());
}

bool C7zWriter::Add(const char* path, C7zEntry entry) {
  HANDLE source = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (source == INVALID_HANDLE_VALUE) return Fail(C7zFailure::OpenFile, path, GetLastError());
  uint64_t start = position_;
  bool ok = Deflate(source, path, entry);
  if (ok && entry.Size > 0 && entry.PackSize >= entry.Size) {
    LARGE_INTEGER zero = {};
    ok = Seek(start, true) && (SetFilePointerEx(source, zero, nullptr, FILE_BEGIN) ||
                               Fail(C7zFailure::ReadFile, path, GetLastError())) &&
         Copy(source, path, entry);
  }
  CloseHandle(source);
  // An empty file has no stream: nothing Deflate wrote for it stays.
  if (ok && entry.Size == 0) ok = Seek(start, true);
  if (ok) entries_.push_back(entry);
  return ok;
}

bool C7zWriter::Deflate(HANDLE source, const char* path, C7zEntry& entry) {
  z_stream zip = {};
  // Negative window bits: a raw Deflate stream without zlib's wrapper.
  if (deflateInit2(&zip, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return Fail(C7zFailure::Pack, path, 0, "zlib");
  std::vector<uint8_t> in(kBufferSize), out(kBufferSize);
  uint64_t start = position_;
  uint32_t crc = crc32(0, nullptr, 0);
  uint64_t size = 0;
  bool ok = true;
  int flush = Z_NO_FLUSH;
  while (ok && flush != Z_FINISH) {
    DWORD got = 0;
    ok = Read(source, path, in.data(), kBufferSize, got);
    if (!ok) break;
    flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
    crc = crc32(crc, in.data(), got);
    size += got;
    zip.next_in = in.data();
    zip.avail_in = got;
    do {
      zip.next_out = out.data();
      zip.avail_out = kBufferSize;
      int result = deflate(&zip, flush);
      if (result == Z_STREAM_ERROR) ok = Fail(C7zFailure::Pack, path, 0, zip.msg ? zip.msg : "zlib");
      if (ok) ok = Write(out.data(), kBufferSize - zip.avail_out);
    } while (ok && zip.avail_out == 0);
  }
  deflateEnd(&zip);
  entry.Size = size;
  entry.Crc = crc;
  entry.PackSize = position_ - start;
  entry.Deflated = true;
  return ok;
}

// The second pass takes size and CRC anew, in case the file changed between.
bool C7zWriter::Copy(HANDLE source, const char* path, C7zEntry& entry) {
  std::vector<uint8_t> buffer(kBufferSize);
  uint32_t crc = crc32(0, nullptr, 0);
  uint64_t size = 0;
  DWORD got = 0;
  do {
    if (!Read(source, path, buffer.data(), kBufferSize, got) || !Write(buffer.data(), got)) return false;
    crc = crc32(crc, buffer.data(), got);
    size += got;
  } while (got > 0);
  entry.Size = entry.PackSize = size;
  entry.Crc = crc;
  entry.Deflated = false;
  return true;
}

bool C7zWriter::Finish() {
  std::vector<uint8_t> header = Build7zHeader(entries_);
  uint64_t headerAt = position_;
  if (!Write(header.data(), header.size())) return false;
  std::vector<uint8_t> start = Build7zStart(headerAt - kStartSize, header);
  return Seek(0, false) && Write(start.data(), start.size());
}
