// Export of the shown sheet to an Excel workbook through the workbook
// writer: the sheet's columns and rows as the grid shows them, a "Legenda"
// sheet that explains the columns, and mark-up turned into plain text.
#include <afx.h>
#include <afxdlgs.h>

#include <cmath>
#include <memory>
#include <string.h>

#include "Folders.h"
#include "Grid.h"
#include "pstring.h"
#include "trace.h"
#include "xlswriter.h"

// While set, it takes the place of the save dialog for every grid: ExportToXLS gets the path and
// the go-ahead from it.
CGrid::XLSFileNameSeam CGrid::s_pXLSFileNameSeam = nullptr;

namespace {

const int kTextSize = 1000;  // the export's text buffers
const int kLimitRows = CXlsWorksheet::kRows, kLimitColumns = CXlsWorksheet::kColumns;

// The names of the Symbol font's letters, by the letter that follows "@s".
const char* SymbolName(unsigned char c) {
  // Indexed by the distance from 'A' or 'a', so both tables must keep 26 entries in letter order;
  // anything but a letter gives null and the caller decides.
  static const char* const upper[26] = {"Alfa",  "Beta",    "Chí",   "Delta", "Epsilon", "Fí",     "Gama",
                                        "Éta",   "Ióta",    "theta", "Kappa", "Lambda",  "Mí",     "Ný",
                                        "Omikron", "Pí",    "Théta", "Ró",    "Sigma",   "Tau",    "Ypsilon",
                                        "sigma", "Omega",   "Chí",   "Psí",   "Dzéta"};
  static const char* const lower[26] = {"alfa",  "beta",    "chí",   "delta", "epsilon", "fí",    "gama",
                                        "éta",   "ióta",    "fí",    "kappa", "lambda",  "mý",    "ný",
                                        "omikron", "pí",    "théta", "ró",    "sigma",   "tau",   "ypsilon",
                                        "omega", "omega",   "chí",   "psí",   "dzéta"};
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  return nullptr;
}

// Appends to out while there is room for the terminator.
struct OutBuffer {
  char* out;
  int size;
  int length = 0;
  void Put(char c) {
    // Once size - 1 characters are in, more are dropped silently, which leaves out[length] free
    // for the terminator that TranslateFlexToLatin writes.
    if (length < size - 1) out[length++] = c;
  }
  void Put(const char* text) {
    while (*text) Put(*text++);
  }
};

std::wstring Wide(const char* text) {
  char cut[kTextSize];
  pstrncpy(cut, text, kTextSize);  // at most 999 characters
  wchar_t wide[kTextSize];
  // The count covers the terminator because the length is given as -1, so 0 means failure and the
  // result is then an empty string.
  const int n = ::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, cut, -1, wide, kTextSize);
  return n > 0 ? std::wstring(wide) : std::wstring();
}

void PutText(CXlsWorksheet* sheet, int row, int column, const char* text) {
  if (CXlsCell* cell = sheet->Cell(row, column)) cell->SetText(Wide(text).c_str());
}

void PutNumber(CXlsWorksheet* sheet, int row, int column, double value) {
  if (CXlsCell* cell = sheet->Cell(row, column)) cell->SetNumber(value);
}

// A header or unit text as written: plain text of mark-up when asked.
void PlainText(const char* text, bool markup, char* out) {
  if (markup) TranslateFlexToLatin(text ? text : "", out, kTextSize);
  else pstrncpy(out, text ? text : "", kTextSize);
}

void HeaderText(const CGridColumn* column, char* out) {
  // Headers take their mark-up flag from flags2; cell texts have a separate one, GRDCF_MARKUP in
  // flags.
  PlainText(column->header, (column->flags2 & GRDCF2_MARKUP) != 0, out);
}

void UnitText(const CGridPhysicalUnit* unit, char* out) { PlainText(unit->name, (unit->flags & GRDU_MARKUP) != 0, out); }

}  // namespace

