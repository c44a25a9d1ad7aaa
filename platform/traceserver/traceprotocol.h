// The trace connection as the server sees it: named objects, the 16-byte
// handshake block and the record header. Kept apart from the client's own
// definitions so that each side is checked against the other.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

namespace traceserver {

const char kMutexName[] = "TraceServerOpenConnectionMutex";
const char kMappingName[] = "TraceServerMappingName";
const char kReadyEventName[] = "TraceServerConnectDataReadyEvent";
const char kAcceptedEventName[] = "TraceServerConnectDataAcceptedEvent";

// ConnectState values.
enum { kClientOffers = 4, kClientWantsServerHandles = 5, kClientTookHandles = 3, kClientRefused = 0,
       kServerTook = 1, kServerConfirms = 2 };

struct Mapping {
  uint32_t ConnectState;
  uint32_t ProcessId;
  uint32_t PipeHandle;
  uint32_t SemaphoreHandle;
};
static_assert(sizeof(Mapping) == 16, "mapping is 16 bytes");

#pragma pack(push, 1)
struct RecordHeader {
  uint32_t RecordType;
  uint32_t ThreadId;
  int32_t ThreadIndex;
  uint16_t LocalTime[8];  // SYSTEMTIME
  uint32_t DataLength;
  uint32_t FileLength;
  int32_t Line;
  double Milliseconds;
};
#pragma pack(pop)
static_assert(sizeof(RecordHeader) == 48, "record header is 48 bytes");
static_assert(offsetof(RecordHeader, DataLength) == 28, "DataLength at 28");
static_assert(offsetof(RecordHeader, Milliseconds) == 40, "Milliseconds at 40");

// A record longer than this is taken for garbage and ends the connection.
const uint32_t kMaxDataLength = 64u << 20;

inline HANDLE WireToHandle(uint32_t value) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(static_cast<int32_t>(value)));
}
inline uint32_t HandleToWire(HANDLE handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

}  // namespace traceserver
