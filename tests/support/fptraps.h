// Test fixture: each test runs with the floating-point traps the main program
// unmasks (UnmaskFloatingPointTraps). A trap ends the test program at once
// with its exception code (under Wine an unhandled exception would wait in
// the debugger), so a formula that raises one fails the run visibly.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "FpTraps.h"

namespace testsupport {

class FpTrapy : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
private:
  FloatingPointControl m_Puvodni{};
  LPTOP_LEVEL_EXCEPTION_FILTER m_Filtr = nullptr;
};

}  // namespace testsupport
