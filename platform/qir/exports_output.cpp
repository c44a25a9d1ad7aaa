// Printers, formatting, output and preview. There is no printer, layout or
// preview yet: these answer failure (0), except that printing reports error
// 70 (no printer) to the error callbacks.
#include "qirexports.h"

#include "qirerrors.h"

using namespace qir;

namespace {

// An operation a later stage builds: traced, answers 0.
template <class... Args> int NotYet(const char* name, QIRDOC handle, Args... args) {
  Engine::Lock lock;
  Call call(name);
  call << handle;
  static_cast<void>((call << ... << args));
  return call.Result(0);
}

Shown Callback(const void* pointer) { return Shown{pointer, "callback"}; }

}  // namespace

extern "C" {

int QIRAPI PSSetActivePrinter(QIRDOC handle, const QIRDeviceW* device) {
  return NotYet("PSSetActivePrinter", handle, device);
}

int QIRAPI PSSelectPrinter(QIRDOC handle, const wchar_t* deviceName, const DEVMODEW* deviceMode) {
  return NotYet("PSSelectPrinter", handle, deviceName, Shown{deviceMode, "devmode"});
}

int QIRAPI PSSelectOutputDevice(QIRDOC handle, int mode, const QIRDeviceW* device) {
  return NotYet("PSSelectOutputDevice", handle, mode, device);
}

int QIRAPI PSFormatDocument(QIRDOC handle, QIRPageCallback callback, void* user) {
  return NotYet("PSFormatDocument", handle, Callback(reinterpret_cast<const void*>(callback)), Shown{user, "user"});
}

int QIRAPI PSGetContentTarget(QIRDOC handle, int id, QIRContentTarget* target) {
  return NotYet("PSGetContentTarget", handle, id, Shown{target, "target"});
}

int QIRAPI PSPrint(QIRDOC handle, HWND owner, const wchar_t* title) {
  Engine::Lock lock;
  Call call("PSPrint");
  call << handle << Shown{owner, "window"} << title;
  Document* document = FindDocument(handle);
  if (document) ReportError(document, QIR_ERROR_NO_PRINTER, EmptyErrorInfo());
  return call.Result(0);
}

int QIRAPI PSWritePDF(QIRDOC handle, const wchar_t* path, const QIRPdfOptionsW* options) {
  return NotYet("PSWritePDF", handle, path, options);
}

int QIRAPI PSWriteRTF(QIRDOC handle, const wchar_t* path, const QIRRtfOptionsW* options) {
  return NotYet("PSWriteRTF", handle, path, options);
}

int QIRAPI PSWriteRTFToClipboard(QIRDOC handle, const QIRRtfOptionsW* options, int selectionOnly) {
  return NotYet("PSWriteRTFToClipboard", handle, options, selectionOnly);
}

int QIRAPI PSWriteText(QIRDOC handle, const wchar_t* path, int codePage, int flag) {
  return NotYet("PSWriteText", handle, path, codePage, flag);
}

int QIRAPI PSAttachPreviewWindow(QIRDOC handle, HWND window, int a, int b, int c) {
  return NotYet("PSAttachPreviewWindow", handle, Shown{window, "window"}, a, b, c);
}

// Nothing is handled yet: the window's own handling goes on.
LRESULT QIRAPI PSPreviewWindowProc(QIRDOC handle, UINT message, WPARAM wParam, LPARAM lParam) {
  return NotYet("PSPreviewWindowProc", handle, message, static_cast<unsigned>(wParam), static_cast<int>(lParam));
}

int QIRAPI PSSetPreviewColors(QIRDOC handle, COLORREF background, COLORREF paper, int shadowSize, COLORREF shadow,
                              COLORREF frame, COLORREF selection) {
  return NotYet("PSSetPreviewColors", handle, static_cast<unsigned>(background), static_cast<unsigned>(paper), shadowSize,
                static_cast<unsigned>(shadow), static_cast<unsigned>(frame), static_cast<unsigned>(selection));
}

int QIRAPI PSUpdateViews(QIRDOC handle) { return NotYet("PSUpdateViews", handle); }
int QIRAPI PSShowPage(QIRDOC handle, int page) { return NotYet("PSShowPage", handle, page); }
int QIRAPI PSGetPageCount(QIRDOC handle) { return NotYet("PSGetPageCount", handle); }
int QIRAPI PSFitWholePage(QIRDOC handle) { return NotYet("PSFitWholePage", handle); }
int QIRAPI PSFitPageWidth(QIRDOC handle) { return NotYet("PSFitPageWidth", handle); }

int QIRAPI PSZoomAt(QIRDOC handle, int x, int y, double factor, int mode) {
  return NotYet("PSZoomAt", handle, x, y, factor, mode);
}

int QIRAPI PSSetPreviewTool(QIRDOC handle, int tool) { return NotYet("PSSetPreviewTool", handle, tool); }
int QIRAPI PSHScroll(QIRDOC handle, int code, int position) { return NotYet("PSHScroll", handle, code, position); }
int QIRAPI PSVScroll(QIRDOC handle, int code, int position) { return NotYet("PSVScroll", handle, code, position); }

int QIRAPI PSGetHScrollInfo(QIRDOC handle, SCROLLINFO* info) {
  return NotYet("PSGetHScrollInfo", handle, Shown{info, "info"});
}

int QIRAPI PSGetVScrollInfo(QIRDOC handle, SCROLLINFO* info) {
  return NotYet("PSGetVScrollInfo", handle, Shown{info, "info"});
}

int QIRAPI PSClearSelection(QIRDOC handle) { return NotYet("PSClearSelection", handle); }

}  // extern "C"
