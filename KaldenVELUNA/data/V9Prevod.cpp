// Conversion of the older file version's dimensioning data into the job's.
#include <math.h>
#include <string.h>

#include <utility>

#include "CallStack.h"
#include "DataKALV.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "V9Data.h"
#include "pstring.h"
#include "trace.h"

namespace {

// Room flag bits of the older program that mean nothing to this one, and the
// two that mark a room as imported.
const int kMaskaPriznakuMistnosti = 0x3FFBFDFB;
const int kPriznakyImportuMistnosti = 0x400000 | 0x800000;
const int kPriznakImportuTelesa = 0x1000;

// The drop between two temperatures; not set when either is.
double Spad(double tw1, double tw2) { return JeNastaveno(tw1) && JeNastaveno(tw2) ? tw1 - tw2 : NENASTAVENO; }

COkno* NoveOkno(const COknoV9& zdroj) {
  COkno* okno = new COkno;
  pstrncpy(okno->m_Nazev, zdroj.m_Nazev, sizeof(okno->m_Nazev));
  memcpy(okno->m_Hodnota, zdroj.m_Hodnota, sizeof(okno->m_Hodnota));
  return okno;
}

}  // namespace

// ---------------------------------------------------------------------------
// CTeleso

CTeleso::CTeleso(CTelesoV9* zdroj) : m_Mistnost(nullptr), m_KUTelesa(nullptr), m_XKTeleso(nullptr) {
  memset(m_PrenosBajty, 0, sizeof(m_PrenosBajty));
  Reset();
  *this = *zdroj;
}

CTeleso& CTeleso::operator=(CTelesoV9& zdroj) {
  CALL_STACK_MESSAGE("CTeleso::operator=(CTelesoV9 &)");
  Reset();
  m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  pstrncpy(m_Klic.Katalog, zdroj.m_Katalog, sizeof(m_Klic.Katalog));
  m_Klic.Model = zdroj.m_Model;
  m_Klic.Typ = zdroj.m_Typ;
  m_Klic.Polozka = zdroj.m_Polozka;
  m_PrenosInt1 = 0;
  m_PrenosInt2 = 1;
  m_Cislo = zdroj.m_Cislo;
  m_Popis = zdroj.m_Popis;
  m_DruhaDelka = zdroj.m_DruhaDelka;
  m_LTz = zdroj.m_LTz;
  m_PracText1 = zdroj.m_PracText1;
  m_PracText2 = zdroj.m_PracText2;
  m_PracText3 = zdroj.m_PracText3;
  m_PrenosText = zdroj.m_PrenosText;
  m_Hpar = zdroj.m_Hpar;
  m_Prenos2 = zdroj.m_Prenos2;
  m_Prenos3 = zdroj.m_Prenos3;
  m_Prenos4 = zdroj.m_Prenos4;
  m_Prenos5 = zdroj.m_Prenos5;
  m_tw1 = zdroj.m_tw1;
  m_dt = Spad(zdroj.m_tw1, zdroj.m_tw2);
  if (JeNastaveno(m_dt)) m_dt = fabs(m_dt);
  m_PrenosInt3 = zdroj.m_PrenosInt3;
  m_QTp = zdroj.m_QTp;
  m_fi0 = zdroj.m_fi0;
  m_fix = zdroj.m_fix;
  m_fip = zdroj.m_fip;
  m_Prenos6 = zdroj.m_Prenos6;
  pstrncpy(m_PrenosBajty, zdroj.m_PrenosBajty, sizeof(m_PrenosBajty));
  m_FixSpec = zdroj.m_FixSpec;
  m_PrenosText2 = zdroj.m_PrenosText2;
  m_PrenosText3 = zdroj.m_PrenosText3;
  m_Priznaky = (zdroj.m_Priznaky & 0x7FFFFFFF) | kPriznakImportuTelesa;
  m_Pracovni2 = zdroj.m_Pracovni2;
  return *this;
}

// ---------------------------------------------------------------------------
// CVytapejiciMistnost

CVytapejiciMistnost::CVytapejiciMistnost(CVytapejiciMistnostV9* zdroj) {
  Reset();
  *this = *zdroj;
}

CVytapejiciMistnost& CVytapejiciMistnost::operator=(CVytapejiciMistnostV9& zdroj) {
  Reset();
  m_Cislo = zdroj.m_Cislo;
  m_Qdjm = zdroj.m_Qdjm;
  m_Podil = zdroj.m_Podil;
  m_CisloSkupiny = zdroj.m_CisloSkupiny;
  m_IndexSkupiny = zdroj.m_IndexSkupiny == '0' ? 0 : zdroj.m_IndexSkupiny;
  return *this;
}

// ---------------------------------------------------------------------------
// CMistnost

CMistnost::CMistnost(CMistnostV9* zdroj) : CMistnost() { *this = *zdroj; }

