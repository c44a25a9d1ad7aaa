// Printers, formatting, output and preview. Formatting, content targets,
// the page count and the PDF and text writers work from the layout; there is
// no printer or preview yet: those answer failure (0), except that printing
// reports error 70 (no printer) to the error callbacks.
#include "qirexports.h"

#include "output.h"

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

// A writer's failure: error 90 with the path, and the failure result.
int WriteFailed(Document& document, const wchar_t* path) {
  QIRErrorInfoW info = EmptyErrorInfo();
  info.text = path;
  ReportError(&document, QIR_ERROR_WRITE_FAILED, info);
  return 0;
}

// Lays the document out as it stands now and writes what make() gives.
template <class F> int WriteOutput(Document& document, const wchar_t* path, F make) {
  std::vector<unsigned char> bytes;
  bool made = Try(false, [&] { return make(LayoutDocument(document), bytes); });
  if (!made || !path || !ReplaceFile(path, bytes)) return WriteFailed(document, path);
  return 1;
}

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
  Engine::Lock lock;
  Call call("PSFormatDocument");
  call << handle << Callback(reinterpret_cast<const void*>(callback)) << Shown{user, "user"};
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(Try(0, [&] { return FormatDocument(*document, callback, user); }));
}

// The anchor of a contents entry in the document as it stands now.
int QIRAPI PSGetContentTarget(QIRDOC handle, int id, QIRContentTarget* target) {
  Engine::Lock lock;
  Call call("PSGetContentTarget");
  call << handle << id << Shown{target, "target"};
  Document* document = FindDocument(handle);
  if (!document || !target) return call.Result(0);
  return call.Result(Try(0, [&] {
    const Layout layout = LayoutDocument(*document);
    auto at = layout.anchors.find(id);
    if (at == layout.anchors.end()) return 0;
    *target = at->second;
    return 1;
  }));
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
  Engine::Lock lock;
  Call call("PSWritePDF");
  call << handle << path << options;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(WriteOutput(*document, path, [&](const Layout& layout, std::vector<unsigned char>& bytes) {
    bytes = PdfBytes(layout, options);
    return true;
  }));
}

int QIRAPI PSWriteRTF(QIRDOC handle, const wchar_t* path, const QIRRtfOptionsW* options) {
  return NotYet("PSWriteRTF", handle, path, options);
}

int QIRAPI PSWriteRTFToClipboard(QIRDOC handle, const QIRRtfOptionsW* options, int selectionOnly) {
  return NotYet("PSWriteRTFToClipboard", handle, options, selectionOnly);
}

int QIRAPI PSWriteText(QIRDOC handle, const wchar_t* path, int codePage, int flag) {
  Engine::Lock lock;
  Call call("PSWriteText");
  call << handle << path << codePage << flag;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(WriteOutput(*document, path, [&](const Layout& layout, std::vector<unsigned char>& bytes) {
    return TextBytes(layout, codePage, flag, bytes);
  }));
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
int QIRAPI PSGetPageCount(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSGetPageCount");
  call << handle;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(Try(0, [&] { return static_cast<int>(LayoutDocument(*document).pages.size()); }));
}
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
