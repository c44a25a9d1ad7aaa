// The grille grid's cell editing: the stored cells, the grille price list's
// lookup of order code and price, the drop-down lists of the cells, their
// automatic opening and the keys that act on an open list.
#include <stdio.h>

#include "CallStack.h"
#include "CenikMrizek.h"
#include "PageVeluna2.h"
#include "PageVeluna2Res.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "gdi.h"

namespace {

// Materials that bring their own colour when chosen.
int BarvaMaterialu(int material, int barva) {
  // Keeps the colour in step with what Barvy() offers: 41 starts at 6 because its list has no 0,
  // the other materials named here start at 0. A material not named keeps the colour it had.
  switch (material) {
    case 11: case 12: case 13: case 20: case 21: case 22: case 30: case 40: case 50: case 51: case 52: return 0;
    case 41: return 6;
  }
  return barva;
}

// Returns the plain whole number of a cell, also for counts and dimensions; for the surcharges the
// caller divides by 100.
int Procenta(const structGridItemInfo* info) { return info->noValue ? 0 : info->intValue; }

}  // namespace

// ---- Stored cells ---------------------------------------------------------------------------

BOOL CPage_Veluna2::ValueFromList(int* value) const {
  // The list window outlives its use, so its existence proves nothing; bSending marks the moment
  // it hands a value over. At other times a stale selection would override what was typed.
  if (!m_List.m_hWnd || !m_List.bSending) return FALSE;
  *value = (int)m_List.dwSelItemData;
  return TRUE;
}

void CPage_Veluna2::StoreCell_Mri(CMrizka& m, structGridItemInfo* info) {
  CALL_STACK_MESSAGE("CPage_Veluna2::StoreCell_Mri()");
  Uloha.m_Zmeneno = 1;
  int zeSeznamu = 0;
  const BOOL seznam = ValueFromList(&zeSeznamu);
  switch (info->column->id) {
    // A picked 0 counts as no pick, and the cell's own number is taken. An emptied cell gives 0,
    // which keeps DoplnCenuMrizky() from looking up a price.
    case MRI_SIRKA: m.m_Sirka = seznam && zeSeznamu ? zeSeznamu : Procenta(info); break;
    case MRI_DELKA: m.m_Delka = seznam && zeSeznamu ? zeSeznamu : Procenta(info); break;
    case MRI_ORIENTACE: {
      int podelna = m.m_Podelna;
      // The entry R has the value 0, so it cannot pass this test; it is settled by the text, whose
      // first letter is not L. Empty text keeps the orientation.
      if (seznam && zeSeznamu) podelna = zeSeznamu;
      else if (info->text && info->text[0]) podelna = info->text[0] == 'L' ? 1 : 0;
      // Confirming the same orientation keeps the material. A real change sets material 8 or 1 and
      // empties the code, which the lookup below may fill again.
      if (podelna != m.m_Podelna) {
        m.m_Podelna = podelna;
        m.m_Povrch = podelna ? 8 : 1;
        m.m_ObjednaciKod.Empty();
      }
      break;
    }
    case MRI_MATERIAL:
      // A material can only be picked, and 0 is a valid code, hence >= 0. Picking the current one
      // again leaves code and colour alone.
      if (seznam && zeSeznamu >= 0 && zeSeznamu != m.m_Povrch) {
        m.m_ObjednaciKod.Empty();
        m.m_Povrch = zeSeznamu;
        m.m_Barva = BarvaMaterialu(zeSeznamu, m.m_Barva);
      }
      break;
    case MRI_POVRCH:
      if (seznam && zeSeznamu >= 0) m.m_Barva = zeSeznamu;
      break;
    case MRI_POCET: m.m_Pocet = Procenta(info); break;
    case MRI_CENA: m.m_Cena = info->noValue ? 0.0 : info->realValue; break;
    // A typed 10 is stored as 0.1.
    case MRI_PODELNA: m.m_PriplatekPodelna = Procenta(info) / 100.0; break;
    case MRI_LAK: m.m_PriplatekNater = Procenta(info) / 100.0; break;
    case MRI_ROZPERKA: m.m_PriplatekDistance = Procenta(info) / 100.0; break;
  }
  if (!m_pAktualniMrizka) return;
  // Remembers the state before the lookup: if that turns an empty code into a filled one, the
  // summary's lines are rebuilt, otherwise their figures are refreshed.
  const bool bezKodu = m.m_ObjednaciKod.IsEmpty();
  DoplnCenuMrizky(&m);
  if (bezKodu && !m.m_ObjednaciKod.IsEmpty()) RebuildSummary();
  else UpdateSumarizaci();
}

