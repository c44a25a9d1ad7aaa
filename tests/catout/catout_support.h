// Shared pieces of the catalogue output and request-record tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Znacka.h"

namespace catout {

// Every test runs with the traps the host unmasks (invalid, divide-by-zero,
// overflow): a formula that raises one ends the test program.
class FpTrapy : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
private:
  unsigned m_Puvodni = 0;
};

// A fixture table: one vector of ';'-separated fields per line, header skipped.
std::vector<std::vector<std::string>> NactiTabulku(const char* nazev);
double D(const std::string& text);

// The sample radiator of the record fixtures, in a linked brand -> model -> row.
struct VzorovyKatalog {
  VzorovyKatalog();
  tobrask::CZnacka brand;
  tobrask::CTeleso* radiator;
};

}  // namespace catout
