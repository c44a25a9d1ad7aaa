#include "fptraps.h"

#include <stdio.h>

#include "FpTraps.h"

namespace testsupport {

namespace {
LONG WINAPI UkonciPriVyjimce(EXCEPTION_POINTERS* info) {
  DWORD kod = info->ExceptionRecord->ExceptionCode;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  fprintf(stderr, "Unhandled exception 0x%08lX in %s\n", static_cast<unsigned long>(kod),
          test ? test->name() : "?");
  fflush(stderr);
  ExitProcess(kod);
  return EXCEPTION_EXECUTE_HANDLER;
}
}  // namespace

FpTrapyVBloku::FpTrapyVBloku()
    : m_Puvodni(CurrentFloatingPointControl()), m_Filtr(SetUnhandledExceptionFilter(&UkonciPriVyjimce)) {
  UnmaskFloatingPointTraps();
}

FpTrapyVBloku::~FpTrapyVBloku() {
  RestoreFloatingPointControl(m_Puvodni);
  SetUnhandledExceptionFilter(m_Filtr);
}

void FpTrapy::SetUp() {
  m_Filtr = SetUnhandledExceptionFilter(&UkonciPriVyjimce);
  m_Puvodni = CurrentFloatingPointControl();
  UnmaskFloatingPointTraps();
}

void FpTrapy::TearDown() {
  RestoreFloatingPointControl(m_Puvodni);
  SetUnhandledExceptionFilter(m_Filtr);
}

}  // namespace testsupport
