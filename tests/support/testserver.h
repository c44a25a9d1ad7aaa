// A small HTTP server on 127.0.0.1 for the monitor's uploads.
#pragma once

#include <windows.h>

#include <stdint.h>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP server on 127.0.0.1: for each answer it accepts one
// connection, reads the request until the client shuts down its sending side,
// waits for the hold event when one is given, answers and closes.
class TestServer {
public:
  explicit TestServer(const std::string& answer, HANDLE hold = nullptr)
      : TestServer(std::vector<std::string>{answer}, hold) {}
  TestServer(std::vector<std::string> answers, HANDLE hold = nullptr);
  ~TestServer();
  unsigned short Port() const { return port_; }
  // Every request received, once the server has answered them all.
  std::vector<std::string> Requests();
  // Whether every answer was given within the time.
  bool WaitServed(DWORD ms);

private:
  void Serve();
  std::vector<std::string> answers_;
  std::vector<std::string> requests_;
  HANDLE hold_;
  uintptr_t listener_;
  unsigned short port_ = 0;
  HANDLE served_;
  std::thread thread_;
};

// A loopback port the system chose, bound but never listening, for as long as
// this object lives: connecting is refused, and no other program can take the
// port meanwhile.
class RefusedPort {
public:
  RefusedPort();
  ~RefusedPort();
  unsigned short Port() const { return port_; }

private:
  uintptr_t socket_;
  unsigned short port_ = 0;
};

}  // namespace testsupport
