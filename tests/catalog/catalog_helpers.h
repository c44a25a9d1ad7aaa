// Small trees and comparisons shared by the catalogue tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Znacka.h"

namespace cattest {

// A brand with the given models; each model has rows with the given order
// numbers, each row two radiators.
struct RowSpec { int id; int order; const char* name; };
struct ModelSpec { int id; int order; const char* name; std::vector<RowSpec> rows; };
void Build(tobrask::CZnacka& brand, const std::vector<ModelSpec>& models);

// Every stored field of the two trees equal; the first difference is named.
::testing::AssertionResult SameStored(const tobrask::CZnacka& a, const tobrask::CZnacka& b);

// The rows marked as favourites, as "model order/row order".
std::vector<std::string> FavouriteRows(const tobrask::CZnacka& brand);

// Writes the brand with the library's writer and answers the file's bytes.
std::vector<unsigned char> WrittenBytes(tobrask::CZnacka& brand, const std::string& path);

// Keeps the library-wide format flag and filler count for one test.
struct FormatScope {
  FormatScope(int format8, int filler);
  ~FormatScope();
  int savedFormat, savedFiller;
};

}  // namespace cattest
