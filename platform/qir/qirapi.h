// The print engine QIR.DLL as its callers see it: handle types, records,
// callback forms and the table of every export (ordinal, role, signature).
// Shared by the engine, the program's binding and the tests; the engine's
// export definition (QIR.def) is generated from the tables below by
// gen_qirdef.py, so keep one entry per line in the form the script reads.
//
// Every export and every callback is standard-call; texts are UTF-16.
// Lengths are millimetres unless a record says otherwise.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#define QIRAPI __stdcall

// Opaque handles; each kind is a distinct type so a wrong kind does not compile.
typedef struct QIRDocument_* QIRDOC;
typedef struct QIRText_* QIRTEXT;
typedef struct QIRTable_* QIRTABLE;
typedef struct QIRLine_* QIRLINE;

// What the version operations answer: 2.0, revision 267.
enum { QIR_VERSION_MAJOR = 2, QIR_VERSION_MINOR = 0, QIR_VERSION_PATCH = 0, QIR_REVISION = 267 };
// High word the major version; the low word shifted right by one the minor.
#define QIR_VERSION_NUMBER ((uint32_t)((QIR_VERSION_MAJOR << 16) | (QIR_VERSION_MINOR << 1)))

// A stub export (an operation the program never calls) raises this
// non-continuable exception; parameter 0 is its name (const char*).
#define QIR_STUB_EXCEPTION 0xE0514952u

// ---- Codes

enum QIRStyle { QIR_STYLE_BOLD = 1, QIR_STYLE_UNDERLINE = 4 };
enum QIRSection { QIR_SECTION_BODY = 0, QIR_SECTION_HEADER = 1, QIR_SECTION_FOOTER = 2 };
enum QIRCellKind { QIR_CELL_TEXT = 1, QIR_CELL_TABLE = 2 };
// Edges of a range; QIR_SIDE_INNER is every inner edge of the range.
enum QIRSide { QIR_SIDE_LEFT = 1, QIR_SIDE_RIGHT = 2, QIR_SIDE_TOP = 4, QIR_SIDE_BOTTOM = 8, QIR_SIDE_INNER = 16 };
// Page sets of page headers and footers.
enum QIRPages { QIR_PAGES_FIRST = 1, QIR_PAGES_ODD = 2, QIR_PAGES_EVEN = 4, QIR_PAGES_ALL = 7 };
// Horizontal: centre, left, right; vertical: centre, top, bottom.
enum QIRAlign { QIR_ALIGN_CENTRE = 1, QIR_ALIGN_START = 2, QIR_ALIGN_END = 3 };
// Column width modes: minimum fixed or fitted to the content; maximum fixed
// or a share of what the fixed columns leave.
enum QIRWidthMode { QIR_WIDTH_FIXED = 1, QIR_WIDTH_CONTENT = 3, QIR_WIDTH_SHARE = 5 };
enum QIRTextOption { QIR_OPTION_WRAP = 0, QIR_OPTION_NOWRAP = 1 };
// Context ids of PSGetContext.
enum QIRContext {
  QIRDCI_PREVIEW_PAGE_INDEX = 1, QIRDCI_ZOOM_RATIO = 2, QIRDCI_PRINTER = 3, QIRDCI_PRINTER_DRIVER = 4,
  QIRDCI_PRINTER_PORT = 5, QIRDCI_PRINTER_PAGE_ORIENTATION = 6, QIRDCI_PRINTER_PAGE_SIZE = 7,
  QIRDCI_PRINTER_DEFAULT_SOURCE = 8, QIRDCI_IS_SELECTION = 13
};
// Error levels: a layout warning the program reports, a notice that needs no
// report, an operation that failed.
enum QIRErrorLevel { QIR_LEVEL_WARNING = 1, QIR_LEVEL_NOTICE = 2, QIR_LEVEL_ERROR = 3 };
enum QIRErrorCode {
  QIR_ERROR_TABLE_TOO_WIDE = 49, QIR_ERROR_ROW_TOO_TALL = 50, QIR_ERROR_FRAME_TOO_TALL = 51,
  QIR_ERROR_NO_PRINTER = 70, QIR_ERROR_WRITE_FAILED = 90
};
// Stages of the page callback of PSFormatDocument.
enum QIRStage {
  QIR_STAGE_STARTED = 1, QIR_STAGE_PAGE_COMPLETED = 2, QIR_STAGE_HEADERS = 3, QIR_STAGE_REFORMATTING = 4,
  QIR_STAGE_CANCELED = 5, QIR_STAGE_FINISHED = 6
};
// Field mask of QIRPageInfo (margins and page info).
enum QIRPageField {
  QIRPI_WIDTH = 1, QIRPI_HEIGHT = 2, QIRPI_LEFT = 4, QIRPI_TOP = 8, QIRPI_RIGHT = 16, QIRPI_BOTTOM = 32,
  QIRPI_MIRRORED = 64, QIRPI_HEADER_DISTANCE = 128, QIRPI_FOOTER_DISTANCE = 256, QIRPI_ALL = 511
};

