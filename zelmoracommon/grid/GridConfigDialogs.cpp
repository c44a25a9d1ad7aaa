// The table settings dialog, the sheet-name dialog and the column colour
// dialog. They work on the grid's live sheets; the stored layout follows when
// the grid is destroyed.
#include "GridDialogs.h"

#include <afxdlgs.h>
#include <string.h>

#include <vector>

#include "GridResource.h"
#include "pstring.h"

namespace {

const COLORREF kLineColors[] = {RGB(0, 0, 0),       RGB(50, 50, 50),    RGB(100, 100, 100), RGB(150, 150, 150),
                                RGB(200, 200, 200), RGB(225, 225, 225), RGB(255, 255, 255)};
const struct {
  const char* name;
  int style;
} kLineStyles[] = {{"Žádná", PS_NULL}, {"Plná", PS_SOLID}};
const int kColorItemHeight = 15;

CString ListText(HWND list, int index) {
  // An index the list does not have, -1 included, gives an empty text.
  CString text;
  const int length = (int)::SendMessageA(list, LB_GETTEXTLEN, index, 0);
  if (length < 0) return text;
  // LB_GETTEXT takes no buffer size, so the buffer is sized beforehand, with one byte for the
  // terminator.
  std::vector<char> buffer(length + 1);
  ::SendMessageA(list, LB_GETTEXT, index, (LPARAM)buffer.data());
  text = buffer.data();
  return text;
}

// Index -1 appends. The data goes to the index the list reports, which is also the result.
int InsertListItem(HWND list, int index, const char* text, LPARAM data) {
  const int at = (int)::SendMessageA(list, LB_INSERTSTRING, index, (LPARAM)text);
  ::SendMessageA(list, LB_SETITEMDATA, at, data);
  return at;
}

void FillStyleCombo(HWND combo, int current) {
  for (const auto& style : kLineStyles) {
    const int at = (int)::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)style.name);
    ::SendMessageA(combo, CB_SETITEMDATA, at, style.style);
    // A style missing from the table leaves the combo without a selection, and ApplyLines then
    // leaves those lines as they are.
    if (style.style == current) ::SendMessageA(combo, CB_SETCURSEL, at, 0);
  }
}

// The selected item's data, or fallback when nothing is selected.
LRESULT SelectedData(HWND combo, LRESULT fallback) {
  const int selected = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
  return selected < 0 ? fallback : ::SendMessageA(combo, CB_GETITEMDATA, selected, 0);
}

// The custom colours must be an array of 16, as the system dialog reads it and writes the user's
// changes back. The chosen colour is set only when the result is TRUE.
BOOL SystemChooseColor(CWnd* parent, COLORREF initial, COLORREF* customColors, COLORREF* chosen) {
  CColorDialog dialog(initial, CC_FULLOPEN | CC_RGBINIT, parent);
  dialog.m_cc.lpCustColors = customColors;
  if (dialog.DoModal() != IDOK) return FALSE;
  *chosen = dialog.GetColor();
  return TRUE;
}

}  // namespace

// --- Entry points of the header menu.

BOOL CGrid::RunConfigurationDialog() {
  CGridConfigurationDialog dialog(this);
  if (dialog.DoModal() != IDOK) return FALSE;
  // Sent after OK only. A reset to the defaults inside the dialog sends its own notification from
  // ResetViews, even if the dialog is then cancelled.
  NotifyHeader(GRDN_CONFIGURED, FALSE);
  return TRUE;
}

void CGrid::RunColorDialog(int columnId) {
  CGridColorConfigurationDialog dialog(this, columnId);
  dialog.DoModal();
}

// --- CGridConfigurationDialog.

CGridConfigurationDialog::CGridConfigurationDialog(CGrid* grid)
    : CDialog(IDD_GRID_CONFIGURATION, grid), m_pGrid(grid), m_hList(nullptr), m_nActiveAtOpen(grid->m_nActiveView),
      m_nNextNew(0) {
  // This buffer carries the name between NameView and the name dialog, in both directions.
  m_szName[0] = 0;
}

