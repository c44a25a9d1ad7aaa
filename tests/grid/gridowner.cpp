/*
 * Hosts a grid in a dialog and plays its owner for the tests: it supplies columns, views and cell
 * values, logs notifications and returns scripted answers. Open stores the two builder functions
 * before it creates the window, because the grid asks for them through GRDN_QUERYVIEWS.
 * Notifications come through Callback or as WM_NOTIFY through WindowProc; both paths end in
 * Handle, which passes cell requests to AnswerCell. The log grows until TakeLog empties it. The
 * free functions register the grid and a common set of columns, name the codes and measure text.
 */
#include "gridowner.h"

#include <gtest/gtest.h>

#include "pstring.h"
#include "resource.h"

void EnsureGridRegistered() {
  // The static runs the registration once per process; later calls just assert the stored result.
  static const bool registered = CGrid::RegisterClass(AfxGetInstanceHandle()) && CGrid::RegisterPhysicalUnits();
  ASSERT_TRUE(registered);
}

const char* NotifyName(int code) {
  static const char* const names[] = {
      "SELCHANGING", "SELCHANGED", "DBLCLK", "INSERTKEY", "DELETEKEY", "RETURN", "ITEMDELETED", "ALLITEMSDELETED",
      "SETFOCUS", "KILLFOCUS", "GETITEMINFO", "QUERYVIEWS", "PREPROCESS_KEY", "PREPROCESS_CHAR", "BEGINEDIT",
      "ENDEDIT", "QUERYREADONLY", "?", "CONTEXTMENU", "FOCUSCLICK", "BUTTON", "PASTLASTROW", "VALIDATE",
      "VIEWCHANGING", "VIEWCHANGED", "CONFIGURED", "VIEWSRESET", "SELECTCOLUMNS"};
  // Codes run downwards from -3000, so -3010 gives index 10, "GETITEMINFO". The "?" in the table
  // keeps the names after it in step.
  const int index = -3000 - code;
  return index >= 0 && index < (int)(sizeof(names) / sizeof(names[0])) ? names[index] : "UNKNOWN";
}

CGridOwner::CGridOwner(Delivery delivery) : CPDialog(IDD_GRID, nullptr), delivery_(delivery) {}

CGridOwner::~CGridOwner() { Close(); }

bool CGridOwner::Open(std::function<void(CGrid&)> columns, std::function<void(CGrid&)> views) {
  EnsureGridRegistered();
  columns_ = std::move(columns);
  views_ = std::move(views);
  // OnInitDialog creates the grid during Create, so its pointer and window can be checked at once.
  return Create(IDD_GRID) && grid && grid->m_hWnd;
}

// As a dialog closes: its window (and the grid's) first, then the grid object.
void CGridOwner::Close() {
  // A second call, as from the destructor after a test has closed the dialog, finds no window and
  // a null grid and does nothing.
  if (m_hWnd) DestroyWindow();
  delete grid;
  grid = nullptr;
}

BOOL CGridOwner::OnInitDialog() {
  CPDialog::OnInitDialog();
  grid = new CGrid(m_hWnd, IDC_GRID, configuration, version, nullptr, nullptr,
                   delivery_ == Delivery::Callback ? &CGridOwner::Callback : nullptr, this);
  return TRUE;
}

LRESULT CGridOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && wParam == IDC_GRID && delivery_ != Delivery::Callback) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    const int answer = Handle(header);
    // Sets the result only for the codes it answers, as a plain handler does.
    const bool answers_ = answers.count((int)header->code) || header->code == (UINT)GRDN_GETITEMINFO;
    // A dialog hands back a notification's result through DWLP_MSGRESULT; the TRUE returned below
    // just says that the message was handled.
    if (delivery_ == Delivery::ResultValue && answers_) ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
    return TRUE;
  }
  return CPDialog::WindowProc(message, wParam, lParam);
}

int CGridOwner::Callback(structGridNotify* record, CPDialog* owner) {
  return static_cast<CGridOwner*>(owner)->Handle(&record->hdr);
}

int CGridOwner::RowOf(const void* userData) const {
  // A null or foreign pointer gives -1, which AnswerCell logs as the row.
  if (rows.empty() || userData < &rows.front() || userData > &rows.back()) return -1;
  return (int)(static_cast<const TestRow*>(userData) - &rows.front());
}

