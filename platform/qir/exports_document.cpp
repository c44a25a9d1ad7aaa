// Version, documents, page, contexts, switches, errors and contents.
#include "qirexports.h"

#include <string.h>

#include <vector>

#include "preview.h"
#include "printer.h"
#include "qirerrors.h"

using namespace qir;

namespace {

// Copies just the fields whose bits are in mask and leaves the rest, page.mask included, alone. It
// serves both directions: PSSetPageMargins copies from the caller's record into the document,
// PSGetPageInfo from the document into the caller's record.
void ApplyPageFields(QIRPageInfo& page, const QIRPageInfo& given, unsigned mask) {
  if (mask & QIRPI_WIDTH) page.width = given.width;
  if (mask & QIRPI_HEIGHT) page.height = given.height;
  if (mask & QIRPI_LEFT) page.left = given.left;
  if (mask & QIRPI_TOP) page.top = given.top;
  if (mask & QIRPI_RIGHT) page.right = given.right;
  if (mask & QIRPI_BOTTOM) page.bottom = given.bottom;
  if (mask & QIRPI_MIRRORED) page.mirrored = given.mirrored;
  if (mask & QIRPI_HEADER_DISTANCE) page.headerDistance = given.headerDistance;
  if (mask & QIRPI_FOOTER_DISTANCE) page.footerDistance = given.footerDistance;
}

// Checks the named distances before one of them is stored. values and bits run in parallel, so a
// new length needs an entry at the same place in both and a higher loop bound. A field that mask
// does not name is not checked, whatever it holds.
bool Lengths(const QIRPageInfo& given, unsigned mask) {
  const double values[] = {given.left, given.top, given.right, given.bottom, given.headerDistance, given.footerDistance};
  const unsigned bits[] = {QIRPI_LEFT, QIRPI_TOP, QIRPI_RIGHT, QIRPI_BOTTOM, QIRPI_HEADER_DISTANCE, QIRPI_FOOTER_DISTANCE};
  // The test is a negated range so that a NaN, which fails every such comparison, is refused too.
  // 0 passes and 10000 does not.
  for (int i = 0; i < 6; ++i)
    if ((mask & bits[i]) && !(values[i] >= 0 && values[i] < 10000)) return false;
  return true;
}

// The body shared by the five switch exports. which picks the field, so the trace and the handle
// check are written once; on is stored as given, not reduced to 0 or 1.
int SetSwitch(const char* name, QIRDOC handle, int on, int& (*which)(Document&)) {
  Engine::Lock lock;
  Call call(name);
  call << handle << on;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  which(*document) = on;
  return call.Result(1);
}

// The answer of a context: the value's bytes, or nothing when it fails.
struct ContextValue {
  bool known = false;
  std::vector<unsigned char> bytes;
  // The type named at the call fixes the number of bytes PSGetContext reports: 2 for int16_t, 4
  // for int32_t, 8 for double. Changing it changes what the caller's buffer must hold.
  template <class T> void Set(T value) {
    known = true;
    bytes.resize(sizeof(T));
    memcpy(bytes.data(), &value, sizeof(T));
  }
};

// The preview's page, zoom and selection; the printer's texts and paper.
// Without a printer 3 to 5 fail and 6 to 8 answer portrait, A4, automatic.
ContextValue Context(const Document& document, int id) {
  ContextValue value;
  const PreviewState* preview = document.preview.get();
  // With a printer these ids are answered by it alone: if PrinterContext fails, the value stays
  // unknown and the defaults in the switch below are not used instead.
  if (document.printer && id >= QIRDCI_PRINTER && id <= QIRDCI_PRINTER_DEFAULT_SOURCE) {
    value.known = PrinterContext(*document.printer, id, value.bytes);
    return value;
  }
  switch (id) {
    case QIRDCI_PREVIEW_PAGE_INDEX: value.Set<int32_t>(preview ? preview->page : 1); break;
    case QIRDCI_ZOOM_RATIO: value.Set<double>(preview ? preview->zoom : 1.0); break;
    case QIRDCI_PRINTER_PAGE_ORIENTATION:
      // Only a width greater than the height gives landscape: 297 by 210 is landscape, while a
      // square page of 210 by 210 counts as portrait.
      value.Set<int16_t>(document.page.width > document.page.height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
      break;
    case QIRDCI_PRINTER_PAGE_SIZE: value.Set<int16_t>(DMPAPER_A4); break;
    case QIRDCI_PRINTER_DEFAULT_SOURCE: value.Set<int16_t>(DMBIN_AUTO); break;
    case QIRDCI_IS_SELECTION: value.Set<int32_t>(preview && !preview->selected.empty() ? 1 : 0); break;
    default: break;  // printer, driver and port: there is no printer
  }
  return value;
}

}  // namespace

extern "C" {

uint32_t QIRAPI PSGetVersion() { return Call("PSGetVersion").Result(QIR_VERSION_NUMBER); }

int QIRAPI QIRVersion(WORD* major, WORD* minor, WORD* patch, WORD* revision, WORD* flags) {
  // values and targets are matched by index. A null target is skipped, so a caller may ask for
  // just some of the parts; flags receives 0.
  const WORD values[5] = {QIR_VERSION_MAJOR, QIR_VERSION_MINOR, QIR_VERSION_PATCH, QIR_REVISION, 0};
  WORD* targets[5] = {major, minor, patch, revision, flags};
  for (int i = 0; i < 5; ++i)
    if (targets[i]) *targets[i] = values[i];
  return Call("QIRVersion").Result(1);
}

QIRDOC QIRAPI PSCreateDocument() {
  Engine::Lock lock;
  Call call("PSCreateDocument");
  return call.Result(Try<QIRDOC>(nullptr, [] { return HandleOf<QIRDOC>(Engine::Get().NewDocument()); }));
}

int QIRAPI PSDeleteDocument(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSDeleteDocument");
  call << handle;
  Document* document = FindDocument(handle);
  return call.Result(document && Engine::Get().DeleteDocument(document) ? 1 : 0);
}

// Hands back new blocks of the document's printer (the caller frees them);
// null without a printer.
int QIRAPI PSDestroyDocument(QIRDOC handle, HGLOBAL* deviceMode, HGLOBAL* deviceNames) {
  Engine::Lock lock;
  Call call("PSDestroyDocument");
  call << handle << Shown{deviceMode, "&devmode"} << Shown{deviceNames, "&devnames"};
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  // The blocks are made before DeleteDocument runs, because the printer state belongs to the
  // document and must not be read after it is gone.
  const PrinterState* printer = document->printer.get();
  if (deviceMode) *deviceMode = printer ? DevModeBlock(*printer) : nullptr;
  if (deviceNames) *deviceNames = printer ? DevNamesBlock(*printer) : nullptr;
  return call.Result(Engine::Get().DeleteDocument(document) ? 1 : 0);
}

QIRTEXT QIRAPI PSGetDocumentText(QIRDOC handle, int part, int reserved) {
  Engine::Lock lock;
  Call call("PSGetDocumentText");
  call << handle << part << reserved;
  Document* document = FindDocument(handle);
  if (!document || part != 1) return call.Result<QIRTEXT>(nullptr);
  return call.Result(Try<QIRTEXT>(nullptr, [&] { return HandleOf<QIRTEXT>(document->Body()); }));
}

int QIRAPI PSShutdown() {
  Engine::Lock lock;
  Call call("PSShutdown");
  Engine::Get().Shutdown();
  return call.Result(1);
}

int QIRAPI PSGetErrorLevel(int code) {
  Call call("PSGetErrorLevel");
  call << code;
  return call.Result(ErrorLevel(code));
}

const wchar_t* QIRAPI PSGetErrorText(int code, const QIRErrorInfoW* info) {
  static std::wstring text;  // valid until the next call
  Engine::Lock lock;
  Call call("PSGetErrorText");
  call << code << info;
  text = Try<std::wstring>(std::wstring(), [&] { return ErrorText(code, info); });
  return call.Result(text.c_str());
}

int QIRAPI PSSetErrorCallback(QIRDOC handle, QIRErrorCallbackW callback) {
  Engine::Lock lock;
  Call call("PSSetErrorCallback");
  call << handle << Shown{reinterpret_cast<const void*>(callback), "callback"};
  // A null handle is accepted because this callback is not tied to a document; a handle that is
  // given must still be a known one.
  if (handle && !FindDocument(handle)) return call.Result(0);
  Engine::Get().errorCallback = callback;  // process-wide: replaces the previous one
  return call.Result(1);
}

int QIRAPI QIRDocSetErrorCallback(QIRDOC handle, QIRDocErrorCallbackW callback, void* user) {
  Engine::Lock lock;
  Call call("QIRDocSetErrorCallback");
  call << handle << Shown{reinterpret_cast<const void*>(callback), "callback"} << Shown{user, "user"};
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  // Kept per document, unlike the callback of PSSetErrorCallback. user is stored beside it as a
  // bare pointer, so the caller has to keep what it points to alive while the callback may run.
  document->errorCallback = callback;
  document->errorUser = user;
  return call.Result(1);
}

int QIRAPI PSSetupSwitchA(QIRDOC handle, int on) {
  return SetSwitch("PSSetupSwitchA", handle, on, [](Document& d) -> int& { return d.setupSwitch[0]; });
}

int QIRAPI PSSetupSwitchB(QIRDOC handle, int on) {
  return SetSwitch("PSSetupSwitchB", handle, on, [](Document& d) -> int& { return d.setupSwitch[1]; });
}

int QIRAPI PSSetupSwitchC(QIRDOC handle, int on) {
  return SetSwitch("PSSetupSwitchC", handle, on, [](Document& d) -> int& { return d.setupSwitch[2]; });
}

int QIRAPI PSSetViewSwitchA(QIRDOC handle, int on) {
  return SetSwitch("PSSetViewSwitchA", handle, on, [](Document& d) -> int& { return d.viewSwitch[0]; });
}

int QIRAPI PSSetViewSwitchB(QIRDOC handle, int on) {
  return SetSwitch("PSSetViewSwitchB", handle, on, [](Document& d) -> int& { return d.viewSwitch[1]; });
}

int QIRAPI PSSetPageMargins(QIRDOC handle, const QIRPageInfo* margins) {
  Engine::Lock lock;
  Call call("PSSetPageMargins");
  call << handle << margins;
  Document* document = FindDocument(handle);
  // The page size belongs to the page format; the margins record sets the rest.
  const unsigned mask = margins ? margins->mask & QIRPI_ALL & ~(QIRPI_WIDTH | QIRPI_HEIGHT) : 0;
  // One named length out of range refuses the whole record, so the page is not left half changed.
  // Bits for width and height are dropped rather than refused: a record naming width and left sets
  // left and answers 1. With null margins the test stops before Lengths would read them.
  if (!document || !margins || !Lengths(*margins, mask)) return call.Result(0);
  ApplyPageFields(document->page, *margins, mask);
  return call.Result(1);
}

int QIRAPI PSGetPageInfo(QIRDOC handle, QIRPageInfo* info) {
  Engine::Lock lock;
  Call call("PSGetPageInfo");
  call << handle << static_cast<const QIRPageInfo*>(info);
  Document* document = FindDocument(handle);
  if (!document || !info) return call.Result(0);
  // The caller's mask is an input here: it names the fields to fill, and the others keep what the
  // caller had in them.
  ApplyPageFields(*info, document->page, info->mask);
  return call.Result(1);
}

int QIRAPI PSSetPageFormat(QIRDOC handle, const QIRPageFormat* format) {
  Engine::Lock lock;
  Call call("PSSetPageFormat");
  call << handle << format;
  Document* document = FindDocument(handle);
  // A null format makes sizes false, and the test below then stops before it reads
  // format->resolution. Width and height must lie strictly between 0 and 10000.
  bool sizes = format && format->width > 0 && format->width < 10000 && format->height > 0 && format->height < 10000;
  if (!document || !sizes || format->resolution <= 0) return call.Result(0);
  document->page.width = format->width;
  document->page.height = format->height;
  document->page.mirrored = format->mirrored;
  document->resolution = format->resolution;
  return call.Result(1);
}

// The buffer's size is in bytes both ways: a missing buffer asks for the
// size, a small one fails and answers the size needed.
int QIRAPI PSGetContext(QIRDOC handle, int id, void* buffer, int* size) {
  Engine::Lock lock;
  Call call("PSGetContext");
  call << handle << id << Shown{buffer, "buffer"};
  call.IntPointer(size);
  Document* document = FindDocument(handle);
  if (!document || !size) return call.Result(0);
  ContextValue value = Context(*document, id);
  if (!value.known) {
    *size = 0;
    return call.Result(0);
  }
  const int needed = static_cast<int>(value.bytes.size());
  // Without a buffer the incoming size does not matter and the call succeeds. For the zoom ratio
  // needed is 8: a buffer with size 4 is left untouched, size becomes 8 and the answer is 0; a
  // second call with 8 bytes gets the value.
  bool fits = !buffer || *size >= needed;
  if (buffer && fits) memcpy(buffer, value.bytes.data(), needed);
  *size = needed;
  return call.Result(fits ? 1 : 0);
}

int QIRAPI PSSetNumbersFormat(QIRDOC handle, int integerDigits, int decimals, wchar_t decimalPoint,
                              wchar_t groupSeparator, wchar_t fractionSeparator, int c, int d, int e) {
  Engine::Lock lock;
  Call call("PSSetNumbersFormat");
  call << handle << integerDigits << decimals;
  call.Char(decimalPoint).Char(groupSeparator).Char(fractionSeparator) << c << d << e;
  Document* document = FindDocument(handle);
  // Tested before the assignment, so a refused call leaves the former format whole. Up to 15
  // decimals are accepted; integerDigits has no upper limit here.
  if (!document || integerDigits < 0 || decimals < 0 || decimals > 15) return call.Result(0);
  document->numbers = NumberFormat{integerDigits, decimals, decimalPoint, groupSeparator, fractionSeparator, c, d, e};
  return call.Result(1);
}

// A level more than one below the previous entry's is raised to that and
// written back.
int QIRAPI PSAddItemToContent(QIRDOC handle, int* level, const wchar_t* text, int id, int a, int b, int c) {
  Engine::Lock lock;
  Call call("PSAddItemToContent");
  call << handle;
  call.IntPointer(level) << text << id << a << b << c;
  Document* document = FindDocument(handle);
  if (!document || !level) return call.Result(0);
  return call.Result(Try(0, [&] {
    // The first entry can only be at level 0. After an entry at level 1 deepest is 2, so a request
    // for 4 becomes 2 while 0, 1 and 2 stand; a negative level becomes 0.
    int deepest = document->contents.empty() ? 0 : document->contents.back().level + 1;
    *level = *level < 0 ? 0 : *level > deepest ? deepest : *level;
    document->contents.push_back(ContentsEntry{*level, text ? text : L"", id, a, b, c});
    // The new count is the entry's position counted from 1, which leaves 0 free for failure.
    return static_cast<int>(document->contents.size());
  }));
}

}  // extern "C"