// ---- Records (natural alignment; sizes and offsets asserted below)

// {columns, body rows, header rows, footer rows}.
typedef struct QIRShape {
  int32_t columns, bodyRows, headerRows, footerRows;
} QIRShape;

// Where an error happened; fields that do not apply are 0 (column and row -1).
#define QIR_ERROR_INFO_FIELDS(CH)                                                              \
  int32_t page;      /* 1-based page, 0 unknown */                                             \
  int32_t table;     /* 1-based number of the table in the document, 0 none */                 \
  int32_t section;   /* QIRSection */                                                          \
  int32_t column;    /* 0-based, -1 none */                                                    \
  int32_t row;       /* 0-based within the section, -1 none */                                 \
  int32_t needed;    /* hundredths of a millimetre */                                          \
  int32_t available; /* hundredths of a millimetre */                                          \
  int32_t place;     /* 0 body, 1 page header, 2 page footer */                                \
  int32_t systemError; /* a failed write (90): the system's error code, 0 unknown */           \
  int32_t reserved[3];                                                                         \
  const CH* text;    /* a path or a printer name the error is about, or null */
typedef struct QIRErrorInfoW { QIR_ERROR_INFO_FIELDS(wchar_t) } QIRErrorInfoW;
typedef struct QIRErrorInfoA { QIR_ERROR_INFO_FIELDS(char) } QIRErrorInfoA;

// Margins (PSSetPageMargins) and page info (PSGetPageInfo): only the fields
// whose bit is in mask are set or read.
typedef struct QIRPageInfo {
  double width, height;  // page
  int32_t reserved1[2];
  double left, top, right, bottom;  // margins
  int32_t mirrored;                 // nonzero: left and right swap on even pages
  int32_t reserved2;
  double headerDistance, footerDistance;  // between the page header or footer and the body
  uint32_t mask;                          // QIRPageField bits
  int32_t reserved3;
} QIRPageInfo;

typedef struct QIRPageFormat {
  double width, height;  // page, millimetres
  int32_t resolution;    // dots per inch of the layout grid (300)
  int32_t reserved[9];
  int32_t mirrored;
  int32_t reserved2;
} QIRPageFormat;

// Printer choice: a null printer is the document's (or the default) printer.
#define QIR_DEVICE_FIELDS(CH) \
  const CH* printer;          \
  int16_t paperSize;          \
  int16_t orientation;        \
  int32_t source;
typedef struct QIRDeviceW { QIR_DEVICE_FIELDS(wchar_t) } QIRDeviceW;
typedef struct QIRDeviceA { QIR_DEVICE_FIELDS(char) } QIRDeviceA;

// Position of a contents entry's anchor: x and y in 1/300 inch from the
// page's top left corner.
typedef struct QIRContentTarget {
  int32_t page, x, y;
} QIRContentTarget;

// What a writer hands its callback: the callback may replace the text, or
// set keep to leave the engine's text as it is.
#define QIR_WRITER_TEXT_FIELDS(CH) \
  int32_t keep;                    \
  const CH* text;
typedef struct QIRWriterTextW { QIR_WRITER_TEXT_FIELDS(wchar_t) } QIRWriterTextW;
typedef struct QIRWriterTextA { QIR_WRITER_TEXT_FIELDS(char) } QIRWriterTextA;

