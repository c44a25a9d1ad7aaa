// The print document layer: between the program's print code and the print
// engine. It prepares each new engine document (the user's last printer, the
// page settings), keeps the printer choice from one document to the next,
// sets margins, tries a table in a throw-away document to see whether it fits
// the page width, numbers chapters for the contents and warns the user once
// per layout problem while the engine formats.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "PageSetup.h"
#include "QIRBinding.h"
#include "array.h"

// ---- Shared lines (from a successful engine start to its end)

extern QIRLINE g_hLineDefault;  // PSCreateLine(): draws nothing
extern QIRLINE g_hLine01;       // 0.1 mm
extern QIRLINE g_hLine04;       // 0.4 mm
void PDCreateLines();
void PDDestroyLines();

// ---- Documents

// Document switches on, a fresh reported-error list, the layout-problem box
// as the document's error callback.
void PDSetupDocument(QIRDOC document);
// A new document of the application: set up, the remembered (else the
// default) printer, and the page settings.
void PDPrepareDocument(QIRDOC document, structPageSetup* pageSettings);
// Margins and binding (tenths of a millimetre) onto the document.
void PDSetPageMargins(QIRDOC document, const structPageSetup* pageSettings);
// Destroys the document in the cell (nothing for null), keeps the printer
// the engine hands back for the next document and clears the cell.
void DestroyDocument(QIRDOC* cell);
// Nonzero when the document has a printer to print on (the system has one).
int PDHasPrinter(QIRDOC document);
// Frees the remembered printer; once per run of the engine (a second call
// before the engine starts again is fatal).
void CleanPrintSettings();
// The engine started (PDLoadLibrary): a new run of the printer memory.
void PDStartPrintSettings();

// ---- Table width trial

// Builds a table into *body; nonzero when it was built.
typedef int (*PDFillTable)(void* user, QIRTEXT* body, double fontSize, double padding, int reserved);
// Nonzero when the table fill builds fits the page width; g_TableTooWide
// tells the caller afterwards whether the engine found it too wide.
int CheckTableWidth(PDFillTable fill, void* user, structPageSetup* pageSettings, double fontSize, double padding);
extern int g_TableTooWide;
int QIRAPI PDCheckErrorCallback(int code, const QIRErrorInfoA* info);
int QIRAPI PDCheckPageCallback(QIRDOC value, int stage, int number, void* user);

// ---- Chapters and the contents

struct PDChapter {
  int id;               // also the contents entry's id in the engine
  char* text;           // own heap copy; null when the copy failed
  int level;            // 0 top chapter, 1 its subchapters, ...
  int number;           // 0-based among its siblings
  char numberText[100]; // "2.1"; empty when the list is not numbered
  HTREEITEM treeItem;   // the preview's contents item, 0 until shown
};

// The chapters of one document; the caller keeps it as long as the document
// and its preview.
class PDChapterList {
public:
  PDChapterList(QIRDOC document, int numbered);
  ~PDChapterList();
  PDChapterList(const PDChapterList&) = delete;
  PDChapterList& operator=(const PDChapterList&) = delete;

  int GetCount() const { return chapters.Count; }
  // An index outside the list is a fatal internal error.
  PDChapter& operator[](int index) { return chapters[index]; }

  TDirectArray<PDChapter> chapters;
  int nextId;
  QIRDOC document;
  int numbered;
};

int PDChapterNumber(PDChapterList* list, int level, int newLevel);
// Adds a chapter at the text's current position and to the contents; its
// number text goes to numberOut (bounded by numberOutSize) when given.
void PDAddChapter(PDChapterList* list, QIRTEXT textObject, const char* chapterText, int level, char* numberOut,
                  int numberOutSize);

// ---- Texts

// Adds a text whose carriage returns (with or without a line feed) end lines.
void PDAddMultilineText(QIRTEXT text, const char* string);

// ---- Layout problems

// The document error callback: one box per error code and document, until
// the user suppresses them with Cancel.
int QIRAPI PDDocumentErrorCallback(QIRDOC value, int code, const QIRErrorInfoA* info, void* user);
// The address the layout-problem box asks the user to send the job to.
extern const char* g_PDSupportEmail;
