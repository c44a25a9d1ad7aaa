// Shared pieces of the older-file tests: reading fixtures with the older
// classes and comparing records with the encoder's lists of expected values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "V9Data.h"
#include "fptraps.h"
#include "testsupport.h"

namespace v9 {

using testsupport::FpTrapy;

// Reads the one object of a fixture file; null on failure.
std::unique_ptr<CRoot> CtiObjekt(const char* fixture);

template <class T>
std::unique_ptr<T> Cti(const char* fixture) {
  std::unique_ptr<CRoot> objekt = CtiObjekt(fixture);
  T* typovany = dynamic_cast<T*>(objekt.get());
  if (typovany != nullptr) objekt.release();
  return std::unique_ptr<T>(typovany);
}

// Values as the encoder writes them: ints "%d", doubles "%.6f" or "NS".
std::string Text(int hodnota);
std::string Text(double hodnota);
std::string Text(const char* hodnota);

// One field of a record: the key of the encoder's list and the member's value.
template <class T>
struct Pole {
  std::string klic;
  std::function<std::string(const T&)> hodnota;
};

template <class T>
Pole<T> Cislo(const char* klic, int T::*clen) {
  return {klic, [clen](const T& o) { return Text(o.*clen); }};
}
template <class T>
Pole<T> Realne(const char* klic, double T::*clen) {
  return {klic, [clen](const T& o) { return Text(o.*clen); }};
}
template <class T, size_t N>
Pole<T> Retezec(const char* klic, char (T::*clen)[N]) {
  return {klic, [clen](const T& o) { return Text(o.*clen); }};
}
// The elements of a double array get the keys "<klic>.1" and so on.
template <class T, size_t N>
void PridejPole(std::vector<Pole<T>>& pole, const char* klic, double (T::*clen)[N]) {
  for (size_t i = 0; i < N; i++)
    pole.push_back({std::string(klic) + "." + std::to_string(i + 1),
                    [clen, i](const T& o) { return Text((o.*clen)[i]); }});
}

// Compares every field of the list "<fixture>.txt" with the record; every
// field of the table must be listed there.
template <class T>
void Porovnej(const T& objekt, const std::vector<Pole<T>>& tabulka, const std::string& seznam) {
  std::vector<std::vector<std::string>> radky = testsupport::NactiTabulku(seznam.c_str());
  EXPECT_EQ(radky.size(), tabulka.size()) << seznam;
  for (const auto& radek : radky) {
    std::string ocekavano = radek.size() > 1 ? radek[1] : "";
    bool nalezeno = false;
    for (const auto& pole : tabulka) {
      if (pole.klic != radek[0]) continue;
      nalezeno = true;
      EXPECT_EQ(pole.hodnota(objekt), ocekavano) << seznam << ", field " << radek[0];
    }
    EXPECT_TRUE(nalezeno) << seznam << ", field " << radek[0];
  }
}

}  // namespace v9
