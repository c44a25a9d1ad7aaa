// The editor's commands for transfer files, the company list, CSV files, the
// picture report and workbooks; their work lies in PrenosoveSoubory,
// CiselnikFirem, SouboryCSV, NepouziteObrazky and DlgExportXLS.
#include "CallStack.h"
#include "CiselnikFirem.h"
#include "DlgEdit.h"
#include "DlgExportXLS.h"
#include "Knihovna.h"
#include "NepouziteObrazky.h"
#include "PrenosoveSoubory.h"
#include "SouboryCSV.h"

namespace tobrask {

namespace {

// The vector holds the same pointers in the same order; no item is copied, so it is good only
// while the items live.
template <class T> std::vector<T*> JakoVektor(TIndirectArray<T>& items) {
  std::vector<T*> out;
  for (int i = 0; i < items.Count; i++) out.push_back(items[i]);
  return out;
}

}  // namespace

int VybranaFirma(int number, char* folderCode, char* name, int nameSize) {
  const CFirmy& companies = Firmy();
  if (!strcmp(companies.DejKod(number), "???")) return 0;
  if (folderCode) KopirujText(folderCode, companies.DejKod(number), 4);
  if (name) KopirujText(name, companies.DejJmeno(number), nameSize);
  return 1;
}

void CDlg_Edit::NactiCiselnikFirem() {
  CALL_STACK_MESSAGE("CDlg_Edit::NactiCiselnikFirem()");
  Firmy().NactiCiselnikFirem(Nastaveni().SpolecnaSlozka);
  ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_RESETCONTENT, 0, 0);
  // This fixed entry does not come from the table and carries number 0. The number is attached at
  // the index CB_ADDSTRING returns, because a sorted combo box may place a text elsewhere than
  // last.
  LRESULT at = ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_ADDSTRING, 0, (LPARAM) "ZELMORA");
  ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_SETITEMDATA, at, 0);
  const TDirectArray<structFirma>& table = Firmy().Tabulka;
  for (int i = 0; i < table.Count; i++) {
    at = ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_ADDSTRING, 0, (LPARAM)table[i].Nazev);
    ::SendDlgItemMessageA(m_hWnd, IDC_FIRMA, CB_SETITEMDATA, at, table[i].Cislo);
  }
}

// A number outside 1 to 4 does nothing.
void CDlg_Edit::ImportGrid(int grid) {
  if (grid == 1) ImportGrid1();
  if (grid == 2) ImportGrid2();
  if (grid == 3) ImportGrid3();
  if (grid == 4) ImportGrid4();
}

void CDlg_Edit::ExportGrid(int grid) {
  if (grid == 1) ExportGrid1();
  if (grid == 2) ExportGrid2();
  if (grid == 3) ExportGrid3();
  if (grid == 4) ExportGrid4();
}

void CDlg_Edit::ImportGrid1() {
  CALL_STACK_MESSAGE("CDlg_Edit::ImportGrid1()");
  if (!MuzeNahraditZnacku()) return;  // the imported file is opened in its place
  // The new brand belongs to this method until m_Seznam takes it; a failed save must delete it.
  CZnacka* brand = tobrask::ImportGrid1(Nastaveni().SlozkaExportu);
  if (!brand) return;
  // Not written: the file of that name stays as it was, and so does its entry.
  if (!UlozSouborZnacky(brand)) {
    delete brand;
    return;
  }
  // The file of the same name was replaced: so is its entry in the list.
  int position = -1;
  for (int i = 0; i < m_Seznam.Count && position < 0; i++)
    if (m_Seznam[i]->FileTitle.CompareNoCase(brand->FileTitle) == 0) position = i;
  if (position >= 0) {
    // The worker reads the open entry's FileTitle in PlnGrid2 to build the path, so it must be
    // idle before that entry is removed.
    if (mp_AktZnacka == m_Seznam[position]) PockejNaVlakno();
    m_Seznam.Delete(position);
    m_Seznam.Insert(position, brand);
  } else {
    position = m_Seznam.Add(brand);
  }
  // The first fill uses the list position, the second the row where the grid really put the brand.
  // For example, a brand added at position 5 but sorted to row 2 is filled with 5, found at 2 and
  // filled again with 2.
  m_nIndexGrid1 = position;
  Fill_Grid1();
  int row;
  if (mp_Grid1->FindItem(brand, &row) && row != m_nIndexGrid1) {
    m_nIndexGrid1 = row;  // the grid sorts the list
    Fill_Grid1();
  }
}

