// The print document layer: documents, printer memory, margins, the table
// width trial, chapters, multi-line texts and the layout-problem box.
#include "PrintDocument.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <afxwin.h>

#include "AppIdentity.h"
#include "Folders.h"
#include "PrinterData.h"
#include "trace.h"

// Null until PDCreateLines has run and again after PDDestroyLines; every table that borrows them
// needs them alive.
QIRLINE g_hLineDefault;
QIRLINE g_hLine01;
QIRLINE g_hLine04;
// The real answer of CheckTableWidth: set by PDCheckErrorCallback during the trial and left
// standing for the caller afterwards.
int g_TableTooWide;
const char* g_PDSupportEmail = "podpora@zelmora.cz";

namespace {

// The printer the engine handed back when the last document was destroyed
// (UTF-16 device mode and device names), given to every new document.
HGLOBAL g_DeviceMode;
HGLOBAL g_DeviceNames;
bool g_PrintSettingsCleaned;

// Layout problems already shown for the document being formatted.
TDirectArray<int> g_ReportedErrors(10, 10);
int g_SuppressErrorBoxes;

// Asking also records the code. The list is kept ascending: with 3 and 7 stored, 5 is inserted
// between them and gives false, and a second 5 gives true.
bool AlreadyReported(int code) {
  int at = 0;
  while (at < g_ReportedErrors.Count && g_ReportedErrors[at] < code) ++at;
  if (at < g_ReportedErrors.Count && g_ReportedErrors[at] == code) return true;
  g_ReportedErrors.Insert(at, code);
  return false;
}

void FreePrinterMemory() {
  if (g_DeviceMode) GlobalFree(g_DeviceMode);
  if (g_DeviceNames) GlobalFree(g_DeviceNames);
  // Cleared so that a second call does not free the same blocks again.
  g_DeviceMode = g_DeviceNames = nullptr;
}

// The remembered printer onto the document; false when there is none.
bool SelectRememberedPrinter(QIRDOC document) {
  if (!g_DeviceMode || !g_DeviceNames) return false;
  const DEVMODEW* mode = static_cast<const DEVMODEW*>(GlobalLock(g_DeviceMode));
  const DEVNAMES* names = static_cast<const DEVNAMES*>(GlobalLock(g_DeviceNames));
  if (mode && names) {
    // wDeviceOffset counts characters, not bytes, so the pointer is cast before the addition:
    // offset 12 means 24 bytes.
    const wchar_t* device = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    PSSelectPrinter(document, device, mode);
  }
  if (names) GlobalUnlock(g_DeviceNames);
  if (mode) GlobalUnlock(g_DeviceMode);
  return true;
}

// The copy comes from malloc because the destructor of PDChapterList releases it with free. Null
// gives null.
char* CopyText(const char* text) {
  if (!text) return nullptr;
  char* copy = static_cast<char*>(malloc(strlen(text) + 1));
  if (!copy) {
    TRACE_E("Low memory.");
    return nullptr;
  }
  return strcpy(copy, text);
}

}  // namespace

// ---- Shared lines

