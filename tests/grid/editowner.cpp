/*
 * Hosts a grid control in a test dialog and plays the grid's owner, answering its notifications
 * from an in-memory table of rows and logging them as short text tokens. Open fills the rows and
 * creates the dialog; OnInitDialog builds the grid, whose notifications arrive through Callback
 * and are sorted in Handle. Cell reads and writes go on to AnswerCell, and accepted writes to
 * Store. Tests steer replies through optional hooks and then collect results with the Take
 * functions, which empty what they return. Message boxes and beeps land in file-level state that
 * each new owner resets.
 */
#include "editowner.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gridowner.h"
#include "pstring.h"
#include "resource.h"
#include "winsupport.h"

namespace {

CEditOwner* g_current = nullptr;
std::vector<std::string> g_boxes;
int g_beeps = 0;

// Returns IDOK at once, so no box waits for a user. Any icon other than MB_ICONERROR is recorded
// as a warning.
int RecordBox(HWND, const char* text, const char*, UINT flags) {
  g_boxes.push_back(std::string(text) + ((flags & MB_ICONMASK) == MB_ICONERROR ? " [error]" : " [warning]"));
  return IDOK;
}

BOOL CountBeep(UINT type) {
  if (type == MB_ICONWARNING) ++g_beeps;
  return TRUE;
}

}  // namespace

std::string ValueText(const structGridItemInfo& info) {
  // The too-large flag is tested before the empty one, so a cell with both gives "-!", while a
  // merely empty cell gives "-".
  if (info.tooLarge) return info.noValue ? "-!" : "!";
  if (info.noValue) return "-";
  char buffer[64];
  switch (info.column->type) {
    case GRDT_INT: return std::to_string(info.intValue);
    case GRDT_REAL: snprintf(buffer, sizeof(buffer), "%.10g", info.realValue); return buffer;
    case GRDT_YESNO: return info.yesNo ? "1" : "0";
    default: return info.text ? info.text : "";
  }
}

void RegisterEditColumns(CGrid& grid) {
  const struct { int id, type, flags; const char* header; int width; } columns[] = {
      {cText, GRDT_TEXT, GRDCF_ENABLE_EDIT | GRDCF_CLIPBOARD, "Text", 45},
      {cInt, GRDT_INT, GRDCF_ENABLE_EDIT, "Celé", 40},
      {cReal, GRDT_REAL, GRDCF_ENABLE_EDIT, "Výkon", 50},
      {cYesNo, GRDT_YESNO, GRDCF_ENABLE_EDIT, "A/N", 30},
      {cButton, GRDT_TEXT, GRDCF_ENABLE_EDIT | GRDCF_BUTTON, "Tlačítko", 60},
      {cButtonOnly, GRDT_TEXT, GRDCF_ENABLE_EDIT | GRDCF_BUTTON | GRDCF_BUTTONONLY, "Jen tl.", 55},
      {cStore, GRDT_TEXT, GRDCF_ENABLE_EDIT | GRDCF_STORE_ON_CHANGE, "Hned", 45},
      {cList, GRDT_REAL, GRDCF_ENABLE_EDIT | GRDCF_CLIPBOARD, "Délka", 50},
      {cName, GRDT_TEXT, 0, "Název", 70},
  };
  // ASSERT_TRUE returns from this function on failure, so one rejected column leaves the later
  // ones unregistered and the limits and units below unset.
  for (const auto& c : columns)
    ASSERT_TRUE(grid.RegisterColumn(c.id, c.flags, GRDCF2_TEXT, c.header, c.header, GRDA_LEFT, c.type,
                                    c.type == GRDT_REAL ? 4 : 0, c.width, 0));
  ASSERT_TRUE(grid.SetColumnMaxChars(cText, 5));
  ASSERT_TRUE(grid.SetColumnUnit(cReal, 9));  // kW
  ASSERT_TRUE(grid.SetColumnUnit(cList, 4));  // m
}

