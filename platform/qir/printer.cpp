/*
 * Opens a printer, builds a device mode for it and gives the document both, along with a page
 * size. ChoosePrinter, ChangeDevice and TakeBlocks all end in Take, which fills a new PrinterState
 * through ReadPrinter and puts it in the document only when every check passed. The device mode
 * starts as the driver's defaults, and the requested public fields are merged over it. The
 * remaining functions turn a filled PrinterState into dialog blocks, context bytes or a device
 * context; they read its device mode unchecked, so it has to come from a successful Take.
 */
#include "printer.h"

#include <stddef.h>
#include <string.h>

#include "qirmodel.h"

namespace qir {
namespace {

// The first call only asks for the length, terminator included; the second fills the buffer. No
// default printer, or a failure of the second call, gives an empty name, which ReadPrinter
// refuses.
std::wstring ReadDefaultPrinterName() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return std::wstring();
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(&name[0], &size)) return std::wstring();
  // Drops the terminator the buffer had to hold: a name of 3 letters comes back with size 4 and is
  // cut to 3.
  name.resize(wcslen(name.c_str()));
  return name;
}

// Wine reads the default printer from the profile on every call (over a
// millisecond: the registry's ini mapping, the user's key, win.ini), and
// the width trials ask for it once a document. The name is kept until one
// of those changes; the notifications are armed before the name is read,
// so a change during the read is seen next time. Without them, every call
// reads.
class DefaultPrinterWatch {
 public:
  std::wstring Name() {
    // An empty result is kept like any other name, so a system without a default printer is not
    // asked again until something changes.
    if (!Fresh()) {
      armed = Arm();
      name = ReadDefaultPrinterName();
    }
    return name;
  }

 private:
  // The key and event stay open between calls to Arm, which opens only what is still null.
  struct Watched {
    HKEY root;
    const wchar_t* path;
    HKEY key = nullptr;
    HANDLE changed = nullptr;
  };
  // What tells one state of win.ini from another. A missing file gives the default stamp, so two
  // looks at a missing file are equal, while one that appears later counts as a change.
  struct IniStamp {
    bool exists = false;
    FILETIME written = {};
    DWORD size = 0;
    bool operator==(const IniStamp& other) const {
      return exists == other.exists && size == other.size && written.dwLowDateTime == other.written.dwLowDateTime &&
             written.dwHighDateTime == other.written.dwHighDateTime;
    }
  };

  static IniStamp Ini() {
    IniStamp stamp;
    wchar_t folder[MAX_PATH];
    UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    // Leaves room for the 8 characters of the file name and the terminator within MAX_PATH. A
    // folder that is too long is treated like a missing file.
    if (length == 0 || length >= MAX_PATH - 10) return stamp;
    std::wstring path = std::wstring(folder) + L"\\win.ini";
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
    stamp.exists = true;
    stamp.written = data.ftLastWriteTime;
    stamp.size = data.nFileSizeLow;
    return stamp;
  }

  bool Fresh() {
    // Until Arm has succeeded the events may not exist, so they must not be waited on.
    if (!armed) return false;
    // The zero timeout only looks at the event and never blocks. Any answer but a timeout, a
    // failed wait included, means the name has to be read again.
    for (Watched& watched : keys)
      if (WaitForSingleObject(watched.changed, 0) != WAIT_TIMEOUT) return false;
    return Ini() == ini;
  }

  // Failing part way is harmless to the next try: the caller stores false, so Fresh fails and the
  // next call starts here again with what is already open.
  bool Arm() {
    for (Watched& watched : keys) {
      if (!watched.key && RegOpenKeyExW(watched.root, watched.path, 0, KEY_NOTIFY, &watched.key) != ERROR_SUCCESS) {
        watched.key = nullptr;
        return false;
      }
      // A manual-reset event: looking at it does not clear it, so a change stays visible until the
      // reset below.
      if (!watched.changed && !(watched.changed = CreateEventW(nullptr, TRUE, FALSE, nullptr))) return false;
      // Has to come before the registration, or it could wipe out a change reported right after
      // it.
      ResetEvent(watched.changed);
      // A registration reports one change only, so each new reading of the name needs a new one.
      // The last argument makes the call return at once and signal the event later.
      if (RegNotifyChangeKeyValue(watched.key, TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                  watched.changed, TRUE) != ERROR_SUCCESS)
        return false;
    }
    ini = Ini();
    return true;
  }

