// The dimensioning dialog's combo boxes and number edits: the core's lists
// copied into the combos, the designer's choices handed back to the core,
// applying a setting, and showing a radiator the host names.
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "DlgDimenzovani.h"
#include "Knihovna.h"
#include "Model.h"
#include "Rada.h"
#include "TextNumbers.h"

namespace tobrask {

// Returns the item's position, or the negative CB_ERR or CB_ERRSPACE. In a sorted combo a new text
// can land anywhere, so the value is attached at the position the control reports: adding "A" to a
// sorted combo with "B" and "C" gives 0, not 2.
int ComboAddString(HWND dialog, int id, const char* text, INT_PTR value) {
  const LRESULT index = SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, (LPARAM)text);
  if (index == CB_ERR || index == CB_ERRSPACE) return (int)index;
  SendDlgItemMessageA(dialog, id, CB_SETITEMDATA, index, value);
  return (int)index;
}

namespace {

// Item data identify the items: a sorted combo may order its texts
// differently from the core's list.
int FindData(HWND combo, INT_PTR data) {
  // A failed count comes back as CB_ERR, which is -1, so the loop does not run and the result is
  // -1, as for a value that is not there.
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++)
    if ((INT_PTR)SendMessageA(combo, CB_GETITEMDATA, i, 0) == data) return i;
  return -1;
}

}  // namespace

void CDlg_Dimenzovani::ZobrazSeznam(int id, const CSeznamVolby& list) {
  HWND combo = ::GetDlgItem(m_hWnd, id);
  if (!combo) return;
  ::SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < list.Pocet(); i++) ComboAddString(m_hWnd, id, list.Text(i), list.Data(i));
  // list.Vyber counts in the core's order, so it is turned into a combo position through the item
  // data. -1 leaves the combo with no selection. CB_SETCURSEL sends no selection-change notice, so
  // refilling does not lead back into OnVyberKomba.
  const int position = list.JeVybrano() ? FindData(combo, list.Data(list.Vyber)) : -1;
  ::SendMessageA(combo, CB_SETCURSEL, position, 0);
  ::SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(combo, nullptr, TRUE);
}

void CDlg_Dimenzovani::ZobrazSeznamy() {
  ZobrazSeznam(IDC_ZNACKA, m_Vyber.ComboZnacka);
  ZobrazSeznam(IDC_MODEL, m_Vyber.ComboModel);
  ZobrazSeznam(IDC_TYP, m_Vyber.ComboRada);
  ZobrazSeznam(IDC_OMEZENI, m_Vyber.ComboOmezeni);
  ZobrazSeznam(IDC_VYSKA, m_Vyber.ComboVyska);
  ZobrazSeznam(IDC_HLOUBKA, m_Vyber.ComboHloubka);
  ZobrazSeznam(IDC_DELKA, m_Vyber.ComboDelka);
}

// Passes the designer's choice in one of the seven catalogue combos to the core and shows what the
// core makes of it. Other control IDs are ignored.
void CDlg_Dimenzovani::OnVyberKomba(int id) {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnVyberKomba(%d)", id);
  CSeznamVolby* list = id == IDC_ZNACKA    ? &m_Vyber.ComboZnacka
                       : id == IDC_MODEL   ? &m_Vyber.ComboModel
                       : id == IDC_TYP     ? &m_Vyber.ComboRada
                       : id == IDC_OMEZENI ? &m_Vyber.ComboOmezeni
                       : id == IDC_VYSKA   ? &m_Vyber.ComboVyska
                       : id == IDC_HLOUBKA ? &m_Vyber.ComboHloubka
                       : id == IDC_DELKA   ? &m_Vyber.ComboDelka
                                           : nullptr;
  if (!list) return;
  const LRESULT position = ::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0);
  // The way back from ZobrazSeznam: the combo position gives the item data, and the data give the
  // index in the core's list.
  const int chosen =
      position < 0 ? -1 : list->Najdi((INT_PTR)::SendDlgItemMessageA(m_hWnd, id, CB_GETITEMDATA, position, 0));
  // Choosing the same item again must not empty the grid or start the selection anew.
  if (chosen == list->Vyber) return;
  // The grid can hold pointers to radiators of the working row (see ZobrazTeleso), so it is
  // emptied before the core gets a new choice.
  VyprazdniMrizku();
  list->Vyber = chosen;
  // Bounds typed but not yet applied have to be in the request before the core works with the
  // choice below.
  CtiMeze(m_Vyber.Pozadavek);
  switch (id) {
    case IDC_ZNACKA: m_Vyber.VyberZnacku(); break;
    case IDC_MODEL: m_Vyber.VyberModel(); break;
    case IDC_TYP: m_Vyber.VyberRadu(); break;
    case IDC_OMEZENI: m_Vyber.VyberOmezeni(); break;
    case IDC_VYSKA: m_Vyber.VyberVysku(); break;
    case IDC_HLOUBKA: m_Vyber.VyberHloubku(); break;
    case IDC_DELKA: m_Vyber.VyberDelku(); break;
  }
  // One choice can change the other lists as well, so all seven are filled again, not just the one
  // that was used.
  ZobrazSeznamy();
  if (id == IDC_DELKA) PovolOvladace();
  ZobrazVysledek(m_Vyber.VybraneTeleso);
}