CEditOwner::CEditOwner() : CPDialog(IDD_GRID_EDIT, nullptr) {
  SetMessageBoxHook(&RecordBox);
  SetMessageBeepHook(&CountBeep);
  g_boxes.clear();
  g_beeps = 0;
}

CEditOwner::~CEditOwner() {
  // Closing comes before the hooks are removed, so a box or beep raised during teardown still
  // reaches the recorders.
  Close();
  SetMessageBoxHook(nullptr);
  SetMessageBeepHook(nullptr);
}

bool CEditOwner::Open(int style, std::vector<int> columns, int rowCount) {
  EnsureGridRegistered();
  style_ = style;
  columns_ = std::move(columns);
  rows.clear();
  // Rows must exist before Create, because a modal OnInitDialog hands their addresses to the grid.
  AddRows(rowCount);
  if (!Create(IDD_GRID_EDIT) || !grid || !grid->m_hWnd) return false;
  for (size_t i = 0; i < rows.size(); ++i) grid->AddItem(&rows[i], FALSE, FALSE);
  grid->Refresh();
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::SetForegroundWindow(m_hWnd);
  ::SetFocus(grid->m_hWnd);
  testsupport::PumpMessages();
  return true;
}

void CEditOwner::AddRows(int count) {
  static const char* const names[] = {"Brno", "Bratislava", "Praha", "Čáslav", "Řevnice", "Ostrava", "Cheb"};
  for (int i = 0; i < count; ++i) {
    // The index drives every value: row 3 gets "t3", 30, 3000.0 and list 1.5. Names repeat after
    // seven rows, so row 7 is "Brno" again.
    const int n = (int)rows.size();
    EditRow row;
    row.name = names[n % 7];
    row.text = "t" + std::to_string(n);
    row.number = 10 * n;
    row.real = 1000.0 * n;
    row.button = "b" + std::to_string(n);
    row.buttonOnly = "o" + std::to_string(n);
    row.store = "s" + std::to_string(n);
    row.list = 0.5 * n;
    rows.push_back(row);
  }
}

void CEditOwner::Close() {
  delete grid;
  // Clearing the pointer lets Close run again, as it does from the destructor after an explicit
  // call.
  grid = nullptr;
  if (m_hWnd) DestroyWindow();
  if (g_current == this) g_current = nullptr;
}

BOOL CEditOwner::OnInitDialog() {
  CPDialog::OnInitDialog();
  g_current = this;
  grid = new CGrid(m_hWnd, IDC_GRID, nullptr, 1, nullptr, nullptr, &CEditOwner::Callback, this);
  // A modal dialog gets its rows here, whereas for a modeless one Open adds them after Create
  // returns.
  if (modal) {
    for (size_t i = 0; i < rows.size(); ++i) grid->AddItem(&rows[i], FALSE, FALSE);
    ::SetFocus(grid->m_hWnd);
    // FALSE tells Windows that the focus has already been set, so it does not move it to the
    // default control.
    return FALSE;
  }
  return TRUE;
}

// A modeless dialog without destroyOnCancel only logs the cancel and stays open.
void CEditOwner::OnCancel() {
  Log("CANCEL");
  if (modal) {
    EndDialog(IDCANCEL);
  } else if (destroyOnCancel) {
    // The grid's window and object go away inside its own key handler.
    delete grid;
    grid = nullptr;
    DestroyWindow();
  }
}

void CEditOwner::OnOK() { Log("OK"); }

// Only the header address is passed on. Handle casts it back to the record type that fits the
// code, which requires the header to be the first member.
int CEditOwner::Callback(structGridNotify* record, CPDialog* owner) {
  return static_cast<CEditOwner*>(owner)->Handle(&record->hdr);
}

// Matches by address, not content, so a row must not move in memory while the grid holds it. An
// unknown pointer gives -1.
int CEditOwner::RowOf(const void* userData) const {
  for (size_t i = 0; i < rows.size(); ++i)
    if (&rows[i] == userData) return (int)i;
  return -1;
}

