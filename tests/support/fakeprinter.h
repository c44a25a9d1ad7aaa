// A printer of the tests' own behind the printer data's seam (Wine has
// none): three forms, two bins, and a device that keeps what was selected
// and answers it back, as a driver does. The library testprinter.
#pragma once

#include <string>
#include <vector>

#include "PrinterData.h"

namespace testprinter {

// The printer and what was asked of it.
struct FakePrinter {
  std::string name = "Laser", portName = "LPT1:";
  std::vector<std::string> binNames{"Horní", "Ruční podávání"};
  std::vector<WORD> binIds{1, 4};
  std::vector<std::string> formNames{"A4", "A3", "Letter"};
  std::vector<WORD> formIds{9, 8, 1};
  std::vector<POINT> formSizes{{2100, 2970}, {2970, 4200}, {2159, 2794}};
  short orientation = 1, paper = 9, source = 1;
  bool contextFails = false;
  int capabilityCalls = 0;
  std::vector<QIRDeviceA> devices;   // every selection, in order
  std::vector<QIRPageFormat> formats;
  int margins = 0;
};
extern FakePrinter fake;

// The seam that leads to the fake.
const structPrinterSeam& FakePrinterSeam();

// Puts a fresh printer behind g_PrinterData for the object's life.
class FakePrinterScope {
public:
  FakePrinterScope();
  ~FakePrinterScope();
};

// Field by field: the record has padding that copies need not keep.
bool SamePageSetup(const structPageSetup& a, const structPageSetup& b);

}  // namespace testprinter