BOOL CGridConfigurationDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_hList = ::GetDlgItem(m_hWnd, IDC_GRID_VIEW_LIST);
  FillViews();
  CheckDlgButton(IDC_GRID_SHOW_UNITS, m_pGrid->m_bShowUnits ? BST_CHECKED : BST_UNCHECKED);
  HWND colors = ::GetDlgItem(m_hWnd, IDC_GRID_LINE_COLOR);
  for (COLORREF color : kLineColors) {
    // The colour itself is passed in place of a string: an owner-drawn combo without strings keeps
    // it as item data, which DrawColorItem and SelectedData read back.
    const int at = (int)::SendMessageA(colors, CB_ADDSTRING, 0, (LPARAM)color);
    // One combo serves both directions. When their colours differ nothing is selected, and
    // ApplyLines then keeps each direction's own colour.
    if (m_pGrid->m_crHorzLine == m_pGrid->m_crVertLine && color == m_pGrid->m_crHorzLine)
      ::SendMessageA(colors, CB_SETCURSEL, at, 0);
  }
  FillStyleCombo(::GetDlgItem(m_hWnd, IDC_GRID_HORZ_STYLE), m_pGrid->m_nHorzLineStyle);
  FillStyleCombo(::GetDlgItem(m_hWnd, IDC_GRID_VERT_STYLE), m_pGrid->m_nVertLineStyle);
  // Comes last because it reads the selection that FillViews has made.
  EnableControls();
  return TRUE;
}

void CGridConfigurationDialog::FillViews() {
  ::SendMessageA(m_hList, LB_RESETCONTENT, 0, 0);
  const int count = m_pGrid->m_Views.Count;
  // The item data is the sheet's index in the grid at this moment. It stays with the entry through
  // moves and renames, and RebuildViews finds the old sheet by it.
  for (int i = 0; i < count; ++i) InsertListItem(m_hList, -1, m_pGrid->m_Views[i]->name, i);
  // New entries are numbered from here on, so their data never matches an existing sheet.
  m_nNextNew = count;
  if (count) ::SendMessageA(m_hList, LB_SETCURSEL, m_nActiveAtOpen < count ? m_nActiveAtOpen : 0, 0);
}

void CGridConfigurationDialog::EnableControls() {
  const BOOL edit = (m_pGrid->GetStyle() & GRDS_EDITVIEWS) != 0;
  const int selected = (int)::SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
  const int count = (int)::SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
  // The focus has to leave the list before it is disabled, or the keyboard would be stuck on a
  // disabled control.
  if (!edit && ::GetFocus() == m_hList) ::SetFocus(::GetDlgItem(m_hWnd, IDC_GRID_DEFAULT_VIEWS));
  // With three entries and the last selected, up is enabled and down is not; without a selection
  // only the list and the new button can be.
  const struct { int id; BOOL enabled; } states[] = {
      {IDC_GRID_VIEW_LIST, edit},
      {IDC_GRID_NEW_VIEW, edit},
      {IDC_GRID_DELETE_VIEW, edit && selected >= 0},
      {IDC_GRID_RENAME_VIEW, edit && selected >= 0},
      {IDC_GRID_VIEW_UP, edit && selected > 0},
      {IDC_GRID_VIEW_DOWN, edit && selected >= 0 && selected < count - 1},
  };
  for (const auto& state : states) ::EnableWindow(::GetDlgItem(m_hWnd, state.id), state.enabled);
}

BOOL CGridConfigurationDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDC_GRID_VIEW_UP: MoveSelected(-1); break;
    case IDC_GRID_VIEW_DOWN: MoveSelected(1); break;
    case IDC_GRID_DELETE_VIEW: DeleteSelected(); break;
    case IDC_GRID_NEW_VIEW: NameView(FALSE); break;
    case IDC_GRID_RENAME_VIEW: NameView(TRUE); break;
    case IDC_GRID_DEFAULT_VIEWS: ResetToDefaults(); break;
    case IDC_GRID_VIEW_LIST:
      if (code != LBN_SELCHANGE) return CDialog::OnCommand(wParam, lParam);
      break;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
  // Reached after each command handled above, since any of them may have changed the selection or
  // the number of entries.
  EnableControls();
  return TRUE;
}

void CGridConfigurationDialog::MoveSelected(int step) {
  const int selected = (int)::SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
  const int count = (int)::SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
  // The target counts as the index after the deletion. Moving entry 1 of three down gives 2; two
  // entries are then left, and inserting at 2 puts it last.
  const int target = selected + step;
  if (selected < 0 || target < 0 || target >= count) return;
  // Text and data are read first because the deletion loses both.
  const CString text = ListText(m_hList, selected);
  const LPARAM data = ::SendMessageA(m_hList, LB_GETITEMDATA, selected, 0);
  ::SendMessageA(m_hList, LB_DELETESTRING, selected, 0);
  ::SendMessageA(m_hList, LB_SETCURSEL, InsertListItem(m_hList, target, text, data), 0);
}

