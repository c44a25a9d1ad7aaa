/*
 * Shows the rooms of the chosen groups in one grid and the radiators of the selected rooms in
 * another, and shares a room's heat need among its radiators. Transfer starts the filling:
 * FillGrid_Mi keeps the selection in marks on the rooms, rebuilds the room list and then calls
 * FillGrid_Te, which depends on that selection. The grids hold pointers to the job's rooms and
 * radiators, so the page's own pointers are dropped whenever the rows are. g_AktualniMistnost
 * outlives a refill and decides which room and radiator become current again. The temperature flag
 * and the selected radiator together drive the buttons through UpdateButtons.
 */
#include "PageNavrhTeles.h"

#include <math.h>

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "JobWindowMessages.h"
#include "Kalkulator.h"
#include "PageCells.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "UlohaVELUNA.h"
#include "gdi.h"
#include "Nenastaveno.h"
#include "strutil.h"
#include "transfer.h"

// With tw1 = 75, dt = 20 and ti = 20 the condition holds, as 55 is at least 21; with tw1 = 45 and
// dt = 25 it fails, as 20 is below 21. The page itself asks PlatneTeploty for the verdict.
const char* const TEMPERATURE_CONDITION_TEXT =
    "Teplotní spád musí splnit podmínku kdy platí: tw1 - dt >= ti + 1°C.\nTělesa, u kterých tato podmínka není "
    "splněna, mají hodnotu teplotního spádu zobrazenou červeně.";
const char* const REBALANCE_QUESTION =
    "Upravit hodnotu QTp těles bez FixQTp tak, aby nová suma QTp těles pokrývala místnost na 100% ?";

namespace {
// Room runtime marks (not stored).
const int ROOM_WAS_SELECTED = 0x4000;
// Limits in pixels for the splitter's x. SetUpSplitter applies both to a remembered position, and
// the lower one also while the user drags.
const int SPLITTER_MIN_X = 150, SPLITTER_MAX_X = 400;
}  // namespace

// The range entries send each id between their two ends to one handler, so the ids in the resource
// header must stay in order. OnButton returns FALSE for an id it does not know, and MFC then goes
// on looking for a handler.
BEGIN_MESSAGE_MAP(CPage_NavrhTeles1, CPTabCtrlPage)
  ON_WM_HELPINFO()
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_UPDATE_PAGE, OnUpdatePage)
  ON_MESSAGE(WM_DIMENZOVANI_DATA, OnDimenzovaniData)
  ON_MESSAGE(WM_DIMENZOVANI_KONEC, OnDimenzovaniKonec)
  ON_MESSAGE(WM_ROOM_UP, OnRoomUp)
  ON_MESSAGE(WM_ROOM_DOWN, OnRoomDown)
  ON_MESSAGE(WM_CLEAR_LISTS, OnClearLists)
  ON_MESSAGE(WM_JOB_OBJECTS_GOING, OnJobObjectsGoing)
  ON_COMMAND_EX_RANGE(ID_NAVRH_VYBRAT_VSE, ID_NAVRH_HLEDAT_SPEC, OnMenuCommand)
  ON_COMMAND_EX(IDC_NAVRH_ZAVRIT, OnButton)
  ON_COMMAND_EX_RANGE(IDC_NAVRH_KATALOG, IDC_NAVRH_QTP_DOTAZ, OnButton)
  ON_COMMAND_EX_RANGE(IDC_NAVRH_VYSVETLENI, IDC_NAVRH_KALKULATOR, OnButton)
END_MESSAGE_MAP()

CPage_NavrhTeles1::CPage_NavrhTeles1(CWnd* parent)
    : CPTabCtrlPage(IDD_PAGE_NAVRH_TELES, parent, FALSE), m_nRadio(0), m_List(TRUE), m_pFrameWnd(nullptr),
      m_pAktualniMistnost(nullptr), m_nAktualniRadek(0), m_pGrid_Mi(nullptr), m_pVybraneTeleso(nullptr),
      m_nVybranyRadek(-1), m_pGrid_Te(nullptr), m_bTransfer(0), m_bStoring(0), m_bFilling(0), m_nMenuGrid(0),
      m_bSpatneTeploty(0) {}

