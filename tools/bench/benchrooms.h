// The benchmarks' made-up rooms: the same pseudo-random sequence on every
// run, and room names with Czech letters.
#pragma once

#include <stdio.h>

struct BenchRandom {
  unsigned seed = 12345;
  unsigned operator()() { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; }
};

// "Kuchyň 123" and the like, and "12.34" room numbers.
inline void BenchRoomName(BenchRandom& next, char* name, int size) {
  static const char* const words[] = {"Kuchyň", "Ložnice", "Obývací pokoj", "Koupelna", "Předsíň", "Dětský pokoj",
                                      "Šatna", "Pracovna", "Chodba", "Žehlírna", "Čajovna", "Úložný prostor"};
  const unsigned word = next() % 12;
  snprintf(name, size, "%s %u", words[word], next() % 1000);
}
inline void BenchRoomNumber(BenchRandom& next, char* room, int size) {
  const unsigned floor = next() % 20;
  snprintf(room, size, "%u.%02u", floor, next() % 100);
}
