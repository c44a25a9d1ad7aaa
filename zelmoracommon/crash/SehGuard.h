// Guarded blocks without __try/__except: a structured exception (access
// violation, divide by zero, a raised error code) inside the body ends the
// body and returns to the guard instead of ending the process.
//
//   if (!Guarded([&] { WriteSection(...); })) WriteLine("some exception has occured...");
//
// Frames abandoned by the jump run no destructors: bodies hold plain data only.
#pragma once

#include <stddef.h>

#include <type_traits>

// Runs body(argument); answers 1 when it finished, 0 after a structured exception.
int RunGuarded(void (*body)(void*), void* argument);

template <class F>
int Guarded(F&& body) {
  typedef std::remove_reference_t<F> Body;
  return RunGuarded([](void* f) { (*static_cast<Body*>(f))(); }, &body);
}

// Copies up to size bytes from an address that may not be readable, byte by
// byte; answers how many leading bytes could be read.
size_t GuardedRead(void* target, const void* source, size_t size);
