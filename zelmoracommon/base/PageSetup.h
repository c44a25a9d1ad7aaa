// The page layout record: margins in tenths of a millimetre, orientation and
// paper as the printer codes give them.
#pragma once

#include <stdint.h>

struct structPageSetup {
  int16_t LevyOkraj;
  int16_t PravyOkraj;
  int16_t HorniOkraj;
  int16_t DolniOkraj;
  int16_t Hrbet;          // binding margin
  int32_t Zrcadlove;      // mirrored margins on even pages
  int32_t HrbetVlevo;     // 1 binding on the left, 0 at the top
  int16_t dmOrientation;  // 1 portrait, 2 landscape
  int16_t dmPaperSize;    // 9 = A4
  int16_t dmPaperLength;
  int16_t dmPaperWidth;
  int16_t dmDefaultSource;
  int32_t Opacne;         // reversed page order

  structPageSetup();
  structPageSetup(const structPageSetup& other) = default;
  structPageSetup& operator=(const structPageSetup& other) = default;
  void SetDefaults();
};