void CDlg_Edit::ImportGrid2() {
  CALL_STACK_MESSAGE("CDlg_Edit::ImportGrid2()");
  if (!mp_AktZnacka) return;
  int last = -1;
  if (!tobrask::ImportGrid2(Nastaveni().SlozkaExportu, m_Znacka, &last)) return;
  m_nIndexGrid2 = last;
  // PlnGrid2 skips models that fail ModelProjde, so an index in Models need not be a grid row. If
  // last is 4 and one earlier model is filtered out, the row may be 3; the pointer lets PlnGrid2
  // correct m_nIndexGrid2.
  mp_SelectModel = m_Znacka.Models.Array[last];
  // The refill goes ahead even if the save fails; UlozZnacku then sets m_bNeulozeno.
  UlozZnacku();
  // Stops a refill in progress at its next item. The request follows, and SmyckaVlakna clears the
  // flag before serving it.
  m_bStop = 1;
  PozadejPlneni(1, 0, 0);
}

void CDlg_Edit::ImportGrid3() {
  CALL_STACK_MESSAGE("CDlg_Edit::ImportGrid3()");
  if (!mp_AktModel) return;
  int last = -1;
  if (!tobrask::ImportGrid3(Nastaveni().SlozkaExportu, *mp_AktModel, &last)) return;
  m_nIndexGrid3 = last;
  // As with models, RadaProjde may leave rows out, so PlnGrid3 finds the row to select by this
  // pointer.
  mp_SelectRada = mp_AktModel->Rows.Array[last];
  UlozZnacku();
  m_bStop = 1;
  PozadejPlneni(0, 1, 0);
}

void CDlg_Edit::ImportGrid4() {
  CALL_STACK_MESSAGE("CDlg_Edit::ImportGrid4()");
  if (!mp_AktRada) return;
  int last = -1;
  if (!tobrask::ImportGrid4(Nastaveni().SlozkaExportu, *mp_AktRada, &last)) return;
  m_nIndexGrid4 = last;
  mp_SelectTeleso = mp_AktRada->Radiators.Array[last];
  UlozZnacku();
  m_bStop = 1;
  PozadejPlneni(0, 0, 1);
}

void CDlg_Edit::ExportGrid1() {
  // The list entry only tells that a brand is open; what is exported is m_Znacka, into which the
  // worker loads the full file.
  if (mp_AktZnacka) tobrask::ExportGrid1(Nastaveni().SlozkaExportu, m_Znacka);
}

void CDlg_Edit::ExportGrid2() {
  TIndirectArray<CModel> chosen(10, 5, 0);
  Vybrane(mp_Grid2, chosen);
  tobrask::ExportGrid2(Nastaveni().SlozkaExportu, JakoVektor(chosen));
}

void CDlg_Edit::ExportGrid3() {
  TIndirectArray<CRada> chosen(10, 5, 0);
  Vybrane(mp_Grid3, chosen);
  tobrask::ExportGrid3(Nastaveni().SlozkaExportu, JakoVektor(chosen));
}

void CDlg_Edit::ExportGrid4() {
  TIndirectArray<CTeleso> chosen(10, 5, 0);
  Vybrane(mp_Grid4, chosen);
  tobrask::ExportGrid4(Nastaveni().SlozkaExportu, JakoVektor(chosen));
}

void CDlg_Edit::UpdateTelesa() {
  CALL_STACK_MESSAGE("CDlg_Edit::UpdateTelesa()");
  // Without an open brand the call gets null. A false result ends here, with nothing saved or
  // refilled.
  if (!tobrask::UpdateTelesa(this, mp_AktZnacka ? &m_Znacka : nullptr, Nastaveni().KorenovaSlozka)) return;
  CWaitCursor wait;
  UlozZnacku();
  PozadejPlneni(1, 0, 0);
}

void CDlg_Edit::ExportCSV() {
  CALL_STACK_MESSAGE("CDlg_Edit::ExportCSV()");
  void* model = nullptr;
  const int focused = mp_Grid2->GetNextItem(-1, 4);
  // The cast below relies on the grid's item data being the CModel pointers that PlnGrid2 adds.
  if (focused < 0 || !mp_Grid2->GetItemData(focused, &model) || !model) return;
  tobrask::ExportCSV(Nastaveni().SpolecnaSlozka, *static_cast<CModel*>(model));
}

void CDlg_Edit::NepouziteObrazky() {
  CALL_STACK_MESSAGE("CDlg_Edit::NepouziteObrazky()");
  std::vector<CString> paths;
  // Every listed brand counts, not just the open one.
  for (int i = 0; i < m_Seznam.Count; i++) paths.push_back(CestaSouboru(m_Seznam[i]->FileTitle));
  CNepouziteObrazky(paths).NepouziteObrazky(Nastaveni().SpolecnaSlozka);
}

void CDlg_Edit::ExportXLS(int mode) {
  CALL_STACK_MESSAGE("CDlg_Edit::ExportXLS(%d)", mode);
  TIndirectArray<CModel> chosen(10, 5, 0);
  Vybrane(mp_Grid2, chosen);
  TIdPtrArray<CModel> models(10, 5, 0);
  // Only the pointers are repacked, into the array type ExportXLS takes; the models stay those of
  // the open brand.
  for (int i = 0; i < chosen.Count; i++) models.Array.Add(chosen[i]);
  tobrask::ExportXLS(this, models, mode);
}

}  // namespace tobrask
