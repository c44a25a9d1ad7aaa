// Runs the trace server stand-in for a test and reads back what it received.
#pragma once

#include <trace.h>

#include <functional>
#include <string>
#include <vector>

struct ReceivedRecord {
  TraceRecordHeader header;
  std::vector<unsigned char> bytes;  // the whole record, header included
  std::string file;                  // type 0/1
  std::string text;                  // type 0/1: everything after the file name, without the NUL; 2/3: the name
};

class TraceServerProcess {
public:
  explicit TraceServerProcess(const char* mode = "accept");
  ~TraceServerProcess();
  bool Running() const { return m_process != nullptr; }
  // Ends it the hard way, as a crashed server would end.
  void Kill();
  std::vector<ReceivedRecord> Records() const;
  // Waits up to 10 s until `found` holds for one record; answers that record.
  bool WaitFor(const std::function<bool(const ReceivedRecord&)>& found, ReceivedRecord* record = nullptr) const;
  const std::string& OutputPath() const { return m_output; }
private:
  HANDLE m_process = nullptr;
  HANDLE m_quit = nullptr;
  std::string m_output;
};

// What tracedump prints for a file of records.
std::string DecodeRecords(const std::string& path);

// The record's bytes with the fields that vary per run set to zero.
std::vector<unsigned char> MaskedRecord(const ReceivedRecord& record);
