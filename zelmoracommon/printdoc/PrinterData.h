// The program-wide printer data: the printer of the current engine document
// with its paper sources and forms; it applies a page setup to the document
// and reads the document's orientation, paper and source back. The print
// document layer makes each new document the current one.
#pragma once

#include "PageSetup.h"
#include "QIRBinding.h"
#include "array.h"

// What the printer data ask of the engine and of the printer; the engine's
// functions and DeviceCapabilities unless a test hands in its own.
struct structPrinterSeam {
  int(QIRAPI* GetContext)(QIRDOC document, int id, void* buffer, int* size);
  int(QIRAPI* SelectOutputDevice)(QIRDOC document, int mode, const QIRDeviceA* device);
  int(QIRAPI* SetPageFormat)(QIRDOC document, const QIRPageFormat* format);
  void (*SetPageMargins)(QIRDOC document, const structPageSetup* settings);
  // DeviceCapabilitiesA's contract: the count, or -1 / 0 on failure.
  int (*DeviceCapabilities)(const char* printer, const char* port, WORD capability, char* output);
};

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

  // Selects paper, orientation and source of the settings for the document
  // (the engine's device record, mode 4); the engine's answer.
  int SelectDevice(QIRDOC target, const structPageSetup& settings);
  // Nonzero when the document has a printer: the engine knows no printer
  // name for a document without one. Asked where the bins and forms are, so
  // that every printer command sees the same printer.
  int HasPrinter(QIRDOC target) const;

  // Replaces the seam (null: the engine and the system) and forgets the
  // printer, so that the next refresh reads again.
  void SetSeam(const structPrinterSeam* seam);
  // The form with this paper id, -1 when none.
  int FindForm(int paperId) const;
  int FindBin(int binId) const;
  // The form with the settings' paper id, else the one nearest in size (the
  // first of equal distance); -1 without forms.
  int ChooseForm(const structPageSetup& settings) const;

  QIRDOC document;
  char printer[300];
  char port[300];
  TDirectArray<CBin> bins;
  TDirectArray<CForm> forms;

private:
  const structPrinterSeam* m_pSeam = nullptr;
  const structPrinterSeam& Seam() const;
  int GetContext(int id, void* buffer, int size, const char* failure);
  int ReadBins();
  int ReadForms();
  // The settings' paper (turned for landscape) and margins onto the document.
  void PutPageFormat(const structPageSetup& settings);
};
extern CPrinterData g_PrinterData;
