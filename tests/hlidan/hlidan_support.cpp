#include <winsock2.h>

#include "hlidan_support.h"

#include <algorithm>
#include <stdio.h>

#include "MainDialog.h"
#include "Support.h"

namespace hlidantest {

namespace {
BoxRecorder* g_boxes = nullptr;
ShellRecorder* g_shell = nullptr;

std::string WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path[0] == '\\' ? "Z:" + path : path;
}
}  // namespace

BoxRecorder::BoxRecorder() {
  g_boxes = this;
  SetMessageBoxHook(Hook);
}

BoxRecorder::~BoxRecorder() {
  SetMessageBoxHook(nullptr);
  g_boxes = nullptr;
}

int BoxRecorder::Hook(HWND owner, const char* text, const char* caption, UINT flags) {
  BoxRecorder& self = *g_boxes;
  self.boxes_.push_back({text, caption, flags, owner});
  return self.next_ < self.answers_.size() ? self.answers_[self.next_++] : IDOK;
}

ShellRecorder::ShellRecorder() {
  g_shell = this;
  SetShellStartHook(Hook);
}

ShellRecorder::~ShellRecorder() {
  SetShellStartHook(nullptr);
  g_shell = nullptr;
}

void ShellRecorder::Hook(const char* verb, const char* path, const char* parameters) {
  g_shell->starts_.push_back({verb, path, parameters});
}

TestBlock::TestBlock(const std::string& reportFolder) {
  static int counter = 0;
  char name[40];
  sprintf(name, "HlidanT%lX%d", GetCurrentProcessId(), ++counter);
  name_ = name;
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CHlidanShared), name);
  view_ = (CHlidanShared*)MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0);
  ZeroMemory(view_, sizeof(*view_));
  view_->version = CHlidanShared::kVersion;
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE self = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, TRUE, GetCurrentProcessId());
  view_->processHandle = HandleToLong(self);
  view_->processId = GetCurrentProcessId();
  view_->crashEvent = HandleToLong(CreateEventA(&inherit, TRUE, FALSE, nullptr));
  view_->doneEvent = HandleToLong(CreateEventA(&inherit, TRUE, FALSE, nullptr));
  view_->checkEvent = HandleToLong(CreateEventA(&inherit, TRUE, FALSE, nullptr));
  strcpy(view_->programName, "KaldenVELUNA");
  strcpy(view_->programTag, "KALDEN-CD7.2");
  strcpy(view_->reportFolder, reportFolder.c_str());
  view_->installationId = 0x1A2B;
}

TestBlock::~TestBlock() {
  CloseHandle(LongToHandle((LONG)view_->processHandle));
  CloseHandle(CrashEvent());
  CloseHandle(DoneEvent());
  CloseHandle(CheckEvent());
  UnmapViewOfFile(view_);
  CloseHandle(mapping_);
}

void TestBlock::WatchProcess(HANDLE process, DWORD id) {
  HANDLE copy;
  DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS);
  CloseHandle(LongToHandle((LONG)view_->processHandle));
  view_->processHandle = HandleToLong(copy);
  view_->processId = id;
}

HANDLE StartMonitor(const std::string& arguments) {
  std::string exe = WindowsPath(HLIDAN_EXE);
  std::string line = "\"" + exe + "\" " + arguments;
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  STARTUPINFOA startup = {sizeof(startup)};
  PROCESS_INFORMATION info;
  if (!CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
    return nullptr;
  CloseHandle(info.hThread);
  return info.hProcess;
}

DWORD WaitExit(HANDLE process, DWORD ms) {
  DWORD code = (DWORD)-1;
  if (WaitForSingleObject(process, ms) == WAIT_OBJECT_0)
    GetExitCodeProcess(process, &code);
  else
    TerminateProcess(process, 999);
  return code;
}

TestServer::TestServer(std::vector<std::string> answers, HANDLE hold) : answers_(std::move(answers)), hold_(hold) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, (sockaddr*)&address, sizeof(address));
  int length = sizeof(address);
  getsockname(listener, (sockaddr*)&address, &length);
  port_ = ntohs(address.sin_port);
  listen(listener, 4);
  listener_ = listener;
  thread_ = std::thread([this] { Serve(); });
}

TestServer::~TestServer() {
  closesocket((SOCKET)listener_);
  if (thread_.joinable()) thread_.join();
  WSACleanup();
}

std::vector<std::string> TestServer::Requests() {
  if (thread_.joinable()) thread_.join();
  return requests_;
}

void TestServer::Serve() {
  for (const std::string& answer : answers_) {
    SOCKET client = accept((SOCKET)listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    std::string request;
    char buffer[4096];
    int got;
    while ((got = recv(client, buffer, sizeof(buffer), 0)) > 0) request.append(buffer, got);
    requests_.push_back(request);
    if (hold_) WaitForSingleObject(hold_, 30000);
    send(client, answer.data(), (int)answer.size(), 0);
    closesocket(client);
  }
}

bool IsSignalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

std::string ReadText(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return "<missing>";
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
  fclose(file);
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  fwrite(text.data(), 1, text.size(), file);
  fclose(file);
  return true;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void SetFileMinute(const std::string& path, int minute) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  SYSTEMTIME base = {2024, 3, 2, 5, 9, 0, 0, 0};
  FILETIME time;
  SystemTimeToFileTime(&base, &time);
  ULARGE_INTEGER value = {{time.dwLowDateTime, time.dwHighDateTime}};
  value.QuadPart += (ULONGLONG)minute * 60 * 10000000ULL;
  time.dwLowDateTime = value.LowPart;
  time.dwHighDateTime = value.HighPart;
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

}  // namespace hlidantest