void CGridConfigurationDialog::DeleteSelected() {
  const int selected = (int)::SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  // The message returns the number of entries left. Deleting the last of three leaves 2, so entry
  // 1 is selected; deleting the first selects the one that took its place. The grid's sheet itself
  // lives until OK.
  const int left = (int)::SendMessageA(m_hList, LB_DELETESTRING, selected, 0);
  if (left > 0) ::SendMessageA(m_hList, LB_SETCURSEL, selected < left ? selected : left - 1, 0);
}

void CGridConfigurationDialog::NameView(BOOL rename) {
  const int selected = (int)::SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
  if (rename && selected < 0) return;
  if (rename) pstrncpy(m_szName, ListText(m_hList, selected), sizeof(m_szName));
  else m_szName[0] = 0;
  // The name dialog reads m_szName at its start and fills it on OK; on Cancel the list has not
  // been touched.
  CGridConfigurationDialogName dialog(this, rename);
  if (dialog.DoModal() != IDOK) return;
  LPARAM data;
  if (rename) {
    // A list box cannot change an entry's text, so the entry is replaced. Its data must go along,
    // or RebuildViews would take it for a new sheet and delete the old one with its columns.
    data = ::SendMessageA(m_hList, LB_GETITEMDATA, selected, 0);
    ::SendMessageA(m_hList, LB_DELETESTRING, selected, 0);
  } else {
    // Numbers are not reused after a deletion, so each new entry stays distinct.
    data = m_nNextNew++;
  }
  // A renamed entry returns to its place; a new one goes in before the selected entry, or first
  // when none is selected.
  const int at = InsertListItem(m_hList, selected < 0 ? 0 : selected, m_szName, data);
  ::SendMessageA(m_hList, LB_SETCURSEL, at, 0);
}

// Compares with the names in the list, not in the grid, so names added or freed in this dialog
// count. When renaming, the selected entry is skipped and may keep its own name.
BOOL CGridConfigurationDialog::NameExists(const char* name, BOOL renaming) const {
  const int selected = (int)::SendMessageA(m_hList, LB_GETCURSEL, 0, 0);
  const int count = (int)::SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i)
    if (!(renaming && i == selected) && ListText(m_hList, i) == name) return TRUE;
  return FALSE;
}