// The page owns both grids. The pointers start as null, so the deletes also hold for a page whose
// dialog was not initialised.
CPage_NavrhTeles1::~CPage_NavrhTeles1() {
  delete m_pGrid_Mi;
  delete m_pGrid_Te;
}

void CPage_NavrhTeles1::DoDataExchange(CDataExchange* dx) {
  CPTabCtrlPage::DoDataExchange(dx);
  DDX_Radio(dx, IDC_NAVRH_QTP_ZACHOVAT, m_nRadio);
}

BOOL CPage_NavrhTeles1::OnInitDialog() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::OnInitDialog()");
  SetResize(IDC_NAVRH_GRID_MI, 0, 0, 0, 100);
  SetResize(IDC_NAVRH_SPLITTER, 0, 0, 0, 100);
  SetResize(IDC_NAVRH_GRID_TE, 0, 0, 100, 100);
  SetResize(IDC_NAVRH_KATALOG, 100, 0, 0, 0);
  SetResize(IDC_NAVRH_ZAVRIT, 100, 100, 0, 0);
  SetResize(IDC_NAVRH_KALKULATOR, 0, 100, 0, 0);
  // The lines below use both grids without a test, so the set-up ends here if they could not be
  // made.
  if (!GridsCreated(CreateGrids(), {&m_pGrid_Mi, &m_pGrid_Te})) return 0;
  m_pGrid_Mi->SetHintText(0, EditionText("Na kartě \"Provozní skupiny\" není vybrána žádná Provozní skupina",
                                         "Na karte \"Prevádzkové skupiny\" nie je vybraná žiadna Prevádzková skupina"));
  m_pGrid_Te->SetHintText(0, "");
  if (g_Config.LabelColors.UnitsOn) {
    m_pGrid_Mi->SetUnitColor(g_Config.LabelColors.UnitColor);
    m_pGrid_Te->SetUnitColor(g_Config.LabelColors.UnitColor);
  }
  CPTabCtrlPage::OnInitDialog();
  FitWarning();
  // The splitter comes last: it needs the room grid's window, and a remembered position moves the
  // warning and its button, which FitWarning has just laid out.
  SetUpSplitter();
  return 0;
}