CMistnost& CMistnost::operator=(CMistnostV9& zdroj) {
  CALL_STACK_MESSAGE("CMistnost::operator=()");
  Reset();
  m_PrenosInt3 = 1;
  m_Cislo = zdroj.m_Cislo;
  m_UzivCislo = zdroj.m_UzivCislo;
  m_Popis = zdroj.m_Popis;
  m_Podlazi = zdroj.m_Podlazi;
  OdvodPodlazi();
  m_ti = zdroj.m_ti;
  m_Q = zdroj.m_Q;
  m_Qv = zdroj.m_Qv;
  m_Qpdl = zdroj.m_Qpdl;
  m_Pp = zdroj.m_Pp;
  m_SpinacQv = zdroj.m_SpinacQv;
  m_Qdjm = zdroj.m_Qdjm;
  m_Qjz = zdroj.m_Qjz;
  m_Qzp = zdroj.m_Qzp;
  m_Ap = zdroj.m_Ap;
  m_KQzp = zdroj.m_KQzp;
  m_Rozmer1 = zdroj.m_Rozmer1;
  m_Rozmer2 = zdroj.m_Rozmer2;
  m_Prenos1 = m_Q;
  m_Prenos2 = m_Prenos3 = NENASTAVENO;
  m_Prenos4 = zdroj.m_PrenosInt;
  m_PrenosInt1 = 0;
  m_PrenosInt2 = zdroj.m_PrenosInt2;
  m_PozadovanyPocetTeles = zdroj.m_PozadovanyPocetTeles;
  m_PrenosInt4 = zdroj.m_PrenosInt4;
  m_PrenosInt5 = zdroj.m_PrenosInt5;
  m_PrenosInt7 = zdroj.m_Priznak25 != 0 ? 1 : 0;
  m_VytapejiciText = zdroj.m_VytapejiciText;
  m_Priznaky = (zdroj.m_Priznaky & kMaskaPriznakuMistnosti) | kPriznakyImportuMistnosti;
  m_Pracovni2 = zdroj.m_Pracovni2;
  m_PracHodnota = isgreater(zdroj.m_PracHodnota, 0.0) ? zdroj.m_PracHodnota : zdroj.m_Ap;
  for (int i = 0; i < zdroj.m_Vazby.Count; i++)
    m_Vazby.Array.Add(new CVytapejiciMistnost(zdroj.m_Vazby.Array[i]));
  for (int i = 0; i < zdroj.m_Okna.Count; i++) m_Okna.Array.Add(NoveOkno(*zdroj.m_Okna.Array[i]));
  for (int i = 0; i < zdroj.m_Telesa.Count; i++) {
    CTeleso* teleso = new CTeleso(zdroj.m_Telesa.Array[i]);
    teleso->m_Mistnost = this;
    m_Telesa.Array.Add(teleso);
  }
  return *this;
}

// ---------------------------------------------------------------------------
// CProvozniSkupina

CProvozniSkupina::CProvozniSkupina(CProvozniSkupinaV9* zdroj) : CProvozniSkupina() {
  *this = *zdroj;
}

CProvozniSkupina& CProvozniSkupina::operator=(CProvozniSkupinaV9& zdroj) {
  CALL_STACK_MESSAGE("CProvozniSkupina::operator=(CProvozniSkupinaV9 &)");
  Reset();
  m_Cislo = zdroj.m_Cislo;
  m_Index = zdroj.m_Index;
  m_Nazev = zdroj.m_Nazev;
  m_ti = zdroj.m_ti;
  m_tw1 = zdroj.m_tw1;
  m_tw2 = zdroj.m_tw2;
  m_dt = Spad(zdroj.m_tw1, zdroj.m_tw2);
  m_fi0 = zdroj.m_fi0;
  m_fix = zdroj.m_fix;
  m_fip = zdroj.m_fip;
  m_Hpar = zdroj.m_Hpar;
  m_Priznaky = zdroj.m_Priznaky;
  for (int i = 0; i < zdroj.m_Mistnosti.Count; i++)
    m_Mistnosti.Array.Add(new CMistnost(zdroj.m_Mistnosti.Array[i]));
  Update_Qdjm();
  return *this;
}

// ---------------------------------------------------------------------------
// CDataKALV

CDataKALV& CDataKALV::operator=(CDataV9& zdroj) {
  CALL_STACK_MESSAGE("CDataKALV::operator=()");
  Reset();
  static_cast<structPrenosy&>(*this) = zdroj;
  std::swap(m_Prenos5, m_Prenos6);
  m_Vypocet = zdroj.m_Vypocet;
  m_PrenosD1 = zdroj.m_PrenosD1;
  m_PrenosD2 = zdroj.m_PrenosD2;
  m_PrenosD3 = zdroj.m_PrenosD3;
  // Before the radiators are converted: they take over the catalogue
  // letter that the bill writes into the older radiators.
  GetKUzV9(zdroj);
  m_Skupiny.Array.DeleteAll();
  TRACE_I("Pocet provoznich skupin V9: " << zdroj.m_Skupiny.Count);
  for (int i = 0; i < zdroj.m_Skupiny.Count; i++)
    m_Skupiny.Array.Add(new CProvozniSkupina(zdroj.m_Skupiny.Array[i]));
  Link();
  return *this;
}