  Watched keys[2] = {
      {HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows"},
      {HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini"},
  };
  IniStamp ini;
  bool armed = false;
  std::wstring name;
};

std::wstring DefaultPrinterName() {
  // Lives as long as the process, so all documents share one kept name.
  static DefaultPrinterWatch watch;
  return watch.Name();
}

// Public fields of a device mode the document may change; the rest and the
// driver's own bytes stay the driver's.
const DWORD kPublicFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                            DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE;

// Takes only fields whose flag is set in the given mode; the others keep what the driver put
// there, whatever bytes the given mode holds for them.
void Merge(DEVMODEW& into, const DEVMODEW& from) {
  const DWORD fields = from.dmFields & kPublicFields;
  if (fields & DM_ORIENTATION) into.dmOrientation = from.dmOrientation;
  if (fields & DM_PAPERSIZE) into.dmPaperSize = from.dmPaperSize;
  if (fields & DM_PAPERLENGTH) into.dmPaperLength = from.dmPaperLength;
  if (fields & DM_PAPERWIDTH) into.dmPaperWidth = from.dmPaperWidth;
  if (fields & DM_SCALE) into.dmScale = from.dmScale;
  if (fields & DM_COPIES) into.dmCopies = from.dmCopies;
  if (fields & DM_DEFAULTSOURCE) into.dmDefaultSource = from.dmDefaultSource;
  if (fields & DM_PRINTQUALITY) into.dmPrintQuality = from.dmPrintQuality;
  if (fields & DM_COLOR) into.dmColor = from.dmColor;
  if (fields & DM_DUPLEX) into.dmDuplex = from.dmDuplex;
  if (fields & DM_YRESOLUTION) into.dmYResolution = from.dmYResolution;
  if (fields & DM_COLLATE) into.dmCollate = from.dmCollate;
  // A paper id replaces a size given in tenths of a millimetre, and back.
  if (fields & DM_PAPERSIZE) into.dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
  // The flags are added after the clearing above, so a mode that brings a paper id together with
  // its own length and width ends with all three set.
  into.dmFields |= fields;
}

// Asks for the count, then for the values. The element type has to fit the capability: WORD for
// paper and source ids, POINT for paper sizes. A failure is reported as -1 and becomes an empty
// list.
template <class T> std::vector<T> Capabilities(const std::wstring& name, const std::wstring& port, WORD what) {
  int count = DeviceCapabilitiesW(name.c_str(), port.c_str(), what, nullptr, nullptr);
  std::vector<T> values(count > 0 ? count : 0);
  if (count > 0) DeviceCapabilitiesW(name.c_str(), port.c_str(), what, reinterpret_cast<wchar_t*>(values.data()), nullptr);
  return values;
}

template <class T> bool Listed(const std::vector<T>& values, T value) {
  for (T known : values)
    if (known == value) return true;
  return false;
}

// Refuses what the printer does not have: an unknown paper or source, an
// orientation other than portrait or landscape.
bool Valid(const PrinterState& state, const DEVMODEW& mode) {
  if ((mode.dmFields & DM_ORIENTATION) && mode.dmOrientation != DMORIENT_PORTRAIT &&
      mode.dmOrientation != DMORIENT_LANDSCAPE)
    return false;
  // Ids from DMPAPER_USER (256) up are custom papers and pass unchecked; A4, id 9, has to be in
  // the printer's list.
  if ((mode.dmFields & DM_PAPERSIZE) && mode.dmPaperSize < DMPAPER_USER &&
      !Listed<WORD>(Capabilities<WORD>(state.name, state.port, DC_PAPERS), mode.dmPaperSize))
    return false;
  // Automatic choice is accepted even when the printer does not list it as a source.
  if ((mode.dmFields & DM_DEFAULTSOURCE) && mode.dmDefaultSource != DMBIN_AUTO &&
      !Listed<WORD>(Capabilities<WORD>(state.name, state.port, DC_BINS), mode.dmDefaultSource))
    return false;
  return true;
}

// The driver's defaults with the public fields of the given mode. The
// driver is never handed a mode to merge: Wine's PostScript driver would
// keep it as the printer's defaults for the whole process.
bool DriverMode(HANDLE handle, PrinterState& state, const DEVMODEW* mode) {
  wchar_t* name = const_cast<wchar_t*>(state.name.c_str());
  // With mode 0 the call returns the bytes needed, the driver's private part included, which can
  // be more than sizeof(DEVMODEW).
  LONG size = DocumentPropertiesW(nullptr, handle, name, nullptr, nullptr, 0);
  // The buffer has to reach at least through dmFields, the flags that decide which other fields
  // are read.
  if (size < static_cast<LONG>(offsetof(DEVMODEW, dmFields) + sizeof(DWORD))) return false;
  state.devmode.assign(static_cast<size_t>(size), 0);
  // No input mode is passed, so the driver writes its defaults.
  if (DocumentPropertiesW(nullptr, handle, name, state.Mode(), nullptr, DM_OUT_BUFFER) != IDOK) return false;
  // A mode too short for the public fields (a damaged block) is not read.
  if (mode && mode->dmSize >= offsetof(DEVMODEW, dmFormName)) Merge(*state.Mode(), *mode);
  // Checks the merged result, so the driver's own defaults have to pass as well.
  return Valid(state, *state.Mode());
}

bool ReadPrinter(const std::wstring& name, const DEVMODEW* mode, PrinterState& state) {
  HANDLE handle = nullptr;
  if (name.empty() || !OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &handle, nullptr)) return false;
  DWORD needed = 0;
  GetPrinterW(handle, 2, nullptr, 0, &needed);
  // Never empty, so data() can be used; a needed size of 0 still fails on the next line.
  std::vector<unsigned char> info(needed ? needed : 1);
  bool ok = needed && GetPrinterW(handle, 2, info.data(), needed, &needed);
  if (ok) {
    const PRINTER_INFO_2W* printer = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    // The strings are copied because the structure's pointers lead into info, which goes away on
    // return. Name and port have to be set before DriverMode, whose checks ask for the printer's
    // papers and sources by them.
    state.name = name;
    state.driver = printer->pDriverName ? printer->pDriverName : L"";
    state.port = printer->pPortName ? printer->pPortName : L"";
    ok = DriverMode(handle, state, mode);
  }
  ClosePrinter(handle);
  return ok;
}

// Paper size in tenths of a millimetre: the form the paper id names, else
// the mode's own length and width.
bool PaperSize(const PrinterState& printer, POINT& size) {
  const DEVMODEW* mode = printer.Mode();
  if (mode->dmFields & DM_PAPERSIZE) {
    const std::vector<WORD> papers = Capabilities<WORD>(printer.name, printer.port, DC_PAPERS);
    const std::vector<POINT> sizes = Capabilities<POINT>(printer.name, printer.port, DC_PAPERSIZE);
    // The two lists run in parallel: entry i of one belongs to entry i of the other. The loop
    // stops at the shorter one.
    for (size_t i = 0; i < papers.size() && i < sizes.size(); ++i)
      if (papers[i] == mode->dmPaperSize) {
        size = sizes[i];
        // A paper found by its id decides the result; if its size is not positive, the mode's own
        // length and width are not tried.
        return size.x > 0 && size.y > 0;
      }
  }
  // Also reached when the paper id is not in the list, as can happen with a custom paper.
  if ((mode->dmFields & DM_PAPERWIDTH) && (mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperWidth > 0 &&
      mode->dmPaperLength > 0) {
    size = POINT{mode->dmPaperWidth, mode->dmPaperLength};
    return true;
  }
  return false;
}

// The layout takes the printer's paper, turned for landscape.
void ApplyPaper(Document& document) {
  POINT size;
  // When the paper's size can't be found, the document keeps its page size although the printer
  // was taken.
  if (!document.printer || !PaperSize(*document.printer, size)) return;
  // From tenths to whole millimetres: 2100 by 2970 gives 210.0 by 297.0, and landscape swaps them
  // to 297.0 by 210.0.
  double width = size.x / 10.0, height = size.y / 10.0;
  const DEVMODEW* mode = document.printer->Mode();
  if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE) std::swap(width, height);
  document.page.width = width;
  document.page.height = height;
}

// Works on a new state, so a failure at any step leaves the document's printer and page as they
// were.
bool Take(Document& document, const std::wstring& name, const DEVMODEW* mode) {
  auto state = std::make_unique<PrinterState>();
  if (!ReadPrinter(name, mode, *state)) return false;
  document.printer = std::move(state);
  ApplyPaper(document);
  return true;
}

void Append(std::vector<unsigned char>& bytes, const std::wstring& text) {
  const unsigned char* start = reinterpret_cast<const unsigned char*>(text.c_str());
  // Counts the terminator: 3 letters make (3 + 1) * 2 = 8 bytes.
  bytes.insert(bytes.end(), start, start + (text.size() + 1) * sizeof(wchar_t));
}

template <class T> void AppendValue(std::vector<unsigned char>& bytes, T value) {
  // Sets the size to exactly that of the value, so the value is all the vector holds afterwards.
  bytes.resize(sizeof(T));
  memcpy(bytes.data(), &value, sizeof(T));
}

}  // namespace

