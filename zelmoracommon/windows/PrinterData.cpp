#include "PrinterData.h"

#include <stdlib.h>
#include <string.h>

#include <afx.h>

#include "CallStack.h"
#include "trace.h"

CPrinterData g_PrinterData;

namespace {

int SystemCapabilities(const char* printer, const char* port, WORD capability, char* output) {
  return ::DeviceCapabilitiesA(printer, port, capability, output, nullptr);
}

const int BIN_NAME_MAX = 24;
const int FORM_NAME_MAX = 64;

}  // namespace

CPrinterData::CPrinterData() : m_pDocument(nullptr), m_Bins(10, 5), m_Forms(20, 10) {
  m_Printer[0] = m_Port[0] = 0;
  m_Seam = structPrinterSeam{nullptr, nullptr, nullptr, nullptr, SystemCapabilities};
}

structPrinterSeam CPrinterData::SetSeam(const structPrinterSeam& seam) {
  structPrinterSeam previous = m_Seam;
  m_Seam = seam;
  m_Printer[0] = m_Port[0] = 0;   // the next refresh reads again
  return previous;
}

int CPrinterData::GetContext(int id, void* buffer, int size, const char* failure) {
  if (m_Seam.GetContext && m_Seam.GetContext(m_pDocument, id, buffer, size)) return 1;
  TRACE_E("Selhalo volani PSGetContext() pro " << failure);
  return 0;
}

int CPrinterData::RefreshPrinter() {
  CALL_STACK_MESSAGE("CPrinterData::RefreshPrinter()");
  char printer[300] = {}, port[300] = {};
  if (!GetContext(QIRDCI_PRINTER, printer, sizeof(printer), "QIRDCI_PRINTER")) return 0;
  if (!GetContext(QIRDCI_PRINTER_PORT, port, sizeof(port), "QIRDCI_PRINTER_PORT")) return 0;
  printer[sizeof(printer) - 1] = port[sizeof(port) - 1] = 0;
  if (m_Printer[0] && strcmp(printer, m_Printer) == 0 && strcmp(port, m_Port) == 0) return 1;
  m_Bins.DeleteAll();
  m_Forms.DeleteAll();
  m_Printer[0] = m_Port[0] = 0;
  strcpy(m_Printer, printer);
  strcpy(m_Port, port);
  int ok = ReadBins() && ReadForms();
  // A printer that could not be read is read again next time.
  if (!ok) m_Printer[0] = m_Port[0] = 0;
  return ok;
}

int CPrinterData::ReadBins() {
  int count = m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_BINNAMES, nullptr);
  if (count <= 0) {
    TRACE_I("DeviceCapabilities vraci pocet DC_BINNAMES = 0");
    return 0;
  }
  char* names = (char*)calloc((size_t)count, BIN_NAME_MAX);
  WORD* ids = (WORD*)calloc((size_t)count + 1, sizeof(WORD));
  int ok = names && ids;
  if (!ok) TRACE_E("Nedostatek pameti");
  if (ok) m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_BINNAMES, names);
  for (int i = 0; ok && i < count; ++i) {
    CBin bin = {};
    const char* name = names + (size_t)i * BIN_NAME_MAX;
    if (strnlen(name, BIN_NAME_MAX) > BIN_NAME_MAX - 1) TRACE_E("Prekrocena delka BIN_NAME_MAX");
    memcpy(bin.Name, name, BIN_NAME_MAX - 1);
    ok = m_Bins.Add(bin) >= 0;
  }
  if (ok && m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_BINS, nullptr) != count) {
    TRACE_E("DeviceCapabilities vraci ruzne pocty DC_BINS a DC_BINNAMES");
    ok = 0;
  }
  if (ok) {
    m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_BINS, (char*)ids);
    for (int i = 0; i < count; ++i) m_Bins[i].Id = (int16_t)ids[i];
  }
  if (!ok) m_Bins.DeleteAll();
  free(names);
  free(ids);
  return ok;
}