// The warning gets the width of its whole text (the template's is too narrow
// for the dialog font of some systems) and its button stays right after it,
// at the template's distance.
void CPage_NavrhTeles1::FitWarning() {
  HWND warning = ::GetDlgItem(m_hWnd, IDC_NAVRH_VAROVANI), button = ::GetDlgItem(m_hWnd, IDC_NAVRH_VYSVETLENI);
  if (!warning || !button) return;
  RECT label, dots;
  ::GetWindowRect(warning, &label);
  ::GetWindowRect(button, &dots);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&label), 2);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&dots), 2);
  char text[128] = "";
  ::GetWindowTextA(warning, text, sizeof(text));
  HDC dc = ::GetDC(warning);
  // The text is measured in the warning's own font, as a fresh device context would use another
  // one. The former font is selected back before the context is released.
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(warning, WM_GETFONT, 0, 0)));
  RECT needed = {0, 0, 0, 0};
  ::DrawTextA(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::ReleaseDC(warning, dc);
  const int width = needed.right - needed.left;
  // The warning is widened when needed but not narrowed, so a template that is wide enough stays
  // untouched.
  if (width <= label.right - label.left) return;
  // For a label from 10 to 110 and a button at 114 the gap is 4; if the text needs 150, the button
  // moves to 10 + 150 + 4 = 164.
  const int gap = dots.left - label.right;
  ::SetWindowPos(warning, nullptr, 0, 0, width, label.bottom - label.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(button, nullptr, label.left + width + gap, dots.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A grid whose control is missing or cannot be taken over has no window.
BOOL CPage_NavrhTeles1::CreateGrids() {
  // Both grids are created before either is checked, so both pointers are set when the result is
  // formed. The callbacks get this page through the last argument.
  m_pGrid_Mi = new CGrid(m_hWnd, IDC_NAVRH_GRID_MI, g_Config.GridLayoutOf(CConfigVELUNA::GRID_NAVTEL_1), 1,
                         &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_NavrhTeles1::OnNotifyGridNT_Mi, this);
  m_pGrid_Te = new CGrid(m_hWnd, IDC_NAVRH_GRID_TE, g_Config.GridLayoutOf(CConfigVELUNA::GRID_NAVTEL_2), 1,
                         &g_PGdi.m_FlexWriteAttr, nullptr, &CPage_NavrhTeles1::OnNotifyGridNT_Te, this);
  return m_pGrid_Mi->m_hWnd && m_pGrid_Te->m_hWnd;
}

// ---- The splitter ------------------------------------------------------------------

void CPage_NavrhTeles1::SetUpSplitter() {
  // Without the splitter control the page works with the template's layout, and RememberSplitter
  // then leaves the stored position alone.
  if (!m_Splitter.SubclassDlgItem(IDC_NAVRH_SPLITTER, this)) return;
  m_Splitter.nMinLeft = SPLITTER_MIN_X;
  m_Splitter.nMinRight = 520;
  m_Splitter.bLive = TRUE;
  for (int id : {IDC_NAVRH_TELESA_LABEL, IDC_NAVRH_VAROVANI, IDC_NAVRH_VYSVETLENI, IDC_NAVRH_KALKULATOR})
    m_Splitter.AddMoveControl(id);
  // A position that is zero, negative or not a number counts as not remembered, and the splitter
  // stays where the template put it.
  if (!(g_Config.SplitterX > 0)) return;
  // A stored 35 at a character width of 7 gives x = 245. A stored 20 gives 140, which is raised to
  // 150.
  int x = RoundToInt(g_Config.SplitterX * g_PGdi.m_nAveCharWidth);
  if (x < SPLITTER_MIN_X) x = SPLITTER_MIN_X;
  if (x > SPLITTER_MAX_X) x = SPLITTER_MAX_X;
  RECT grid;
  ::GetWindowRect(m_pGrid_Mi->m_hWnd, &grid);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&grid), 2);
  m_Splitter.SetPosition(POINT{x, grid.top});
}

// Stored in characters of the GUI font, so the place follows the font size.
void CPage_NavrhTeles1::RememberSplitter() {
  if (!m_Splitter.m_hWnd) return;
  RECT r;
  m_Splitter.GetWindowRect(&r);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  // The test avoids a division by zero and keeps the former value when the font size is not known.
  if (g_PGdi.m_nAveCharWidth > 0) g_Config.SplitterX = (double)(r.left / g_PGdi.m_nAveCharWidth);
  if (g_PGdi.m_nCharHeight > 0) g_Config.SplitterY = (double)(r.top / g_PGdi.m_nCharHeight);
}

// ---- Transfer, messages ------------------------------------------------------------

void CPage_NavrhTeles1::Transfer(CTransfer* t) {
  // Nothing is collected on the way back from the dialog, because OnButton writes the QTp choice
  // to the configuration as soon as it is clicked.
  if (t->Direction != CTransfer::ToDialog) return;
  m_bTransfer = 1;
  // The numbers 0, 1 and 2 must match those that OnButton stores for the same three radio buttons.
  int mode = (int)g_Config.FillQTp;
  t->TransferRadio(IDC_NAVRH_QTP_ZACHOVAT, 0, &mode);
  t->TransferRadio(IDC_NAVRH_QTP_NAHRADIT, 1, &mode);
  t->TransferRadio(IDC_NAVRH_QTP_DOTAZ, 2, &mode);
  FillGrid_Mi();
  m_bTransfer = 0;
}

// The data is transferred only if validation passes, and a failure of either step refuses the
// close.
BOOL CPage_NavrhTeles1::QueryClose() { return ValidateData(0) && TransferData(CTransfer::FromDialog); }

void CPage_NavrhTeles1::OnDestroy() {
  // The position is read first, while the splitter window still exists.
  RememberSplitter();
  // The dialog's radiators go with the job window: it closes with it.
  if (DimenzovaniOtevreno()) ::SendMessage(g_hDlgDimenzovani, WM_DIMENZOVANI_ZAVRIT, 0, 0);
  CPTabCtrlPage::OnDestroy();
}

LRESULT CPage_NavrhTeles1::OnUpdatePage(WPARAM, LPARAM) {
  UpdateContents();
  return 0;
}

BOOL CPage_NavrhTeles1::OnButton(UINT id) {
  switch (id) {
    case IDC_NAVRH_KATALOG: PosliDataDoDlgDIM(); return TRUE;
    case IDC_NAVRH_ZAVRIT:
      // The close is posted, not sent, so this handler has returned before the frame begins to
      // close and take the page with it.
      if (m_pFrameWnd && m_pFrameWnd->m_hWnd) m_pFrameWnd->PostMessage(WM_CLOSE);
      return TRUE;
    case IDC_NAVRH_QTP_ZACHOVAT: g_Config.FillQTp = 0; return TRUE;
    case IDC_NAVRH_QTP_NAHRADIT: g_Config.FillQTp = 1; return TRUE;
    case IDC_NAVRH_QTP_DOTAZ: g_Config.FillQTp = 2; return TRUE;
    case IDC_NAVRH_VYSVETLENI:
      PMessageBox(m_hWnd, EditionText(TEMPERATURE_CONDITION_TEXT,
                                      "Teplotný spád musí splniť podmienku kedy platí: tw1 - dt >= ti + 1°C.\n"
                                      "Telesá, u ktorých táto podmienka nie je splnená, majú hodnotu teplotného "
                                      "spádu zobrazenú červeno."),
                  EditionText("Chyba", "Chyba"), MB_OK | MB_ICONWARNING);
      return TRUE;
    case IDC_NAVRH_KALKULATOR: {
      CDlg_Vypocet_Q_n calculator(this);
      calculator.DoModal();
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CPage_NavrhTeles1::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "40Navrh1.html");
  return TRUE;
}

HBRUSH CPage_NavrhTeles1::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  HBRUSH brush = CPTabCtrlPage::OnCtlColor(dc, wnd, kind);
  // The base class is called first, so that its own colours do not replace the red of the warning.
  if (wnd && wnd->GetDlgCtrlID() == IDC_NAVRH_VAROVANI) dc->SetTextColor(RGB(255, 0, 0));
  return brush;
}

// ---- Filling the two lists ----------------------------------------------------------

void CPage_NavrhTeles1::ClearGrid_Te() {
  if (!m_pGrid_Te) return;
  m_pGrid_Te->SendMessage(WM_SETREDRAW, 0);
  m_pGrid_Te->DeleteAllItems();
  // The pointer goes with the rows, and UpdateButtons below then disables the catalogue button.
  m_pVybraneTeleso = nullptr;
  m_nVybranyRadek = 0;
  m_pGrid_Te->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Te->Refresh();
  UpdateButtons();
}

void CPage_NavrhTeles1::ClearGrids() {
  ClearGrid_Te();
  if (!m_pGrid_Mi) return;
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 0);
  m_pGrid_Mi->DeleteAllItems();
  // The page's pointer is cleared but g_AktualniMistnost is not, which lets FillGrid_Mi find the
  // current room again after the refill.
  m_pAktualniMistnost = nullptr;
  m_nAktualniRadek = 0;
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Mi->Refresh();
}