void PDCreateLines() {
  // The engine must be bound by now, and PDDestroyLines must run before it is unloaded, as
  // PDLoadLibrary and PDUnloadLibrary do.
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

// ---- Documents

void PDSetupDocument(QIRDOC document) {
  PSSetupSwitchB(document, 1);
  PSSetupSwitchA(document, 1);
  PSSetupSwitchC(document, 1);
  // The list and the Cancel choice are global, not kept per document: setting up another document
  // makes all problems show again.
  g_ReportedErrors.DeleteAll();
  g_SuppressErrorBoxes = 0;
  QIRDocSetErrorCallbackA(document, PDDocumentErrorCallback, nullptr);
}

void PDPrepareDocument(QIRDOC document, structPageSetup* pageSettings) {
  PDSetupDocument(document);
  bool remembered = SelectRememberedPrinter(document);
  if (!remembered) PSSetActivePrinterA(document, nullptr);
  // The calls below take no document; they rely on the one noted here.
  g_PrinterData.document = document;
  if (remembered) {
    g_PrinterData.UpdatePageSettings(pageSettings);
  } else {
    g_PrinterData.RefreshPrinter();
    g_PrinterData.ApplyPageSettings(pageSettings);
  }
}

void PDSetPageMargins(QIRDOC document, const structPageSetup* pageSettings) {
  QIRPageInfo margins;
  memset(&margins, 0, sizeof margins);
  // The settings are in tenths. With LevyOkraj 200 and Hrbet 50 the left margin is 25.0 when the
  // binding is on the left; otherwise it stays 20.0 and the top margin gets the extra 5.0.
  double binding = pageSettings->Hrbet / 10.0;
  bool bindingLeft = pageSettings->HrbetVlevo != 0;
  margins.left = pageSettings->LevyOkraj / 10.0 + (bindingLeft ? binding : 0.0);
  margins.top = pageSettings->HorniOkraj / 10.0 + (bindingLeft ? 0.0 : binding);
  margins.right = pageSettings->PravyOkraj / 10.0;
  margins.bottom = pageSettings->DolniOkraj / 10.0;
  margins.mirrored = pageSettings->Zrcadlove;
  // Names the fields filled above; a new field needs its bit here too.
  margins.mask = QIRPI_LEFT | QIRPI_TOP | QIRPI_RIGHT | QIRPI_BOTTOM | QIRPI_MIRRORED;
  PSSetPageMargins(document, &margins);
}

void DestroyDocument(QIRDOC* cell) {
  if (!cell || !*cell) return;
  HGLOBAL mode = nullptr, names = nullptr;
  // The engine hands over two memory blocks, which this file owns from here on. They replace the
  // previous pair, so the next document gets the printer last used.
  PSDestroyDocument(*cell, &mode, &names);
  FreePrinterMemory();
  g_DeviceMode = mode;
  g_DeviceNames = names;
  *cell = nullptr;
}

int PDHasPrinter(QIRDOC document) { return document && g_PrinterData.HasPrinter(document) ? 1 : 0; }

void PDStartPrintSettings() { g_PrintSettingsCleaned = false; }

void CleanPrintSettings() {
  // A repeated call is only traced; it still frees what has been remembered since.
  // PDStartPrintSettings resets the flag when the engine is loaded.
  if (g_PrintSettingsCleaned) TRACE_C("CleanPrintSettings() bychom meli volat pouze jednou za beh aplikace!");
  g_PrintSettingsCleaned = true;
  FreePrinterMemory();
}

// ---- Table width trial

int CheckTableWidth(PDFillTable fill, void* user, structPageSetup* pageSettings, double fontSize, double padding) {
  QIRDOC trial = PSCreateDocument();
  if (!trial) return 0;
  // The printer data is lent to the trial and given back before the trial is deleted, so it does
  // not keep a dead document.
  QIRDOC remembered = g_PrinterData.document;
  // The trial does not go through PDSetupDocument, so PDDocumentErrorCallback and its message box
  // are not attached to it.
  PSSetErrorCallbackA(nullptr, PDCheckErrorCallback);
  PSSetActivePrinterA(trial, nullptr);
  g_PrinterData.document = trial;
  g_PrinterData.RefreshPrinter();
  g_PrinterData.ApplyPageSettings(pageSettings);
  QIRTEXT body = PSGetDocumentText(trial, 1, 0);
  PSSetNumbersFormatA(trial, 0, 2, ',', ' ', ' ', 0, 0, 0);
  PDSetPageMargins(trial, pageSettings);
  int result = fill(user, &body, fontSize, padding, 0);
  // Cleared after fill and before formatting, so only what the layout reports counts.
  g_TableTooWide = 0;
  if (result) result = PSFormatDocument(trial, PDCheckPageCallback, nullptr);
  g_PrinterData.document = remembered;
  // Not DestroyDocument, which would replace the remembered printer with the trial's.
  PSDeleteDocument(trial);
  return result;
}

int QIRAPI PDCheckErrorCallback(int code, const QIRErrorInfoA*) {
  int level = PSGetErrorLevel(code);
  if (level != QIR_LEVEL_NOTICE && code == QIR_ERROR_TABLE_TOO_WIDE) g_TableTooWide = 1;
  return level;
}

int QIRAPI PDCheckPageCallback(QIRDOC, int stage, int number, void*) {
  const char* name = "?";
  bool showNumber = false;
  switch (stage) {
    case QIR_STAGE_STARTED: name = "STARTED"; break;
    case QIR_STAGE_PAGE_COMPLETED: name = "PAGE COMPLETED"; showNumber = true; break;
    case QIR_STAGE_HEADERS:
      // A positive number reports headers already reformatted, otherwise the work is just
      // starting.
      showNumber = number > 0;
      name = showNumber ? "HEADER AND FOOTER REFORMATTED" : "REFORMATTING HEADERS AND FOOTERS";
      break;
    case QIR_STAGE_REFORMATTING: name = "REFORMATTING DOCUMENT"; break;
    case QIR_STAGE_CANCELED: name = "CANCELED"; break;
    case QIR_STAGE_FINISHED: name = "FINISHED"; break;
  }
  if (showNumber) TRACE_I("Formatting Notification (in QIRTest.exe): " << name << ": " << number);
  else TRACE_I("Formatting Notification (in QIRTest.exe): " << name);
  // The 0 ends the trial at the first page completed after the problem: a table too wide on page 1
  // need not be laid out to its last page.
  return stage == QIR_STAGE_PAGE_COMPLETED && g_TableTooWide ? 0 : 1;
}

// ---- Chapters

PDChapterList::PDChapterList(QIRDOC doc, int isNumbered)
    : chapters(10, 10), nextId(0), document(doc), numbered(isNumbered) {}

PDChapterList::~PDChapterList() {
  // Only text is allocated separately; numberText lies inside the record.
  for (int i = 0; i < chapters.Count; ++i) free(chapters[i].text);
}

// The zero-based number at the given level for a chapter about to be added at newLevel. The search
// runs backwards: a lower level met first means a new parent, so counting restarts at 0. A match
// at newLevel or deeper counts one up, while an ancestor keeps its number.
int PDChapterNumber(PDChapterList* list, int level, int newLevel) {
  for (int i = list->chapters.Count - 1; i >= 0; --i) {
    const PDChapter& chapter = list->chapters[i];
    if (chapter.level < level) return 0;
    if (chapter.level == level) return chapter.level >= newLevel ? chapter.number + 1 : chapter.number;
  }
  return 0;
}

namespace {
const int kMaxChapterDepth = 25;

// "2.1": one number per depth down to the chapter's own.
void BuildNumberText(PDChapterList* list, int level, char* text, size_t size) {
  text[0] = 0;
  if (level > kMaxChapterDepth) {
    TRACE_E("Podporujeme maximalne 25 zanoreni kapitol (omezeni bufferu)!");
    return;
  }
  size_t used = 0;
  // After 1, 1.1 and 1.2 a new level 1 chapter gets 0 + 1 at depth 0 and 2 + 1 at depth 1, so
  // "1.3". snprintf returns the length it wanted, so used can pass size; the loop test then stops
  // before size - used wraps round.
  for (int depth = 0; depth <= level && used < size; ++depth) {
    int written = snprintf(text + used, size - used, depth ? ".%d" : "%d", PDChapterNumber(list, depth, level) + 1);
    if (written < 0) break;
    used += (size_t)written;
  }
}
}  // namespace

void PDAddChapter(PDChapterList* list, QIRTEXT textObject, const char* chapterText, int level, char* numberOut,
                  int numberOutSize) {
  PDChapter chapter;
  memset(&chapter, 0, sizeof chapter);
  chapter.id = list->nextId;
  chapter.text = CopyText(chapterText);
  chapter.level = level;
  // Numbers are worked out before the chapter joins the list, or it would count itself.
  chapter.number = PDChapterNumber(list, level, level);
  if (list->numbered) BuildNumberText(list, level, chapter.numberText, sizeof chapter.numberText);
  if (numberOut && numberOutSize > 0) {
    strncpy(numberOut, chapter.numberText, (size_t)numberOutSize - 1);
    // strncpy writes no terminator when it cuts the number.
    numberOut[numberOutSize - 1] = 0;
  }
  list->chapters.Add(chapter);
  // The same id marks the text, the list record and the contents entry; the contents tree uses it
  // to find the page.
  PSTextSetContentId(textObject, chapter.id);
  char entry[1000];
  snprintf(entry, sizeof entry, "%s%s%s", chapter.numberText, list->numbered ? " " : "",
           chapterText ? chapterText : "");
  // A copy, because the engine takes the level by pointer.
  int entryLevel = level;
  PSAddItemToContentA(list->document, &entryLevel, entry, chapter.id, 1, 0, 0);
  ++list->nextId;
}

// ---- Texts

void PDAddMultilineText(QIRTEXT text, const char* string) {
  if (!string) return;
  const char* line = string;
  // Breaks at each CR and skips an LF right after it; a lone LF is no break. "A\r\n\r\nB" gives A,
  // a new line, an empty text, a new line and B.
  for (const char* end = strchr(line, '\r'); end; end = strchr(line, '\r')) {
    std::string part(line, end);
    PSTextAddTextA(text, part.c_str());
    PSTextNewLine(text);
    line = end + 1;
    if (*line == '\n') ++line;
  }
  if (*line) PSTextAddTextA(text, line);
}

// ---- Layout problems

int QIRAPI PDDocumentErrorCallback(QIRDOC, int code, const QIRErrorInfoA* info, void*) {
  if (PSGetErrorLevel(code) == QIR_LEVEL_NOTICE) return 0;
  CString caption;
  caption.Format("%s - Generování tiskového dokumentu", GetAppShortName());
  CWnd* main = AfxGetMainWnd();
  CString text = PSGetErrorTextA(code, info);
  // Handled before the suppression test and not recorded, so it is shown each time, even after
  // Cancel.
  if (code == QIR_ERROR_WRITE_FAILED) {
    // A file that could not be written is no layout problem: every failed
    // write is told as every save tells it, with the reason filereplace found.
    const char* path = info && info->text ? info->text : "";
    text = SaveFailureMessage(path, ReplaceFailureReason(path, info ? static_cast<unsigned long>(info->systemError) : 0));
    PMessageBox(main ? main->m_hWnd : nullptr, text, caption, MB_OK | MB_ICONWARNING);
    return 0;
  }
  // Each code is shown once per document, and none after Cancel.
  if (g_SuppressErrorBoxes || AlreadyReported(code)) return 0;
  text += "\n\nZašlete nám prosím tuto zakázku na e-mail ";
  text += g_PDSupportEmail;
  text += ", abychom mohli problematické stránky vyhodnotit a případně upravit jejich rozložení.\n\n"
          "Tlačítkem Storno můžete potlačit zobrazení daších varování.";
  int answer = PMessageBox(main ? main->m_hWnd : nullptr, text, caption, MB_OKCANCEL | MB_ICONWARNING);
  // Holds until the next PDSetupDocument.
  if (answer == IDCANCEL) g_SuppressErrorBoxes = 1;
  return 0;
}