int CPrinterData::ReadForms() {
  int count = m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_PAPERNAMES, nullptr);
  if (count <= 0) {
    TRACE_I("DeviceCapabilities vraci pocet DC_PAPERNAMES = 0");
    return 0;
  }
  char* names = (char*)calloc((size_t)count, FORM_NAME_MAX);
  WORD* ids = (WORD*)calloc((size_t)count + 1, sizeof(WORD));
  POINT* sizes = (POINT*)calloc((size_t)count + 1, sizeof(POINT));
  int ok = names && ids && sizes;
  if (!ok) TRACE_E("Nedostatek pameti");
  if (ok) m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_PAPERNAMES, names);
  for (int i = 0; ok && i < count; ++i) {
    CForm form = {};
    const char* name = names + (size_t)i * FORM_NAME_MAX;
    if (strnlen(name, FORM_NAME_MAX) > FORM_NAME_MAX - 1) TRACE_E("Prekrocena delka FORM_NAME_MAX");
    memcpy(form.Name, name, FORM_NAME_MAX - 1);
    ok = m_Forms.Add(form) >= 0;
  }
  if (ok && m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_PAPERS, nullptr) != count) {
    TRACE_E("DeviceCapabilities vraci ruzne pocty DC_PAPERS a DC_PAPERNAMES");
    ok = 0;
  }
  if (ok) {
    m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_PAPERS, (char*)ids);
    for (int i = 0; i < count; ++i) m_Forms[i].Id = (int16_t)ids[i];
    if (m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_PAPERSIZE, nullptr) != count) {
      TRACE_E("DeviceCapabilities vraci ruzne pocty DC_PAPERSIZE a DC_PAPERNAMES");
      ok = 0;
    }
  }
  if (ok) {
    m_Seam.DeviceCapabilities(m_Printer, m_Port, DC_PAPERSIZE, (char*)sizes);
    for (int i = 0; i < count; ++i) {
      m_Forms[i].Width = sizes[i].x;
      m_Forms[i].Length = sizes[i].y;
    }
  }
  if (!ok) m_Forms.DeleteAll();
  free(names);
  free(ids);
  free(sizes);
  return ok;
}

int CPrinterData::FindForm(int paperId) const {
  for (int i = 0; i < m_Forms.Count; ++i)
    if (m_Forms[i].Id == paperId) return i;
  return -1;
}

int CPrinterData::FindBin(int binId) const {
  for (int i = 0; i < m_Bins.Count; ++i)
    if (m_Bins[i].Id == binId) return i;
  return -1;
}

int CPrinterData::ChooseForm(const structPageSetup& settings) const {
  int chosen = FindForm(settings.dmPaperSize);
  if (chosen >= 0) return chosen;
  long best = 0;
  for (int i = 0; i < m_Forms.Count; ++i) {
    long distance = labs((long)m_Forms[i].Length - settings.dmPaperLength) + labs((long)m_Forms[i].Width - settings.dmPaperWidth);
    if (chosen < 0 || distance < best) chosen = i, best = distance;
  }
  return chosen;
}

int CPrinterData::ApplyPageSettings(structPageSetup* settings) {
  CALL_STACK_MESSAGE("CPrinterData::ApplyPageSettings()");
  if (m_Forms.Count == 0) {
    TRACE_I("Nenalezen aktualni papir v Forms");
    return 0;
  }
  const CForm& form = m_Forms[ChooseForm(*settings)];
  settings->dmPaperSize = form.Id;
  settings->dmPaperWidth = (int16_t)form.Width;
  settings->dmPaperLength = (int16_t)form.Length;
  if (FindBin(settings->dmDefaultSource) < 0 &&
      !GetContext(QIRDCI_PRINTER_DEFAULT_SOURCE, &settings->dmDefaultSource, 2, "QIRDCI_PRINTER_DEFAULT_SOURCE"))
    return 0;
  structOutputDevice device = {nullptr, settings->dmPaperSize, settings->dmOrientation, settings->dmDefaultSource};
  if (m_Seam.SelectOutputDevice) m_Seam.SelectOutputDevice(m_pDocument, 4, &device);
  UpdatePageSettings(settings);
  return 1;
}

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
  settings->dmPaperWidth = (int16_t)m_Forms[form].Width;
  settings->dmPaperLength = (int16_t)m_Forms[form].Length;
  structPageFormat format = {};
  bool landscape = settings->dmOrientation == 2;
  format.Width = (landscape ? settings->dmPaperLength : settings->dmPaperWidth) / 10.0;
  format.Height = (landscape ? settings->dmPaperWidth : settings->dmPaperLength) / 10.0;
  format.Resolution = 300;
  format.Mirrored = settings->Zrcadlove;
  if (m_Seam.SetPageFormat) m_Seam.SetPageFormat(m_pDocument, &format);
  if (m_Seam.SetPageMargins) m_Seam.SetPageMargins(m_pDocument, settings);
  return 1;
}