std::string CEditOwner::TakeLog() {
  std::string text;
  for (const std::string& line : log_) text += (text.empty() ? "" : " ") + line;
  log_.clear();
  return text;
}

std::vector<std::string> CEditOwner::TakeBoxes() {
  std::vector<std::string> boxes;
  boxes.swap(g_boxes);
  return boxes;
}

int CEditOwner::TakeBeeps() {
  const int beeps = g_beeps;
  g_beeps = 0;
  return beeps;
}

// Gives the centre of a cell, counting rows from the first visible one. With items starting at 20,
// row height 16 and m_nTop 2, row 5 gives y = 20 + 3 * 16 + 8 = 76. The column must be in the
// active view, since the lookup result is used directly as an index.
POINT CEditOwner::CellPoint(int row, int columnId) const {
  const CGridView* view = grid->ActiveView();
  const CGridColumn* column = view->columns[view->FindColumn(columnId)];
  return POINT{column->x + column->width / 2,
               grid->m_rcItems.top + (row - grid->m_nTop) * grid->m_nRowHeight + grid->m_nRowHeight / 2};
}

int CEditOwner::Handle(NMHDR* header) {
  const int code = (int)header->code;
  if (code == GRDN_QUERYVIEWS) {
    // The grid comes from the record because the member is assigned only once the CGrid
    // constructor returns, so a request sent during construction works too.
    CGrid& g = *reinterpret_cast<structGridViewsNotify*>(header)->grid;
    if (reinterpret_cast<structGridViewsNotify*>(header)->request == GRDQ_COLUMNS) {
      g.SetStyle(style_);
      RegisterEditColumns(g);
    } else {
      const int view = g.AddView("Úpravy", 0);
      // Widths are read from the registered columns, so the column request has to be answered
      // before this one.
      for (int id : columns_) g.AddViewColumn(view, id, g.FindRegisteredColumn(id)->width);
      g.AddView("Druhý", 0);
      g.AddViewColumn(1, cName, 70);
      g.AddViewColumn(1, cText, 45);
    }
    return 0;
  }
  // Only these codes carry a cell record right after the header.
  const bool cellRecord = code == GRDN_GETITEMINFO || code == GRDN_QUERYREADONLY || code == GRDN_BEGINEDIT ||
                          code == GRDN_ENDEDIT || code == GRDN_VALIDATE || code == GRDN_BUTTON;
  structGridItemInfo none;
  structGridItemInfo& item = cellRecord ? reinterpret_cast<structGridNotify*>(header)->item : none;
  const int row = RowOf(item.userData);
  const int id = item.column ? item.column->id : 0;
  // Cells are logged as column id, then row index: column 2 in row 0 reads "2:0".
  const std::string cell = std::to_string(id) + ":" + std::to_string(row);
  switch (code) {
    case GRDN_GETITEMINFO:
      return AnswerCell(item);
    case GRDN_QUERYREADONLY:
      return readOnly.count({row, id}) ? 1 : 0;
    case GRDN_BEGINEDIT:
      Log("B" + cell);
      // The hook runs after the log entry, so anything it triggers is logged later.
      if (beginEdit) beginEdit(row, id);
      return 0;
    case GRDN_ENDEDIT:
      Log("E" + cell);
      return 0;
    case GRDN_VALIDATE: {
      const int scope = reinterpret_cast<structGridNotify*>(header)->checkScope;
      // Scope 1 for column 2, row 0 and value 5 is logged as "V1:2:0=5".
      Log("V" + std::to_string(scope) + ":" + cell + "=" + ValueText(item));
      return validate ? validate(scope, id, item) : 0;
    }
    case GRDN_BUTTON:
      Log("BUTTON" + cell + "=" + ValueText(item));
      return 0;
    case GRDN_PREPROCESS_KEY: {
      const int key = reinterpret_cast<structGridKeyNotify*>(header)->key;
      return preprocessKey ? preprocessKey(key) : 0;
    }
    case GRDN_PASTLASTROW:
      Log("PASTLASTROW");
      if (appendOnPastLastRow) {
        AddRows(1);
        grid->AddItem(&rows.back(), FALSE, TRUE);
      }
      return 0;
    case GRDN_CONTEXTMENU: {
      const structGridRowNotify* notify = reinterpret_cast<structGridRowNotify*>(header);
      Log("CONTEXTMENU" + std::to_string(notify->kind) + ":" + std::to_string(RowOf(notify->userData)));
      return 0;
    }
    case GRDN_SETFOCUS:
    case GRDN_KILLFOCUS:
      return 0;
    case GRDN_RETURN:
      if (tabOnReturn) {
        // SendMessage completes the Tab handling before returning, so entries caused by it precede
        // the one for GRDN_RETURN.
        grid->SendMessage(WM_KEYDOWN, VK_TAB, 0);
        grid->SendMessage(WM_KEYUP, VK_TAB, 0xC0000001);
      }
      break;
  }
  Log(NotifyName(code));
  // Codes that reach this point return the answer a test has scripted for them, or 0 if there is
  // none.
  auto answer = answers.find(code);
  return answer == answers.end() ? 0 : answer->second;
}

