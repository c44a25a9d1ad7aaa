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
// A flag of a trapped kind still pending: on a real processor the program
// would have trapped there; an emulated one (the i386 guest) only raises it.
void OveritZeNicNeceka() {
  const unsigned pending = PendingFloatingPointTraps();
  EXPECT_EQ(0u, pending) << "a floating-point trap's flag is pending (x87 in the low byte, SSE above): "
                            "the program traps there";
}
}  // namespace

FpTrapyVBloku::FpTrapyVBloku()
    : m_Puvodni(CurrentFloatingPointControl()), m_Filtr(SetUnhandledExceptionFilter(&UkonciPriVyjimce)) {
  UnmaskFloatingPointTraps();
}

FpTrapyVBloku::~FpTrapyVBloku() {
  OveritZeNicNeceka();
  RestoreFloatingPointControl(m_Puvodni);
  SetUnhandledExceptionFilter(m_Filtr);
}

void FpTrapy::SetUp() {
  m_Filtr = SetUnhandledExceptionFilter(&UkonciPriVyjimce);
  m_Puvodni = CurrentFloatingPointControl();
  UnmaskFloatingPointTraps();
}

void FpTrapy::TearDown() {
  OveritZeNicNeceka();
  RestoreFloatingPointControl(m_Puvodni);
  SetUnhandledExceptionFilter(m_Filtr);
}

}  // namespace testsupport