// Works through the text once: "@sa/@@" becomes "alfa/@" and "m@d2" becomes "m2". A name can be
// longer than its code, so out must not be the buffer that text lies in. A lone "@" at the end
// stops the work, keeps what was written and still returns 1.
int TranslateFlexToLatin(const char* text, char* out, int outSize) {
  if (!out || outSize <= 0) return 1;
  OutBuffer buffer{out, outSize};
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p != '@') {
      buffer.Put(*p);
      continue;
    }
    if (!p[1]) {
      TRACE_E("TranslateFlexToLatin(): predcasne zakonceny vstupni retezec");
      break;
    }
    ++p;
    if (*p == '@') {
      buffer.Put('@');
    } else if (*p == 's') {
      const unsigned char symbol = (unsigned char)p[1];
      if (!symbol) {
        TRACE_E("TranslateFlexToLatin(): predcasne zakonceny vstupni retezec");
        break;
      }
      // Steps onto the letter; the loop's own increment then passes it.
      ++p;
      if (const char* name = SymbolName(symbol)) {
        buffer.Put(name);
      } else {
        TRACE_E("TranslateFlexToLatin(): symbol '" << (char)symbol << "' (" << (int)symbol
                                                   << ") nema v tabulce zadny nazev");
        buffer.Put((char)symbol);
      }
    }
    // Any other code ("@d", "@h", "@n", "@t", "@1"...) only changes the look on screen.
  }
  out[buffer.length] = 0;
  return 1;
}

BOOL CGrid::AskXLSFileName(CString& path) {
  // The dialog confirms overwriting and adds "xls" to a name typed without an extension; on
  // cancel, path is left as it was.
  CFileDialog dialog(FALSE, "xls", "*.xls", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                     "XLS soubory (*.xls)|*.xls||", this, 0, TRUE);
  dialog.m_ofn.lpstrTitle = "Uložit do XLS souboru";
  dialog.m_ofn.lpstrInitialDir = nullptr;
  if (dialog.DoModal() != IDOK) return FALSE;
  path = dialog.GetPathName();
  return TRUE;
}

// One column of the active sheet into column c: header, unit, the rows; the
// width from the longest text written.
void CGrid::ExportColumn(CXlsWorksheet* sheet, CGridColumn* column, int c, int firstRow, int rowCount) {
  char text[kTextSize];
  HeaderText(column, text);
  PutText(sheet, 0, c, text);
  int longest = lstrlenA(text);
  const CGridPhysicalUnit* unit = column->DisplayedUnit();
  // A column without a unit leaves row 1 empty; its rows still start at firstRow, level with the
  // other columns.
  if (m_bUnitsLine && unit) {
    UnitText(unit, text);
    PutText(sheet, 1, c, text);
    if (lstrlenA(text) > longest) longest = lstrlenA(text);
  }
  char cellText[GRID_TEXT_SIZE];
  for (int r = 0; r < rowCount; ++r) {
    // The grid's one m_Notify record is refilled for each cell. PrepareCellRead, the owner's
    // answer and FormatText must run in this order, as FormatText turns the answered value into
    // text.
    structGridItemInfo& info = m_Notify.item;
    PrepareCellRead(info, r, column, cellText);
    SendNotify(&m_Notify.hdr, GRDN_GETITEMINFO, TRUE);
    info.FormatText();
    if (info.noValue) continue;
    const char* written = cellText;
    if (column->type == GRDT_INT) {
      // Integers go in unscaled, as FormatText shows them.
      PutNumber(sheet, r + firstRow, c, info.intValue);
    } else if (column->type == GRDT_REAL) {
      // Scaled like the shown text but not rounded to its format: 2.5 with a factor of 1000 is
      // stored as 2500. FormatText empties the text when GridProductIsNormal rejects the product,
      // hence the test of cellText below.
      const double value = info.realValue * (unit ? unit->factor : 1.0);
      // A value the screen shows empty (not finite) stays empty here too.
      if (!std::isfinite(value) || !cellText[0]) continue;
      PutNumber(sheet, r + firstRow, c, value);
    } else {
      PlainText(cellText, (column->flags & GRDCF_MARKUP) != 0, text);
      written = text;
      PutText(sheet, r + firstRow, c, written);
    }
    // Numbers count by their formatted text, not by what the workbook stores.
    if (lstrlenA(written) > longest) longest = lstrlenA(written);
  }
  // Integer arithmetic: a longest text of 10 gives (10 + 12) * 200 = 4400.
  sheet->SetColumnWidth(c, (longest + longest * 5 / 4) * 200);
}