void CDlg_Dimenzovani::OnVyberNastaveni() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::OnVyberNastaveni()");
  VyprazdniMrizku();
  CSeznamVolby& list = m_Vyber.ComboNastaveni;
  const LRESULT position = ::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETCURSEL, 0, 0);
  list.Vyber = position < 0 ? -1
                            : list.Najdi((INT_PTR)::SendDlgItemMessageA(m_hWnd, IDC_NASTAVENI, CB_GETITEMDATA, position, 0));
  NastavRychlouVolbu();
  // -1 stands for no stored setting chosen; the range check below then leaves the current settings
  // as they are, and they are applied once more.
  Nastaveni().VybraneNastaveni = (int)list.VybranaData(-1);
  const int chosen = Nastaveni().VybraneNastaveni;
  if (chosen >= 0 && chosen < Nastaveni().Nastaveni.Count && Nastaveni().Nastaveni[chosen])
    m_Vyber.Nastaveni = *Nastaveni().Nastaveni[chosen];
  NastavNastaveni();
  PovolOvladace();
}

// ---------------------------------------------------------------------------
// Number edits

void CDlg_Dimenzovani::NastavEdity() {
  const structNastaveni& s = m_Vyber.Nastaveni;
  CheckDlgButton(IDC_VSE, s.Vse ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(IDC_VYKON_MIN, s.Vykon_min, FALSE);
  SetDlgItemInt(IDC_VYKON_MAX, s.Vykon_max, FALSE);
  SetDlgItemInt(IDC_DELKA_MIN, s.Delka_min, FALSE);
  SetDlgItemInt(IDC_DELKA_MAX, s.Delka_max, FALSE);
}

// An edit whose whole text is no whole number of 0 or more (an empty one
// too) reads as 0, which the request checks refuse with their message.
int CDlg_Dimenzovani::CtiEdit(int id, int fallback) const {
  // The fallback serves only a dialog without this control. An edit that exists never yields it:
  // "-5" gives 0, not the fallback.
  HWND edit = ::GetDlgItem(m_hWnd, id);
  if (!edit) return fallback;
  char text[64] = "";
  ::GetWindowTextA(edit, text, sizeof text);
  int value = 0;
  return ReadTypedInt(text, &value) == NUMBER_READ && value >= 0 ? value : 0;
}

void CDlg_Dimenzovani::OnEditZtratilFokus(int id) {
  const structNastaveni& s = m_Vyber.Nastaveni;
  // Here -1 marks an ID that is none of the four edits, so a stored bound below 0 would be ignored
  // in the same way.
  const int stored = id == IDC_VYKON_MIN   ? s.Vykon_min
                     : id == IDC_VYKON_MAX ? s.Vykon_max
                     : id == IDC_DELKA_MIN ? s.Delka_min
                     : id == IDC_DELKA_MAX ? s.Delka_max
                                           : -1;
  if (stored < 0 || !::IsWindowEnabled(::GetDlgItem(m_hWnd, id))) return;
  // Leaving an edit untouched starts no search: with 98 stored, 98 does nothing and 105 searches.
  // An emptied edit reads as 0 and so also counts as a change.
  if (CtiEdit(id, stored) != stored) Vyhledej();
}

// "Vše" and the output bounds, with a length criterion also the tolerances,
// from the controls into the settings and the record.
void CDlg_Dimenzovani::CtiMeze(structDimenzovani& record) {
  structNastaveni& s = m_Vyber.Nastaveni;
  s.Vse = IsDlgButtonChecked(IDC_VSE) == BST_CHECKED;
  s.Vykon_min = CtiEdit(IDC_VYKON_MIN, s.Vykon_min);
  s.Vykon_max = CtiEdit(IDC_VYKON_MAX, s.Vykon_max);
  record.Vykon_min = s.Vykon_min;
  record.Vykon_max = s.Vykon_max;
  // INT_MAX in FiltrDelky means no length filter. Without a length criterion the tolerance edits
  // are not read, and settings and record keep their earlier tolerances.
  if (record.Delka > 0 || m_Vyber.FiltrDelky != INT_MAX) {
    s.Delka_min = CtiEdit(IDC_DELKA_MIN, s.Delka_min);
    s.Delka_max = CtiEdit(IDC_DELKA_MAX, s.Delka_max);
    record.Delka_min = s.Delka_min;
    record.Delka_max = s.Delka_max;
  }
}

// ---------------------------------------------------------------------------
// Applying the current settings

void CDlg_Dimenzovani::NastavNastaveni() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::NastavNastaveni()");
  VyprazdniMrizku();
  if (!m_bPrenos) OznacDruh();
  // The edits are filled from the settings before the core applies them, so a later CtiMeze reads
  // these values back and not those of the previous setting.
  NastavEdity();
  m_Vyber.NastavNastaveni();
  ZobrazSeznamy();
  ZobrazVysledek(m_Vyber.VybraneTeleso);
}