void CGridConfigurationDialog::ResetToDefaults() {
  if (PMessageBox(m_hWnd, "Opravdu chcete obnovit výchozí nastavení listů?", "Dotaz", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  // This changes the live grid at once, and Cancel does not bring the old sheets back.
  m_pGrid->ResetViews();
  // Both the index and the list have to be refreshed: the old item data refers to sheets that
  // ResetViews has deleted.
  m_nActiveAtOpen = m_pGrid->m_nActiveView;
  FillViews();
}

void CGridConfigurationDialog::OnOK() {
  m_pGrid->SetShowUnits(IsDlgButtonChecked(IDC_GRID_SHOW_UNITS) == BST_CHECKED);
  ApplyLines();
  // Unlike the reset, edits of the sheet list reach the grid only here, before the base class ends
  // the dialog.
  RebuildViews();
  CDialog::OnOK();
}

void CGridConfigurationDialog::ApplyLines() {
  HWND colors = ::GetDlgItem(m_hWnd, IDC_GRID_LINE_COLOR);
  HWND horizontal = ::GetDlgItem(m_hWnd, IDC_GRID_HORZ_STYLE);
  HWND vertical = ::GetDlgItem(m_hWnd, IDC_GRID_VERT_STYLE);
  // No selected style means that this direction keeps its colour too, even if a new one was
  // picked.
  if (::SendMessageA(horizontal, CB_GETCURSEL, 0, 0) >= 0)
    m_pGrid->SetHorizontalLines((int)SelectedData(horizontal, 0), (COLORREF)SelectedData(colors, m_pGrid->m_crHorzLine));
  if (::SendMessageA(vertical, CB_GETCURSEL, 0, 0) >= 0)
    m_pGrid->SetVerticalLines((int)SelectedData(vertical, 0), (COLORREF)SelectedData(colors, m_pGrid->m_crVertLine));
}

// The grid's sheets in list order: kept sheets renamed, new sheets empty
// (with the mandatory columns when the grid had no sheets), removed sheets
// deleted; the sheet active at opening stays active.
void CGridConfigurationDialog::RebuildViews() {
  CGrid& grid = *m_pGrid;
  const int oldCount = grid.m_Views.Count;
  // DetachAll below empties the list without deleting the sheets, so from there on this copy is
  // the only hold on them: each one must be added back or deleted before the method ends.
  std::vector<CGridView*> old(oldCount);
  for (int i = 0; i < oldCount; ++i) old[i] = grid.m_Views[i];
  std::vector<bool> kept(oldCount, false);
  // Used further down only to compare addresses; the sheet itself may be deleted by then.
  const CGridView* activeBefore = grid.ActiveView();
  grid.m_Views.DetachAll();
  int active = 0;
  const int count = (int)::SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    const int data = (int)::SendMessageA(m_hList, LB_GETITEMDATA, i, 0);
    const CString name = ListText(m_hList, i);
    // Data below oldCount names an old sheet, anything higher a new one. The kept test stops one
    // sheet from being added twice, which would give it two owners.
    if (data >= 0 && data < oldCount && !kept[data]) {
      kept[data] = true;
      pstrncpy(old[data]->name, name, GRID_VIEW_NAME_SIZE);
      grid.m_Views.Add(old[data]);
      // Each pass adds exactly one sheet, so the list position is also the new sheet index. If the
      // active sheet was removed, active stays 0.
      if (data == m_nActiveAtOpen) active = i;
      continue;
    }
    grid.m_Views.Add(new CGridView(name, 0));
    // AddViewColumn addresses the sheet by index, so the sheet must already be in the grid at this
    // point.
    if (oldCount) continue;
    for (int c = 0; c < grid.m_Columns.Count; ++c)
      if (grid.m_Columns[c]->flags & GRDCF_MANDATORY) grid.AddViewColumn(i, grid.m_Columns[c]->id, 0);
  }
  for (int i = 0; i < oldCount; ++i)
    if (!kept[i]) delete old[i];
  // With sheets A and B and A active at index 0, moving A below B gives active 1, so SetActiveView
  // runs. Deleting A leaves B at index 0: the index is unchanged but the sheet is not, and only
  // the address comparison notices.
  if (!grid.m_Views.Count) {
    grid.m_nActiveView = 0;
    grid.m_nTabOffset = 0;
  } else if (active != grid.m_nActiveView) {
    grid.SetActiveView(active);
  } else if (grid.m_Views[active] != activeBefore) {
    grid.Sort();  // another sheet now has the active index: its keys order the rows
  }
  // The layout comes first, since sheets and columns may have changed and the painting relies on
  // it.
  grid.RecalcLayout();
  grid.RedrawHeader();
  grid.RedrawRows();
  if (grid.GetStyle() & GRDS_VIEWTABS) grid.PaintFooter();
}

LRESULT CGridConfigurationDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The combo asks for its item height while the dialog is being created, before OnInitDialog, so
  // the answer cannot depend on anything set there.
  if (message == WM_MEASUREITEM && wParam == IDC_GRID_LINE_COLOR) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kColorItemHeight;
    return TRUE;
  }
  if (message == WM_DRAWITEM && wParam == IDC_GRID_LINE_COLOR) {
    DrawColorItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CGridConfigurationDialog::DrawColorItem(const DRAWITEMSTRUCT* item) {
  // An empty combo asks for item -1, which has no colour to paint.
  if ((int)item->itemID < 0) return;
  HBRUSH brush = ::CreateSolidBrush((COLORREF)item->itemData);
  ::FillRect(item->hDC, &item->rcItem, brush);
  ::DeleteObject(brush);
  if (item->itemState & (ODS_SELECTED | ODS_FOCUS)) ::DrawFocusRect(item->hDC, &item->rcItem);
}

// --- CGridConfigurationDialogName.

CGridConfigurationDialogName::CGridConfigurationDialogName(CGridConfigurationDialog* parent, BOOL rename)
    : CDialog(IDD_GRID_VIEW_NAME, parent), m_pParent(parent), m_bRename(rename) {}

BOOL CGridConfigurationDialogName::OnInitDialog() {
  CDialog::OnInitDialog();
  // One less than the buffer, leaving room for the terminator.
  LimitControlText(::GetDlgItem(m_hWnd, IDC_GRID_VIEW_NAME), GRID_VIEW_NAME_SIZE - 1);
  SetDlgItemText(IDC_GRID_VIEW_NAME, m_pParent->m_szName);
  return TRUE;
}

void CGridConfigurationDialogName::OnOK() {
  char typed[GRID_VIEW_NAME_SIZE] = "";
  GetDlgItemText(IDC_GRID_VIEW_NAME, typed, sizeof(typed));
  char trimmed[GRID_VIEW_NAME_SIZE];
  pstrncpy(trimmed, typed, sizeof(trimmed));
  // A name made only of blanks becomes empty here and is refused below.
  for (size_t n = strlen(trimmed); n > 0 && trimmed[n - 1] == ' '; --n) trimmed[n - 1] = 0;
  const char* refusal = nullptr;
  if (!trimmed[0]) refusal = "Chybný název. Zvolte jiný.";
  else if (m_pParent->NameExists(trimmed, m_bRename)) refusal = "Tento název již existuje. Zvolte jiný.";
  // The base OnOK is not reached, so the dialog stays open with the typed text for another try.
  if (refusal) {
    AfxMessageBox(refusal);
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_GRID_VIEW_NAME));
    return;
  }
  pstrncpy(m_pParent->m_szName, typed, sizeof(m_pParent->m_szName));
  CDialog::OnOK();
}

