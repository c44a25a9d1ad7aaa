// The operating-groups page's list operations: a new group, the duplicate
// of a group with its rooms renumbered, deleting a group, the context menu
// and its keys.
#include "PageProvSkup.h"

#include <stdio.h>
#include <stdlib.h>

#include "CallStack.h"
#include "JobWindowMessages.h"
#include "MaleDotazy.h"
#include "ProvSkupResource.h"
#include "UlohaVELUNA.h"

namespace {

const int NEJVYSSI_CISLO_SKUPINY = 9999;

// The leading whole number of a room number (blanks and a sign may lead;
// none gives 0) and the text after it, kept so that 12a stays a lettered room.
struct CisloMistnosti {
  long long cislo = 0;
  CString zbytek;
};

CisloMistnosti RozlozCislo(const char* text) {
  CisloMistnosti r;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  if (*p < '0' || *p > '9') return r;
  char* konec = nullptr;
  r.cislo = strtoll(start, &konec, 10);
  if (r.cislo > 2147483647LL) r.cislo = 2147483647LL;
  if (r.cislo < -2147483647LL) r.cislo = -2147483647LL;
  r.zbytek = konec;
  return r;
}

CString NoveCislo(const CisloMistnosti& c, int prirustek) {
  CString text;
  text.Format("%lld%s", c.cislo + prirustek, (const char*)c.zbytek);
  return text;
}

void PridejPolozku(CString& seznam, const CString& polozka) {
  if (!seznam.IsEmpty()) seznam += ";  ";
  seznam += polozka;
}

// A link into the source group names the room shifted like the copied rooms
// (its letter kept) and the copy's group: the group of the room holding it.
// A link into another group still names a room that exists and stays.
void PosunVazbu(CVytapejiciMistnost& vazba, const CProvozniSkupina& zdroj, int prirustek) {
  const bool doZdroje = vazba.m_CisloSkupiny == -1 ||
                        (vazba.m_CisloSkupiny == zdroj.m_Cislo && vazba.m_IndexSkupiny == zdroj.m_Index);
  if (!doZdroje) return;
  CString cislice, zbytek;
  if (RozdelitCM(vazba.m_Cislo, cislice, zbytek)) {
    const long long n = strtoll(cislice, nullptr, 10) + prirustek;
    vazba.m_Cislo.Format("%lld%s", n, (const char*)zbytek);
  }
  vazba.m_CisloSkupiny = -1;
  vazba.m_IndexSkupiny = 0;
}

}  // namespace

void CPage_ProvSkup::NovaPolozkaGrid(CProvozniSkupina* zdroj) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::NovaPolozkaGrid()");
  CDataKALV& data = Uloha.m_Data;
  CProvozniSkupina* nova;
  if (zdroj) {
    nova = new CProvozniSkupina(zdroj);
    if (zdroj->m_Mistnosti.Count > 0 && !DuplikujMistnosti(nova, zdroj)) {
      delete nova;
      return;
    }
  } else {
    nova = new CProvozniSkupina;
  }
  for (int cislo = 1; cislo <= NEJVYSSI_CISLO_SKUPINY; cislo++)
    if (data.JeVolneCisloSkupiny(nullptr, cislo)) {
      nova->m_Cislo = cislo;
      break;
    }
  if (data.m_Skupiny.Add(nova) < 0) {
    // Every number is taken and the job refused the equal group.
    delete nova;
    return;
  }
  // The copied rooms' links name rooms of the job; repair them as after a delete.
  if (nova->m_Mistnosti.Count > 0) data.Update_vazby();
  // Ticked before its row shows: the cell opened on the new row reads the
  // tick once and keeps what it read.
  VyberJedinouSkupinu();
  if (m_pGrid) {
    m_nCurrentRow = m_pGrid->AddItem(nova, TRUE, TRUE);
    m_pGrid->ClearSelectionFlags();
    m_pGrid->SetItemState(m_nCurrentRow, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  }
  data.m_Zmeneno = 1;
  // A duplicate keeps its source's tick and radiators: the totals count it now.
  UpdateTotals();
}