// Remembers the selection in the rooms themselves, so it survives the refill.
void CPage_NavrhTeles1::MarkSelectedRooms() {
  // With nothing selected the old marks stay, so the selection from before an empty list comes
  // back once its rooms are listed again.
  if (m_pGrid_Mi->CountSelected() == 0) return;
  for (int row = 0; row < m_pGrid_Mi->GetItemCount(); row++) {
    void* data = nullptr;
    if (!m_pGrid_Mi->GetItemData(row, &data) || !data) continue;
    CMistnost* mistnost = static_cast<CMistnost*>(data);
    if (m_pGrid_Mi->GetItemState(row, GRDIS_SELECTED) & GRDIS_SELECTED) mistnost->m_Priznaky |= ROOM_WAS_SELECTED;
    else mistnost->m_Priznaky &= ~ROOM_WAS_SELECTED;
  }
}

void CPage_NavrhTeles1::AddRoomsOfChosenGroups() {
  TIdPtrArray<CProvozniSkupina>& skupiny = Uloha.m_Data.m_Skupiny;
  for (int g = 0; g < skupiny.Count; g++) {
    if (!skupiny.Array[g]->JeVybrana()) continue;
    TIdPtrArray<CMistnost>& mistnosti = skupiny.Array[g]->m_Mistnosti;
    for (int i = 0; i < mistnosti.Count; i++) {
      const int row = m_pGrid_Mi->AddItem(mistnosti.Array[i], TRUE, FALSE);
      // A negative row means the room was not added, so there is no row to select.
      if (row >= 0 && (mistnosti.Array[i]->m_Priznaky & ROOM_WAS_SELECTED))
        m_pGrid_Mi->SetItemState(row, GRDIS_SELECTED, GRDIS_SELECTED);
    }
  }
}

