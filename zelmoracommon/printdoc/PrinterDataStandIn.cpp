// CPrinterData until the page setup's own comes: no bins or forms, the
// page settings' orientation, paper and source applied to the current
// document and read back from it, and the margins.
#include "PrinterData.h"

#include "PrintDocument.h"

CPrinterData g_PrinterData;

namespace {
// A 16-bit context of the document; false when the engine refuses.
bool ReadContext(QIRDOC document, int id, int16_t* value) {
  int size = sizeof *value;
  return PSGetContextA(document, id, value, &size) != 0;
}
}  // namespace

CPrinterData::CPrinterData() : document(nullptr), bins(10, 5), forms(20, 10) { printer[0] = port[0] = 0; }

int CPrinterData::RefreshPrinter() { return 1; }

int CPrinterData::ApplyPageSettings(structPageSetup* settings) {
  // No bins are known: the source is the document's own.
  if (!ReadContext(document, QIRDCI_PRINTER_DEFAULT_SOURCE, &settings->dmDefaultSource)) return 0;
  QIRDeviceA device = {nullptr, settings->dmPaperSize, settings->dmOrientation, settings->dmDefaultSource};
  PSSelectOutputDeviceA(document, 4, &device);
  return UpdatePageSettings(settings);
}

int CPrinterData::UpdatePageSettings(structPageSetup* settings) {
  if (!ReadContext(document, QIRDCI_PRINTER_PAGE_ORIENTATION, &settings->dmOrientation) ||
      !ReadContext(document, QIRDCI_PRINTER_PAGE_SIZE, &settings->dmPaperSize) ||
      !ReadContext(document, QIRDCI_PRINTER_DEFAULT_SOURCE, &settings->dmDefaultSource))
    return 0;
  PDSetPageMargins(document, settings);
  return 1;
}
