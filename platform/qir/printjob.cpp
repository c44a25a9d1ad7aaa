/*
 * Prints a laid-out document through GDI, to the printer picked in the system dialog or into a
 * file named by an environment variable. Both routes obtain a device context first, then lay the
 * document out, clip the page range to that layout and run one page loop. Printer setup shares the
 * dialog helper but requests no device context.
 */
#include "printjob.h"

#include <string>

#include "gdiback.h"
#include "output.h"
#include "printer.h"
#include "qirerrors.h"
#include "qirmodel.h"

namespace qir {
namespace {

std::wstring PrintFile() {
  wchar_t path[MAX_PATH];
  // Success gives the length without the terminator, a short buffer the size needed, so an unset
  // or overlong path ends up empty and printing uses the dialog.
  DWORD size = GetEnvironmentVariableW(L"QIR_PRINT_TO_FILE", path, MAX_PATH);
  return size > 0 && size < MAX_PATH ? std::wstring(path, size) : std::wstring();
}

// Millimetres to device pixels, less the margin the device cannot print on.
DeviceMap MapOf(HDC dc) {
  // At 600 dpi a millimetre is 600 / 25.4, about 23.6 pixels.
  return DeviceMap{GetDeviceCaps(dc, LOGPIXELSX) / 25.4, -static_cast<double>(GetDeviceCaps(dc, PHYSICALOFFSETX)),
                   -static_cast<double>(GetDeviceCaps(dc, PHYSICALOFFSETY))};
}

bool PrintPages(HDC dc, const Layout& layout, int first, int last, const wchar_t* title, const std::wstring& file) {
  DOCINFOW info = {};
  info.cbSize = sizeof(info);
  info.lpszDocName = title && *title ? title : L"QIR";
  info.lpszOutput = file.empty() ? nullptr : file.c_str();
  // Wine's spooler writes over an existing file without shortening it.
  if (!file.empty()) DeleteFileW(file.c_str());
  if (StartDocW(dc, &info) <= 0) return false;
  const DeviceMap map = MapOf(dc);
  bool ok = true;
  for (int page = first; ok && page <= last; ++page) {
    ok = StartPage(dc) > 0;
    if (ok) DrawPage(dc, layout.pages[page - 1], map);
    ok = ok && EndPage(dc) > 0;
  }
  if (ok) return EndDoc(dc) > 0;
  AbortDoc(dc);
  return false;
}

// The dialog with the document's printer; false when cancelled. The choice
// goes into the document.
bool AskUser(Document& document, HWND owner, DWORD flags, int pages, PRINTDLGW& dialog) {
  dialog = PRINTDLGW{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hDevMode = DevModeBlock(*document.printer);
  dialog.hDevNames = DevNamesBlock(*document.printer);
  dialog.Flags = flags;
  dialog.nMinPage = dialog.nFromPage = 1;
  // The dialog's page fields are 16-bit: 0 pages becomes 1, and 70000 becomes 65535.
  dialog.nMaxPage = dialog.nToPage = static_cast<WORD>(pages < 1 ? 1 : pages > 0xFFFF ? 0xFFFF : pages);
  dialog.nCopies = 1;
  const bool chosen = PrintDlgW(&dialog) != 0;
  // The dialog may replace both blocks, so they are read back from its structure and freed there,
  // after a cancel too.
  if (chosen) TakeBlocks(document, dialog.hDevMode, dialog.hDevNames);
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return chosen;
}

}  // namespace

int PrintDocument(Document& document, HWND owner, const wchar_t* title) {
  if (!document.printer) {
    ReportError(&document, QIR_ERROR_NO_PRINTER, EmptyErrorInfo());
    return 0;
  }
  const std::wstring file = PrintFile();
  HDC dc = nullptr;
  int first = 1, last = 0x7FFFFFFF;
  if (file.empty()) {
    PRINTDLGW dialog;
    // This layout only supplies the dialog's page count; the chosen paper can change it.
    const int pages = static_cast<int>(LayoutDocument(document, false).pages.size());
    if (!AskUser(document, owner, PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE, pages, dialog))
      return 0;
    dc = dialog.hDC;
    if (dialog.Flags & PD_PAGENUMS) first = dialog.nFromPage, last = dialog.nToPage;
  } else {
    dc = PrinterDC(*document.printer);
  }
  if (!dc) return 0;
  const Layout layout = LayoutDocument(document);  // on the paper just chosen
  if (!ReportLayoutErrors(document, layout)) {
    DeleteDC(dc);
    return 0;
  }
  // If pages 5 to 9 were chosen and the new layout has 7, pages 5 to 7 print; with 4, first
  // exceeds last and no job starts.
  last = std::min<int>(last, static_cast<int>(layout.pages.size()));
  const bool printed = first <= last && PrintPages(dc, layout, first, last, title, file);
  DeleteDC(dc);
  return printed ? 1 : 0;
}

int PrinterSetup(Document& document, HWND owner) {
  if (!document.printer) return 0;
  PRINTDLGW dialog;
  return AskUser(document, owner, PD_PRINTSETUP, 1, dialog) ? 1 : 0;
}

}  // namespace qir
