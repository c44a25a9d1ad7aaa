// The printer's bins and forms, read through DeviceCapabilities, and a page
// setup put onto the current document.
#include <string.h>

#include "CallStack.h"
#include "PrintDocument.h"
#include "PrinterData.h"
#include "trace.h"

namespace {

// Keeps the bin and form lists in step with the document's printer and fits stored page settings
// to what that printer offers. RefreshPrinter asks the document for printer and port and rereads
// both lists only when these changed; ApplyPageSettings then picks from the lists, selects the
// device and reads the outcome back through UpdatePageSettings. Engine and system calls go through
// Seam(), so a replaced seam redirects them together. ApplyPageSettings does not fill the lists
// before choosing, so a refresh has to come first.
int SystemCapabilities(const char* printer, const char* port, WORD capability, char* output) {
  return ::DeviceCapabilitiesA(printer, port, capability, output, nullptr);
}

const structPrinterSeam kEngineSeam = {PSGetContextA, PSSelectOutputDeviceA, PSSetPageFormat, PDSetPageMargins,
                                       SystemCapabilities};
const int BIN_NAME_MAX = 24;
const int FORM_NAME_MAX = 64;

// One block of n records of a DeviceCapabilities query, zero-filled.
struct Block {
  // Asks for at least one byte, so that a null data means lack of memory and not an empty request.
  explicit Block(size_t bytes) : data((char*)calloc(bytes ? bytes : 1, 1)) {}
  ~Block() { free(data); }
  char* data;
};

}  // namespace

const structPrinterSeam& CPrinterData::Seam() const { return m_pSeam ? *m_pSeam : kEngineSeam; }

// Only the pointer is kept, so the seam must outlive its use here. The emptied printer name
// defeats the unchanged test in RefreshPrinter.
void CPrinterData::SetSeam(const structPrinterSeam* seam) {
  m_pSeam = seam;
  printer[0] = port[0] = 0;
}

int CPrinterData::SelectDevice(QIRDOC target, const structPageSetup& settings) {
  QIRDeviceA device = {nullptr, settings.dmPaperSize, settings.dmOrientation, settings.dmDefaultSource};
  return Seam().SelectOutputDevice(target, 4, &device);
}

int CPrinterData::HasPrinter(QIRDOC target) const {
  char name[300] = {};
  int size = sizeof(name);
  return Seam().GetContext(target, QIRDCI_PRINTER, name, &size);
}

// size is a by-value copy: whatever length the engine writes back is dropped, and callers learn
// only success or failure.
int CPrinterData::GetContext(int id, void* buffer, int size, const char* failure) {
  if (Seam().GetContext(document, id, buffer, &size)) return 1;
  TRACE_E("Selhalo volani PSGetContext() pro " << failure);
  return 0;
}

int CPrinterData::RefreshPrinter() {
  CALL_STACK_MESSAGE("CPrinterData::RefreshPrinter()");
  char newPrinter[300] = {}, newPort[300] = {};
  if (!GetContext(QIRDCI_PRINTER, newPrinter, sizeof(newPrinter), "QIRDCI_PRINTER")) return 0;
  if (!GetContext(QIRDCI_PRINTER_PORT, newPort, sizeof(newPort), "QIRDCI_PRINTER_PORT")) return 0;
  newPrinter[sizeof(newPrinter) - 1] = newPort[sizeof(newPort) - 1] = 0;
  // An empty remembered name means nothing valid is loaded, so it never counts as unchanged. The
  // port is compared too, since the capability queries take both.
  if (printer[0] && strcmp(newPrinter, printer) == 0 && strcmp(newPort, port) == 0) return 1;
  bins.DeleteAll();
  forms.DeleteAll();
  strcpy(printer, newPrinter);
  strcpy(port, newPort);
  // Forms are read only after the bins succeeded; when the bins fail, both lists stay empty.
  int ok = ReadBins() && ReadForms();
  // A printer that could not be read is read again next time.
  if (!ok) printer[0] = port[0] = 0;
  return ok;
}