BOOL CPage_ProvSkup::DuplikujMistnosti(CProvozniSkupina* kopie, CProvozniSkupina* zdroj) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::DuplikujMistnosti()");
  kopie->m_Mistnosti.Array.DeleteAll();
  CDlg_DuplMi2 dotaz(this);
  if (dotaz.DoModal() != IDOK) return FALSE;
  const int prirustek = dotaz.m_nPrirustek;

  const int pocet = zdroj->m_Mistnosti.Count;
  for (int m = 0; m < pocet; m++) {
    const CisloMistnosti c = RozlozCislo(zdroj->m_Mistnosti.Array[m]->m_Cislo);
    if (c.cislo + prirustek < 1) {
      CString zprava;
      zprava.Format("S navýšením %d by vznikla místnost s číslem %lld.\n Označení místnosti záporným číslem není "
                    "přípustné a duplikace větve s navýšením %d není možné.",
                    prirustek, c.cislo + prirustek, prirustek);
      AfxMessageBox(zprava, MB_OK);
      return FALSE;
    }
  }

  CString nove, zachovane;
  for (int m = 0; m < pocet; m++) {
    const CString cislo = NoveCislo(RozlozCislo(zdroj->m_Mistnosti.Array[m]->m_Cislo), prirustek);
    CString polozka;
    polozka.Format("%s/ps-%d", (const char*)cislo, zdroj->m_Cislo);
    PridejPolozku(nove, polozka);
    if (zdroj->NajdiMistnost(cislo)) PridejPolozku(zachovane, polozka);
  }
  if (nove.IsEmpty()) return FALSE;

  CString otazka;
  otazka.Format("Při navýšení %d by měla být vygenerována následující skupina nových místností:", prirustek);
  otazka += "\n" + nove;
  if (!zachovane.IsEmpty())
    otazka += "\n\nZ této skupiny místností již v úloze existují následující místnosti, které zůstanou "
              "zachovány v zadaném stavu:\n" +
              zachovane;
  otazka += "\n\nPokračovat?";
  if (AfxMessageBox(otazka, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;

  for (int m = 0; m < pocet; m++) {
    CMistnost* puvodni = zdroj->m_Mistnosti.Array[m];
    const CisloMistnosti c = RozlozCislo(puvodni->m_Cislo);
    const CString cislo = NoveCislo(c, prirustek);
    if (zdroj->NajdiMistnost(cislo)) continue;
    CMistnost* mistnost = new CMistnost(puvodni);
    mistnost->m_Cislo = cislo;
    mistnost->m_UzivCislo = cislo;
    const long long nove_cislo = c.cislo + prirustek;
    if (nove_cislo >= 100) mistnost->m_Podlazi = (int)(nove_cislo / 100);
    for (int t = 0; t < mistnost->m_Telesa.Count; t++) {
      CTeleso* teleso = mistnost->m_Telesa.Array[t];
      teleso->m_Cislo.Format("%s-%02d", (const char*)cislo, t + 1);
      teleso->m_Mistnost = mistnost;
    }
    for (int v = 0; v < mistnost->m_Vazby.Count; v++) PosunVazbu(*mistnost->m_Vazby.Array[v], *zdroj, prirustek);
    mistnost->m_Skupina = kopie;
    if (kopie->m_Mistnosti.Add(mistnost) < 0) delete mistnost;
  }
  return TRUE;
}

BOOL CPage_ProvSkup::GroupHeldByDrawing(CProvozniSkupina& skupina) {
  for (int m = 0; m < skupina.m_Mistnosti.Count; m++) {
    CMistnost& mistnost = *skupina.m_Mistnosti.Array[m];
    for (int t = 0; t < mistnost.m_Telesa.Count; t++)
      if (mistnost.m_Telesa.Array[t]->m_Priznaky & CTeleso::NA_VYKRESU) {
        CString zprava;
        zprava.Format("Mistnost %s má těleso na výkrese,\ntakovou provozní skupinu lze odstranit ze seznamu az po "
                      "odstraněni jejích těles z výkresu.",
                      (const char*)mistnost.m_Cislo);
        AfxMessageBox(zprava, MB_OK);
        return TRUE;
      }
  }
  return FALSE;
}

void CPage_ProvSkup::OdstranPolozkuGrid() {
  CALL_STACK_MESSAGE("CPage_ProvSkup::OdstranPolozkuGrid()");
  CDataKALV& data = Uloha.m_Data;
  SetSelectGrid();
  CProvozniSkupina* skupina = m_pSelected;
  // Removing the row may move the selection: the focus goes back to this index.
  int radek = m_nCurrentRow;
  if (skupina && data.m_VazbaNaVykres && GroupHeldByDrawing(*skupina)) return;
  if (skupina) {
    CString otazka;
    otazka.Format("Opravdu odstranit Provozní skupinu %d ?", skupina->m_Cislo);
    if (AfxMessageBox(otazka, MB_YESNO) != IDYES) return;
    TellJobObjectsGoing(m_hWnd);
    int row;
    if (m_pGrid && m_pGrid->FindItem(skupina, &row)) m_pGrid->DeleteItem(row);
    if (m_pSelected == skupina) m_pSelected = nullptr;
    // The current room dies with its group: the other pages must not keep it.
    for (int m = 0; m < skupina->m_Mistnosti.Count; m++)
      if (skupina->m_Mistnosti.Array[m] == g_AktualniMistnost) g_AktualniMistnost = nullptr;
    int index;
    if (data.m_Skupiny.FindPtr(skupina, index)) data.m_Skupiny.Array.Delete(index);
  }
  if (m_pGrid && m_pGrid->GetItemCount() > 0) {
    const int posledni = m_pGrid->GetItemCount() - 1;
    m_nCurrentRow = radek > posledni ? posledni : radek < 0 ? 0 : radek;
    m_pGrid->SetItemState(m_nCurrentRow, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
  }
  data.Update_vazby();
  data.m_Zmeneno = 1;
  if (m_pGrid) m_pGrid->Refresh();
  if (m_pMain) m_pMain->UpdateContents();
}

int CPage_ProvSkup::OnPreprocessKey(int key) {
  const BOOL ctrl = CGrid::KeyDown(VK_CONTROL), shift = CGrid::KeyDown(VK_SHIFT);
  if (key == VK_INSERT && ctrl) {
    NovaPolozkaGrid(nullptr);
    return 1;
  }
  if (key == VK_DELETE && ctrl) {
    OdstranPolozkuGrid();
    return 1;
  }
  if (key == VK_F10 && shift && m_pGrid) {
    RECT rows;
    m_pGrid->GetItemsRect(&rows);
    POINT bod = {rows.left + 5, rows.top + 5};
    ::ClientToScreen(m_pGrid->m_hWnd, &bod);
    ShowLocalMenu(bod.x, bod.y);
    return 1;
  }
  return 0;
}

void CPage_ProvSkup::ShowLocalMenu(int x, int y) {
  CALL_STACK_MESSAGE("CPage_ProvSkup::ShowLocalMenu(%d, %d)", x, y);
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MENU_SEZNAM));
  if (!menu) return;
  HMENU popup = ::GetSubMenu(menu, 0);
  if (popup) {
    ::ModifyMenuA(popup, ID_SEZNAM_NOVY, MF_BYCOMMAND | MF_STRING, ID_SEZNAM_NOVY, "Nová\tCtrl+Ins");
    ::DeleteMenu(popup, ID_SEZNAM_OTEVRIT, MF_BYCOMMAND);
    if (!m_pGrid || m_pGrid->GetItemCount() == 0) {
      ::EnableMenuItem(popup, ID_SEZNAM_ODSTRANIT, MF_BYCOMMAND | MF_GRAYED);
      ::EnableMenuItem(popup, ID_SEZNAM_DUPLIKOVAT, MF_BYCOMMAND | MF_GRAYED);
    }
    ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
  }
  ::DestroyMenu(menu);
}
