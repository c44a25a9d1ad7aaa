// The engine for the preview tests: the built QIR.DLL of the install tree,
// loaded through the documents layer's binding as the program loads it.
#include <string>

#include "previewengine.h"
#include "previewtest.h"

namespace previewtest {
bool LoadEngine() {
  static HINSTANCE engine = nullptr;
  return engine || PDLoadLibrary(QIR_FOLDER, &engine);
}

PSDocument CreateTestDocument(int pages) {
  QIRDOC document = PSCreateDocument();
  QIRTEXT body = PSGetDocumentText(document, 1, 0);
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) PSTextNewPage(body);
    PSTextAddTextA(body, ("Příliš žluťoučký kůň, strana " + std::to_string(page)).c_str());
    PSTextNewLine(body);
  }
  return document;
}

void DeleteTestDocument(PSDocument document) { PSDeleteDocument(document); }
}  // namespace previewtest
