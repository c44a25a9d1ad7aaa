// The radiator-design page's exchange with the catalogue's dimensioning
// dialog: the request for the selected radiator, the search for its chosen
// body, and the dialog's answers (a body browsed, a body confirmed, the
// dialog closed).
#include <string.h>

#include "CallStack.h"
#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "KUZak.h"
#include "MaleDotazy.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PageNavrhTeles.h"
#include "ProvozniSkupina.h"
#include "Program.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "UlohaVELUNA.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

const char* const CHANGE_FIXED_QUESTION = "Změnit specifikaci fixovaného tělesa?";
const char* const REPLACE_FIXED_QTP_QUESTION = "Nahradit stávající fixovanou hodnotu QTp novou hodnotou QTr?";

namespace {

// A positive value in metres as whole millimetres, else 0.
int Milimetry(double metry) { return JeNastaveno(metry) && metry > 0 ? RoundToInt(metry * 1000) : 0; }

// A QTp that is not set asks for nothing rather than for INT_MIN watts.
int CeleWatty(double watty) { return JeNastaveno(watty) ? RoundToInt(watty) : 0; }

// The values of the radiator, its room and its group that every request carries.
void VyplnHodnotyTelesa(structDimenzovani& z, const CTeleso& t) {
  z.Fi = t.m_fi0 * t.m_fix * t.m_fip;
  z.QMu = t.m_Mistnost ? CeleWatty(t.m_Mistnost->DejPotrebnyVykon()) : 0;
  z.ti = t.m_Mistnost ? t.m_Mistnost->m_ti : t.m_ti;
  z.tw1 = t.m_tw1;
  z.tw2 = t.m_tw1 - t.m_dt;
  z.QTp = CeleWatty(t.m_QTp);
}

// Another process may have been given the closed dialog's handle: the record's
// address means nothing there.
bool JeDialogProcesu(HWND dialog) {
  if (dialog == nullptr || !::IsWindow(dialog)) return false;
  DWORD proces = 0;
  ::GetWindowThreadProcessId(dialog, &proces);
  return proces == ::GetCurrentProcessId();
}

structKlicTelesa KlicOdpovedi(const structDimenzovani& z) {
  char kod[sizeof(z.Kod) + 1] = "";
  memcpy(kod, z.Kod, sizeof(z.Kod));
  structKlicTelesa klic;
  klic.ClassID = KLIC_TELESA_CLASS_ID;
  pstrncpy(klic.Katalog, strcmp(kod, "PK") == 0 || strcmp(kod, "KO") == 0 ? "K" : "T", sizeof(klic.Katalog));
  klic.Model = z.IdModelu;
  klic.Typ = z.IdRady;
  klic.Polozka = z.IdTelesa;
  return klic;
}

void ZrusDocasneTeleso(CTeleso& t) {
  t.m_KUTelesa = nullptr;
  t.m_Klic.Vymaz();
  t.m_FixSpec = 0;
  t.m_Priznaky &= ~CTeleso::DOCASNE_TELESO;
}

}  // namespace

bool DimenzovaniOtevreno() { return JeDialogProcesu(g_hDlgDimenzovani); }

void CPage_NavrhTeles1::PosliDataDoDlgDIM() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::PosliDataDoDlgDIM()");
  CTeleso* t = m_pVybraneTeleso;
  if (t == nullptr) return;
  structDimenzovani& z = g_Dimenzovani;
  z.Clear();
  z.Priznaky = DIM_HLEDEJ;
  VyplnHodnotyTelesa(z, *t);
  z.Delka = Milimetry(t->m_LTz);
  z.Vyska = JeNastaveno(t->m_DruhaDelka) && t->m_DruhaDelka > 0 ? t->m_DruhaDelka : 0.0;
  pstrncpy(z.Soubor, g_Config.PriceListFolder, sizeof(z.Soubor));
  PosliPozadavek();
}

