// What the dimensioning dialog tests share: the records that
// tests/fixtures/gen_dimdlg.py writes, the expected record of an answer's
// radiator, the field-by-field comparison, and reading a combo box.
#pragma once

#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Dimenzovani.h"
#include "dimrecord.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

namespace dimdlgtest {

inline std::vector<unsigned char> Fixture(const char* name) {
  return tobrasktest::Bytes(testsupport::FixturePath(name));
}

inline structDimenzovani Record(const std::vector<unsigned char>& bytes, size_t index = 0) {
  structDimenzovani record;
  memcpy(static_cast<void*>(&record), bytes.data() + index * 880, 880);
  return record;
}

// Every record of a fixture file.
inline std::vector<structDimenzovani> Records(const char* name) {
  const std::vector<unsigned char> bytes = Fixture(name);
  std::vector<structDimenzovani> all;
  for (size_t i = 0; i + 880 <= bytes.size(); i += 880) all.push_back(Record(bytes, i / 880));
  return all;
}

// The expected record of the answer's radiator, by its model, row and radiator IDs.
inline const structDimenzovani* Expected(const std::vector<structDimenzovani>& all,
                                         const structDimenzovani& answer) {
  for (const structDimenzovani& e : all)
    if (e.IdModelu == answer.IdModelu && e.IdRady == answer.IdRady && e.IdTelesa == answer.IdTelesa) return &e;
  return nullptr;
}

// The answer's fields one by one, the expected flags given.
using dimrecord::ExpectSameFields;

using testsupport::ComboItems;
using testsupport::ComboText;

}  // namespace dimdlgtest
