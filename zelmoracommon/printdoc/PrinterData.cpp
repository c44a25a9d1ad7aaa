// The program's printer data and what the frame's print commands call of it
// (tests of those commands link their own in place of this file).
#include "PrinterData.h"

#include <afx.h>

#include "CallStack.h"
#include "PrintDocument.h"
#include "trace.h"

// Brings a page setup in line with the current document and puts paper and margins back onto it.
// UpdatePageSettings first refreshes the printer's lists, then takes orientation, paper id and
// source from the document, finds the paper's size in forms and hands the result to PutPageFormat.
// The document member has to be set before that.
CPrinterData g_PrinterData;

CPrinterData::CPrinterData() : document(nullptr), bins(10, 5), forms(20, 10) { printer[0] = port[0] = 0; }

int CPrinterData::UpdatePageSettings(structPageSetup* settings) {
  CALL_STACK_MESSAGE("CPrinterData::UpdatePageSettings()");
  CWaitCursor wait;
  if (!RefreshPrinter()) return 0;
  if (!GetContext(QIRDCI_PRINTER_PAGE_ORIENTATION, &settings->dmOrientation, 2, "QIRDCI_PRINTER_PAGE_ORIENTATION") ||
      !GetContext(QIRDCI_PRINTER_PAGE_SIZE, &settings->dmPaperSize, 2, "QIRDCI_PRINTER_PAGE_SIZE") ||
      !GetContext(QIRDCI_PRINTER_DEFAULT_SOURCE, &settings->dmDefaultSource, 2, "QIRDCI_PRINTER_DEFAULT_SOURCE"))
    return 0;
  int form = FindForm(settings->dmPaperSize);
  if (form < 0) {
    TRACE_E("Nenalezen aktualni papir v Forms");
    return 0;
  }
  settings->dmPaperWidth = (int16_t)forms[form].width;
  settings->dmPaperLength = (int16_t)forms[form].length;
  PutPageFormat(*settings);
  return 1;
}

void CPrinterData::PutPageFormat(const structPageSetup& settings) {
  QIRPageFormat format = {};
  bool landscape = settings.dmOrientation == 2;
  // Tenths of a millimetre become millimetres, with the sides swapped for landscape: 2100 x 2970
  // gives width 297.0 and height 210.0.
  format.width = (landscape ? settings.dmPaperLength : settings.dmPaperWidth) / 10.0;
  format.height = (landscape ? settings.dmPaperWidth : settings.dmPaperLength) / 10.0;
  format.resolution = 300;
  format.mirrored = settings.Zrcadlove;
  const structPrinterSeam& seam = Seam();
  // A zero or negative side leaves the document's paper as it is; the margins are set either way.
  if (format.width > 0 && format.height > 0) seam.SetPageFormat(document, &format);
  seam.SetPageMargins(document, &settings);
}
