#include "KUZak.h"

#include <utility>

#include <string.h>

#include "CallStack.h"
#include "DataKALV.h"
#include "Dimenzovani.h"
#include "Nenastaveno.h"
#include "XKatalog.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

namespace {

// Copies a text field into a smaller or larger one; a source field without
// its NUL (a damaged record) is never read beyond its own end.
template <size_t Cil, size_t Zdroj>
void KopirujText(char (&cil)[Cil], const char (&zdroj)[Zdroj]) {
  size_t i = 0;
  for (; i + 1 < Cil && i < Zdroj && zdroj[i] != '\0'; i++) cil[i] = zdroj[i];
  cil[i] = '\0';
}

// From a NUL-terminated text, cut to the field.
template <size_t Cil>
void KopirujRetezec(char (&cil)[Cil], const char* zdroj) {
  pstrncpy(cil, zdroj, static_cast<int>(Cil));
}

// Convector rows are marked by their code; everything else is a radiator.
const char* PismenoKatalogu(const char* kodRady) {
  return strcmp(kodRady, "PK") == 0 || strcmp(kodRady, "KO") == 0 ? "K" : "T";
}

}  // namespace

// ---------------------------------------------------------------------------
// CKUTelesa

CKUTelesa::CKUTelesa() {
  CALL_STACK_MESSAGE("CKUTelesa::CKUTelesa()");
  Reset();
}

CKUTelesa::~CKUTelesa() {}

void CKUTelesa::Reset() {
  CALL_STACK_MESSAGE("CKUTelesa::Reset()");
  m_Klic.Vymaz();
  m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  // Every member up to the end is a plain value; clear them in one go, then
  // set the few whose reset value is not zero.
  memset(m_TOS, 0, reinterpret_cast<char*>(&m_CeleCislo4 + 1) - m_TOS);
  m_SoucinitelZtraty = NENASTAVENO;
  m_CeleCislo = 1;
  m_CeleCislo3 = -1;
  m_Hodnota = NENASTAVENO;
}

CKUTelesa* CKUTelesa::NastavZDimenzovani(const structDimenzovani& z) {
  CALL_STACK_MESSAGE("CKUTelesa::NastavZDimenzovani()");
  Reset();
  m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  m_Klic.Model = z.IdModelu;
  m_Klic.Typ = z.IdRady;
  m_Klic.Polozka = z.IdTelesa;
  KopirujText(m_TOS, z.Specifikace);
  m_PozQTp = z.QTp;
  m_PozCisla[0] = z.Vykon_min;
  m_PozCisla[1] = z.Vykon_max;
  m_Poz_tw1 = z.tw1;
  m_Poz_tw2 = z.tw2;
  m_Poz_ti = z.ti;
  m_PozHodnota = z.Vyska;
  m_PozCisla2[0] = z.Delka;
  m_PozCisla2[1] = z.Delka_min;
  m_PozCisla2[2] = z.Delka_max;
  m_PozCisla2[3] = z.QMu;
  m_PozSoucinitel = z.Fi;
  m_PozVykon = z.QTr;
  m_Pokryti = z.Pokryti;
  m_Objem = z.Objem / 1000.0;   // litres to m³
  m_Plocha = z.Plocha;
  m_Delka = z.LT / 1000.0;      // mm to m
  m_Vyska = z.H / 1000.0;
  m_Hmotnost = z.Hmotnost;
  m_PozStredniRozdil = z.dT;
  m_fin = z.SoucinitelClanku;
  m_n = z.n;
  m_SoucinitelPrutoku = z.SoucinitelPrutoku;
  m_DruhPrutoku = z.KodPrutoku;
  m_TypSoucinitele = z.TypSoucinitele;
  m_SoucinitelZtraty = z.SoucinitelZtraty;
  KopirujText(m_NazevTypuSoucinitele, z.NazevTypuSoucinitele);
  m_tw1n = z.tw1n;
  m_tw2n = z.tw2n;
  m_tDn = z.tDn;
  m_QTn = z.QTn;
  m_Cena = z.Cena;
  memcpy(m_AT, z.AT, sizeof(m_AT));
  memcpy(m_ZT, z.ZT, sizeof(m_ZT));
  m_Clanky = z.PocetClanku;
  KopirujText(m_Mena, z.Mena);
  KopirujText(m_Znacka, z.Znacka);
  KopirujText(m_Model, z.Model);
  KopirujText(m_Rada, z.Rada);
  KopirujText(m_VyrobniCislo, z.CisloVyrobku);
  KopirujText(m_KodRady, z.Kod);
  KopirujText(m_Ventil, z.Ventil);
  m_RozmerRady = z.GeomRozmer;
  m_RadaB = z.Hloubka;
  KopirujText(m_NazevSkupiny, z.NazevSkupiny);
  m_CisloSkupiny = z.CisloSkupiny;
  KopirujRetezec(m_Klic.Katalog, PismenoKatalogu(m_KodRady));
  return this;
}

