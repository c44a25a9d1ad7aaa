// Shared pieces of the radiator output, heat balance and bill tests.
#pragma once

#include <gtest/gtest.h>

#include "fptraps.h"
#include "testsupport.h"

#include <windows.h>

#include <string>
#include <vector>

#include "DataKALV.h"

namespace balance {

using testsupport::FpTrapy;

// A bill entry with nominal data 75/65/20 °C, n 1.3, QTn 1000 W, φn 1, kind 0.
CKUTelesa* NoveTeleso(const char* katalog = "T", const char* tos = "VK 22", int polozka = 1);
// Puts those nominal data back.
void NastavNominalni(CKUTelesa& teleso);

// A job of groups, rooms and radiators, registered as the program's job for
// its lifetime. Its rooms and radiators are linked as the link step does.
class TestUloha {
public:
  TestUloha();
  ~TestUloha();
  CProvozniSkupina* Skupina(int cislo, char index = 0);
  CMistnost* Mistnost(CProvozniSkupina* skupina, const char* cislo, double Q = 1000.0);
  CTeleso* Radiator(CMistnost* mistnost, CKUTelesa* teleso, double tw1 = 70.0, double dt = 10.0);
  CVytapejiciMistnost* Vazba(CMistnost* mistnost, const char* cislo, int podil, int cisloSkupiny = -1,
                             char index = 0);
  CDataKALV data;
};

// Trace texts written while the object lives ("E text" / "I text").
class TraceZaznam {
public:
  TraceZaznam();
  ~TraceZaznam();
  std::vector<std::string> Texty() const;
};

}  // namespace balance
