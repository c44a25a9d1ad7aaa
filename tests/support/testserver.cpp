/*
 * Serves prepared answers over loopback from a thread of its own, and holds a port that refuses
 * connections. The constructor binds and listens before it starts the thread, so a client may
 * connect as soon as the object exists. The thread fills the request list without a lock; Requests
 * joins it before reading. The winsock2.h include must stay ahead of testserver.h, whose windows.h
 * would otherwise bring in the older, clashing winsock declarations.
 */
#include <winsock2.h>

#include "testserver.h"

#include "testsupport.h"

namespace testsupport {

TestServer::TestServer(std::vector<std::string> answers, HANDLE hold) : answers_(std::move(answers)), hold_(hold) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 here, so the system picks a free one; getsockname then reads back which.
  bind(listener, (sockaddr*)&address, sizeof(address));
  int length = sizeof(address);
  getsockname(listener, (sockaddr*)&address, &length);
  port_ = ntohs(address.sin_port);
  listen(listener, 4);
  listener_ = listener;
  // Manual reset, so that repeated waits succeed once it is set.
  served_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Started last, because Serve uses the listener and the event.
  thread_ = std::thread([this] {
    Serve();
    SetEvent(served_);
  });
}

TestServer::~TestServer() {
  // Closing the listener makes a pending accept fail, so the thread ends even if fewer clients
  // came than there are answers. The event is closed after the join because the thread still sets
  // it.
  closesocket((SOCKET)listener_);
  if (thread_.joinable()) thread_.join();
  CloseHandle(served_);
  WSACleanup();
}

bool TestServer::WaitServed(DWORD ms) { return WaitForSingleObject(served_, WaitBound(ms)) == WAIT_OBJECT_0; }

std::vector<std::string> TestServer::Requests() {
  // Blocks until each answer has had its client.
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
    // The wait is bounded, so an event that is not set delays the answer by 30 seconds at most.
    if (hold_) WaitForSingleObject(hold_, 30000);
    send(client, answer.data(), (int)answer.size(), 0);
    closesocket(client);
  }
}

RefusedPort::RefusedPort() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET held = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(held, (sockaddr*)&address, sizeof(address));
  int length = sizeof(address);
  getsockname(held, (sockaddr*)&address, &length);
  port_ = ntohs(address.sin_port);
  // Kept open without a listen call; closing it would give the port back to the system.
  socket_ = held;
}

RefusedPort::~RefusedPort() {
  closesocket(static_cast<SOCKET>(socket_));
  WSACleanup();
}

}  // namespace testsupport