// A node whose row, model or brand pointer is missing (back-pointers not yet
// set) leaves the texts and temperatures they give at their reset values.
CKUTelesa* CKUTelesa::NastavZKatalogu(const CXKTeleso* teleso) {
  CALL_STACK_MESSAGE("CKUTelesa::NastavZKatalogu()");
  Reset();
  if (teleso == nullptr) return this;
  m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  m_Klic.Model = teleso->m_CisloModelu;
  m_Klic.Typ = teleso->m_IdRady;
  m_Klic.Polozka = teleso->m_IdTelesa;
  KopirujRetezec(m_TOS, teleso->m_Specifikace);
  KopirujRetezec(m_VyrobniCislo, teleso->m_CisloVyrobku);
  KopirujRetezec(m_Mena, teleso->m_Mena);
  m_Objem = teleso->m_Objem / 1000.0;  // litres to m³, as from the dimensioning answer
  m_Plocha = teleso->m_Plocha;
  m_Hmotnost = teleso->m_Hmotnost;
  m_fin = teleso->m_SoucinitelClanku;
  m_n = teleso->m_n;
  m_SoucinitelPrutoku = teleso->m_SoucinitelPrutoku;
  m_DruhPrutoku = teleso->m_KodPrutoku;
  m_TypSoucinitele = teleso->m_TypSoucinitele;
  m_SoucinitelZtraty = teleso->m_SoucinitelZtraty;
  m_Delka = teleso->m_LT / 1000.0;
  m_Vyska = teleso->m_H / 1000.0;
  // The row's depth in mm, as the dimensioning answer gives it: an item taken
  // over from the bill sizes its convector grille by it.
  m_RadaB = teleso->m_B;
  m_QTn = teleso->m_QTn;
  m_Cena = teleso->m_Cena;
  // Its own row's name: the copy's merged row bears the first height's.
  KopirujRetezec(m_Rada, teleso->m_NazevRady);
  const CXKRada* rada = teleso->m_Rada;
  if (rada != nullptr) {
    KopirujRetezec(m_KodRady, rada->m_Kod);
    m_tw1n = rada->m_tw1n;
    m_tw2n = rada->m_tw2n;
    m_tDn = rada->m_tDn;
    m_RozmerRady = rada->m_GeomRozmer;
    const CXKModel* model = rada->m_Model;
    if (model != nullptr) {
      CString text;
      text.Format("%s %s", static_cast<const char*>(model->m_Nazev),
                  static_cast<const char*>(model->m_Typ));
      KopirujRetezec(m_Model, text);
      if (model->m_Znacka != nullptr) KopirujRetezec(m_Znacka, model->m_Znacka->m_Nazev);
    }
  }
  KopirujRetezec(m_Klic.Katalog, PismenoKatalogu(m_KodRady));
  return this;
}

bool CKUTelesa::operator==(const CKUTelesa& other) const {
  return strcmp(m_Klic.Katalog, other.m_Klic.Katalog) == 0 && strcmp(m_TOS, other.m_TOS) == 0;
}

bool CKUTelesa::operator>(const CKUTelesa& other) const {
  int rozdil = strcmp(m_Znacka, other.m_Znacka);
  if (rozdil == 0) rozdil = strcmp(m_Model, other.m_Model);
  if (rozdil == 0) rozdil = strcmp(m_Rada, other.m_Rada);
  if (rozdil != 0) return rozdil > 0;
  return JeNastaveno(m_Delka) && JeNastaveno(other.m_Delka) && m_Delka > other.m_Delka;
}

