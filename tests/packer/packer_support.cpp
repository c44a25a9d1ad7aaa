/*
 * Gives the packer tests the library's entry point, files of repeatable content and one record of
 * expected archives shared by the whole process. WriteContent fills a file in chunks of at most 1
 * MB, and equal kind, size and seed give equal bytes. The generator's state and the line number
 * run on from chunk to chunk.
 */
#include "packer_support.h"

#include <stdio.h>

#include <vector>

namespace packertest {

testsupport::ArchiveExpectations& Expected() {
  static testsupport::ArchiveExpectations expected;
  return expected;
}

CompressFilesFn Packer() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  std::string path = self;
  // Looks beside the test program, whatever the current folder. The library is not freed here, so
  // the returned pointer stays usable.
  path = path.substr(0, path.rfind('\\') + 1) + "7zwrapper.dll";
  HMODULE library = LoadLibraryA(path.c_str());
  return library ? (CompressFilesFn)GetProcAddress(library, "CompressFiles") : nullptr;
}

namespace {

// xorshift: the same bytes on every run, and nothing Deflate can shrink.
void FillRandom(std::vector<char>& chunk, uint32_t& state) {
  for (char& c : chunk) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = (char)(state >> 24);
  }
}

void FillText(std::vector<char>& chunk, uint64_t& line) {
  size_t at = 0;
  while (at < chunk.size()) {
    char text[120];
    int length = snprintf(text, sizeof(text), "Řádek %llu: příliš žluťoučký kůň úpěl ďábelské ódy, č. %llu\r\n",
                          (unsigned long long)line, (unsigned long long)(line * 7919 % 1000));
    ++line;
    // A line is cut where the chunk ends; the next chunk starts with the next number.
    for (int i = 0; i < length && at < chunk.size(); ++i) chunk[at++] = text[i];
  }
}

}  // namespace

bool WriteContent(const std::string& path, Content kind, uint64_t size, uint32_t seed) {
  // A read-only file left by an earlier run could not be opened for writing.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  // Seed 0 starts at state 1, as xorshift would never leave 0.
  uint32_t state = seed * 2654435761u + 1;
  uint64_t line = seed;
  uint64_t left = kind == Content::Empty ? 0 : size;
  std::vector<char> chunk(1 << 20);
  // Text is made per chunk, so it changes along a large file.
  while (left > 0) {
    size_t now = left < chunk.size() ? (size_t)left : chunk.size();
    chunk.resize(now);
    if (kind == Content::Random)
      FillRandom(chunk, state);
    else
      FillText(chunk, line);
    fwrite(chunk.data(), 1, now, file);
    left -= now;
  }
  return fclose(file) == 0;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace packertest