bool ChoosePrinter(Document& document, const wchar_t* name, const DEVMODEW* mode) {
  return Take(document, name && *name ? std::wstring(name) : DefaultPrinterName(), mode);
}

bool ChangeDevice(Document& document, int paper, int orientation, int source) {
  if (!document.printer) return false;
  // The changes go into a copy, so a refused paper or source does not touch the printer in use.
  // Take merges only the public fields of this copy over fresh defaults, so the driver's private
  // bytes come from the driver again.
  std::vector<unsigned char> wanted = document.printer->devmode;
  DEVMODEW* mode = reinterpret_cast<DEVMODEW*>(wanted.data());
  if (paper > 0) {
    mode->dmPaperSize = static_cast<short>(paper);
    // The new id has to stand alone: a length and width left from a custom paper would otherwise
    // be merged along with it.
    mode->dmFields = (mode->dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
  }
  // Any other value, 0 included, keeps the orientation.
  if (orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE) {
    mode->dmOrientation = static_cast<short>(orientation);
    mode->dmFields |= DM_ORIENTATION;
  }
  if (source > 0) {
    mode->dmDefaultSource = static_cast<short>(source);
    mode->dmFields |= DM_DEFAULTSOURCE;
  }
  const std::wstring name = document.printer->name;
  return Take(document, name, mode);
}

HGLOBAL DevModeBlock(const PrinterState& printer) {
  // The print dialogs expect movable memory. The handle is not kept here, so freeing it is up to
  // whoever receives it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, printer.devmode.size());
  if (!block) return nullptr;
  memcpy(GlobalLock(block), printer.devmode.data(), printer.devmode.size());
  GlobalUnlock(block);
  return block;
}

HGLOBAL DevNamesBlock(const PrinterState& printer) {
  // DEVNAMES counts its offsets in characters from the start of the block. The structure is four
  // WORDs, so the text starts at character 4.
  const size_t header = sizeof(DEVNAMES) / sizeof(wchar_t);
  // The 3 is one terminator for each string. With lengths 8, 3 and 5 the block has 4 + 16 + 3 = 23
  // characters and the offsets are 4, 13 and 17.
  const size_t units = header + printer.driver.size() + printer.name.size() + printer.port.size() + 3;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, units * sizeof(wchar_t));
  if (!block) return nullptr;
  DEVNAMES* names = static_cast<DEVNAMES*>(GlobalLock(block));
  wchar_t* text = reinterpret_cast<wchar_t*>(names);
  size_t at = header;
  auto put = [&](const std::wstring& value, WORD& offset) {
    offset = static_cast<WORD>(at);
    wcscpy(text + at, value.c_str());
    at += value.size() + 1;
  };
  put(printer.driver, names->wDriverOffset);
  put(printer.name, names->wDeviceOffset);
  put(printer.port, names->wOutputOffset);
  // Zero says that the block names a certain printer, not the system's default.
  names->wDefault = 0;
  GlobalUnlock(block);
  return block;
}

