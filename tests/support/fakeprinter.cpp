/*
 * Plays a printer through a table of functions that answer from one global record and note in it
 * what was asked. SelectDevice overwrites the paper, orientation and source that GetContext
 * reports next, so the code under test reads back its own selection. FakePrinterScope resets the
 * record before it installs the table, so a test has to change the record after creating the
 * scope, not before.
 */
#include "fakeprinter.h"

#include <gtest/gtest.h>
#include <string.h>

namespace testprinter {
FakePrinter fake;

namespace {
int QIRAPI GetContext(QIRDOC, int id, void* buffer, int* size) {
  if (fake.contextFails) return 0;
  switch (id) {
    // The size is taken as the buffer's capacity: a longer name is cut and still ends with a zero.
    case QIRDCI_PRINTER: lstrcpynA((char*)buffer, fake.name.c_str(), *size); return 1;
    case QIRDCI_PRINTER_PORT: lstrcpynA((char*)buffer, fake.portName.c_str(), *size); return 1;
    case QIRDCI_PRINTER_PAGE_ORIENTATION: *(short*)buffer = fake.orientation; return 1;
    case QIRDCI_PRINTER_PAGE_SIZE: *(short*)buffer = fake.paper; return 1;
    case QIRDCI_PRINTER_DEFAULT_SOURCE: *(short*)buffer = fake.source; return 1;
  }
  return 0;
}
int QIRAPI SelectDevice(QIRDOC, int mode, const QIRDeviceA* device) {
  // Another mode fails the test, but the selection is still recorded.
  EXPECT_EQ(4, mode);
  fake.devices.push_back(*device);
  fake.paper = device->paperSize;
  fake.orientation = device->orientation;
  fake.source = (short)device->source;
  return 1;
}
int QIRAPI SetFormat(QIRDOC, const QIRPageFormat* format) {
  fake.formats.push_back(*format);
  return 1;
}
void SetMargins(QIRDOC, const structPageSetup*) { ++fake.margins; }

// Without an output buffer only the count is returned, so a caller can ask for the count,
// allocate, and call again. For the three default form ids that is 3, and the second call copies 6
// bytes.
template <class T>
int Copy(const std::vector<T>& items, char* output) {
  if (output) memcpy(output, items.data(), items.size() * sizeof(T));
  return (int)items.size();
}
// Each name has a slot of fixed width: with 24 the second bin name starts at byte 24. strncpy
// fills the rest of the slot with zeros, but a name as long as the slot gets no terminating zero.
int Names(const std::vector<std::string>& names, int width, char* output) {
  for (size_t i = 0; output && i < names.size(); ++i) strncpy(output + i * width, names[i].c_str(), width);
  return (int)names.size();
}
int Capabilities(const char* printer, const char* port, WORD capability, char* output) {
  ++fake.capabilityCalls;
  EXPECT_EQ(fake.name, printer);
  EXPECT_EQ(fake.portName, port);
  // The slot widths 24 and 64, and -1 for a capability that is not offered, follow the Windows
  // function DeviceCapabilities.
  switch (capability) {
    case DC_BINNAMES: return Names(fake.binNames, 24, output);
    case DC_BINS: return Copy(fake.binIds, output);
    case DC_PAPERNAMES: return Names(fake.formNames, 64, output);
    case DC_PAPERS: return Copy(fake.formIds, output);
    case DC_PAPERSIZE: return Copy(fake.formSizes, output);
  }
  return -1;
}
// Filled by position, so the order must match the members of structPrinterSeam.
const structPrinterSeam kSeam = {GetContext, SelectDevice, SetFormat, SetMargins, Capabilities};
}  // namespace

const structPrinterSeam& FakePrinterSeam() { return kSeam; }

FakePrinterScope::FakePrinterScope() {
  fake = FakePrinter();
  g_PrinterData.SetSeam(&kSeam);
}
// Passes null rather than a seam set earlier, so scopes must not be nested: the inner one would
// not bring the outer one's seam back.
FakePrinterScope::~FakePrinterScope() { g_PrinterData.SetSeam(nullptr); }

bool SamePageSetup(const structPageSetup& a, const structPageSetup& b) {
  return a.LevyOkraj == b.LevyOkraj && a.PravyOkraj == b.PravyOkraj && a.HorniOkraj == b.HorniOkraj &&
         a.DolniOkraj == b.DolniOkraj && a.Hrbet == b.Hrbet && a.Zrcadlove == b.Zrcadlove &&
         a.HrbetVlevo == b.HrbetVlevo && a.dmOrientation == b.dmOrientation && a.dmPaperSize == b.dmPaperSize &&
         a.dmPaperLength == b.dmPaperLength && a.dmPaperWidth == b.dmPaperWidth &&
         a.dmDefaultSource == b.dmDefaultSource && a.Opacne == b.Opacne;
}

}  // namespace testprinter
