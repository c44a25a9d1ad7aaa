// Formatting, content targets and the writers (PDF, text, RTF), all from
// the layout of the document as it stands.
#include "qirexports.h"

#include "output.h"

#include "qirerrors.h"

using namespace qir;

namespace {

Shown Callback(const void* pointer) { return Shown{pointer, "callback"}; }

// A writer's failure: error 90 with the path and the system's error code,
// and the failure result.
int WriteFailed(Document& document, const wchar_t* path, unsigned long error) {
  QIRErrorInfoW info = EmptyErrorInfo();
  info.text = path;
  info.systemError = static_cast<int32_t>(error);
  ReportError(&document, QIR_ERROR_WRITE_FAILED, info);
  return 0;
}

// Lays the document out as it stands now and writes what make() gives
// (plain: the writer reads the plain lines).
template <class F> int WriteOutput(Document& document, const wchar_t* path, bool plain, F make) {
  std::vector<unsigned char> bytes;
  bool made = Try(false, [&] { return make(LayoutDocument(document, true, plain), bytes); });
  unsigned long error = 0;
  if (!made || !path || !ReplaceFile(path, bytes, &error)) return WriteFailed(document, path, error);
  return 1;
}

}  // namespace

extern "C" {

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
    const Layout layout = LayoutDocument(*document, false);
    auto at = layout.anchors.find(id);
    if (at == layout.anchors.end()) return 0;
    *target = at->second;
    return 1;
  }));
}

int QIRAPI PSWritePDF(QIRDOC handle, const wchar_t* path, const QIRPdfOptionsW* options) {
  Engine::Lock lock;
  Call call("PSWritePDF");
  call << handle << path << options;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(WriteOutput(*document, path, false, [&](const Layout& layout, std::vector<unsigned char>& bytes) {
    bytes = PdfBytes(layout, options);
    return true;
  }));
}

int QIRAPI PSWriteRTF(QIRDOC handle, const wchar_t* path, const QIRRtfOptionsW* options) {
  Engine::Lock lock;
  Call call("PSWriteRTF");
  call << handle << path << options;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(WriteOutput(*document, path, true, [&](const Layout&, std::vector<unsigned char>& bytes) {
    const std::string rtf = RtfDocument(*document);
    bytes.assign(rtf.begin(), rtf.end());
    return true;
  }));
}

int QIRAPI PSWriteText(QIRDOC handle, const wchar_t* path, int codePage, int flag) {
  Engine::Lock lock;
  Call call("PSWriteText");
  call << handle << path << codePage << flag;
  Document* document = FindDocument(handle);
  if (!document) return call.Result(0);
  return call.Result(WriteOutput(*document, path, true, [&](const Layout& layout, std::vector<unsigned char>& bytes) {
    return TextBytes(layout, codePage, flag, bytes);
  }));
}

}  // extern "C"
