// The print document layer (first cut: the calls the frame makes).
#include "PrintDocument.h"

#include "PrinterData.h"

QIRLINE g_hLineDefault;
QIRLINE g_hLine01;
QIRLINE g_hLine04;
int g_TableTooWide;
const char* g_PDSupportEmail = "podpora@zelmora.cz";

void PDCreateLines() {
  g_hLineDefault = PSCreateLine();
  g_hLine01 = PSCreateLineWidth(0.1, 0);
  g_hLine04 = PSCreateLineWidth(0.4, 0);
}

void PDDestroyLines() {
  for (QIRLINE* line : {&g_hLineDefault, &g_hLine01, &g_hLine04}) {
    if (*line) PSDeleteLine(*line);
    *line = nullptr;
  }
}

void PDSetupDocument(QIRDOC) {}
void PDPrepareDocument(QIRDOC, structPageSetup*) {}
void PDSetPageMargins(QIRDOC, const structPageSetup*) {}
void DestroyDocument(QIRDOC* cell) {
  if (!cell || !*cell) return;
  HGLOBAL mode = nullptr, names = nullptr;
  PSDestroyDocument(*cell, &mode, &names);
  *cell = nullptr;
}
void CleanPrintSettings() {}
int CheckTableWidth(PDFillTable, void*, structPageSetup*, double, double) { return 1; }
int QIRAPI PDCheckErrorCallback(int, const QIRErrorInfoA*) { return 0; }
int QIRAPI PDCheckPageCallback(QIRDOC, int, int, void*) { return 1; }
PDChapterList::PDChapterList(QIRDOC doc, int isNumbered) : chapters(10, 10), nextId(0), document(doc), numbered(isNumbered) {}
PDChapterList::~PDChapterList() {}
int PDChapterNumber(PDChapterList*, int, int) { return 0; }
void PDAddChapter(PDChapterList*, QIRTEXT, const char*, int, char*, int) {}
void PDAddMultilineText(QIRTEXT text, const char* string) { PSTextAddTextA(text, string); }
int QIRAPI PDDocumentErrorCallback(QIRDOC, int, const QIRErrorInfoA*, void*) { return 0; }