// ---------------------------------------------------------------------------
// A radiator the host names

// The type list shows a row's name with its " · PV" and " · NSP" marks, and a
// host names the row without them: a named row that the list's text did not
// match is chosen by its name.
void CDlg_Dimenzovani::VyberRaduPodleJmena(const char* name) {
  // Nothing to do without a name, or when the core has already settled on a particular row.
  if (!name[0] || m_Vyber.ComboRada.VybranaData(CVyberKatalogu::VSE) != CVyberKatalogu::VSE) return;
  const CModel& model = m_Vyber.PracovniModel;
  for (int i = 0; i < m_Vyber.ComboRada.Pocet(); i++) {
    // The item data are indexes into the working model's rows; entries with data outside that
    // range, or pointing to an empty slot, are no rows to compare.
    const INT_PTR index = m_Vyber.ComboRada.Data(i);
    if (index < 0 || index >= model.Rows.Count || !model.Rows.Array[index]) continue;
    if (_stricmp(model.Rows.Array[index]->Name, name) != 0) continue;
    m_Vyber.ComboRada.Vyber = i;
    // The setting takes the text as listed, marks included, while the comparison above used the
    // bare name: a row "X" listed as "X · PV" is stored as "X · PV".
    snprintf(m_Vyber.Nastaveni.Typ, sizeof m_Vyber.Nastaveni.Typ, "%s", static_cast<const char*>(m_Vyber.ComboRada.Text(i)));
    m_Vyber.VyberRadu();
    return;
  }
}

// The kind from the file's extension, the brand list of that kind; the brand
// is listed under the file's title.
CString CDlg_Dimenzovani::PripravZobrazeni() {
  CString file = m_Vyber.Pozadavek.Soubor;
  const int dot = file.ReverseFind('.');
  // The kind is the first character after the last dot: "a.b.k" gives kind 'k' and title "a.b". A
  // name ending in a dot leaves the kind unchanged.
  if (dot >= 0 && dot + 1 < file.GetLength()) m_Vyber.Nastaveni.Druh = file[dot + 1];
  if (dot >= 0) file = file.Left(dot);
  // This one title is looked up under the same name ending in 2; the other letters keep their
  // case.
  if (file.CompareNoCase("veluna1") == 0) file = file.Left(file.GetLength() - 1) + "2";
  if (!m_bPrenos) {
    OznacDruh();
    // The kind has to be set by now, since the folder, the data and the brand list are prepared
    // for it in this order.
    m_Vyber.NastavAdresar();
    m_Vyber.NactiData();
    m_Vyber.FillComboZnacka();
  }
  return file;
}