void CPage_NavrhTeles1::FillGrid_Mi() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::FillGrid_Mi()");
  if (!m_pGrid_Mi || !m_pGrid_Te) return;
  // The marks are taken from the grid's rows, so this must happen before ClearGrids removes them.
  MarkSelectedRooms();
  ClearGrids();
  // A deleted current room has to be forgotten before the pointer is used for the search below.
  ForgetGoneCurrentRoom(Uloha.m_Data);
  // ClearGrids turned drawing on again at its end, so it is turned off once more for the refill.
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 0);
  m_pAktualniMistnost = nullptr;
  m_bFilling = 1;
  AddRoomsOfChosenGroups();
  const int rows = m_pGrid_Mi->GetItemCount();
  // When no room brought back a selection, the rooms of groups with a number above 0 are selected;
  // those of a group numbered 0 are listed but left unselected.
  if (rows > 0 && m_pGrid_Mi->CountSelected() == 0) {
    for (int row = 0; row < rows; row++) {
      void* data = nullptr;
      m_pGrid_Mi->GetItemData(row, &data);
      const CMistnost* mistnost = static_cast<CMistnost*>(data);
      if (mistnost && mistnost->m_Skupina && mistnost->m_Skupina->m_Cislo > 0)
        m_pGrid_Mi->SetItemState(row, GRDIS_SELECTED, GRDIS_SELECTED);
    }
  }
  int row = -1;
  if (g_AktualniMistnost && m_pGrid_Mi->FindItem(g_AktualniMistnost, &row)) {
    m_pAktualniMistnost = g_AktualniMistnost;
    m_nAktualniRadek = row;
  }
  m_bFilling = 0;
  m_pGrid_Mi->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Mi->Refresh();
  // The radiators come from the selected rooms, so they are filled after the selection is
  // complete.
  FillGrid_Te();
  UpdateTemperatureWarning();
}