void CGridOwner::Log(const std::string& line) { log_.push_back(line); }

std::string CGridOwner::TakeLog() {
  std::string text;
  for (const std::string& line : log_) text += (text.empty() ? "" : " ") + line;
  log_.clear();
  return text;
}

int CGridOwner::Handle(NMHDR* header) {
  const int code = (int)header->code;
  // While the grid's constructor runs, the member is still null although notifications may already
  // arrive, so the control is looked up by its id.
  HWND control = grid ? grid->m_hWnd : ::GetDlgItem(m_hWnd, IDC_GRID);
  if (header->idFrom != IDC_GRID || header->hwndFrom != control)
    Log("BADHEADER");
  if (code == GRDN_QUERYVIEWS) {
    const structGridViewsNotify* views = reinterpret_cast<structGridViewsNotify*>(header);
    Log("QUERYVIEWS" + std::to_string(views->request));
    const auto& build = views->request == GRDQ_COLUMNS ? columns_ : views_;
    if (build) build(*views->grid);
    return 0;
  }
  // Leaves before the general log; cell requests are logged in AnswerCell, and there only with
  // logCells set.
  if (code == GRDN_GETITEMINFO) return AnswerCell(reinterpret_cast<structGridNotify*>(header)->item);
  Log(NotifyName(code));
  auto answer = answers.find(code);
  return answer == answers.end() ? 0 : answer->second;
}

int CGridOwner::AnswerCell(structGridItemInfo& info) {
  ++cellRequests;
  const int id = info.column->id;
  const int row = RowOf(info.userData);
  if (info.request == GRDR_COMPARE) {
    const int other = RowOf(info.userData2);
    if (logCells) Log("cmp" + std::to_string(id) + ":" + std::to_string(row) + "," + std::to_string(other));
    if (compare) return compare(row, other);
    const int a = rows[row].ownerKey, b = rows[other].ownerKey;
    return a < b ? -7 : a > b ? 1000 : 0;  // only the sign counts
  }
  if (logCells) Log((info.request == GRDR_READ ? "get" : "store") + std::to_string(id) + ":" + std::to_string(row));
  // A store is logged and counted but changes no row.
  if (row < 0 || info.request != GRDR_READ) return 0;
  const TestRow& r = rows[row];
  if (r.empty & (1u << id)) {
    info.noValue = 1;
    return 0;
  }
  switch (id) {
    case kText: pstrncpy(info.text, r.text.c_str(), info.textSize); break;
    case kText2: pstrncpy(info.text, r.text2.c_str(), info.textSize); break;
    case kNumber: info.intValue = r.number; break;
    case kReal: info.realValue = r.real; break;
    case kYesNo: info.yesNo = r.yesNo; break;
    case kImage: info.image = r.image; break;
  }
  // Runs after the value is filled in, so it can override it; cells flagged empty return earlier
  // and do not get here.
  if (decorate) decorate(row, info);
  return 0;
}

int TextWidth(HFONT font, const std::string& text) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size = {};
  ::GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return size.cx;
}

void RegisterTestColumns(CGrid& grid) {
  const struct { int id, type, flags; const char* header; } columns[] = {
      {kText, GRDT_TEXT, 0, "Text"},         {kNumber, GRDT_INT, 0, "Číslo"},
      {kReal, GRDT_REAL, 0, "Reálné"},       {kYesNo, GRDT_YESNO, 0, "Ano/Ne"},
      {kImage, GRDT_IMAGE, 0, "Obrázek"},    {kOwnerCompared, GRDT_INT, GRDCF_OWNER_COMPARE, "Klíč"},
      {kTime, GRDT_TIME, 0, "Čas"},          {kText2, GRDT_TEXT, 0, "Text 2"},
  };
  for (const auto& c : columns)
    ASSERT_TRUE(grid.RegisterColumn(c.id, c.flags, GRDCF2_TEXT, c.header, c.header, GRDA_LEFT, c.type, 0, 60, 0));
}

void AddAllColumnsView(CGrid& grid) {
  const int view = grid.AddView("Vše", 0);
  // Expects a grid without views, so that the new one gets index 0.
  ASSERT_EQ(0, view);
  // Relies on the ids being consecutive from kText to kText2 and on their columns being registered
  // before.
  for (int id = kText; id <= kText2; ++id) ASSERT_TRUE(grid.AddViewColumn(view, id, 60));
}
