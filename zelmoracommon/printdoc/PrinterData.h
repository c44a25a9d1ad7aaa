// The program-wide printer data: the printer of the current engine document
// with its paper sources and forms; it applies a page setup to the document
// and reads the document's orientation, paper and source back. The print
// document layer makes each new document the current one.
#pragma once

#include "PageSetup.h"
#include "QIRBinding.h"
#include "array.h"

class CPrinterData {
public:
  struct CBin {
    char name[24];
    short id;
  };
  struct CForm {
    char name[64];
    short id;
    int width, length;  // tenths of a millimetre
  };

  CPrinterData();

  // Reads the printer's bins and forms; 1 on success.
  int RefreshPrinter();
  // Puts a page setup onto the current document; 1 on success.
  int ApplyPageSettings(structPageSetup* settings);
  // Reads orientation, paper and source of the current document into the
  // settings and applies paper and margins to the document; 1 on success.
  int UpdatePageSettings(structPageSetup* settings);

  QIRDOC document;
  char printer[300];
  char port[300];
  TDirectArray<CBin> bins;
  TDirectArray<CForm> forms;
};
extern CPrinterData g_PrinterData;
