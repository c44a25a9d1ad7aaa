// The printer of the current engine document: its paper sources (bins) and
// paper forms, a page setup applied to the document, and the document's
// orientation, paper and source read back. The engine and the printer
// queries come through a seam: the documents layer hands in the engine's
// functions; the printer queries are DeviceCapabilities unless replaced.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "PageSetup.h"
#include "array.h"

typedef void* PSDocument;

// Context ids of the engine's document queries.
enum {
  QIRDCI_PRINTER = 3,
  QIRDCI_PRINTER_PORT = 5,
  QIRDCI_PRINTER_PAGE_ORIENTATION = 6,
  QIRDCI_PRINTER_PAGE_SIZE = 7,
  QIRDCI_PRINTER_DEFAULT_SOURCE = 8,
};

// The page format the engine takes: page size in mm, resolution, mirroring.
#pragma pack(push, 4)
struct structPageFormat {
  double Width;        // mm
  double Height;       // mm
  int32_t Resolution;  // 300
  uint8_t Reserved1[36];
  int32_t Mirrored;    // structPageSetup::Zrcadlove
  uint8_t Reserved2[4];
};
#pragma pack(pop)
static_assert(sizeof(structPageFormat) == 64, "the page format record is 64 bytes");
static_assert(offsetof(structPageFormat, Resolution) == 16, "resolution at 16");
static_assert(offsetof(structPageFormat, Mirrored) == 56, "mirroring at 56");

// The device record of output mode 4: the document's printer with paper,
// orientation and source.
#pragma pack(push, 4)
struct structOutputDevice {
  const char* Printer;   // null: the document's printer
  int16_t PaperSize;
  int16_t Orientation;
  int32_t DefaultSource;
};
#pragma pack(pop)

// What the printer data need of the engine and of the printer; a missing
// function counts as a failing call.
struct structPrinterSeam {
  int (*GetContext)(PSDocument document, int id, void* buffer, int size);   // nonzero on success
  int (*SelectOutputDevice)(PSDocument document, int mode, void* device);
  int (*SetPageFormat)(PSDocument document, const structPageFormat* format);
  void (*SetPageMargins)(PSDocument document, structPageSetup* settings);
  // DeviceCapabilitiesA's contract: the count, or -1 / 0 on failure.
  int (*DeviceCapabilities)(const char* printer, const char* port, WORD capability, char* output);
};

class CPrinterData {
public:
  struct CBin {
    char Name[24];
    int16_t Id;
  };
  struct CForm {
    char Name[64];
    int16_t Id;
    int32_t Width;    // tenths of a millimetre
    int32_t Length;
  };

  CPrinterData();

  // Replaces the seam; answers the previous one.
  structPrinterSeam SetSeam(const structPrinterSeam& seam);

  // Reads the printer's bins and forms (nothing when the printer and port
  // are those of the last refresh); 1 on success.
  int RefreshPrinter();
  // Puts a page setup onto the current document; 1 on success.
  int ApplyPageSettings(structPageSetup* settings);
  // Orientation, paper and source of the current document into the
  // settings; paper and margins onto the document; 1 on success.
  int UpdatePageSettings(structPageSetup* settings);

  // The form with this paper id, -1 when none.
  int FindForm(int paperId) const;
  // The form with the settings' paper id, else the one nearest in size.
  int ChooseForm(const structPageSetup& settings) const;
  int FindBin(int binId) const;

  PSDocument m_pDocument;
  char m_Printer[300];
  char m_Port[300];
  TDirectArray<CBin> m_Bins;
  TDirectArray<CForm> m_Forms;

private:
  structPrinterSeam m_Seam;
  int GetContext(int id, void* buffer, int size, const char* failure);
  int ReadBins();
  int ReadForms();
};

extern CPrinterData g_PrinterData;
