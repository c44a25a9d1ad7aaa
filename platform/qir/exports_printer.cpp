// Printers and printing.
#include "qirexports.h"

#include "printer.h"
#include "printjob.h"

using namespace qir;

extern "C" {

// A null record or name is the system's default printer; without one the
// document stays without a printer and the call answers 0.
int QIRAPI PSSetActivePrinter(QIRDOC handle, const QIRDeviceW* device) {
  Engine::Lock lock;
  Call call("PSSetActivePrinter");
  call << handle << device;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(Try(0, [&] {
    if (!ChoosePrinter(*document, device ? device->printer : nullptr, nullptr)) return 0;
    if (device && (device->paperSize || device->orientation || device->source))
      ChangeDevice(*document, device->paperSize, device->orientation, device->source);
    return 1;
  }));
}

int QIRAPI PSSelectPrinter(QIRDOC handle, const wchar_t* deviceName, const DEVMODEW* deviceMode) {
  Engine::Lock lock;
  Call call("PSSelectPrinter");
  call << handle << deviceName << Shown{deviceMode, "devmode"};
  Document* document = FindDocument(handle);
  if (!document || !deviceName || !*deviceName) return call.Result(0);
  return call.Result(Try(0, [&] { return ChoosePrinter(*document, deviceName, deviceMode) ? 1 : 0; }));
}

// Mode 0: the printer-setup dialog, its owner the window the record's
// address holds. Mode 4: paper, orientation and source of the record for
// the document's printer (the record's printer must be null or the same).
int QIRAPI PSSelectOutputDevice(QIRDOC handle, int mode, const QIRDeviceW* device) {
  Engine::Lock lock;
  Call call("PSSelectOutputDevice");
  call << handle << mode;
  if (mode == 4) call << device;
  else call << Shown{device, "&window"};
  Document* document = FindDocument(handle);
  if (!document || !document->printer) return call.Result(0);
  return call.Result(Try(0, [&] {
    if (mode == 0) return PrinterSetup(*document, device ? *reinterpret_cast<const HWND*>(device) : nullptr);
    if (mode != 4 || !device) return 0;
    if (device->printer && *device->printer && document->printer->name != device->printer &&
        !ChoosePrinter(*document, device->printer, nullptr))
      return 0;
    return ChangeDevice(*document, device->paperSize, device->orientation, device->source) ? 1 : 0;
  }));
}

int QIRAPI PSPrint(QIRDOC handle, HWND owner, const wchar_t* title) {
  Engine::Lock lock;
  Call call("PSPrint");
  call << handle << Shown{owner, "window"} << title;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(Try(0, [&] { return PrintDocument(*document, owner, title); }));
}

}  // extern "C"
