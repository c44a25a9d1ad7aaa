// Trace server stand-in: answers the trace handshake of every client and
// appends each record it receives, unchanged, to one file.
//
//   traceserver OUTPUT [--mode MODE] [--quit-event NAME]
//
// Modes (how this server answers; the odd ones stand for peers a client must
// survive):
//   accept    takes the client's pipe and semaphore (state 1)            [default]
//   dup       refuses them and hands over handles of its own (states 1, 2)
//   badpipe   as dup, but the "pipe" it hands over is a file
//   ownpid    as dup, but names the client's own process as the owner of the handles
//   silent    never answers
//   stall     accepts, then neither reads nor grants credit
//   flood     accepts, then grants credit without end and never reads
#include "traceprotocol.h"

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

using namespace traceserver;

namespace {

enum class Mode { Accept, Dup, BadPipe, OwnPid, Silent, Stall, Flood };

struct Server {
  Mode mode = Mode::Accept;
  HANDLE output = INVALID_HANDLE_VALUE;
  CRITICAL_SECTION outputLock;
  volatile Mapping* view = nullptr;
  HANDLE accepted = nullptr;
  // Our side of a connection offered in state 5, until the client confirms.
  HANDLE pendingRead = nullptr, pendingWrite = nullptr, pendingSemaphore = nullptr;
  HANDLE decoyFile = nullptr;
};

Server g_server;

struct Connection {
  HANDLE pipe;
  HANDLE semaphore;
};

void CloseIf(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

void AppendRecord(const char* bytes, size_t count) {
  EnterCriticalSection(&g_server.outputLock);
  DWORD written;
  WriteFile(g_server.output, bytes, static_cast<DWORD>(count), &written, nullptr);
  LeaveCriticalSection(&g_server.outputLock);
}

// Appends the whole records at the front of `pending` and drops them; answers
// false on a header no client would send.
bool TakeRecords(std::vector<char>& pending) {
  size_t used = 0;
  while (pending.size() - used >= sizeof(RecordHeader)) {
    RecordHeader header;
    memcpy(&header, pending.data() + used, sizeof(header));
    if (header.DataLength > kMaxDataLength) return false;
    size_t total = sizeof(header) + header.DataLength;
    if (pending.size() - used < total) break;
    AppendRecord(pending.data() + used, total);
    used += total;
  }
  pending.erase(pending.begin(), pending.begin() + used);
  return true;
}

// Reads one client's pipe and grants one semaphore count per 1024 bytes read,
// so the client never writes more than the pipe holds.
DWORD WINAPI ReadClient(void* parameter) {
  Connection connection = *static_cast<Connection*>(parameter);
  delete static_cast<Connection*>(parameter);
  std::vector<char> pending;
  char buffer[8192];
  DWORD unreleased = 0;
  for (;;) {
    if (g_server.mode == Mode::Stall) { Sleep(INFINITE); }
    if (g_server.mode == Mode::Flood) { ReleaseSemaphore(connection.semaphore, 1, nullptr); Sleep(1); continue; }
    DWORD read = 0;
    if (!ReadFile(connection.pipe, buffer, sizeof(buffer), &read, nullptr)) break;
    pending.insert(pending.end(), buffer, buffer + read);
    for (unreleased += read; unreleased >= 1024; unreleased -= 1024)
      ReleaseSemaphore(connection.semaphore, 1, nullptr);
    if (!TakeRecords(pending)) break;
  }
  CloseHandle(connection.pipe);
  CloseHandle(connection.semaphore);
  return 0;
}

void StartReader(HANDLE pipe, HANDLE semaphore) {
  HANDLE thread = CreateThread(nullptr, 0, ReadClient, new Connection{pipe, semaphore}, 0, nullptr);
  if (thread) CloseHandle(thread);
}

bool DuplicateFromClient(DWORD clientId, uint32_t pipe, uint32_t semaphore, HANDLE& ownPipe, HANDLE& ownSemaphore) {
  HANDLE client = OpenProcess(PROCESS_DUP_HANDLE, FALSE, clientId);
  if (!client) return false;
  HANDLE self = GetCurrentProcess();
  bool ok = DuplicateHandle(client, WireToHandle(pipe), self, &ownPipe, 0, FALSE, DUPLICATE_SAME_ACCESS) &&
            DuplicateHandle(client, WireToHandle(semaphore), self, &ownSemaphore, 0, FALSE, DUPLICATE_SAME_ACCESS);
  CloseHandle(client);
  return ok;
}

void DropPending() {
  CloseIf(g_server.pendingRead);
  CloseIf(g_server.pendingWrite);
  CloseIf(g_server.pendingSemaphore);
}

// State 4: the client offers its pipe's read end and its semaphore.
uint32_t AnswerOffer(const Mapping& request) {
  if (g_server.mode != Mode::Accept && g_server.mode != Mode::Stall && g_server.mode != Mode::Flood)
    return kClientRefused;
  HANDLE pipe = nullptr, semaphore = nullptr;
  if (!DuplicateFromClient(request.ProcessId, request.PipeHandle, request.SemaphoreHandle, pipe, semaphore)) {
    CloseIf(pipe);
    CloseIf(semaphore);
    return kClientRefused;
  }
  StartReader(pipe, semaphore);
  return kServerTook;
}

// State 5: hand the client handles of our own pipe and semaphore.
uint32_t AnswerHandleRequest(DWORD clientId) {
  DropPending();
  g_server.pendingSemaphore = CreateSemaphoreA(nullptr, 100, 100, nullptr);
  if (!g_server.pendingSemaphore || !CreatePipe(&g_server.pendingRead, &g_server.pendingWrite, nullptr, 102400)) {
    DropPending();
    return kClientRefused;
  }
  HANDLE offeredPipe = g_server.pendingWrite;
  if (g_server.mode == Mode::BadPipe) {
    if (!g_server.decoyFile) {
      char path[MAX_PATH];
      GetTempPathA(sizeof(path), path);
      strcat(path, "traceserver_decoy.txt");
      g_server.decoyFile = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    }
    offeredPipe = g_server.decoyFile;
  }
  g_server.view->ProcessId = g_server.mode == Mode::OwnPid ? clientId : GetCurrentProcessId();
  g_server.view->PipeHandle = HandleToWire(offeredPipe);
  g_server.view->SemaphoreHandle = HandleToWire(g_server.pendingSemaphore);
  return kServerTook;
}

// State 3: the client took our handles; state 0: it refused them.
uint32_t AnswerConfirmation(uint32_t state) {
  if (state != kClientTookHandles || !g_server.pendingRead) {
    DropPending();
    return state;
  }
  StartReader(g_server.pendingRead, g_server.pendingSemaphore);
  CloseIf(g_server.pendingWrite);  // the client holds its own duplicate
  g_server.pendingRead = g_server.pendingSemaphore = nullptr;
  return kServerConfirms;
}

void AnswerClient() {
  Mapping request;
  request.ConnectState = g_server.view->ConnectState;
  request.ProcessId = g_server.view->ProcessId;
  request.PipeHandle = g_server.view->PipeHandle;
  request.SemaphoreHandle = g_server.view->SemaphoreHandle;
  if (g_server.mode == Mode::Silent) return;
  uint32_t answer;
  switch (request.ConnectState) {
    case kClientOffers: answer = AnswerOffer(request); break;
    case kClientWantsServerHandles: answer = AnswerHandleRequest(request.ProcessId); break;
    default: answer = AnswerConfirmation(request.ConnectState); break;
  }
  g_server.view->ConnectState = answer;
  SetEvent(g_server.accepted);
}

bool ParseMode(const char* name, Mode& mode) {
  static const struct { const char* name; Mode mode; } kModes[] = {
      {"accept", Mode::Accept}, {"dup", Mode::Dup}, {"badpipe", Mode::BadPipe}, {"ownpid", Mode::OwnPid},
      {"silent", Mode::Silent}, {"stall", Mode::Stall}, {"flood", Mode::Flood}};
  for (const auto& m : kModes)
    if (strcmp(name, m.name) == 0) { mode = m.mode; return true; }
  return false;
}

int Fail(const char* what) {
  fprintf(stderr, "traceserver: %s (error %lu)\n", what, GetLastError());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* outputPath = nullptr;
  const char* quitEventName = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
      if (!ParseMode(argv[++i], g_server.mode)) { fprintf(stderr, "traceserver: unknown mode %s\n", argv[i]); return 2; }
    } else if (strcmp(argv[i], "--quit-event") == 0 && i + 1 < argc) {
      quitEventName = argv[++i];
    } else {
      outputPath = argv[i];
    }
  }
  if (!outputPath) {
    fprintf(stderr, "usage: traceserver OUTPUT [--mode accept|dup|badpipe|ownpid|silent|stall|flood] [--quit-event NAME]\n");
    return 2;
  }
  InitializeCriticalSection(&g_server.outputLock);
  g_server.output = CreateFileA(outputPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g_server.output == INVALID_HANDLE_VALUE) return Fail("cannot open the output file");

  HANDLE quit = quitEventName ? CreateEventA(nullptr, TRUE, FALSE, quitEventName) : nullptr;
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Mapping), kMappingName);
  if (!mapping || GetLastError() == ERROR_ALREADY_EXISTS) return Fail("another trace server runs");
  g_server.view = static_cast<volatile Mapping*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Mapping)));
  HANDLE ready = CreateEventA(nullptr, FALSE, FALSE, kReadyEventName);
  g_server.accepted = CreateEventA(nullptr, FALSE, FALSE, kAcceptedEventName);
  if (!g_server.view || !ready || !g_server.accepted) return Fail("cannot create the connection objects");
  // The mutex last: clients take its existence for a running server.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
  if (!mutex) return Fail("cannot create the connection mutex");

  HANDLE waits[2] = {ready, quit};
  for (;;) {
    DWORD woke = WaitForMultipleObjects(quit ? 2 : 1, waits, FALSE, INFINITE);
    if (woke != WAIT_OBJECT_0) break;
    AnswerClient();
  }
  return 0;
}
