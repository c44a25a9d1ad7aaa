/*
 * Gives a page setup record its starting layout on construction and on request: A4 portrait with
 * 15 mm left margin.
 */
#include "PageSetup.h"

structPageSetup::structPageSetup() {
  dmOrientation = 1;
  SetDefaults();
}

void structPageSetup::SetDefaults() {
  LevyOkraj = 150;
  PravyOkraj = 100;
  HorniOkraj = 150;
  DolniOkraj = 150;
  Hrbet = 100;
  Zrcadlove = 0;
  HrbetVlevo = 1;
  dmOrientation = 1;
  dmPaperSize = 9;
  dmPaperLength = 2970;
  dmPaperWidth = 2100;
  dmDefaultSource = 512;
  Opacne = 0;
}