// ---- Price lookup ---------------------------------------------------------------------------

void CPage_Veluna2::DoplnCenuMrizky(CMrizka* mrizka) {
  CALL_STACK_MESSAGE("CPage_Veluna2::DoplnCenuMrizky()");
  const TIndirectArray<CMrizka>& cenik = g_CenikMrizek.m_Radky;
  // Without both dimensions or without a price list nothing is touched, not even an old price.
  if (!mrizka || mrizka->m_Delka <= 0 || mrizka->m_Sirka <= 0 || cenik.Count == 0) return;
  const CMrizka* radek = nullptr;
  // The first row with the same width and material wins. Length plays no part, since one row
  // prices its lengths through DejCenuDelky().
  for (int i = 0; i < cenik.Count && !radek; i++)
    if (cenik[i]->m_Sirka == mrizka->m_Sirka && cenik[i]->m_Povrch == mrizka->m_Povrch) radek = cenik[i];
  if (!radek) return;
  mrizka->m_Material = radek->m_Material;
  mrizka->DejObjednaciKod();
  const int delka = mrizka->m_Delka;
  // Lengths must lie on the steps that Delky() offers. A typed 125 leaves 5 on division by 10 and
  // goes to Reset(); 120 is priced if it lies within the limits, and that price replaces the one
  // in the grille.
  if (delka >= MRIZKA_DELKA_MIN && delka <= MRIZKA_DELKA_MAX && delka % 10 == 0)
    mrizka->m_Cena = radek->DejCenuDelky(delka);
  else
    mrizka->Reset();
}

// ---- Drop-down lists ------------------------------------------------------------------------

BOOL CPage_Veluna2::OpenList() {
  // Created on first use and then kept. The desktop as parent lets it reach past the page, hence
  // the screen coordinates in PlaceList().
  if (!m_List.m_hWnd &&
      !m_List.Create(0, CRect(0, 0, 10, 10), CWnd::FromHandle(::GetDesktopWindow()), IDC_VELUNA2_SEZNAM,
                     m_pGrid_Mri, &g_PGdi))
    return FALSE;
  m_List.SendMessage(WM_SETFONT, (WPARAM)g_PGdi.m_NormalFont.m_hObject, 0);
  m_List.SendMessage(LB_RESETCONTENT);
  // The window is reused, so the text settings of the previous column are wiped here;
  // OnGridEditButton_Mri() sets again what its column needs.
  m_List.nValueKind = 0;
  m_List.szDelimiters[0] = 0;
  m_List.nToken = -1;
  return TRUE;
}