void CPage_NavrhTeles1::HledejSpecifikaci() {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::HledejSpecifikaci()");
  CTeleso* t = m_pVybraneTeleso;
  if (t == nullptr || t->m_KUTelesa == nullptr) return;
  const CKUTelesa& e = *t->m_KUTelesa;
  structDimenzovani& z = g_Dimenzovani;
  z.Clear();
  z.Priznaky = DIM_ZOBRAZ;
  z.IdModelu = e.m_Klic.Model;
  z.IdRady = e.m_Klic.Typ;
  z.IdTelesa = e.m_Klic.Polozka;
  pstrncpy(z.Specifikace, e.m_TOS, 31);
  z.Vyska = RoundToInt(e.m_Vyska * 1000);
  z.Delka = RoundToInt(e.m_Delka * 1000);
  pstrncpy(z.Znacka, e.m_Znacka, sizeof(z.Znacka));
  pstrncpy(z.Model, e.m_Model, sizeof(z.Model));
  pstrncpy(z.Rada, e.m_Rada, sizeof(z.Rada));
  pstrncpy(z.CisloVyrobku, e.m_VyrobniCislo, sizeof(z.CisloVyrobku));
  pstrncpy(z.Soubor, e.m_Klic.Katalog, sizeof(z.Soubor));
  z.Hloubka = e.m_RadaB;
  VyplnHodnotyTelesa(z, *t);
  PosliPozadavek();
}

void CPage_NavrhTeles1::PosliPozadavek() {
  if (DimenzovaniOtevreno()) {
    ::SendMessage(g_hDlgDimenzovani, WM_DIMENZOVANI_DATA, 0, reinterpret_cast<LPARAM>(&g_Dimenzovani));
    return;
  }
  TobraskKatalog_KAL(this, g_XKTelesa.m_Soubor, g_XKKonvektory.m_Soubor, &g_Dimenzovani);
}

LRESULT CPage_NavrhTeles1::OnDimenzovaniKonec(WPARAM wParam, LPARAM) {
  if (wParam != 0 && reinterpret_cast<HWND>(wParam) == g_hDlgDimenzovani) {
    g_hDlgDimenzovani = nullptr;
    m_CilDimenzovani = CilDimenzovani();
    ZrusDocasnaTelesa();
  }
  return 0;
}

LRESULT CPage_NavrhTeles1::OnDimenzovaniData(WPARAM wParam, LPARAM lParam) {
  // Lists emptied for a deletion and not shown since: refilled first, which
  // finds the dialog's radiator again or closes the dialog.
  if (m_CilDimenzovani.odlozen) FillGrid_Mi();
  if (wParam != 0 || lParam == 0 || m_pVybraneTeleso == nullptr || m_CilDimenzovani.zavira) return 0;
  // The page's own copy, taken at once: the dialog may answer again while
  // the page asks its questions, and its record is the dialog's to change.
  const structDimenzovani zaznam = *reinterpret_cast<const structDimenzovani*>(lParam);
  PrijmiTeleso(zaznam);
  return 0;
}

// A body the bill refuses is dropped.
void CPage_NavrhTeles1::PrijmiTeleso(const structDimenzovani& z) {
  CALL_STACK_MESSAGE("CPage_NavrhTeles1::PrijmiTeleso()");
  const structKlicTelesa klic = KlicOdpovedi(z);
  char tos[sizeof(z.Specifikace) + 1] = "";
  memcpy(tos, z.Specifikace, sizeof(z.Specifikace));
  TRACE_I("UM_SELECT " << tos << ", Model=" << klic.Model << ", Rada=" << klic.Typ << ", Polozka=" << klic.Polozka);
  CKUZak& kusovnik = Uloha.m_Data.m_KUZak;
  CKUTelesa* polozka = kusovnik.NajdiTeleso(klic, tos);
  if (polozka == nullptr) {
    polozka = new CKUTelesa;
    polozka->NastavZDimenzovani(z);
    if (!kusovnik.Zarad(polozka)) {
      delete polozka;
      return;
    }
  }
  if (z.Priznaky == DIM_HLEDEJ) ZobrazDocasne(*m_pVybraneTeleso, polozka);
  else if (z.Priznaky == DIM_POTVRZENO) Potvrd(*m_pVybraneTeleso, polozka);
}

void CPage_NavrhTeles1::ZobrazDocasne(CTeleso& t, CKUTelesa* polozka) {
  if (t.m_FixSpec != 0) return;
  t.m_Klic = polozka->m_Klic;
  t.m_KUTelesa = polozka;
  t.m_Priznaky |= CTeleso::DOCASNE_TELESO;
  RedrawRoomRadiators(t.m_Mistnost);
}

