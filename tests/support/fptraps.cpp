#include "fptraps.h"

#include <float.h>
#include <stdio.h>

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

void FpTrapy::SetUp() {
  m_Filtr = SetUnhandledExceptionFilter(&UkonciPriVyjimce);
  m_Puvodni = _controlfp(0, 0);
  _clearfp();
  _controlfp(0, _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW);
}

void FpTrapy::TearDown() {
  _clearfp();
  _controlfp(m_Puvodni, _MCW_EM);
  SetUnhandledExceptionFilter(m_Filtr);
}

}  // namespace testsupport