int CPrinterData::ReadBins() {
  const structPrinterSeam& seam = Seam();
  int count = seam.DeviceCapabilities(printer, port, DC_BINNAMES, nullptr);
  if (count <= 0) {
    TRACE_I("DeviceCapabilities vraci pocet DC_BINNAMES = 0");
    return 0;
  }
  Block names((size_t)count * BIN_NAME_MAX), ids((size_t)count * sizeof(WORD));
  if (!names.data || !ids.data) {
    TRACE_E("Nedostatek pameti");
    return 0;
  }
  seam.DeviceCapabilities(printer, port, DC_BINNAMES, names.data);
  int ok = 1;
  for (int i = 0; ok && i < count; ++i) {
    CBin bin = {};
    const char* name = names.data + (size_t)i * BIN_NAME_MAX;
    if (strnlen(name, BIN_NAME_MAX) > BIN_NAME_MAX - 1) TRACE_E("Prekrocena delka BIN_NAME_MAX");
    // A name may fill all 24 bytes without a terminator. Copying 23 into the zeroed record keeps
    // the last byte 0, so a full-length name loses its final character.
    memcpy(bin.name, name, BIN_NAME_MAX - 1);
    ok = bins.Add(bin) >= 0;
  }
  // Names and ids are paired by index and the id block was sized from the name count, so a
  // differing count would mismatch them or overrun the block.
  if (ok && seam.DeviceCapabilities(printer, port, DC_BINS, nullptr) != count) {
    TRACE_E("DeviceCapabilities vraci ruzne pocty DC_BINS a DC_BINNAMES");
    ok = 0;
  }
  if (ok) {
    seam.DeviceCapabilities(printer, port, DC_BINS, ids.data);
    // Ids above 32767 turn negative, 40000 into -25536 for example; the page settings hold their
    // source in 16 signed bits as well, so FindBin still matches.
    for (int i = 0; i < count; ++i) bins[i].id = (short)((WORD*)ids.data)[i];
  }
  if (!ok) bins.DeleteAll();
  return ok;
}

int CPrinterData::ReadForms() {
  const structPrinterSeam& seam = Seam();
  int count = seam.DeviceCapabilities(printer, port, DC_PAPERNAMES, nullptr);
  if (count <= 0) {
    TRACE_I("DeviceCapabilities vraci pocet DC_PAPERNAMES = 0");
    return 0;
  }
  Block names((size_t)count * FORM_NAME_MAX), ids((size_t)count * sizeof(WORD)), sizes((size_t)count * sizeof(POINT));
  if (!names.data || !ids.data || !sizes.data) {
    TRACE_E("Nedostatek pameti");
    return 0;
  }
  seam.DeviceCapabilities(printer, port, DC_PAPERNAMES, names.data);
  int ok = 1;
  for (int i = 0; ok && i < count; ++i) {
    CForm form = {};
    const char* name = names.data + (size_t)i * FORM_NAME_MAX;
    if (strnlen(name, FORM_NAME_MAX) > FORM_NAME_MAX - 1) TRACE_E("Prekrocena delka FORM_NAME_MAX");
    memcpy(form.name, name, FORM_NAME_MAX - 1);
    ok = forms.Add(form) >= 0;
  }
  if (ok && seam.DeviceCapabilities(printer, port, DC_PAPERS, nullptr) != count) {
    TRACE_E("DeviceCapabilities vraci ruzne pocty DC_PAPERS a DC_PAPERNAMES");
    ok = 0;
  }
  // Ids and sizes are filled into the records made from the names, again by index, hence the same
  // count test before each block is fetched.
  if (ok) {
    seam.DeviceCapabilities(printer, port, DC_PAPERS, ids.data);
    for (int i = 0; i < count; ++i) forms[i].id = (short)((WORD*)ids.data)[i];
    if (seam.DeviceCapabilities(printer, port, DC_PAPERSIZE, nullptr) != count) {
      TRACE_E("DeviceCapabilities vraci ruzne pocty DC_PAPERSIZE a DC_PAPERNAMES");
      ok = 0;
    }
  }
  if (ok) {
    seam.DeviceCapabilities(printer, port, DC_PAPERSIZE, sizes.data);
    for (int i = 0; i < count; ++i) {
      forms[i].width = ((POINT*)sizes.data)[i].x;
      forms[i].length = ((POINT*)sizes.data)[i].y;
    }
  }
  // A partly filled list is dropped, so that lookups never meet a form without its id or size.
  if (!ok) forms.DeleteAll();
  return ok;
}

int CPrinterData::ApplyPageSettings(structPageSetup* settings) {
  CALL_STACK_MESSAGE("CPrinterData::ApplyPageSettings()");
  if (forms.Count == 0) {
    TRACE_I("Nenalezen aktualni papir v Forms");
    // Without a printer the document still takes the stored paper,
    // orientation and margins.
    PutPageFormat(*settings);
    return 0;
  }
  // ChooseForm cannot return -1 here, as forms is not empty. A paper id the printer lacks is
  // replaced by the form nearest in size.
  const CForm& form = forms[ChooseForm(*settings)];
  settings->dmPaperSize = form.id;
  settings->dmPaperWidth = (int16_t)form.width;
  settings->dmPaperLength = (int16_t)form.length;
  // A source the printer does not list gives way to the document's own.
  if (FindBin(settings->dmDefaultSource) < 0 &&
      !GetContext(QIRDCI_PRINTER_DEFAULT_SOURCE, &settings->dmDefaultSource, 2, "QIRDCI_PRINTER_DEFAULT_SOURCE"))
    return 0;
  SelectDevice(document, *settings);
  // Reads back what the document really took. This may refresh and rebuild forms, so the form
  // reference must not be used after it.
  UpdatePageSettings(settings);
  return 1;
}
