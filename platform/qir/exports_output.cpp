// Printers, formatting, output and preview. There is no printer, layout or
// preview yet: these answer failure (0) after checking their handles, except
// that printing reports error 70 (no printer) to the error callbacks.
#include "qirexports.h"

#include "qirerrors.h"

using namespace qir;

extern "C" {

int QIRAPI PSSetActivePrinter(QIRDOC handle, const QIRDeviceW* device) {
  Engine::Lock lock;
  Call call("PSSetActivePrinter");
  call << handle << device;
  return call.Result(0);
}

int QIRAPI PSSelectPrinter(QIRDOC handle, const wchar_t* deviceName, const DEVMODEW* deviceMode) {
  Engine::Lock lock;
  Call call("PSSelectPrinter");
  call << handle << deviceName;
  call.Pointer(deviceMode, "devmode");
  return call.Result(0);
}

int QIRAPI PSSelectOutputDevice(QIRDOC handle, int mode, const QIRDeviceW* device) {
  Engine::Lock lock;
  Call call("PSSelectOutputDevice");
  call << handle << mode << device;
  return call.Result(0);
}

int QIRAPI PSFormatDocument(QIRDOC handle, QIRPageCallback callback, void* user) {
  Engine::Lock lock;
  Call call("PSFormatDocument");
  call << handle;
  call.Pointer(reinterpret_cast<const void*>(callback), "callback").Pointer(user, "user");
  return call.Result(0);
}

int QIRAPI PSGetContentTarget(QIRDOC handle, int id, QIRContentTarget* target) {
  Engine::Lock lock;
  Call call("PSGetContentTarget");
  call << handle << id;
  call.Pointer(target, "target");
  return call.Result(0);
}

int QIRAPI PSPrint(QIRDOC handle, HWND owner, const wchar_t* title) {
  Engine::Lock lock;
  Call call("PSPrint");
  call << handle;
  call.Pointer(owner, "window") << title;
  Document* document = FindDocument(handle);
  if (document) ReportError(document, QIR_ERROR_NO_PRINTER, EmptyErrorInfo());
  return call.Result(0);
}

int QIRAPI PSWritePDF(QIRDOC handle, const wchar_t* path, const QIRPdfOptionsW* options) {
  Engine::Lock lock;
  Call call("PSWritePDF");
  call << handle << path << options;
  return call.Result(0);
}

int QIRAPI PSWriteRTF(QIRDOC handle, const wchar_t* path, const QIRRtfOptionsW* options) {
  Engine::Lock lock;
  Call call("PSWriteRTF");
  call << handle << path << options;
  return call.Result(0);
}

int QIRAPI PSWriteRTFToClipboard(QIRDOC handle, const QIRRtfOptionsW* options, int selectionOnly) {
  Engine::Lock lock;
  Call call("PSWriteRTFToClipboard");
  call << handle << options << selectionOnly;
  return call.Result(0);
}

int QIRAPI PSWriteText(QIRDOC handle, const wchar_t* path, int codePage, int flag) {
  Engine::Lock lock;
  Call call("PSWriteText");
  call << handle << path << codePage << flag;
  return call.Result(0);
}

int QIRAPI PSAttachPreviewWindow(QIRDOC handle, HWND window, int a, int b, int c) {
  Engine::Lock lock;
  Call call("PSAttachPreviewWindow");
  call << handle;
  call.Pointer(window, "window") << a << b << c;
  return call.Result(0);
}

// Nothing is handled yet: the window's own handling goes on.
LRESULT QIRAPI PSPreviewWindowProc(QIRDOC handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Engine::Lock lock;
  Call call("PSPreviewWindowProc");
  call << handle << message << static_cast<unsigned>(wParam) << static_cast<int>(lParam);
  return call.Result(0);
}

int QIRAPI PSSetPreviewColors(QIRDOC handle, COLORREF background, COLORREF paper, int shadowSize, COLORREF shadow,
                              COLORREF frame, COLORREF selection) {
  Engine::Lock lock;
  Call call("PSSetPreviewColors");
  call << handle << static_cast<unsigned>(background) << static_cast<unsigned>(paper) << shadowSize
       << static_cast<unsigned>(shadow) << static_cast<unsigned>(frame) << static_cast<unsigned>(selection);
  return call.Result(0);
}

int QIRAPI PSUpdateViews(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSUpdateViews");
  call << handle;
  return call.Result(0);
}

int QIRAPI PSShowPage(QIRDOC handle, int page) {
  Engine::Lock lock;
  Call call("PSShowPage");
  call << handle << page;
  return call.Result(0);
}

int QIRAPI PSGetPageCount(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSGetPageCount");
  call << handle;
  return call.Result(0);
}

int QIRAPI PSFitWholePage(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSFitWholePage");
  call << handle;
  return call.Result(0);
}

int QIRAPI PSFitPageWidth(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSFitPageWidth");
  call << handle;
  return call.Result(0);
}

int QIRAPI PSZoomAt(QIRDOC handle, int x, int y, double factor, int mode) {
  Engine::Lock lock;
  Call call("PSZoomAt");
  call << handle << x << y << factor << mode;
  return call.Result(0);
}

int QIRAPI PSSetPreviewTool(QIRDOC handle, int tool) {
  Engine::Lock lock;
  Call call("PSSetPreviewTool");
  call << handle << tool;
  return call.Result(0);
}

int QIRAPI PSHScroll(QIRDOC handle, int code, int position) {
  Engine::Lock lock;
  Call call("PSHScroll");
  call << handle << code << position;
  return call.Result(0);
}

int QIRAPI PSVScroll(QIRDOC handle, int code, int position) {
  Engine::Lock lock;
  Call call("PSVScroll");
  call << handle << code << position;
  return call.Result(0);
}

int QIRAPI PSGetHScrollInfo(QIRDOC handle, SCROLLINFO* info) {
  Engine::Lock lock;
  Call call("PSGetHScrollInfo");
  call << handle;
  call.Pointer(info, "info");
  return call.Result(0);
}

int QIRAPI PSGetVScrollInfo(QIRDOC handle, SCROLLINFO* info) {
  Engine::Lock lock;
  Call call("PSGetVScrollInfo");
  call << handle;
  call.Pointer(info, "info");
  return call.Result(0);
}

int QIRAPI PSClearSelection(QIRDOC handle) {
  Engine::Lock lock;
  Call call("PSClearSelection");
  call << handle;
  return call.Result(0);
}

}  // extern "C"