void CPage_NavrhTeles1::Potvrd(CTeleso& t, CKUTelesa* polozka) {
  const bool menit = t.m_FixSpec != 1 ||
                     PMessageBox(m_hWnd, EditionText(CHANGE_FIXED_QUESTION, "Zmeniť špecifikáciu fixovaného telesa?"), EditionText("Dotaz", "Otázka"),
                                 MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
  if (menit) {
    t.m_Klic = polozka->m_Klic;
    t.m_KUTelesa = polozka;
    t.m_FixSpec = 1;
    t.m_Priznaky &= ~CTeleso::DOCASNE_TELESO;
    if (ChciQTr(t)) {
      t.m_QTp = (double)t.Dej_QTr();
      t.m_Priznaky |= CTeleso::FIX_QTP;
    }
  }
  RedrawRoomRadiators(t.m_Mistnost);
  // The next row's selection sends its request while the dialog is open.
  if (m_pGrid_Te && m_nVybranyRadek + 1 < m_pGrid_Te->GetItemCount()) {
    const int dalsi = m_nVybranyRadek + 1;
    m_pGrid_Te->SetItemState(dalsi, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    m_pGrid_Te->EnsureVisible(dalsi, nullptr);
  }
  Uloha.m_Data.m_Zmeneno = 1;
}

// Whether the confirmed body's QTr replaces QTp, by the QTp choice mode.
bool CPage_NavrhTeles1::ChciQTr(const CTeleso& t) {
  switch (g_Config.FillQTp) {
    case 1:
      return !(t.m_Priznaky & CTeleso::FIX_QTP) ||
             PMessageBox(m_hWnd,
                         EditionText(REPLACE_FIXED_QTP_QUESTION,
                                     "Nahradiť existujúcu fixovanú hodnotu QTp novou hodnotou QTr?"),
                         EditionText("Dotaz", "Otázka"),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
    case 2: {
      CDlg_DotazQTp dotaz(this);
      return dotaz.DoModal() == IDOK && dotaz.m_nVolba == 1;
    }
  }
  return false;
}

// Every radiator of the job, listed or not: a tentative body left on a
// radiator that has left the list would be saved as if chosen.
void CPage_NavrhTeles1::ZrusDocasnaTelesa() {
  Uloha.m_Data.ProTelesa([this](CProvozniSkupina&, CMistnost& mistnost, CTeleso& t) {
    if (!(t.m_Priznaky & CTeleso::DOCASNE_TELESO)) return;
    ZrusDocasneTeleso(t);
    RedrawRoomRadiators(&mistnost);
  });
}

// ---- The dialog's radiator across a deletion ----------------------------------

void CPage_NavrhTeles1::OdlozCilDimenzovani() {
  const CTeleso* t = m_pVybraneTeleso;
  if (!DimenzovaniOtevreno() || m_CilDimenzovani.odlozen) return;
  m_CilDimenzovani.odlozen = true;
  m_CilDimenzovani.skupina = t && t->m_Mistnost && t->m_Mistnost->m_Skupina ? t->m_Mistnost->m_Skupina->m_Cislo : 0;
  m_CilDimenzovani.mistnost = t && t->m_Mistnost ? t->m_Mistnost->m_Cislo : CString();
  m_CilDimenzovani.teleso = t ? t->m_Cislo : CString();
}

CTeleso* CPage_NavrhTeles1::NajdiCilDimenzovani() const {
  CTeleso* nalezene = nullptr;
  const CilDimenzovani& cil = m_CilDimenzovani;
  if (cil.teleso.IsEmpty()) return nullptr;
  Uloha.m_Data.ProTelesa([&](CProvozniSkupina& s, CMistnost& m, CTeleso& t) {
    if (!nalezene && s.m_Cislo == cil.skupina && m.m_Cislo == cil.mistnost && t.m_Cislo == cil.teleso) nalezene = &t;
  });
  return nalezene;
}

// After the refill: the radiator, still in the job and listed, is selected
// again for the dialog; gone (or no longer listed), the dialog closes and its
// answers meanwhile are dropped: they would land on another radiator.
void CPage_NavrhTeles1::ObnovCilDimenzovani() {
  if (!m_CilDimenzovani.odlozen) return;
  m_CilDimenzovani.odlozen = false;
  if (!DimenzovaniOtevreno()) return;
  CTeleso* t = NajdiCilDimenzovani();
  int row = -1;
  if (t && m_pGrid_Te && m_pGrid_Te->FindItem(t, &row)) {
    m_pGrid_Te->DeselectAll();
    m_pGrid_Te->SetItemState(row, GRDIS_FOCUSED | GRDIS_SELECTED, GRDIS_FOCUSED | GRDIS_SELECTED);
    m_pGrid_Te->EnsureVisible(row, nullptr);
    SetSelectGrid_Te();
    return;
  }
  m_CilDimenzovani.zavira = true;
  ::SendMessage(g_hDlgDimenzovani, WM_DIMENZOVANI_ZAVRIT, 0, 0);
}
