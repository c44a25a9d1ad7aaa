// PSFormatDocument's work: stage 1 started, 4 reformatting (a document
// formatted before), per page its errors and then stage 2 with its number,
// 3 for the headers and footers, 6 finished; a 0 at stage 2 stops with 5.
#include <windows.h>

#include <string>

#include "output.h"
#include "qirengine.h"
#include "qirerrors.h"

namespace qir {
namespace {

const wchar_t* const kTestErrors = L"QIR_TEST_ERRORS";

// QIR_TEST_ERRORS=<codes> (comma separated) raises those errors on page 1 of
// the next format, for the program's message-box tests; it is used once.
std::vector<int> TestErrors() {
  wchar_t value[256];
  DWORD size = GetEnvironmentVariableW(kTestErrors, value, 256);
  std::vector<int> codes;
  if (size == 0 || size >= 256) return codes;
  SetEnvironmentVariableW(kTestErrors, nullptr);
  for (const wchar_t* at = value; *at;) {
    wchar_t* end = nullptr;
    long code = wcstol(at, &end, 10);
    if (end == at) {
      ++at;
      continue;
    }
    codes.push_back(static_cast<int>(code));
    at = end;
  }
  return codes;
}

}  // namespace

bool ReportLayoutErrors(Document& document, const Layout& layout) {
  QIRDOC handle = static_cast<QIRDOC>(document.handle());
  // A callback may change or delete the document: report from a copy.
  const std::vector<std::vector<LayoutError>> pages = layout.errors;
  for (const std::vector<LayoutError>& errors : pages)
    for (const LayoutError& error : errors) {
      ReportError(&document, error.code, error.info);
      if (FindDocument(handle) != &document) return false;
    }
  return true;
}

int FormatDocument(Document& document, QIRPageCallback callback, void* user) {
  QIRDOC handle = static_cast<QIRDOC>(document.handle());
  // A callback may delete the document: look it up again after every call.
  auto alive = [&] { return FindDocument(handle) == &document; };
  auto notify = [&](int stage, int number) { return callback ? callback(handle, stage, number, user) : 1; };
  notify(QIR_STAGE_STARTED, 0);
  if (!alive()) return 0;
  if (document.formatted) notify(QIR_STAGE_REFORMATTING, 0);
  if (!alive()) return 0;
  const Layout layout = LayoutDocument(document, false);
  const std::vector<int> testCodes = TestErrors();
  const int pages = static_cast<int>(layout.pages.size());
  for (int page = 1; page <= pages; ++page) {
    std::vector<LayoutError> errors = layout.errors[page - 1];
    if (page == 1) {
      std::vector<LayoutError> raised;
      for (int code : testCodes) {
        QIRErrorInfoW info = EmptyErrorInfo();
        info.page = 1;
        raised.push_back(LayoutError{code, info});
      }
      errors.insert(errors.begin(), raised.begin(), raised.end());
    }
    for (const LayoutError& error : errors) {
      ReportError(&document, error.code, error.info);
      if (!alive()) return 0;
    }
    if (!notify(QIR_STAGE_PAGE_COMPLETED, page)) {
      if (alive()) notify(QIR_STAGE_CANCELED, 0);
      return 0;
    }
    if (!alive()) return 0;
  }
  notify(QIR_STAGE_HEADERS, 0);
  for (int page = 1; page <= pages && alive(); ++page) notify(QIR_STAGE_HEADERS, page);
  if (!alive()) return 0;
  document.formatted = true;
  notify(QIR_STAGE_FINISHED, 0);
  return 1;
}

}  // namespace qir