// ---- Callbacks

typedef int(QIRAPI* QIRErrorCallbackW)(int code, const QIRErrorInfoW* info);
typedef int(QIRAPI* QIRErrorCallbackA)(int code, const QIRErrorInfoA* info);
typedef int(QIRAPI* QIRDocErrorCallbackW)(QIRDOC document, int code, const QIRErrorInfoW* info, void* user);
typedef int(QIRAPI* QIRDocErrorCallbackA)(QIRDOC document, int code, const QIRErrorInfoA* info, void* user);
// Answering 0 at stage 2 (page completed) stops the formatting.
typedef int(QIRAPI* QIRPageCallback)(QIRDOC document, int stage, int number, void* user);
typedef int(QIRAPI* QIRWriterCallbackW)(int what, QIRWriterTextW* record);
typedef int(QIRAPI* QIRWriterCallbackA)(int what, QIRWriterTextA* record);

// Writer options. The meanings of the numbers belong to the writers; the
// field names give the offsets of the 32-bit layout.
#define QIR_PDF_OPTIONS_FIELDS(CH, CB) \
  const void* pageRange;               \
  int32_t option4;                     \
  const CH* title;                     \
  const CH* author;                    \
  const CH* subject;                   \
  CB callback;                         \
  int32_t option24;                    \
  int32_t reserved28;                  \
  double option32;                     \
  double option40;                     \
  int32_t option48;                    \
  int32_t reserved52;
typedef struct QIRPdfOptionsW { QIR_PDF_OPTIONS_FIELDS(wchar_t, QIRWriterCallbackW) } QIRPdfOptionsW;
typedef struct QIRPdfOptionsA { QIR_PDF_OPTIONS_FIELDS(char, QIRWriterCallbackA) } QIRPdfOptionsA;

#define QIR_RTF_OPTIONS_FIELDS(CH, CB) \
  const CH* texts[8];                  \
  int32_t option32;                    \
  const CH* text36;                    \
  const CH* text40;                    \
  int32_t option44;                    \
  int32_t option48;                    \
  int32_t reserved52;                  \
  double option56;                     \
  double option64;                     \
  int32_t option72;                    \
  int32_t reserved76;                  \
  uint8_t raw80[8];                    \
  int32_t option88;                    \
  CB callback;
typedef struct QIRRtfOptionsW { QIR_RTF_OPTIONS_FIELDS(wchar_t, QIRWriterCallbackW) } QIRRtfOptionsW;
typedef struct QIRRtfOptionsA { QIR_RTF_OPTIONS_FIELDS(char, QIRWriterCallbackA) } QIRRtfOptionsA;

