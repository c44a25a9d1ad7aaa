#include "traceserver_process.h"

#include <testsupport.h>

#include <string.h>

namespace {

std::string WindowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path[0] == '\\' ? "Z:" + path : path;
}

bool ServerListens() {
  HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "TraceServerOpenConnectionMutex");
  if (mutex) CloseHandle(mutex);
  return mutex != nullptr;
}

void WaitUntil(bool listening) {
  for (int i = 0; i < 200 && ServerListens() != listening; ++i) Sleep(50);
}

}  // namespace

TraceServerProcess::TraceServerProcess(const char* mode) {
  static int serial = 0;
  std::string name = std::string(mode) + std::to_string(++serial);
  m_output = testsupport::TempFolder(("traceserver_" + name).c_str()) + "records.bin";
  std::string quitName = "TraceServerQuit_" + std::to_string(GetCurrentProcessId()) + "_" + name;
  m_quit = CreateEventA(nullptr, TRUE, FALSE, quitName.c_str());
  std::string command = "\"" + WindowsPath(TRACESERVER_EXE) + "\" \"" + m_output + "\" --mode " + mode +
                        " --quit-event " + quitName;
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  STARTUPINFOA startup = {sizeof(startup)};
  PROCESS_INFORMATION info;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return;
  CloseHandle(info.hThread);
  m_process = info.hProcess;
  WaitUntil(true);
  // It ends at once when another trace server owns the names.
  if (WaitForSingleObject(m_process, 200) != WAIT_TIMEOUT) {
    CloseHandle(m_process);
    m_process = nullptr;
  }
}

TraceServerProcess::~TraceServerProcess() {
  if (m_process) {
    SetEvent(m_quit);
    if (WaitForSingleObject(m_process, 5000) != WAIT_OBJECT_0) TerminateProcess(m_process, 1);
    WaitForSingleObject(m_process, 5000);
    CloseHandle(m_process);
    WaitUntil(false);
  }
  CloseHandle(m_quit);
}

void TraceServerProcess::Kill() {
  if (!m_process) return;
  TerminateProcess(m_process, 1);
  WaitForSingleObject(m_process, 5000);
  CloseHandle(m_process);
  m_process = nullptr;
  WaitUntil(false);
}

std::vector<ReceivedRecord> TraceServerProcess::Records() const {
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(m_output);
  std::vector<ReceivedRecord> records;
  size_t at = 0;
  while (bytes.size() - at >= sizeof(TraceRecordHeader)) {
    ReceivedRecord record;
    memcpy(&record.header, &bytes[at], sizeof(record.header));
    size_t total = sizeof(record.header) + record.header.DataLength;
    if (bytes.size() - at < total) break;
    record.bytes.assign(bytes.begin() + at, bytes.begin() + at + total);
    const char* data = reinterpret_cast<const char*>(&record.bytes[sizeof(record.header)]);
    uint32_t length = record.header.DataLength;
    uint32_t fileLength = record.header.RecordType <= 1 ? record.header.FileLength : 0;
    if (fileLength <= length) {
      record.file.assign(data, strnlen(data, fileLength));
      record.text.assign(data + fileLength, strnlen(data + fileLength, length - fileLength));
    }
    records.push_back(record);
    at += total;
  }
  return records;
}

bool TraceServerProcess::WaitFor(const std::function<bool(const ReceivedRecord&)>& found, ReceivedRecord* record) const {
  for (int i = 0; i < 200; ++i) {
    for (const ReceivedRecord& r : Records()) {
      if (found(r)) {
        if (record) *record = r;
        return true;
      }
    }
    Sleep(50);
  }
  return false;
}

std::string DecodeRecords(const std::string& path) {
  std::string printed = path + ".txt";
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE out = CreateFileA(printed.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return "";
  std::string command = "\"" + WindowsPath(TRACEDUMP_EXE) + "\" \"" + path + "\"";
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  STARTUPINFOA startup = {sizeof(startup)};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = out;
  PROCESS_INFORMATION info;
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
    WaitForSingleObject(info.hProcess, 30000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  CloseHandle(out);
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(printed);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<unsigned char> MaskedRecord(const ReceivedRecord& record) {
  std::vector<unsigned char> bytes = record.bytes;
  auto zero = [&](size_t offset, size_t size) { memset(&bytes[offset], 0, size); };
  zero(offsetof(TraceRecordHeader, ThreadId), 4);
  zero(offsetof(TraceRecordHeader, ThreadIndex), 4);
  zero(offsetof(TraceRecordHeader, LocalTime), sizeof(SYSTEMTIME));
  zero(offsetof(TraceRecordHeader, Milliseconds), 8);
  return bytes;
}