void CGrid::ExportLegend(CXlsWorkbook& book, CGridView* view) {
  CXlsWorksheet* legend = book.AddWorksheet(L"Legenda", -1);
  if (!legend) {
    TRACE_E("callWorkbookSheet() failed");
    // The export goes on and the workbook is saved without the legend.
    return;
  }
  char text[kTextSize];
  // Each grid column takes a row here, so the row limit applies; columns that did not fit the
  // sheet are still explained.
  const int count = view->columns.Count < kLimitRows ? view->columns.Count : kLimitRows;
  for (int c = 0; c < count; ++c) {
    CGridColumn* column = view->columns[c];
    HeaderText(column, text);
    PutText(legend, c, 0, text);
    const CGridPhysicalUnit* unit = column->DisplayedUnit();
    if (m_bUnitsLine && unit) {
      UnitText(unit, text);
      PutText(legend, c, 1, text);
    }
    // Without the units line the description moves to column 1, next to the header.
    PutText(legend, c, m_bUnitsLine ? 2 : 1, column->description ? column->description : "");
  }
}

// Cancelling, failing and succeeding return 0 alike; the user learns of trouble from the boxes
// shown at the end.
int CGrid::ExportToXLS() {
  // The workbook holds what the cells show, a value still typed in one too.
  if (!StoreOpenCell()) return 0;
  CString path;
  const BOOL chosen = s_pXLSFileNameSeam ? s_pXLSFileNameSeam(this, path) : AskXLSFileName(path);
  if (!chosen) return 0;
  std::unique_ptr<CXlsWorkbook> book(new CXlsWorkbook);
  book->NewWorkbook(1);
  CXlsWorksheet* sheet = book->GetWorksheet(0);
  // Without a sheet to show, the workbook is still saved, with its one worksheet empty and no
  // legend.
  CGridView* view = m_Views.Count ? ActiveView() : nullptr;
  int droppedRows = 0, droppedColumns = 0;
  if (sheet && view) {
    int counter = 1;
    CString name = view->name;
    if (name.IsEmpty()) name.Format("List%d", counter++);
    sheet->RenameWorksheet(Wide(name).c_str());
    const int firstRow = m_bUnitsLine ? 2 : 1;
    // With 65,536 rows and a units line, 65,534 remain for items: 70,000 items leave droppedRows
    // at 4,466.
    const int rows = m_Items.Count < kLimitRows - firstRow ? m_Items.Count : kLimitRows - firstRow;
    const int columns = view->columns.Count < kLimitColumns ? view->columns.Count : kLimitColumns;
    droppedRows = m_Items.Count - rows;
    droppedColumns = view->columns.Count - columns;
    for (int c = 0; c < columns; ++c) ExportColumn(sheet, view->columns[c], c, firstRow, rows);
  }
  if (view) ExportLegend(*book, view);
  if (!book->SaveAs(path)) {
    // A failed save is reported alone; the counts of dropped rows and columns are given only after
    // a successful one.
    const unsigned long error = book->GetSaveError();
    CString message = SaveFailureMessage(path, ReplaceFailureReason(path, error));
    if (HeldByAnotherProgram(error)) message += "\n\nZkontrolujte prosím, že soubor není otevřený v programu Excel.";
    PMessageBox(m_hWnd, message, "Chyba při exportu do XLS", MB_OK | MB_ICONWARNING);
  } else if (droppedRows || droppedColumns) {
    // The format holds 65,536 rows and 256 columns; say what did not fit.
    CString message;
    message.Format("List sešitu pojme nejvýše 65 536 řádků (včetně záhlaví) a 256 sloupců.\n"
                   "Do souboru se nevešlo řádků: %d, sloupců: %d.",
                   droppedRows, droppedColumns);
    PMessageBox(m_hWnd, message, "Export do XLS", MB_OK | MB_ICONWARNING);
  }
  return 0;
}
