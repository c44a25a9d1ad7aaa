// The document's printer: its name, driver, port and device mode, chosen
// from the system's printers (the default one, a named one, or the print
// dialogs), and the page size the layout takes from its paper.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qir {

class Document;

struct PrinterState {
  std::wstring name, driver, port;
  std::vector<unsigned char> devmode;  // DEVMODEW with the driver's extra bytes
  const DEVMODEW* Mode() const { return reinterpret_cast<const DEVMODEW*>(devmode.data()); }
  DEVMODEW* Mode() { return reinterpret_cast<DEVMODEW*>(devmode.data()); }
};

// Takes the named printer (null or empty: the system's default one) with the
// given device mode (null: the printer's own defaults) for the document and
// sets the page size from its paper. False, and the document unchanged,
// when there is no such printer.
bool ChoosePrinter(Document& document, const wchar_t* name, const DEVMODEW* mode);
// Paper, orientation and source (0 keeps a value), checked by the driver,
// then the page size from the new paper.
bool ChangeDevice(Document& document, int paper, int orientation, int source);
// The blocks of the print dialogs: a DEVMODEW block and a DEVNAMES block.
HGLOBAL DevModeBlock(const PrinterState& printer);
HGLOBAL DevNamesBlock(const PrinterState& printer);
// Takes the printer the blocks name (from a print dialog); frees nothing.
bool TakeBlocks(Document& document, HGLOBAL devmode, HGLOBAL devnames);
// Contexts 3 (name), 4 (driver), 5 (port) as UTF-16 with the terminator;
// 6, 7, 8 as int16 orientation, paper and source. False for other ids.
bool PrinterContext(const PrinterState& printer, int id, std::vector<unsigned char>& bytes);
// A device context for the printer with its device mode.
HDC PrinterDC(const PrinterState& printer);

}  // namespace qir
