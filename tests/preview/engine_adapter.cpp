// The preview's engine calls on the built QIR.DLL, bound as tests/qir binds
// it; texts converted from the program's code page.
#include <string>

#include "previewengine.h"
#include "previewtest.h"
#include "qirbinding.h"

namespace {
QirBinding g_Engine;

std::wstring Wide(const char* text) {
  if (!text) return std::wstring();
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
  return wide;
}

QIRDOC Doc(PSDocument document) { return static_cast<QIRDOC>(document); }
}  // namespace

namespace previewtest {
bool LoadEngine() { return g_Engine.module || g_Engine.Load(); }

PSDocument CreateTestDocument(int pages) {
  QIRDOC document = g_Engine.PSCreateDocument();
  QIRTEXT body = g_Engine.PSGetDocumentText(document, 1, 0);
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) g_Engine.PSTextNewPage(body);
    const std::wstring line = Wide(("Příliš žluťoučký kůň, strana " + std::to_string(page)).c_str());
    g_Engine.PSTextAddText(body, line.c_str());
    g_Engine.PSTextNewLine(body);
  }
  return document;
}

void DeleteTestDocument(PSDocument document) { g_Engine.PSDeleteDocument(Doc(document)); }
}  // namespace previewtest

int PSAttachPreviewWindow(PSDocument d, HWND w, int a, int b, int c) { return g_Engine.PSAttachPreviewWindow(Doc(d), w, a, b, c); }
LRESULT PSPreviewWindowProc(PSDocument d, UINT m, WPARAM w, LPARAM l) { return g_Engine.PSPreviewWindowProc(Doc(d), m, w, l); }
int PSSetPreviewColors(PSDocument d, COLORREF a, COLORREF b, int c, COLORREF e, COLORREF f, COLORREF g) {
  return g_Engine.PSSetPreviewColors(Doc(d), a, b, c, e, f, g);
}
int PSSetViewSwitchA(PSDocument d, int on) { return g_Engine.PSSetViewSwitchA(Doc(d), on); }
int PSSetViewSwitchB(PSDocument d, int on) { return g_Engine.PSSetViewSwitchB(Doc(d), on); }
void PSUpdateViews(PSDocument d) { g_Engine.PSUpdateViews(Doc(d)); }
int PSShowPage(PSDocument d, int page) { return g_Engine.PSShowPage(Doc(d), page); }
int PSGetPageCount(PSDocument d) { return g_Engine.PSGetPageCount(Doc(d)); }
int PSFitWholePage(PSDocument d) { return g_Engine.PSFitWholePage(Doc(d)); }
int PSFitPageWidth(PSDocument d) { return g_Engine.PSFitPageWidth(Doc(d)); }
int PSZoomAt(PSDocument d, int x, int y, double f, int m) { return g_Engine.PSZoomAt(Doc(d), x, y, f, m); }
int PSSetPreviewTool(PSDocument d, int tool) { return g_Engine.PSSetPreviewTool(Doc(d), tool); }
int PSHScroll(PSDocument d, int code, int p) { return g_Engine.PSHScroll(Doc(d), code, p); }
int PSVScroll(PSDocument d, int code, int p) { return g_Engine.PSVScroll(Doc(d), code, p); }
int PSGetHScrollInfo(PSDocument d, SCROLLINFO* i) { return g_Engine.PSGetHScrollInfo(Doc(d), i); }
int PSGetVScrollInfo(PSDocument d, SCROLLINFO* i) { return g_Engine.PSGetVScrollInfo(Doc(d), i); }
int PSClearSelection(PSDocument d) { return g_Engine.PSClearSelection(Doc(d)); }
int PSGetPageInfo(PSDocument d, QIRPageInfo* i) { return g_Engine.PSGetPageInfo(Doc(d), i); }
int PSGetContentTarget(PSDocument d, int id, QIRContentTarget* t) { return g_Engine.PSGetContentTarget(Doc(d), id, t); }
int PSGetContextA(PSDocument d, int id, void* buffer, int* size) { return g_Engine.PSGetContext(Doc(d), id, buffer, size); }

int PSWritePDFA(PSDocument d, const char* path, const QIRPdfOptionsA* options) {
  QIRPdfOptionsW wide;
  memcpy(&wide, options, sizeof(wide));   // the preview passes no texts and no callback
  return g_Engine.PSWritePDF(Doc(d), Wide(path).c_str(), &wide);
}
int PSWriteRTFA(PSDocument d, const char* path, const QIRRtfOptionsA* options) {
  QIRRtfOptionsW wide;
  memcpy(&wide, options, sizeof(wide));
  return g_Engine.PSWriteRTF(Doc(d), Wide(path).c_str(), &wide);
}
int PSWriteRTFToClipboardA(PSDocument d, const QIRRtfOptionsA* options, int selectionOnly) {
  QIRRtfOptionsW wide;
  memcpy(&wide, options, sizeof(wide));
  return g_Engine.PSWriteRTFToClipboard(Doc(d), &wide, selectionOnly);
}
int PSWriteTextA(PSDocument d, const char* path, int codePage, int flag) {
  return g_Engine.PSWriteText(Doc(d), Wide(path).c_str(), codePage, flag);
}
int PDChapterCount(PDChapterList*) { return 0; }
PDChapter* PDChapterAt(PDChapterList*, int) { return nullptr; }