namespace {

struct Polozka {
  CString text;
  int hodnota;
};

void Pridej(std::vector<Polozka>& seznam, const char* text, int hodnota) { seznam.push_back({text, hodnota}); }

void PridejCislo(std::vector<Polozka>& seznam, int hodnota) {
  char text[16];
  // Pads to three digits: 80 becomes 080.
  snprintf(text, sizeof(text), "%03d", hodnota);
  Pridej(seznam, text, hodnota);
}

std::vector<Polozka> Sirky() {
  std::vector<Polozka> seznam;
  const TIndirectArray<CMrizka>& cenik = g_CenikMrizek.m_Radky;
  for (int i = 0; i < cenik.Count; i++) {
    // Offers a width once, in the order of its first row in the price list.
    bool znama = false;
    for (const Polozka& p : seznam) znama = znama || p.hodnota == cenik[i]->m_Sirka;
    if (!znama) PridejCislo(seznam, cenik[i]->m_Sirka);
  }
  return seznam;
}

std::vector<Polozka> Delky() {
  std::vector<Polozka> seznam;
  // The step of 10 must match the check in DoplnCenuMrizky(), or the list would offer lengths that
  // get no price.
  for (int delka = MRIZKA_DELKA_MIN; delka <= MRIZKA_DELKA_MAX; delka += 10) PridejCislo(seznam, delka);
  return seznam;
}

std::vector<Polozka> Materialy(const CMrizka& m) {
  // Longitudinal grilles lack 20, 21 and 22; the other codes are the same in both lists.
  static const int podelne[] = {11, 12, 13, 50, 51, 52, 30, 40, 41, 0};
  static const int pricne[] = {11, 12, 13, 50, 51, 52, 20, 21, 22, 30, 40, 41, 0};
  std::vector<Polozka> seznam;
  if (m.m_Podelna == 1)
    for (int kod : podelne) Pridej(seznam, GrilleFinishName(kod), kod);
  else
    for (int kod : pricne) Pridej(seznam, GrilleFinishName(kod), kod);
  return seznam;
}

std::vector<Polozka> Barvy(const CMrizka& m) {
  const char* nelakovana = "0 - nelakovaná";
  const char* jina = EditionText("9 - jiná RAL", "9 - iná RAL");
  std::vector<Polozka> seznam;
  // Materials without a case, such as 30 and 40, get an empty list and keep the colour
  // BarvaMaterialu() gave them.
  switch (m.m_Povrch) {
    case 11: case 12: case 13: case 50: case 51: case 52:
      Pridej(seznam, nelakovana, 0);
      Pridej(seznam, jina, 9);
      break;
    case 20: case 21: case 22:
      Pridej(seznam, nelakovana, 0);
      Pridej(seznam, "1 - lakovaná", 1);
      break;
    case 41:
      Pridej(seznam, "6 - RAL 9006", 6);
      Pridej(seznam, jina, 9);
      break;
  }
  return seznam;
}

}  // namespace

// The entries of a grille cell's list and the entry to preselect (-1 none).
static std::vector<Polozka> EntriesOf(int sloupec, const CMrizka* m, int* vybrana, int* druhHodnoty,
                                      const char** oddelovac) {
  *vybrana = -1;
  *druhHodnoty = 0;
  *oddelovac = nullptr;
  std::vector<Polozka> seznam;
  // Used for width and length, which break out of the switch and reach the search at the end; the
  // other columns return at once.
  int hodnota = 0;
  switch (sloupec) {
    case MRI_SIRKA:
      seznam = Sirky();
      hodnota = m ? m->m_Sirka : 0;
      *druhHodnoty = 1;
      *vybrana = 0;
      break;
    case MRI_DELKA:
      seznam = Delky();
      hodnota = m ? m->m_Delka : 0;
      *druhHodnoty = 1;
      *vybrana = 0;
      break;
    case MRI_ORIENTACE:
      Pridej(seznam, EditionText("L -  podélná", "L -  pozdĺžna"), 1);
      Pridej(seznam, EditionText("R - příčná", "R - priečna"), 0);
      *oddelovac = " -";
      return seznam;
    case MRI_MATERIAL:
      if (!m) return seznam;
      seznam = Materialy(*m);
      for (size_t i = 0; i < seznam.size(); i++)
        if (seznam[i].hodnota == m->m_Povrch) *vybrana = (int)i;
      return seznam;
    case MRI_POVRCH:
      if (m) seznam = Barvy(*m);
      return seznam;
    case MRI_PODELNA:
    case MRI_ROZPERKA:
      Pridej(seznam, "0", 0);
      Pridej(seznam, "10", 10);
      *druhHodnoty = 1;
      *vybrana = 0;
      return seznam;
    case MRI_LAK:
      Pridej(seznam, "0", 0);
      Pridej(seznam, "30", 30);
      *druhHodnoty = 1;
      *vybrana = 0;
      return seznam;
    default:
      return seznam;
  }
  // Widths and lengths: the grille's own value, when it is in the list.
  if (hodnota >= 1)
    for (size_t i = 0; i < seznam.size(); i++)
      if (seznam[i].hodnota == hodnota) *vybrana = (int)i;
  return seznam;
}