// Serves both directions: a store request writes to the row, any other request fills the record
// from it. Unknown rows leave the record untouched.
int CEditOwner::AnswerCell(structGridItemInfo& info) {
  const int row = RowOf(info.userData);
  if (row < 0) return 0;
  if (info.request == GRDR_STORE) {
    if (refuseStore && refuseStore(info)) {
      Log("R" + std::to_string(info.column->id) + ":" + std::to_string(row) + "=" + ValueText(info));
      PMessageBox(m_hWnd, "Mimo rozsah", "Chyba", MB_OK | MB_ICONERROR);
      // The refusal is reported through this field, not the return value, and the row keeps its
      // old value.
      info.refused = 1;
      return 0;
    }
    Store(info);
    return 0;
  }
  const EditRow& r = rows[row];
  const int id = info.column->id;
  // Each column id is a bit in the mask, so id 3 tests the value 8 and ids must stay below 32.
  if (r.empty & (1u << id)) {
    info.noValue = 1;
    return 0;
  }
  switch (id) {
    case cText: pstrncpy(info.text, r.text.c_str(), info.textSize); break;
    case cName: pstrncpy(info.text, r.name.c_str(), info.textSize); break;
    case cButton: pstrncpy(info.text, r.button.c_str(), info.textSize); break;
    case cButtonOnly: pstrncpy(info.text, r.buttonOnly.c_str(), info.textSize); break;
    case cStore: pstrncpy(info.text, r.store.c_str(), info.textSize); break;
    case cInt: info.intValue = r.number; break;
    case cReal: info.realValue = r.real; break;
    case cYesNo: info.yesNo = r.yesNo; break;
    case cList: info.realValue = r.list; break;
  }
  return 0;
}

// Needs a record whose row exists; AnswerCell has already turned away the others.
void CEditOwner::Store(const structGridItemInfo& info) {
  const int row = RowOf(info.userData);
  const int id = info.column->id;
  Log("S" + std::to_string(id) + ":" + std::to_string(row) + "=" + ValueText(info));
  // Called before the row changes, so the hook can still see the previous value in rows.
  if (onStore) onStore(info);
  EditRow& r = rows[row];
  if (info.noValue) r.empty |= 1u << id;
  else r.empty &= ~(1u << id);
  const std::string text = info.text ? info.text : "";
  switch (id) {
    case cText: r.text = text; break;
    case cButton: r.button = text; break;
    case cButtonOnly: r.buttonOnly = text; break;
    case cStore: r.store = text; break;
    case cInt: r.number = info.intValue; break;
    case cReal: r.real = info.realValue; break;
    case cYesNo: r.yesNo = info.yesNo; break;
    case cList: r.list = info.realValue; break;
  }
}
