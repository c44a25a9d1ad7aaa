// The editor's editing operations: new items, opening an item, deleting,
// the extended lists, removing the highlight, the date, the price
// adjustment and the favourites. Each change is written at once.
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "DlgEdit.h"
#include "DlgModely.h"
#include "DlgRady.h"
#include "DlgTelesa.h"
#include "Knihovna.h"
#include "Model.h"
#include "PolozkyDialogy.h"
#include "PrenosoveSoubory.h"
#include "Rada.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

namespace tobrask {

// Carries out the edits a user makes at the four levels of the editor: brand files, models, rows
// and radiators. Creating and opening follow one path: a modal dialog is filled from the object,
// its values are copied back after OK, and UlozZnacku is called before the grids are refilled or
// redrawn. The mp_Akt pointers give the current item of each level, while m_Znacka is the open
// brand that owns the models being edited. Deletions wait for the thread and empty the grids
// first, because the grid rows carry pointers to the objects that are about to go.
void CDlg_Datum::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_DATUM, m_strDatum);
  // The same limit of 14 characters returns in the 15-byte buffer of DnesniDatumText and in the
  // Left(14) calls of the date changes, so change them together.
  DDV_MaxChars(dx, m_strDatum, 14);
}

namespace {

// The Czech messages' Yes/No question with a question icon.
bool Ano(HWND owner, const char* text, const char* caption) {
  // Any result other than IDYES counts as a refusal, so callers can simply return on false.
  return PMessageBox(owner, text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

// The top-left corner of the row grid plus 2 pixels each way, on the screen.
static POINT RohMrizky(HWND dialog) {
  // A grid whose corner is at 300, 120 on the screen gives the point 302, 122.
  RECT r = {};
  ::GetWindowRect(::GetDlgItem(dialog, CDlg_Edit::IDC_GRID3), &r);
  return POINT{r.left + 2, r.top + 2};
}

// ---------------------------------------------------------------------------
// What each item dialog shows of its object: one way for a new item, a copy
// and an opened one, so that a copy's dialog shows what the copy holds. A
// new item (empty or a copy) takes back every field its dialog shows.

static void Ukaz(CDlg_Soubor& dialog, const CZnacka& brand) {
  dialog.m_strSoubor = brand.FileTitle;
  dialog.m_strZnacka = brand.BrandName;
  dialog.m_strDokumentace = brand.DocumentationText;
  dialog.m_strVerze = brand.VersionText;
  dialog.m_strPoznamka = brand.Note;
  dialog.m_nID = brand.ID;
  dialog.m_nCislo = brand.BrandNumber;
}

// The brand name and version go through KopirujText while the other fields are plain assignments.
// OtevritGrid1 keeps the same split when it copies these fields.
static void Prevezmi(const CDlg_Soubor& dialog, CZnacka& brand) {
  KopirujText(brand.BrandName, dialog.m_strZnacka);
  brand.FileTitle = dialog.m_strSoubor;
  brand.DocumentationText = dialog.m_strDokumentace;
  KopirujText(brand.VersionText, dialog.m_strVerze);
  brand.ID = dialog.m_nID;
  brand.Note = dialog.m_strPoznamka;
  brand.BrandNumber = dialog.m_nCislo;
}

static void Ukaz(CDlg_Model& dialog, const CModel& model) {
  dialog.m_strNazev = model.Name;
  dialog.m_strPoznamka = model.Note;
  dialog.m_nPoradi = model.OrderNumber;
  dialog.m_bChlazeni = model.Cooling;
  // The list is emptied first, so the dialog holds the pictures of this model and nothing left
  // from before.
  dialog.m_Obrazky.RemoveAll();
  for (int i = 0; i < model.Pictures.Count; i++) dialog.m_Obrazky.Add(model.Pictures.Array[i]->Text);
}

// The picture list becomes the dialog's list (what it showed, with what
// was added and removed there).
static void PrevezmiObrazky(const CDlg_Model& dialog, CModel& model) {
  // The entries are rebuilt from their text alone, so even an unchanged picture gets a new
  // CIDString. Do not keep pointers to earlier entries across this call.
  model.Pictures.Array.DeleteAll();
  for (int i = 0; i < dialog.m_Obrazky.GetSize(); i++) model.Pictures.Array.Add(new CIDString(dialog.m_Obrazky[i]));
}

static void Prevezmi(const CDlg_Model& dialog, CModel& model) {
  KopirujText(model.Name, dialog.m_strNazev);
  model.OrderNumber = dialog.m_nPoradi;
  model.Note = dialog.m_strPoznamka;
  model.Cooling = dialog.m_bChlazeni;
  PrevezmiObrazky(dialog, model);
}

static void Ukaz(CDlg_Rada& dialog, const CRada& row) {
  dialog.m_strNazev = row.Name;
  dialog.m_strPoznamka = row.Note;
  dialog.m_nPoradi = row.OrderNumber;
}

static void Prevezmi(const CDlg_Rada& dialog, CRada& row) {
  KopirujText(row.Name, dialog.m_strNazev);
  row.OrderNumber = dialog.m_nPoradi;
  row.Note = dialog.m_strPoznamka;
}

static void Ukaz(CDlg_Teleso& dialog, const CTeleso& radiator) {
  dialog.m_nPoradi = radiator.Number;
  dialog.m_nDelka = radiator.LT;
}

// Only the number and LT are taken back. Whatever else a copied radiator brought from its template
// stays as it was, since this dialog does not show it.
static void Prevezmi(const CDlg_Teleso& dialog, CTeleso& radiator) {
  radiator.Number = dialog.m_nPoradi;
  radiator.LT = dialog.m_nDelka;
}

// ---------------------------------------------------------------------------
// New items

void CDlg_Edit::NovaPolozkaGrid1(CZnacka* templ) {
  CALL_STACK_MESSAGE("CDlg_Edit::NovaPolozkaGrid1()");
  if (!MuzeNahraditZnacku()) return;  // the new file is opened in its place
  // The new object belongs to this method until m_Seznam takes it, so both early returns below
  // have to delete it.
  CZnacka* brand = templ ? new CZnacka(*templ) : new CZnacka;
  CDlg_Soubor dialog(this);
  Ukaz(dialog, *brand);
  if (dialog.DoModal() != IDOK) {
    delete brand;
    return;
  }
  Prevezmi(dialog, *brand);
  // A file that could not be made is no entry of the list.
  if (!UlozSouborZnacky(brand)) {
    delete brand;
    return;
  }
  m_Seznam.Add(brand);
  // The loading is stopped and its thread waited for before the three lower grids are emptied, so
  // that it does not work on them while their rows go away.
  ZastavANacitani();
  PockejNaVlakno();
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  const int row = mp_Grid1->AddItem(brand, TRUE, TRUE);
  m_nIndexGrid1 = row;
  mp_Grid1->SetItemState(row, 12, 12);
  mp_Grid1->EnsureVisible(row, nullptr);
  m_bZmena = 1;
}

// Adds a model to the open brand, starting from a copy of templ or from an empty one. A cancelled
// dialog deletes the object; after OK it is handed over to the Models array of the brand.
void CDlg_Edit::NovaPolozkaGrid2(CModel* templ) {
  CALL_STACK_MESSAGE("CDlg_Edit::NovaPolozkaGrid2()");
  if (!mp_AktZnacka) return;
  CModel* model = templ ? new CModel(*templ) : new CModel;
  const POINT at = RohMrizky(m_hWnd);
  CDlg_Model dialog(at.x, at.y, this);
  Ukaz(dialog, *model);
  if (dialog.DoModal() != IDOK) {
    delete model;
    return;
  }
  Prevezmi(dialog, *model);
  ::SetDlgItemTextA(m_hWnd, IDC_POZN_MODEL, model->Note);
  // The counter is raised first and then used: a ModelCounter of 7 gives the model ID 8 and stays
  // at 8. This also replaces an ID copied from a template, so that a copy does not share the ID of
  // its source.
  model->ModelID = ++m_Znacka.ModelCounter;
  // The parent is set before NastavVazby runs, so the links are renewed from a model that already
  // points to the open brand.
  model->Brand = &m_Znacka;
  model->NastavVazby();
  m_Znacka.Models.Array.Add(model);
  UlozZnacku();
  // Set before the refill is requested, so that the filling can find the new model as the one to
  // select.
  mp_SelectModel = model;
  PozadejPlneni(1, 0, 0);
  m_bZmena = 1;
}

void CDlg_Edit::NovaPolozkaGrid3(CRada* templ) {
  CALL_STACK_MESSAGE("CDlg_Edit::NovaPolozkaGrid3()");
  // The parent is read before the dialog opens, and the row goes to this model when the dialog
  // ends.
  CModel* model = mp_AktModel;
  if (!model) return;
  CRada* row = templ ? new CRada(*templ) : new CRada;
  CDlg_Rada dialog(this);
  Ukaz(dialog, *row);
  if (dialog.DoModal() != IDOK) {
    delete row;
    return;
  }
  Prevezmi(dialog, *row);
  ::SetDlgItemTextA(m_hWnd, IDC_POZN_RADA, row->Note);
  // Rows are numbered within their model: a RowCounter of 4 gives row 5. Two models can both have
  // a row 5, so a row is identified by ModelID and RowID together.
  row->RowID = ++model->RowCounter;
  row->ModelID = model->ModelID;
  row->Model = model;
  row->NastavVazby();
  model->Rows.Array.Add(row);
  // The change mark has to be set before UlozZnacku, so that the save already sees it.
  model->OznacZmenu();
  UlozZnacku();
  mp_SelectRada = row;
  m_bStop = 1;
  m_bZmena = 1;
  PozadejPlneni(0, 1, 0);
}

void CDlg_Edit::NovaPolozkaGrid4(CTeleso* templ) {
  CALL_STACK_MESSAGE("CDlg_Edit::NovaPolozkaGrid4()");
  CRada* row = mp_AktRada;
  if (!row) return;
  CTeleso* radiator = templ ? new CTeleso(*templ) : new CTeleso;
  CDlg_Teleso dialog(this);
  Ukaz(dialog, *radiator);
  if (dialog.DoModal() != IDOK) {
    delete radiator;
    return;
  }
  Prevezmi(dialog, *radiator);
  // Adding the bit with |= keeps the other flags a copy brought along and makes the new radiator
  // stand out in the grid.
  radiator->Flags |= CTeleso::FLAG_HIGHLIGHTED;
  // Radiators are numbered within their row: a RadiatorCounter of 11 gives 12. The model and row
  // IDs are taken from the parent, so a copy made from another row does not keep that row's IDs.
  radiator->RadiatorID = ++row->RadiatorCounter;
  radiator->ModelID = row->ModelID;
  radiator->RowID = row->RowID;
  radiator->Row = row;
  row->Radiators.Array.Add(radiator);
  row->OznacZmenu();
  UlozZnacku();
  mp_SelectTeleso = radiator;
  m_bZmena = 1;
  PozadejPlneni(0, 0, 1);
}

// ---------------------------------------------------------------------------
// Open

void CDlg_Edit::OtevritGrid1() {
  CZnacka* entry = mp_AktZnacka;
  if (!entry) return;
  CZnacka& brand = m_Znacka;
  CDlg_Soubor dialog(this);
  Ukaz(dialog, brand);
  if (dialog.DoModal() != IDOK) return;
  // Each field is compared first, so m_bZmena is raised only by a real difference. OK without any
  // edit leaves it as it was.
  if (dialog.m_strSoubor != brand.FileTitle) {
    brand.FileTitle = entry->FileTitle = dialog.m_strSoubor;
    m_bZmena = 1;
  }
  if (dialog.m_strZnacka != brand.BrandName) {
    KopirujText(brand.BrandName, dialog.m_strZnacka);
    KopirujText(entry->BrandName, dialog.m_strZnacka);
    m_bZmena = 1;
  }
  if (dialog.m_strDokumentace != brand.DocumentationText) {
    brand.DocumentationText = entry->DocumentationText = dialog.m_strDokumentace;
    m_bZmena = 1;
  }
  if (dialog.m_strVerze != brand.VersionText) {
    KopirujText(brand.VersionText, dialog.m_strVerze);
    KopirujText(entry->VersionText, dialog.m_strVerze);
    m_bZmena = 1;
  }
  if (dialog.m_strPoznamka != brand.Note) {
    brand.Note = entry->Note = dialog.m_strPoznamka;
    ::SetDlgItemTextA(m_hWnd, IDC_POZN_SOUBOR, brand.Note);
    m_bZmena = 1;
  }
  if (dialog.m_nID != brand.ID) {
    brand.ID = entry->ID = dialog.m_nID;
    m_bZmena = 1;
  }
  if (dialog.m_nCislo != brand.BrandNumber) {
    brand.BrandNumber = entry->BrandNumber = dialog.m_nCislo;
    m_bZmena = 1;
  }
  // The save follows every OK, whether or not a field differed.
  UlozZnacku();
  mp_Grid1->RedrawSelectedItem();
}

void CDlg_Edit::OtevritGrid2() {
  CModel* model = mp_AktModel;
  if (!model) return;
  const POINT at = RohMrizky(m_hWnd);
  CDlg_Model dialog(at.x, at.y, this);
  Ukaz(dialog, *model);
  if (dialog.DoModal() == IDOK) {
    // The comma joins the copy and the flag into one statement, so both depend on the same if.
    if (dialog.m_strNazev != model->Name) KopirujText(model->Name, dialog.m_strNazev), m_bZmena = 1;
    if (dialog.m_strPoznamka != model->Note) {
      model->Note = dialog.m_strPoznamka;
      ::SetDlgItemTextA(m_hWnd, IDC_POZN_MODEL, model->Note);
      m_bZmena = 1;
    }
    if (dialog.m_nPoradi != model->OrderNumber) model->OrderNumber = dialog.m_nPoradi, m_bZmena = 1;
    if (dialog.m_bChlazeni != model->Cooling) model->Cooling = dialog.m_bChlazeni, m_bZmena = 1;
    // The pictures are replaced without a comparison, so OK in the model dialog sets m_bZmena
    // every time, unlike in the row and radiator dialogs.
    PrevezmiObrazky(dialog, *model);
    m_bZmena = 1;
    UlozZnacku();
  }
  // This redraw is outside the if and so runs after Cancel too.
  mp_Grid2->RedrawSelectedItem();
}

// The row is changed in place and keeps its IDs and its parent. Its grid line still points to the
// same object, so redrawing that line is enough and no refill is requested.
void CDlg_Edit::OtevritGrid3() {
  CRada* row = mp_AktRada;
  if (!row) return;
  CDlg_Rada dialog(this);
  Ukaz(dialog, *row);
  if (dialog.DoModal() == IDOK) {
    if (dialog.m_strNazev != row->Name) KopirujText(row->Name, dialog.m_strNazev), m_bZmena = 1;
    if (dialog.m_strPoznamka != row->Note) {
      row->Note = dialog.m_strPoznamka;
      ::SetDlgItemTextA(m_hWnd, IDC_POZN_RADA, row->Note);
      m_bZmena = 1;
    }
    if (dialog.m_nPoradi != row->OrderNumber) row->OrderNumber = dialog.m_nPoradi, m_bZmena = 1;
    UlozZnacku();
  }
  mp_Grid3->RedrawSelectedItem();
}

void CDlg_Edit::OtevritGrid4() {
  CTeleso* radiator = mp_AktTeleso;
  if (!radiator) return;
  CDlg_Teleso dialog(this);
  Ukaz(dialog, *radiator);
  if (dialog.DoModal() == IDOK) {
    if (dialog.m_nPoradi != radiator->Number) radiator->Number = dialog.m_nPoradi, m_bZmena = 1;
    if (dialog.m_nDelka != radiator->LT) radiator->LT = dialog.m_nDelka, m_bZmena = 1;
    UlozZnacku();
  }
  mp_Grid4->RedrawSelectedItem();
}

// ---------------------------------------------------------------------------
// Delete

void CDlg_Edit::ZrusitPolozkuGrid2() {
  CALL_STACK_MESSAGE("CDlg_Edit::ZrusitPolozkuGrid2()");
  int first;
  CModel* model;
  // Without a selection nothing is asked or deleted. The model delivered here supplies the name in
  // the question when just one is selected.
  if (!GetSelectGrid2(&first, &model)) return;
  const int count = GetSelectedCount(mp_Grid2);
  CString text;
  if (count > 1)
    text = "Opravdu chcete odstranit vybrané modely?";
  else
    text.Format("Opravdu chcete odstranit model %s?", model->Name);
  if (!Ano(m_hWnd, text, AfxGetAppTitle())) return;
  PockejNaVlakno();
  // The selection is copied into chosen before the grids are cleared, because afterwards there are
  // no rows left to read it from.
  TIndirectArray<CModel> chosen(4, 4, 0);
  Vybrane(mp_Grid2, chosen);
  // The grids are emptied from the lowest level up before any model is removed, so that no grid
  // line points to a deleted model, row or radiator.
  CleanGrid4();
  CleanGrid3();
  CleanGrid2();
  // The position moves to the item above the first deleted one: first = 3 gives 2. When the
  // topmost item is deleted the stored index is left alone, so it never becomes negative here.
  if (first > 0) m_nIndexGrid2 = first - 1;
  // Models are removed by pointer and not by index, so taking one out does not shift the meaning
  // of the others still waiting in chosen.
  for (int i = 0; i < chosen.Count; i++) m_Znacka.OdeberModel(chosen[i]);
  UlozZnacku();
  PozadejPlneni(1, 0, 0);
}

void CDlg_Edit::ZrusitPolozkuGrid3() {
  CALL_STACK_MESSAGE("CDlg_Edit::ZrusitPolozkuGrid3()");
  int first, at;
  CRada* row;
  CModel* model;
  // The parent model is needed as well as the row, because the removal goes through it. If either
  // is not found, nothing happens.
  if (!GetSelectGrid3(&first, &row) || !GetSelectGrid2(&at, &model)) return;
  CString text;
  if (GetSelectedCount(mp_Grid3) > 1)
    text = "Opravdu chcete odstranit vybrané řady?";
  else
    text.Format("Opravdu chcete odstranit řadu %s?", row->Name);
  if (!Ano(m_hWnd, text, AfxGetAppTitle())) return;
  PockejNaVlakno();
  TIndirectArray<CRada> chosen(4, 4, 0);
  Vybrane(mp_Grid3, chosen);
  CleanGrid4();
  CleanGrid3();
  if (first > 0) m_nIndexGrid3 = first - 1;
  for (int i = 0; i < chosen.Count; i++) model->OdeberRadu(chosen[i]);
  // The mark goes on the parent, since a removed row can no longer carry a change mark of its own.
  model->OznacZmenu();
  UlozZnacku();
  PozadejPlneni(0, 1, 0);
}

void CDlg_Edit::ZrusitPolozkuGrid4() {
  CALL_STACK_MESSAGE("CDlg_Edit::ZrusitPolozkuGrid4()");
  int first, at;
  CTeleso* radiator;
  CRada* row;
  if (!GetSelectGrid4(&first, &radiator) || !GetSelectGrid3(&at, &row)) return;
  CString text;
  if (GetSelectedCount(mp_Grid4) > 1)
    text = "Opravdu chcete odstranit vybraná tělesa?";
  else
    text.Format("Opravdu chcete odstranit těleso %s?", radiator->ProductNumber);
  if (!Ano(m_hWnd, text, AfxGetAppTitle())) return;
  PockejNaVlakno();
  TIndirectArray<CTeleso> chosen(4, 4, 0);
  // Each call continues after the previous hit, starting from -1, and a negative result ends the
  // loop. Lines without data are skipped, so chosen holds no null pointers.
  for (int i = mp_Grid4->GetNextItem(-1, 8); i >= 0; i = mp_Grid4->GetNextItem(i, 8)) {
    void* data = nullptr;
    if (mp_Grid4->GetItemData(i, &data) && data) chosen.Add(static_cast<CTeleso*>(data));
  }
  CleanGrid4();
  if (first > 0) m_nIndexGrid4 = first - 1;
  for (int i = 0; i < chosen.Count; i++) row->OdeberTeleso(chosen[i]);
  // As with deleted rows, the parent carries the change mark, and it must do so before the save.
  row->OznacZmenu();
  UlozZnacku();
  PozadejPlneni(0, 0, 1);
}

// ---------------------------------------------------------------------------
// Extended lists: the level dialogs edit the open brand in place; after OK
// with changes the file is saved and the grid refilled. A declined save gave
// the values back: the grid is refilled to show them.

void CDlg_Edit::NastavSousedy(CDlgUroven& dialog, CGrid* neighbours) {
  dialog.m_Sousede.Mrizka = neighbours;
  // The callbacks capture this. That holds because the dialogs are local variables of the editor's
  // own methods and end before those methods return.
  dialog.m_Sousede.Uloz = [this] { UlozZnacku(); };
  // The wait happens in both cases, but the radiator grid is emptied only when objects are
  // replaced, as its lines could then point to radiators that no longer exist.
  dialog.m_Sousede.Uvolni = [this](bool replaced) {
    PockejNaVlakno();
    if (replaced) CleanGrid4();
  };
}

void CDlg_Edit::PoRozsirenemSeznamu(const CDlgUroven& dialog, INT_PTR result, int grid) {
  // Tested before the dialog result, so values that were given back are shown again even after
  // Cancel, and without another save.
  if (dialog.Vraceno()) {
    PozadejPlneni(grid == 2, grid == 3, grid == 4);
    return;
  }
  if (result != IDOK || !dialog.Zmeneno()) return;
  UlozZnacku();
  // The three comparisons choose the one grid to refill: grid 3 gives 0, 1, 0.
  PozadejPlneni(grid == 2, grid == 3, grid == 4);
}

// The links are renewed before the dialog gets the brand. It also receives the order number of the
// current model, or -1 when there is none.
void CDlg_Edit::RozsirenySeznamGrid2() {
  m_Znacka.NastavVazby();
  CDlg_Modely dialog(&m_Znacka, mp_AktModel ? mp_AktModel->OrderNumber : -1, this);
  // Models are the highest level inside a brand, so no neighbouring grid is passed; the row and
  // radiator dialogs get the grid one level above their own.
  NastavSousedy(dialog, nullptr);
  PoRozsirenemSeznamu(dialog, dialog.DoModal(), 2);
}

void CDlg_Edit::RozsirenySeznamGrid3() {
  m_Znacka.NastavVazby();
  if (!mp_AktModel) return;
  CDlg_Rady dialog(mp_AktModel, mp_AktRada ? mp_AktRada->OrderNumber : -1, this);
  NastavSousedy(dialog, mp_Grid2);
  PoRozsirenemSeznamu(dialog, dialog.DoModal(), 3);
}

void CDlg_Edit::RozsirenySeznamGrid4() {
  m_Znacka.NastavVazby();
  if (!mp_AktRada) return;
  CDlg_Telesa dialog(mp_AktRada, mp_AktTeleso ? mp_AktTeleso->Number : -1, this);
  NastavSousedy(dialog, mp_Grid3);
  // Only the radiator dialog gets this extra callback, with which it can ask for a refill of the
  // radiator grid itself.
  dialog.m_PozadejPlneni = [this] { PozadejPlneni(0, 0, 1); };
  PoRozsirenemSeznamu(dialog, dialog.DoModal(), 4);
}

// ---------------------------------------------------------------------------
// Highlight, date, prices, favourites

static void OdstranZvyrazneniRady(CRada* row) {
  row->Highlighted = 0;
  for (int t = 0; t < row->Radiators.Count; t++) {
    CTeleso* radiator = row->Radiators.Array[t];
    // The highlight bit is masked out and the changed bit added in one assignment, leaving the
    // other flags alone. FLAG_CHANGED is set even on a radiator that was not highlighted.
    radiator->Flags = (radiator->Flags & ~CTeleso::FLAG_HIGHLIGHTED) | CTeleso::FLAG_CHANGED;
  }
}

// The argument is a grid number: 2 clears the selected models with everything below them, 3 the
// selected rows with their radiators, and other values do nothing. With an empty selection there
// is no refill and no save.
void CDlg_Edit::OdstranZvyrazneni(int g) {
  if (g == 2) {
    TIndirectArray<CModel> chosen(4, 4, 0);
    Vybrane(mp_Grid2, chosen);
    for (int i = 0; i < chosen.Count; i++) {
      chosen[i]->Highlighted = 0;
      for (int r = 0; r < chosen[i]->Rows.Count; r++) OdstranZvyrazneniRady(chosen[i]->Rows.Array[r]);
    }
    if (chosen.Count > 0) {
      PozadejPlneni(1, 1, 1);
      UlozZnacku();
    }
  } else if (g == 3) {
    TIndirectArray<CRada> chosen(4, 4, 0);
    Vybrane(mp_Grid3, chosen);
    for (int i = 0; i < chosen.Count; i++) OdstranZvyrazneniRady(chosen[i]);
    if (chosen.Count > 0) {
      PozadejPlneni(0, 1, 0);
      UlozZnacku();
    }
  }
}

// Gives today's date in the user's short format. GetDateFormatA returns 0 when it fails, for
// instance when the text does not fit the 15 bytes, and then day.month.year is put together by
// hand. With a four-digit year that needs at most 10 characters and the terminator.
static CString DnesniDatumText() {
  char date[15] = "";
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  if (!::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date))
    snprintf(date, sizeof date, "%d.%d.%d", now.wDay, now.wMonth, now.wYear);
  return date;
}

void CDlg_Edit::ZmenaDataGrid2() {
  CDlg_Datum dialog(this);
  dialog.m_strDatum = DnesniDatumText();
  if (dialog.DoModal() != IDOK) return;
  if (!Ano(m_hWnd, "Opravdu změnit datum vybraným modelům?", AfxGetAppTitle())) return;
  // The text is not parsed as a date: what was entered is stored, cut to 14 characters.
  const CString date = dialog.m_strDatum.Left(14);
  // Below two selected lines the current model is changed, and only from two up is the selection
  // collected. CileUpravy follows the same rule for prices.
  if (GetSelectedCount(mp_Grid2) < 2) {
    if (mp_AktModel) KopirujText(mp_AktModel->Date, date);
  } else {
    TIndirectArray<CModel> chosen(4, 4, 0);
    Vybrane(mp_Grid2, chosen);
    // Only the date of the model itself changes here; its rows and radiators keep theirs, unlike
    // in DatumRady.
    for (int i = 0; i < chosen.Count; i++) KopirujText(chosen[i]->Date, date);
  }
  UlozZnacku();
}

// A row passes its date on to all its radiators, so changing the date of a row overwrites any
// dates they had of their own.
static void DatumRady(CRada* row, const char* date) {
  for (int t = 0; t < row->Radiators.Count; t++) KopirujText(row->Radiators.Array[t]->Date, date);
  KopirujText(row->Date, date);
}

void CDlg_Edit::ZmenaDataGrid3() {
  CDlg_Datum dialog(this);
  dialog.m_strDatum = DnesniDatumText();
  if (dialog.DoModal() != IDOK) return;
  if (!Ano(m_hWnd, "Opravdu změnit datum vybraným řadám?", AfxGetAppTitle())) return;
  const CString date = dialog.m_strDatum.Left(14);
  if (GetSelectedCount(mp_Grid3) < 2) {
    if (mp_AktRada) DatumRady(mp_AktRada, date);
  } else {
    TIndirectArray<CRada> chosen(4, 4, 0);
    Vybrane(mp_Grid3, chosen);
    for (int i = 0; i < chosen.Count; i++) DatumRady(chosen[i], date);
  }
  UlozZnacku();
}

// The current item of the grid, or every selected one when there are more.
template <class T>
std::vector<T*> CDlg_Edit::CileUpravy(CGrid* grid, T* current) const {
  // The result holds borrowed pointers, valid only while the objects stay in the brand. It is
  // empty when there is neither a current item nor a selection of two or more.
  std::vector<T*> targets;
  if (GetSelectedCount(grid) < 2) {
    if (current) targets.push_back(current);
    return targets;
  }
  TIndirectArray<T> chosen(4, 4, 0);
  Vybrane(grid, chosen);
  for (int i = 0; i < chosen.Count; i++) targets.push_back(chosen[i]);
  return targets;
}

// An adjustment that would price any radiator outside the price range
// changes nothing: the dialog stays open naming them, so that another value
// can be given (no catalogue reader or dialog takes such a price).
template <class T>
void CDlg_Edit::UpravCeny(const std::vector<T*>& targets) {
  // T is a brand, a model or a row here. Each has to offer CenyMimoRozsah for the check and
  // UpravCeny for the change itself.
  CDlg_UpravaCeny dialog(this);
  // The names from all targets are gathered in one list, so one message covers the whole
  // selection. An empty text means that the value is accepted. Capturing targets by reference
  // works because the modal dialog ends before this method does.
  dialog.m_Kontrola = [&targets](int kind, double value) {
    std::vector<CString> outside;
    for (T* target : targets) target->CenyMimoRozsah(kind, value, outside);
    CString text;
    if (!outside.empty())
      text.Format("Po úpravě by tělesa %s měla cenu mimo rozsah 0 až 1 000 000 000.\nCeny nebyly změněny.",
                  (const char*)JmenaTeles(outside));
    return text;
  };
  if (dialog.DoModal() != IDOK) return;
  const int kind = dialog.m_nDruh;
  // Kind 3 removes the prices instead of adjusting them, so it gets a question of its own.
  if (!Ano(m_hWnd, kind == 3 ? "Opravdu odstranit ceny?" : "Opravdu provést úpravu ceny?", "Dotaz")) return;
  // Prices change only after both OK and Yes, so a refusal at either point leaves every target as
  // it was.
  for (T* target : targets) target->UpravCeny(kind, dialog.m_dHodnota);
  UlozZnacku();
  ObnovMrizky();
}

// Redraws the three grids without requesting a refill. After a price adjustment the lines still
// point to the same objects, so this is enough.
void CDlg_Edit::ObnovMrizky() {
  for (CGrid* grid : {mp_Grid2, mp_Grid3, mp_Grid4}) grid->Refresh();
}

void CDlg_Edit::UpravaCenyGrid1() {
  if (!mp_AktZnacka) return;
  // The target is the open brand, which holds the models. The list entry mp_AktZnacka serves only
  // as the test that a brand is current.
  UpravCeny(std::vector<CZnacka*>{&m_Znacka});
}

void CDlg_Edit::UpravaCenyGrid2() { UpravCeny(CileUpravy(mp_Grid2, mp_AktModel)); }

void CDlg_Edit::UpravaCenyGrid3() { UpravCeny(CileUpravy(mp_Grid3, mp_AktRada)); }

void CDlg_Edit::PridejKOblibenymGrid1() {
  if (!mp_AktZnacka) return;
  m_Znacka.Favourites = 1;
  m_Znacka.PridejKOblibenym();
  mp_Grid3->Refresh();
  UlozZnacku();
}

void CDlg_Edit::OdeberZOblibenychGrid1() {
  if (!mp_AktZnacka) return;
  m_Znacka.OdeberZOblibenych();
  UlozPoOdebraniOblibenych();
}

void CDlg_Edit::PridejKOblibenymGrid2() {
  TIndirectArray<CModel> chosen(4, 4, 0);
  Vybrane(mp_Grid2, chosen);
  for (int i = 0; i < chosen.Count; i++) chosen[i]->PridejKOblibenym();
  m_Znacka.Favourites = 1;
  mp_Grid3->Refresh();
  UlozZnacku();
}

void CDlg_Edit::OdeberZOblibenychGrid2() {
  TIndirectArray<CModel> chosen(4, 4, 0);
  Vybrane(mp_Grid2, chosen);
  for (int i = 0; i < chosen.Count; i++) chosen[i]->OdeberZOblibenych();
  // When only favourites are shown, the models just taken out must leave the grid, which needs a
  // refill. Otherwise they stay listed and only their mark changes.
  if (Nastaveni().Oblibene) PozadejPlneni(1, 0, 0);
  UlozPoOdebraniOblibenych();
}

void CDlg_Edit::PridejKOblibenymGrid3() {
  TIndirectArray<CRada> chosen(4, 4, 0);
  Vybrane(mp_Grid3, chosen);
  // For a row the mark is a plain field, while brands and models go through PridejKOblibenym.
  for (int i = 0; i < chosen.Count; i++) chosen[i]->Favourite = 1;
  m_Znacka.Favourites = 1;
  mp_Grid3->Refresh();
  UlozZnacku();
}

void CDlg_Edit::OdeberZOblibenychGrid3() {
  TIndirectArray<CRada> chosen(4, 4, 0);
  Vybrane(mp_Grid3, chosen);
  for (int i = 0; i < chosen.Count; i++) chosen[i]->Favourite = 0;
  if (Nastaveni().Oblibene) PozadejPlneni(0, 1, 0);
  UlozPoOdebraniOblibenych();
}

// A brand left without favourites (its favourites file goes with the save)
// leaves the "jen oblíbené" file list at once, whichever grid took the last
// one away. The refilled list would leave out, and so drop, a brand not
// written: it follows only a save that worked.
void CDlg_Edit::UlozPoOdebraniOblibenych() {
  // The flag is worked out from what is left, not simply cleared, since other favourites may
  // remain. With two favourite rows, removing one leaves the flag set; removing the second clears
  // it.
  m_Znacka.Favourites = m_Znacka.MaOblibene();
  // The list entry is a separate object from m_Znacka, so it has to lose its favourites as well.
  if (!m_Znacka.Favourites && mp_AktZnacka) mp_AktZnacka->OdeberZOblibenych();
  mp_Grid3->Refresh();
  // UlozZnacku stands first in the condition so that it runs every time. Behind either of the
  // other tests it would be skipped whenever that test failed, and the change would not be
  // written.
  if (UlozZnacku() && !m_Znacka.Favourites && Nastaveni().Oblibene) Fill_Grid1();
}

}  // namespace tobrask