void CPage_Veluna2::OnGridEditButton_Mri(structGridButtonNotify* record) {
  CALL_STACK_MESSAGE("CPage_Veluna2::OnGridEditButton_Mri()");
  // OpenList() stands last so that an incomplete record does not reset the list.
  if (!record || !record->item.column || !m_pGrid_Mri || !OpenList()) return;
  int vybrana, druh;
  const char* oddelovac;
  const std::vector<Polozka> seznam =
      EntriesOf(record->item.column->id, m_pAktualniMrizka, &vybrana, &druh, &oddelovac);
  m_List.nValueKind = druh;
  if (oddelovac) {
    strcpy(m_List.szDelimiters, oddelovac);
    m_List.nToken = 1;
  }
  for (const Polozka& p : seznam) {
    // The value is attached by the index the list returns. SetCurSel() below takes a position in
    // the vector, which is right only while the list keeps the order of insertion.
    const int index = m_List.AddString(p.text);
    if (index >= 0) m_List.SetItemData(index, (DWORD_PTR)p.hodnota);
  }
  if (vybrana >= 0 && vybrana < (int)seznam.size()) m_List.SetCurSel(vybrana);
  if (m_pAktualniMrizka) KeepBeforeList(*m_pAktualniMrizka);
  PlaceList(*record);
}

// The arrow keys store each entry they pass (code, material and price
// follow), so Escape needs the whole grille as it was, not only the cell.
void CPage_Veluna2::KeepBeforeList(const CMrizka& mrizka) {
  // One copy is reused for later lists. The address kept beside it merely identifies the grille
  // and is not read through.
  if (!m_pBeforeList) m_pBeforeList = new CMrizka;
  m_pBeforeList->KopirujHodnoty(mrizka);
  m_pListGrille = &mrizka;
}

BOOL CPage_Veluna2::PutBackBeforeList(CMrizka& mrizka) {
  // Restores only while the list gives back, and only into the grille it was opened for; the
  // caller then skips the normal store.
  if (!m_List.bGivingBack || &mrizka != m_pListGrille || !m_pBeforeList) return FALSE;
  mrizka.KopirujHodnoty(*m_pBeforeList);
  return TRUE;
}

void CPage_Veluna2::PlaceList(const structGridButtonNotify& record) {
  RECT grid;
  ::GetWindowRect(m_pGrid_Mri->m_hWnd, &grid);
  RECT desktop;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  // The record's rectangles are relative to the grid, so its screen position is added.
  const int left = record.cellRect.left + grid.left + 1;
  int width = record.buttonRect.right - record.cellRect.left;
  const int ideal = m_List.GetIdealWidth();
  if (ideal > width) width = ideal;
  int height = m_List.GetCount() * g_PGdi.m_nCharHeight + 2;
  int top = record.buttonRect.bottom + grid.top + 1;
  // With a desktop bottom of 1080, a top of 1000, 10 entries and a character height of 16, the
  // list would end at 1162, past 1075, and so moves above the cell.
  if (top + height > desktop.bottom - 5) {
    // Above the cell; a list taller than the screen is cut and scrolls.
    top = record.cellRect.top + grid.top - height;
    if (top <= desktop.top) {
      top = desktop.top;
      height = desktop.bottom - desktop.top - 5;
      // The scroll bar needs its own width, or it would cover the ends of the texts.
      width += ::GetSystemMetrics(SM_CXVSCROLL);
    }
  }
  ::SetWindowPos(m_List.m_hWnd, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// ---- Automatic opening and the keys of an open list -----------------------------------------

int CPage_Veluna2::OnBeginEdit_Mri(structGridNotify* record) {
  if (!m_pGrid_Mri || ::GetFocus() != m_pGrid_Mri->m_hWnd || !record->item.column) return 0;
  int row = -1;
  // Lists open by themselves only in the last row; in an earlier row the edit begins without one.
  if (!m_pGrid_Mri->FindItem(record->item.userData, &row) || row != m_pGrid_Mri->GetItemCount() - 1) return 0;
  switch (record->item.column->id) {
    case MRI_SIRKA: case MRI_DELKA: case MRI_MATERIAL: case MRI_POVRCH: case MRI_PODELNA: case MRI_LAK:
    case MRI_ROZPERKA:
      m_pGrid_Mri->PostOpenList();
      return 1;
  }
  return 0;
}