void CPage_NavrhTeles1::FillGrid_Te() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::FillGrid_Te()");
  if (!m_pGrid_Mi || !m_pGrid_Te) return;
  ForgetGoneCurrentRoom(Uloha.m_Data);
  m_pGrid_Te->SendMessage(WM_SETREDRAW, 0);
  m_pGrid_Te->DeleteAllItems();
  m_pVybraneTeleso = nullptr;
  // The flag is worked out anew from the radiators listed here, so one that has left the list no
  // longer keeps the warning on.
  m_bSpatneTeploty = 0;
  for (int row = m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED); row >= 0;
       row = m_pGrid_Mi->GetNextItem(row, GRDIS_SELECTED)) {
    void* data = nullptr;
    if (!m_pGrid_Mi->GetItemData(row, &data) || !data) continue;
    TIdPtrArray<CTeleso>& telesa = static_cast<CMistnost*>(data)->m_Telesa;
    for (int i = 0; i < telesa.Count; i++) {
      m_pGrid_Te->AddItem(telesa.Array[i], TRUE, FALSE);
      if (!telesa.Array[i]->PlatneTeploty()) m_bSpatneTeploty = 1;
    }
  }
  if (m_pGrid_Te->GetItemCount() > 0) {
    int row = -1;
    // The current room's first radiator is selected, so "&Katalog" is ready
    // at once; without a current room (or none of its radiators listed) the first row.
    if (g_AktualniMistnost && g_AktualniMistnost->m_Telesa.Count > 0 &&
        m_pGrid_Te->FindItem(g_AktualniMistnost->m_Telesa.Array[0], &row)) {
      m_pGrid_Te->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
      m_pGrid_Te->EnsureVisible(row, nullptr);
    } else {
      m_pGrid_Te->SetItemState(0, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    }
  }
  m_pGrid_Te->SendMessage(WM_SETREDRAW, 1);
  m_pGrid_Te->Refresh();
  // This reads the selection made above into m_pVybraneTeleso and updates the buttons, so it needs
  // both the selection and the temperature flag ready.
  SetSelectGrid_Te();
  ObnovCilDimenzovani();
}

// ---- Selection, buttons -------------------------------------------------------------

BOOL CPage_NavrhTeles1::SetSelectGrid() {
  // On failure the room is null but m_nAktualniRadek keeps its former value, so callers must test
  // the result before using the row. Of several selected rooms the topmost is taken.
  m_pAktualniMistnost = nullptr;
  if (!m_pGrid_Mi) return FALSE;
  const int row = m_pGrid_Mi->GetNextItem(-1, GRDIS_SELECTED);
  void* data = nullptr;
  if (row < 0 || !m_pGrid_Mi->GetItemData(row, &data) || !data) return FALSE;
  m_pAktualniMistnost = static_cast<CMistnost*>(data);
  m_nAktualniRadek = row;
  return TRUE;
}

void CPage_NavrhTeles1::SetSelectGrid_Te() {
  // As in SetSelectGrid, the row number is not reset when nothing is selected; the null pointer is
  // what tells.
  m_pVybraneTeleso = nullptr;
  if (m_pGrid_Te) {
    const int row = m_pGrid_Te->GetNextItem(-1, GRDIS_SELECTED);
    void* data = nullptr;
    if (row >= 0 && m_pGrid_Te->GetItemData(row, &data) && data) {
      m_pVybraneTeleso = static_cast<CTeleso*>(data);
      m_nVybranyRadek = row;
    }
  }
  UpdateButtons();
}

void CPage_NavrhTeles1::UpdateButtons() {
  EnableItem(IDC_NAVRH_KATALOG, m_pVybraneTeleso != nullptr);
  ShowItem(IDC_NAVRH_VAROVANI, m_bSpatneTeploty == 1);
  ShowItem(IDC_NAVRH_VYSVETLENI, m_bSpatneTeploty == 1);
}

void CPage_NavrhTeles1::UpdateTemperatureWarning() {
  m_bSpatneTeploty = 0;
  // Without a radiator grid the loop does not run, the flag stays 0 and the warning is hidden.
  for (int row = 0; m_pGrid_Te && row < m_pGrid_Te->GetItemCount(); row++) {
    void* data = nullptr;
    if (m_pGrid_Te->GetItemData(row, &data) && data && !static_cast<CTeleso*>(data)->PlatneTeploty())
      m_bSpatneTeploty = 1;
  }
  UpdateButtons();
}

