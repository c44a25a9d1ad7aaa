// Prints a file of trace records (as the trace server stand-in writes it) as
// text, one line per record.
//
//   tracedump FILE
#include "traceprotocol.h"

#include <stdio.h>
#include <string.h>
#include <vector>

using namespace traceserver;

namespace {

const char* KindName(uint32_t type) {
  static const char* const kNames[] = {"info", "error", "process name", "thread name"};
  return type < 4 ? kNames[type] : "unknown";
}

void PrintRecord(const RecordHeader& header, const char* data) {
  const uint16_t* t = header.LocalTime;
  printf("[%s] %04u-%02u-%02u %02u:%02u:%02u.%03u thread %lu #%ld %.3f ms", KindName(header.RecordType),
         t[0], t[1], t[3], t[4], t[5], t[6], t[7], static_cast<unsigned long>(header.ThreadId),
         static_cast<long>(header.ThreadIndex), header.Milliseconds);
  uint32_t fileLength = header.FileLength <= header.DataLength ? header.FileLength : header.DataLength;
  if (fileLength) printf(" %.*s(%ld)", static_cast<int>(strnlen(data, fileLength)), data, static_cast<long>(header.Line));
  const char* text = data + fileLength;
  size_t textLength = header.DataLength - fileLength;
  printf(": %.*s\n", static_cast<int>(strnlen(text, textLength)), text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: tracedump FILE\n");
    return 2;
  }
  FILE* file = fopen(argv[1], "rb");
  if (!file) {
    fprintf(stderr, "tracedump: cannot open %s\n", argv[1]);
    return 2;
  }
  RecordHeader header;
  std::vector<char> data;
  int result = 0;
  while (fread(&header, 1, sizeof(header), file) == sizeof(header)) {
    if (header.DataLength > kMaxDataLength) { result = 1; break; }
    data.resize(header.DataLength + 1);
    if (fread(data.data(), 1, header.DataLength, file) != header.DataLength) { result = 1; break; }
    data[header.DataLength] = 0;
    PrintRecord(header, data.data());
  }
  if (result) fprintf(stderr, "tracedump: the file ends inside a record\n");
  fclose(file);
  return result;
}
