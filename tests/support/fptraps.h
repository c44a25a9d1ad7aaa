// Test fixture: each test runs with the floating-point traps the main program
// unmasks (UnmaskFloatingPointTraps). A trap ends the test program at once
// with its exception code (under Wine an unhandled exception would wait in
// the debugger), so a formula that raises one fails the run visibly.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "FpTraps.h"

namespace testsupport {

// The same for a scope, in a test whose fixture is another one.
class FpTrapyVBloku {
public:
  FpTrapyVBloku();
  ~FpTrapyVBloku();
  FpTrapyVBloku(const FpTrapyVBloku&) = delete;
  FpTrapyVBloku& operator=(const FpTrapyVBloku&) = delete;
private:
  FloatingPointControl m_Puvodni{};
  LPTOP_LEVEL_EXCEPTION_FILTER m_Filtr = nullptr;
};

class FpTrapy : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
private:
  FloatingPointControl m_Puvodni{};
  LPTOP_LEVEL_EXCEPTION_FILTER m_Filtr = nullptr;
};

}  // namespace testsupport