void CPage_NavrhTeles1::FocusRoomRadiator(CMistnost* mistnost) {
  // If the selected radiator is already one of this room's, it stays selected, so a choice within
  // the room is not moved to the first radiator.
  if (!mistnost || mistnost->m_Telesa.Count == 0 || !m_pGrid_Te || m_pGrid_Te->GetItemCount() == 0 ||
      !m_pVybraneTeleso || m_pVybraneTeleso->m_Mistnost == mistnost)
    return;
  int row = -1;
  if (!m_pGrid_Te->FindItem(mistnost->m_Telesa.Array[0], &row)) return;
  m_pGrid_Te->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  m_pGrid_Te->EnsureVisible(row, nullptr);
}

// At once, not at the next paint: the catalogue dialog's next answer may
// come first, and the designer chooses the next body from these numbers.
void CPage_NavrhTeles1::RedrawRoomRadiators(CMistnost* mistnost) {
  if (!mistnost) return;
  int room = -1;
  if (m_pGrid_Mi && m_pGrid_Mi->FindItem(mistnost, &room)) m_pGrid_Mi->RedrawItem(room);
  if (!m_pGrid_Te) return;
  for (int i = 0; i < mistnost->m_Telesa.Count; i++) {
    int row = -1;
    // Radiators that are not listed, because their room is not selected, are passed over.
    if (m_pGrid_Te->FindItem(mistnost->m_Telesa.Array[i], &row)) m_pGrid_Te->RedrawItem(row);
  }
}

// ---- Sharing a room's need after a typed QTp --------------------------------------------

// Storing is set throughout, also while the question is on screen: a store
// that arrives meanwhile has no effect.
void CPage_NavrhTeles1::RebalanceQTp(CMistnost* mistnost) {
  if (!mistnost) return;
  m_bStoring = 1;
  // The work is in a method of its own so that its early returns still come back here and the
  // storing mark is cleared.
  ShareRestOfRoom(*mistnost);
  m_bStoring = 0;
}

void CPage_NavrhTeles1::ShareRestOfRoom(CMistnost& m) {
  CMistnost* mistnost = &m;
  TIdPtrArray<CTeleso>& telesa = mistnost->m_Telesa;
  int volne = 0;
  for (int i = 0; i < telesa.Count; i++)
    if (!(telesa.Array[i]->m_Priznaky & CTeleso::FIX_QTP)) volne++;
  // When every radiator is fixed there is nothing to share out, so the user is not asked.
  if (volne == 0) return;
  if (PMessageBox(m_hWnd, EditionText(REBALANCE_QUESTION, "Upraviť hodnotu QTp telies bez FixQTp tak, aby nová "
                                                          "suma QTp telies pokrývala miestnosť na 100% ?"),
                  "", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  double zbytek = mistnost->DejPotrebnyVykon();
  for (int i = 0; i < telesa.Count; i++) {
    const CTeleso* t = telesa.Array[i];
    // Fixed radiators keep their QTp and reduce the rest; a fixed one without a set value takes
    // nothing from it.
    if ((t->m_Priznaky & CTeleso::FIX_QTP) && JeNastaveno(t->m_QTp)) zbytek -= t->m_QTp;
  }
  for (int i = 0; i < telesa.Count; i++) {
    CTeleso* t = telesa.Array[i];
    if (t->m_Priznaky & CTeleso::FIX_QTP) continue;
    if (zbytek > 1) {
      // A need of 1000 with one radiator fixed at 400 and two free ones gives each free one 600 /
      // 2 = 300. The divisor was counted before the loop, so fixing the radiators one by one does
      // not change the shares.
      t->m_QTp = zbytek / volne;
      // The shared value becomes fixed, so a later call counts this radiator among the fixed ones
      // and does not share it out again.
      t->m_Priznaky |= CTeleso::FIX_QTP;
    } else {
      // If the fixed radiators cover the need to within 1, the free ones get zero and stay free,
      // so a later call can still give them a share.
      t->m_QTp = 0.0;
    }
  }
  RedrawRoomRadiators(mistnost);
}