// --- CGridColorConfigurationDialog.

CGridColorConfigurationDialog::ChooseColorFunction CGridColorConfigurationDialog::s_pChooseColor = &SystemChooseColor;

CGridColorConfigurationDialog::CGridColorConfigurationDialog(CGrid* grid, int columnId)
    : CDialog(IDD_GRID_COLORS, grid), m_pGrid(grid), m_nColumnId(columnId), m_bChanged(FALSE) {}

BOOL CGridColorConfigurationDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_HeaderButton.SubclassDlgItem(IDC_GRID_HEADER_COLOR, this);
  m_TextButton.SubclassDlgItem(IDC_GRID_TEXT_COLOR, this);
  // The window text colour stands in when the active sheet has no column with this id. If it has
  // several, the last one sets the colours shown.
  COLORREF header = ::GetSysColor(COLOR_WINDOWTEXT), text = header;
  if (const CGridView* view = m_pGrid->ActiveView())
    for (int i = 0; i < view->columns.Count; ++i)
      if (view->columns[i]->id == m_nColumnId) {
        header = view->columns[i]->headerColor;
        text = view->columns[i]->textColor;
      }
  m_HeaderButton.InitBitmap(header);
  m_TextButton.InitBitmap(text);
  return TRUE;
}

BOOL CGridColorConfigurationDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id != IDC_GRID_HEADER_COLOR && id != IDC_GRID_TEXT_COLOR) return CDialog::OnCommand(wParam, lParam);
  CPBmpButton& button = id == IDC_GRID_HEADER_COLOR ? m_HeaderButton : m_TextButton;
  // Without a colour array in the grid, custom colours live only for this one call; otherwise they
  // are written into the grid's array and offered again next time.
  COLORREF temporary[16];
  for (COLORREF& color : temporary) color = RGB(255, 255, 255);
  COLORREF* custom = m_pGrid->m_pCustomColors ? m_pGrid->m_pCustomColors : temporary;
  COLORREF chosen;
  // The chooser is called through a static pointer, so it can be replaced; it has to set the
  // colour whenever it returns TRUE.
  if (s_pChooseColor(this, button.m_Color, custom, &chosen)) {
    // Only the button changes here. The columns get the colour in OnOK, so Cancel drops it.
    button.SetColor(chosen);
    m_bChanged = TRUE;
  }
  return TRUE;
}

void CGridColorConfigurationDialog::OnOK() {
  // Every copy of the column in the active sheet is coloured; copies in other sheets keep their
  // colours.
  if (CGridView* view = m_pGrid->ActiveView())
    for (int i = 0; i < view->columns.Count; ++i)
      if (view->columns[i]->id == m_nColumnId) {
        view->columns[i]->headerColor = m_HeaderButton.m_Color;
        view->columns[i]->textColor = m_TextButton.m_Color;
      }
  m_pGrid->Refresh();
  CDialog::OnOK();
}
