// CPrinterData until the page setup's own comes: the document's printer as it
// is, the page settings' orientation, paper and margins applied.
#include "PrinterData.h"

#include "PrintDocument.h"

CPrinterData g_PrinterData;

CPrinterData::CPrinterData() : document(nullptr), bins(10, 5), forms(20, 10) { printer[0] = port[0] = 0; }

int CPrinterData::RefreshPrinter() { return 1; }

int CPrinterData::ApplyPageSettings(structPageSetup* settings) {
  QIRDeviceA device = {nullptr, settings->dmPaperSize, settings->dmOrientation, settings->dmDefaultSource};
  PSSelectOutputDeviceA(document, 4, &device);
  return UpdatePageSettings(settings);
}

int CPrinterData::UpdatePageSettings(structPageSetup* settings) {
  PDSetPageMargins(document, settings);
  return 1;
}