bool TakeBlocks(Document& document, HGLOBAL devmode, HGLOBAL devnames) {
  if (!devmode || !devnames) return false;
  const DEVNAMES* names = static_cast<const DEVNAMES*>(GlobalLock(devnames));
  const DEVMODEW* mode = static_cast<const DEVMODEW*>(GlobalLock(devmode));
  bool ok = false;
  if (names && mode) {
    // Only the device name is used; ReadPrinter asks the system for driver and port. The mode is
    // read in place, so both blocks stay locked until Take is done.
    const std::wstring name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    ok = Take(document, name, mode);
  }
  // Unlocks only what was locked, on success and failure alike.
  if (mode) GlobalUnlock(devmode);
  if (names) GlobalUnlock(devnames);
  return ok;
}

bool PrinterContext(const PrinterState& printer, int id, std::vector<unsigned char>& bytes) {
  // Happens before the id is looked at, so an unknown id leaves the bytes empty.
  bytes.clear();
  const DEVMODEW* mode = printer.Mode();
  switch (id) {
    case 3: Append(bytes, printer.name); return true;
    case 4: Append(bytes, printer.driver); return true;
    case 5: Append(bytes, printer.port); return true;
    // A field without its flag holds no valid value, so a fixed one stands in: portrait here, 0
    // for the paper and automatic for the source.
    case 6: AppendValue<int16_t>(bytes, (mode->dmFields & DM_ORIENTATION) ? mode->dmOrientation : DMORIENT_PORTRAIT); return true;
    case 7: AppendValue<int16_t>(bytes, (mode->dmFields & DM_PAPERSIZE) ? mode->dmPaperSize : 0); return true;
    case 8: AppendValue<int16_t>(bytes, (mode->dmFields & DM_DEFAULTSOURCE) ? mode->dmDefaultSource : DMBIN_AUTO); return true;
    default: return false;
  }
}

HDC PrinterDC(const PrinterState& printer) {
  // The result is null when Windows can't create the context; otherwise the caller has to release
  // it with DeleteDC.
  return CreateDCW(printer.driver.c_str(), printer.name.c_str(), nullptr, printer.Mode());
}

}  // namespace qir
