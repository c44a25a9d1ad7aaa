// Error levels, the Czech error texts, and reporting an error to the
// document's callback and then to the process-wide one.
#pragma once

#include <string>

#include "qirapi.h"

namespace qir {

class Document;

int ErrorLevel(int code);  // 0 for a code the engine does not raise
std::wstring ErrorText(int code, const QIRErrorInfoW* info);
// An info record with nothing known (column and row -1).
QIRErrorInfoW EmptyErrorInfo();
// Calls the callbacks synchronously; the document may be gone afterwards.
void ReportError(Document* document, int code, const QIRErrorInfoW& info);

}  // namespace qir