void CDlg_Dimenzovani::ZobrazTeleso() {
  CALL_STACK_MESSAGE("CDlg_Dimenzovani::ZobrazTeleso()");
  structDimenzovani& request = m_Vyber.Pozadavek;
  // Marks the core as busy while settings, lists and grid are rebuilt; it must be reset before the
  // message box or the focus change below.
  m_Vyber.Zaneprazdnen = 1;
  VyprazdniMrizku();
  m_Vyber.Nastaveni = structNastaveni();
  // The request's texts are fixed-size arrays filled elsewhere. Each gets a closing zero before
  // its first use as a string, this one before PripravZobrazeni reads it.
  request.Soubor[sizeof request.Soubor - 1] = 0;
  const CString file = PripravZobrazeni();
  request.Znacka[sizeof request.Znacka - 1] = 0;
  request.Model[sizeof request.Model - 1] = 0;
  request.Rada[sizeof request.Rada - 1] = 0;
  request.Specifikace[sizeof request.Specifikace - 1] = 0;
  const CZnacka* found = nullptr;
  for (int i = 0; i < m_Vyber.ComboZnacka.Pocet() && !found; i++) {
    // The brand combo's item data are pointers to the brands themselves. The first brand that
    // matches by file title or by name is taken, so an earlier name match beats a later title
    // match.
    const CZnacka* brand = reinterpret_cast<const CZnacka*>(m_Vyber.ComboZnacka.Data(i));
    if (brand->FileTitle.CompareNoCase(file) == 0 || _stricmp(brand->BrandName, request.Znacka) == 0) found = brand;
  }
  structNastaveni& s = m_Vyber.Nastaveni;
  // The catalogue's own spelling of the brand name replaces the host's, which is kept only if no
  // brand was found.
  snprintf(s.Znacka, sizeof s.Znacka, "%s", found ? found->BrandName : request.Znacka);
  snprintf(s.Model, sizeof s.Model, "%s", request.Model);
  snprintf(s.Typ, sizeof s.Typ, "%s", request.Rada);
  s.Delka_min = s.Delka_max = 0;
  s.Vykon_min = 98;
  s.Vykon_max = 115;
  s.Vse = 1;
  NastavEdity();
  m_Vyber.NastavNastaveni();
  // Works on the lists the call above has built, and must come before ZobrazSeznamy so that the
  // combos show the row it picks.
  VyberRaduPodleJmena(request.Rada);
  ZobrazSeznamy();

  CTeleso* wanted = nullptr;
  if (m_pGrid) {
    CRada& row = m_Vyber.PracovniRada;
    for (int i = 0; i < row.Radiators.Count; i++) {
      CTeleso* radiator = row.Radiators.Array[i];
      if (!radiator) continue;
      m_pGrid->AddItem(radiator, TRUE, FALSE);
      // The specification must match exactly, case included, and the first match is kept. The
      // other radiators of the row are listed all the same.
      if (!wanted && strcmp(radiator->TOS, request.Specifikace) == 0) wanted = radiator;
    }
    m_pGrid->Refresh();
  }
  m_Vyber.Zaneprazdnen = 0;
  // An empty grid means that brand, model or row led to no radiators. A filled grid without the
  // wanted specification is not reported.
  if (!m_pGrid || m_pGrid->GetItemCount() == 0) {
    CString text;
    text.Format("Těleso:\nspecifikace \"%s\"\nmodel \"%s\"\n\nse nepodařilo najít.", request.Specifikace,
                request.Model);
    PMessageBox(m_hWnd, text, "Chyba", MB_OK | MB_ICONWARNING);
    return;
  }
  // Without an exact match the first item is selected, so the designer still lands in the right
  // row's list.
  int index = 0;
  if (wanted) m_pGrid->FindItem(wanted, &index);
  m_pGrid->SetItemState(index, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  m_pGrid->EnsureVisible(index, nullptr);
  m_pGrid->SetFocus();
}

}  // namespace tobrask