#ifdef __cplusplus
#define QIR_ASSERT_AT(type, field, at32, at64) \
  static_assert(offsetof(type, field) == (sizeof(void*) == 4 ? (at32) : (at64)), #type "." #field)
#define QIR_ASSERT_SIZE(type, size32, size64) \
  static_assert(sizeof(type) == (sizeof(void*) == 4 ? (size32) : (size64)), "sizeof " #type)
QIR_ASSERT_SIZE(QIRShape, 16, 16);
QIR_ASSERT_AT(QIRShape, footerRows, 12, 12);
QIR_ASSERT_SIZE(QIRErrorInfoW, 52, 56);
QIR_ASSERT_SIZE(QIRErrorInfoA, 52, 56);
QIR_ASSERT_AT(QIRErrorInfoW, place, 28, 28);
QIR_ASSERT_AT(QIRErrorInfoW, text, 48, 48);
QIR_ASSERT_AT(QIRErrorInfoA, text, 48, 48);
QIR_ASSERT_SIZE(QIRPageInfo, 88, 88);
QIR_ASSERT_AT(QIRPageInfo, height, 8, 8);
QIR_ASSERT_AT(QIRPageInfo, left, 24, 24);
QIR_ASSERT_AT(QIRPageInfo, top, 32, 32);
QIR_ASSERT_AT(QIRPageInfo, right, 40, 40);
QIR_ASSERT_AT(QIRPageInfo, bottom, 48, 48);
QIR_ASSERT_AT(QIRPageInfo, mirrored, 56, 56);
QIR_ASSERT_AT(QIRPageInfo, headerDistance, 64, 64);
QIR_ASSERT_AT(QIRPageInfo, footerDistance, 72, 72);
QIR_ASSERT_AT(QIRPageInfo, mask, 80, 80);
QIR_ASSERT_SIZE(QIRPageFormat, 64, 64);
QIR_ASSERT_AT(QIRPageFormat, resolution, 16, 16);
QIR_ASSERT_AT(QIRPageFormat, mirrored, 56, 56);
QIR_ASSERT_SIZE(QIRDeviceW, 12, 16);
QIR_ASSERT_SIZE(QIRDeviceA, 12, 16);
QIR_ASSERT_AT(QIRDeviceW, paperSize, 4, 8);
QIR_ASSERT_AT(QIRDeviceW, orientation, 6, 10);
QIR_ASSERT_AT(QIRDeviceW, source, 8, 12);
QIR_ASSERT_AT(QIRDeviceA, source, 8, 12);
QIR_ASSERT_SIZE(QIRContentTarget, 12, 12);
QIR_ASSERT_SIZE(QIRWriterTextW, 8, 16);
QIR_ASSERT_AT(QIRWriterTextW, text, 4, 8);
QIR_ASSERT_AT(QIRWriterTextA, text, 4, 8);
QIR_ASSERT_SIZE(QIRPdfOptionsW, 56, 80);
QIR_ASSERT_SIZE(QIRPdfOptionsA, 56, 80);
QIR_ASSERT_AT(QIRPdfOptionsW, option4, 4, 8);
QIR_ASSERT_AT(QIRPdfOptionsW, title, 8, 16);
QIR_ASSERT_AT(QIRPdfOptionsW, author, 12, 24);
QIR_ASSERT_AT(QIRPdfOptionsW, subject, 16, 32);
QIR_ASSERT_AT(QIRPdfOptionsW, callback, 20, 40);
QIR_ASSERT_AT(QIRPdfOptionsW, option24, 24, 48);
QIR_ASSERT_AT(QIRPdfOptionsW, option32, 32, 56);
QIR_ASSERT_AT(QIRPdfOptionsW, option40, 40, 64);
QIR_ASSERT_AT(QIRPdfOptionsW, option48, 48, 72);
QIR_ASSERT_AT(QIRPdfOptionsA, option48, 48, 72);
QIR_ASSERT_SIZE(QIRRtfOptionsW, 96, 152);
QIR_ASSERT_SIZE(QIRRtfOptionsA, 96, 152);
QIR_ASSERT_AT(QIRRtfOptionsW, option32, 32, 64);
QIR_ASSERT_AT(QIRRtfOptionsW, text36, 36, 72);
QIR_ASSERT_AT(QIRRtfOptionsW, text40, 40, 80);
QIR_ASSERT_AT(QIRRtfOptionsW, option44, 44, 88);
QIR_ASSERT_AT(QIRRtfOptionsW, option48, 48, 92);
QIR_ASSERT_AT(QIRRtfOptionsW, option56, 56, 104);
QIR_ASSERT_AT(QIRRtfOptionsW, option64, 64, 112);
QIR_ASSERT_AT(QIRRtfOptionsW, option72, 72, 120);
QIR_ASSERT_AT(QIRRtfOptionsW, raw80, 80, 128);
QIR_ASSERT_AT(QIRRtfOptionsW, option88, 88, 136);
QIR_ASSERT_AT(QIRRtfOptionsW, callback, 92, 144);
QIR_ASSERT_AT(QIRRtfOptionsA, callback, 92, 144);
#endif

// ---- The exports

// Ordinal exports the program calls: X(ordinal, role, result, name, parameters).
// Within each role the ordinals follow the order of the operations' listing.
// clang-format off
#define QIR_ORDINAL_OPERATIONS(X) \
  X(1,   Version,   uint32_t, PSGetVersion,           (void)) \
  X(4,   Document,  QIRDOC,   PSCreateDocument,       (void)) \
  X(5,   Document,  int,      PSDeleteDocument,       (QIRDOC document)) \
  X(6,   Document,  int,      PSDestroyDocument,      (QIRDOC document, HGLOBAL* deviceMode, HGLOBAL* deviceNames)) \
  X(8,   Document,  QIRTEXT,  PSGetDocumentText,      (QIRDOC document, int part, int reserved)) \
  X(240, Document,  int,      PSShutdown,             (void)) \
  X(242, Document,  int,      PSGetErrorLevel,        (int code)) \
  X(181, Printer,   int,      PSSelectPrinter,        (QIRDOC document, const wchar_t* deviceName, const DEVMODEW* deviceMode)) \
  X(219, Printer,   int,      PSSetPageMargins,       (QIRDOC document, const QIRPageInfo* margins)) \
  X(220, Printer,   int,      PSSetPageFormat,        (QIRDOC document, const QIRPageFormat* format)) \
  X(222, Printer,   int,      PSGetPageInfo,          (QIRDOC document, QIRPageInfo* info)) \
  X(30,  Switches,  int,      PSSetupSwitchA,         (QIRDOC document, int on)) \
  X(187, Switches,  int,      PSSetupSwitchB,         (QIRDOC document, int on)) \
  X(241, Switches,  int,      PSSetupSwitchC,         (QIRDOC document, int on)) \
  X(214, Format,    int,      PSFormatDocument,       (QIRDOC document, QIRPageCallback callback, void* user)) \
  X(193, Contents,  int,      PSTextSetContentId,     (QIRTEXT text, int id)) \
  X(194, Contents,  int,      PSGetContentTarget,     (QIRDOC document, int id, QIRContentTarget* target)) \
  X(57,  TextFlow,  QIRTABLE, PSTextAddTable,         (QIRTEXT text, int kind, const QIRShape* shape)) \
  X(60,  TextFlow,  int,      PSTextNewLine,          (QIRTEXT text)) \
  X(61,  TextFlow,  int,      PSTextNewPage,          (QIRTEXT text)) \
  X(65,  TextFlow,  int,      PSTextTab,              (QIRTEXT text, double position, int mode)) \
  X(66,  TextFlow,  int,      PSTextSetStyle,         (QIRTEXT text, int style)) \
  X(67,  TextFlow,  int,      PSTextClearStyle,       (QIRTEXT text, int style)) \
  X(68,  TextFlow,  int,      PSTextSuperscript,      (QIRTEXT text)) \
  X(69,  TextFlow,  int,      PSTextSubscript,        (QIRTEXT text)) \
  X(70,  TextFlow,  int,      PSTextNormalPosition,   (QIRTEXT text)) \
  X(74,  TextFlow,  int,      PSTextSetOption,        (QIRTEXT text, int option)) \
  X(76,  TextFlow,  int,      PSTextSetSpacing,       (QIRTEXT text, double before, double after, int fromHere, int onward)) \
  X(77,  TextFlow,  int,      PSTextBeginGroup,       (QIRTEXT text)) \
  X(78,  TextFlow,  int,      PSTextEndGroup,         (QIRTEXT text)) \
  X(161, TextFlow,  int,      PSTextAddPageNumber,    (QIRTEXT text)) \
  X(162, TextFlow,  int,      PSTextAddPageCount,     (QIRTEXT text)) \
  X(34,  Tables,    QIRTABLE, PSCreateHeaderTable,    (QIRDOC document, int pages, int kind, const QIRShape* shape)) \
  X(35,  Tables,    QIRTABLE, PSCreateFooterTable,    (QIRDOC document, int pages, int kind, const QIRShape* shape)) \
  X(36,  Tables,    int,      PSSetHeaderDistance,    (QIRDOC document, double distance, int mode)) \
  X(37,  Tables,    int,      PSSetFooterDistance,    (QIRDOC document, double distance, int mode)) \
  X(90,  Tables,    void*,    PSTableGetCell,         (QIRTABLE table, int section, int column, int row, int kind, const QIRShape* shape)) \
  X(95,  Tables,    int,      PSTableMergeCells,      (QIRTABLE table, int section, int firstColumn, int firstRow, int lastColumn, int lastRow)) \
  X(97,  Tables,    int,      PSTableSetBorders,      (QIRTABLE table, int section, int firstColumn, int firstRow, int lastColumn, int lastRow, int sides, QIRLINE line, int set)) \
  X(98,  Tables,    int,      PSTableSetCellAlignment,(QIRTABLE table, int section, int column, int row, int horizontal, int vertical, int decimal)) \
  X(99,  Tables,    int,      PSTableSetAlignment,    (QIRTABLE table, int section, int firstColumn, int firstRow, int lastColumn, int lastRow, int horizontal, int vertical, int decimal)) \
  X(102, Tables,    int,      PSTableSetPadding,      (QIRTABLE table, int section, int firstColumn, int firstRow, int lastColumn, int lastRow, int sides, double size)) \
  X(121, Tables,    int,      PSTableSetColumnWidth,  (QIRTABLE table, int column, int minMode, double minWidth, int maxMode, double maxWidth)) \
  X(128, Tables,    int,      PSTableSetSwitchA,      (QIRTABLE table, int on)) \
  X(130, Tables,    int,      PSTableSetSwitchB,      (QIRTABLE table, int on)) \
  X(147, Lines,     QIRLINE,  PSCreateLine,           (void)) \
  X(148, Lines,     QIRLINE,  PSCreateLineWidth,      (double width, int style)) \
  X(150, Lines,     int,      PSDeleteLine,           (QIRLINE line)) \
  X(12,  Preview,   int,      PSAttachPreviewWindow,  (QIRDOC document, HWND window, int a, int b, int c)) \
  X(13,  Preview,   LRESULT,  PSPreviewWindowProc,    (QIRDOC document, UINT message, WPARAM wParam, LPARAM lParam)) \
  X(14,  Preview,   int,      PSSetPreviewColors,     (QIRDOC document, COLORREF background, COLORREF paper, int shadowSize, COLORREF shadow, COLORREF frame, COLORREF selection)) \
  X(15,  Preview,   int,      PSSetViewSwitchA,       (QIRDOC document, int on)) \
  X(17,  Preview,   int,      PSSetViewSwitchB,       (QIRDOC document, int on)) \
  X(18,  Preview,   int,      PSUpdateViews,          (QIRDOC document)) \
  X(19,  Preview,   int,      PSShowPage,             (QIRDOC document, int page)) \
  X(22,  Preview,   int,      PSGetPageCount,         (QIRDOC document)) \
  X(23,  Preview,   int,      PSFitWholePage,         (QIRDOC document)) \
  X(26,  Preview,   int,      PSFitPageWidth,         (QIRDOC document)) \
  X(27,  Preview,   int,      PSZoomAt,               (QIRDOC document, int x, int y, double factor, int mode)) \
  X(28,  Preview,   int,      PSSetPreviewTool,       (QIRDOC document, int tool)) \
  X(29,  Preview,   int,      PSHScroll,              (QIRDOC document, int code, int position)) \
  X(32,  Preview,   int,      PSVScroll,              (QIRDOC document, int code, int position)) \
  X(33,  Preview,   int,      PSGetHScrollInfo,       (QIRDOC document, SCROLLINFO* info)) \
  X(159, Preview,   int,      PSGetVScrollInfo,       (QIRDOC document, SCROLLINFO* info)) \
  X(190, Preview,   int,      PSClearSelection,       (QIRDOC document))

// The 43 named exports in the binding's fixed table order: X(result, name,
// parameters) for those the program calls, STUB(name) for the others.
#define QIR_NAMED_OPERATIONS(X, STUB) \
  STUB(QIRCallWithCallStack2) \
  STUB(PSSetGlobalErrorCallback) \
  STUB(QIRSetErrorCallback) \
  X(const wchar_t*, PSGetErrorText,       (int code, const QIRErrorInfoW* info)) \
  X(int,      PSGetContext,               (QIRDOC document, int id, void* buffer, int* size)) \
  STUB(PSQuietPrint) \
  X(int,      PSPrint,                    (QIRDOC document, HWND owner, const wchar_t* title)) \
  X(int,      PSSelectOutputDevice,       (QIRDOC document, int mode, const QIRDeviceW* device)) \
  STUB(PSSetNumbersCallbacks) \
  STUB(QIRDocSetPgNumFormattingCallbacks) \
  STUB(PSSetFont) \
  X(int,      PSSetNumbersFormat,         (QIRDOC document, int integerDigits, int decimals, wchar_t decimalPoint, wchar_t groupSeparator, wchar_t fractionSeparator, int c, int d, int e)) \
  X(int,      PSSetErrorCallback,         (QIRDOC document, QIRErrorCallbackW callback)) \
  X(int,      QIRDocSetErrorCallback,     (QIRDOC document, QIRDocErrorCallbackW callback, void* user)) \
  X(int,      PSWritePDF,                 (QIRDOC document, const wchar_t* path, const QIRPdfOptionsW* options)) \
  X(int,      PSSetActivePrinter,         (QIRDOC document, const QIRDeviceW* device)) \
  STUB(PSPrint2) \
  STUB(PSPrint3) \
  X(int,      PSWriteRTF,                 (QIRDOC document, const wchar_t* path, const QIRRtfOptionsW* options)) \
  X(int,      PSWriteRTFToClipboard,      (QIRDOC document, const QIRRtfOptionsW* options, int selectionOnly)) \
  X(int,      PSWriteText,                (QIRDOC document, const wchar_t* path, int codePage, int flag)) \
  X(int,      PSAddItemToContent,         (QIRDOC document, int* level, const wchar_t* text, int id, int a, int b, int c)) \
  X(int,      PSTextAddText,              (QIRTEXT text, const wchar_t* string)) \
  STUB(PSTextAddTextFromFile) \
  X(int,      PSTextSetFont,              (QIRTEXT text, const wchar_t* face, int charset, double size, int mode)) \
  STUB(PSCellSetFont) \
  STUB(PSCellSetDigitCharacters) \
  STUB(PSIntCellSetFormat) \
  STUB(PSIntCellSetValueString) \
  STUB(PSRealCellSetFormat) \
  STUB(PSRealCellSetValueString) \
  STUB(PSTableSetTextCell) \
  STUB(PSTableSetIntCellValueString) \
  STUB(PSTableSetRealCellValueString) \
  STUB(PSTableSetCellDigitCharacters) \
  STUB(PSTableSetCellGroupDigitCharacters) \
  STUB(PSTableSetCellFont) \
  STUB(PSTableSetCellGroupFont) \
  X(int,      PSTableSetFont,             (QIRTABLE table, const wchar_t* face, int charset, double size, int style, int mode)) \
  STUB(PSTableSetIntCellFormat) \
  STUB(PSTableSetIntCellGroupFormat) \
  STUB(PSTableSetRealCellFormat) \
  STUB(PSTableSetRealCellGroupFormat)
// clang-format on

// The optional version export, looked up by name.
typedef int(QIRAPI* QIRFN_QIRVersion)(WORD* major, WORD* minor, WORD* patch, WORD* revision, WORD* flags);

// Function types of the operations: QIRFN_<name>.
#define QIR_FN_TYPE_ORD(ordinal, role, result, name, params) typedef result(QIRAPI* QIRFN_##name) params;
#define QIR_FN_TYPE_NAMED(result, name, params) typedef result(QIRAPI* QIRFN_##name) params;
#define QIR_FN_TYPE_STUB(name)
QIR_ORDINAL_OPERATIONS(QIR_FN_TYPE_ORD)
QIR_NAMED_OPERATIONS(QIR_FN_TYPE_NAMED, QIR_FN_TYPE_STUB)
#undef QIR_FN_TYPE_ORD
#undef QIR_FN_TYPE_NAMED
#undef QIR_FN_TYPE_STUB

enum { QIR_ORDINAL_COUNT = 249, QIR_NAMED_COUNT = 43 };
// Ordinals of the named exports: 250 onward in table order, then "QIRVersion".
enum { QIR_FIRST_NAMED_ORDINAL = 250, QIR_VERSION_ORDINAL = QIR_FIRST_NAMED_ORDINAL + QIR_NAMED_COUNT };