// ---------------------------------------------------------------------------
// CKUZak

CKUZak::CKUZak() : m_Zmeneno(0), m_Hodnota(0), m_Telesa(1, 1, 1) {
  CALL_STACK_MESSAGE("CKUZak::CKUZak()");
}

CKUZak::~CKUZak() {}

void CKUZak::Reset() {
  CALL_STACK_MESSAGE("CKUZak::Reset()");
  m_Telesa.Array.DeleteAll();
  m_Zmeneno = 0;
  m_Hodnota = 0;
}

void CKUZak::Vymen(CKUZak& jiny) {
  std::swap(m_Zmeneno, jiny.m_Zmeneno);
  std::swap(m_Hodnota, jiny.m_Hodnota);
  m_Telesa.Array.Swap(jiny.m_Telesa.Array);
}

int CKUZak::Zarad(CKUTelesa* teleso) {
  CALL_STACK_MESSAGE("CKUZak::Zarad()");
  if (teleso == nullptr) {
    TRACE_E("Pokouším se zařadit do KUZak NULL pointer");
    return 0;
  }
  if (teleso->GetClassID() != CKUTelesa::ClassID) return 0;
  if (NajdiTeleso(teleso->m_Klic, teleso->m_TOS) != nullptr) return 0;
  if (teleso->m_Klic.JePrazdny()) return 0;
  m_Telesa.Array.Add(teleso);
  if (m_Telesa.Array.State != etNone) {
    TRACE_E("Neuspesny pokus o zarazeni materialu do seznamu");
    return 0;
  }
  m_Zmeneno = 1;
  return 1;
}

CKUTelesa* CKUZak::NajdiPodleKlice(const structKlicTelesa& klic) {
  CALL_STACK_MESSAGE("CKUZak::NajdiPodleKlice()");
  if (klic.ClassID != KLIC_TELESA_CLASS_ID) return nullptr;
  for (int i = 0; i < m_Telesa.Count; i++) {
    CKUTelesa* teleso = m_Telesa.Array[i];
    const structKlicTelesa& jeho = teleso->m_Klic;
    if (StrICmp(jeho.Katalog, klic.Katalog) == 0 && jeho.Model == klic.Model &&
        jeho.Typ == klic.Typ && jeho.Polozka == klic.Polozka)
      return teleso;
  }
  return nullptr;
}

CKUTelesa* CKUZak::NajdiTeleso(const structKlicTelesa& klic, const char* tos) {
  CALL_STACK_MESSAGE("CKUZak::NajdiTeleso(, %s)", tos ? tos : "");
  if (klic.ClassID != KLIC_TELESA_CLASS_ID || tos == nullptr) return nullptr;
  for (int i = 0; i < m_Telesa.Count; i++) {
    CKUTelesa* teleso = m_Telesa.Array[i];
    if (strcmp(teleso->m_Klic.Katalog, klic.Katalog) == 0 && strcmp(teleso->m_TOS, tos) == 0)
      return teleso;
  }
  return nullptr;
}

void CKUZak::KopirujPouzita(TIdPtrArray<CKUTelesa>& cil) {
  CALL_STACK_MESSAGE("CKUZak::KopirujPouzita()");
  for (int i = 0; i < m_Telesa.Count; i++)
    if (m_Telesa.Array[i]->m_Kusy > 0) cil.Add(m_Telesa.Array[i]);
}

// ---------------------------------------------------------------------------
// CDataKALV: piece counts of the bill

void CDataKALV::PrepocitejKusy() {
  CALL_STACK_MESSAGE("CDataKALV::PrepocitejKusy()");
  PrepocitejKusySkupiny(nullptr);
}

void CDataKALV::PrepocitejKusySkupiny(CProvozniSkupina* skupina) {
  CALL_STACK_MESSAGE("CDataKALV::PrepocitejKusySkupiny()");
  for (int i = 0; i < m_KUZak.m_Telesa.Count; i++) m_KUZak.m_Telesa.Array[i]->m_Kusy = 0;
  ProTelesa([skupina](CProvozniSkupina& jina, CMistnost&, CTeleso& t) {
    if (skupina != nullptr && &jina != skupina) return;
    if (t.m_KUTelesa != nullptr) t.m_KUTelesa->m_Kusy++;
  });
}
