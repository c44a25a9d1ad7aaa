#include "PolozkaVELUNA.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include "CallStack.h"
#include "KUZak.h"
#include "Money.h"
#include "Nenastaveno.h"
#include "strutil.h"

TIndirectArray<CPolozkaKalkulace> Kalkulace(1, 1, 1);

namespace {

const char* const kBezKodu = "--";

// Length, width, finish, colour; the "0" and the "Y" are fixed characters.
void FormatujKodMrizky(CString& kod, int delka, int sirka, int povrch, int barva) {
  kod.Format("WZ-%03d%02d%d0%dY", delka, sirka, povrch, barva);
}

// Bits [prvni, prvni + pocet) of an item number as a number.
int Bity(unsigned int hodnota, int prvni, int pocet) {
  return static_cast<int>((hodnota >> prvni) & ((1u << pocet) - 1));
}

// Two prices or rates of rows that may merge: equal, or both not set. The
// comparison is the quiet one, so a NaN a file holds raises no trap.
bool StejnaCastka(double a, double b) { return (!JeNastaveno(a) && !JeNastaveno(b)) || a == b; }

}  // namespace

// ---------------------------------------------------------------------------
// CPolozkaVELUNA

CFixedPool CPolozkaVELUNA::s_Pool(sizeof(CPolozkaVELUNA));

CPolozkaVELUNA::CPolozkaVELUNA() { Reset(); }

CRoot* CPolozkaVELUNA::Vytvor() { return new CPolozkaVELUNA; }

void CPolozkaVELUNA::Reset() {
  m_Priznaky = 0;
  m_Klic.Vymaz();
  m_Cislo = 0;
  m_Typ = m_Vyska = m_Delka = m_Hloubka = 0;
  m_Barva = BARVA_VYCHOZI;
  m_Pocet = 1;
  m_PriplatekBarvy = 1.0;
  m_Cena = 0.0;
  m_Linie.Empty();
  m_Model.Empty();
  m_Rada.Empty();
  m_Specifikace.Empty();
  m_Regulace = m_Pripojeni = m_Celo = 0;
  m_TypRamu = 1;
  m_PovrchRamu = 1;
  m_SirkaMrizky = m_DelkaMrizky = m_PovrchMrizky = m_BarvaMrizky = 0;
  m_PodelnaMrizka = 0;
  m_KodMrizky.Empty();
  m_MaterialMrizky.Empty();
  m_PriplatekPodelna = m_PriplatekNater = m_PriplatekDistance = 0.0;
  m_CenaMrizky = 0.0;
  m_KatalogoveTeleso = nullptr;
}

void CPolozkaVELUNA::KopirujHodnoty(const CPolozkaVELUNA& z) {
  m_Priznaky = z.m_Priznaky;
  m_Klic = z.m_Klic;
  m_Cislo = z.m_Cislo;
  m_Typ = z.m_Typ;
  m_Vyska = z.m_Vyska;
  m_Delka = z.m_Delka;
  m_Hloubka = z.m_Hloubka;
  m_Barva = z.m_Barva;
  m_Pocet = z.m_Pocet;
  m_PriplatekBarvy = z.m_PriplatekBarvy;
  m_Cena = z.m_Cena;
  m_Linie = z.m_Linie;
  m_Model = z.m_Model;
  m_Rada = z.m_Rada;
  m_Specifikace = z.m_Specifikace;
  m_Regulace = z.m_Regulace;
  m_Pripojeni = z.m_Pripojeni;
  m_Celo = z.m_Celo;
  m_TypRamu = z.m_TypRamu;
  m_PovrchRamu = z.m_PovrchRamu;
  m_SirkaMrizky = z.m_SirkaMrizky;
  m_DelkaMrizky = z.m_DelkaMrizky;
  m_PovrchMrizky = z.m_PovrchMrizky;
  m_BarvaMrizky = z.m_BarvaMrizky;
  m_PodelnaMrizka = z.m_PodelnaMrizka;
  m_KodMrizky = z.m_KodMrizky;
  m_MaterialMrizky = z.m_MaterialMrizky;
  m_PriplatekPodelna = z.m_PriplatekPodelna;
  m_PriplatekNater = z.m_PriplatekNater;
  m_PriplatekDistance = z.m_PriplatekDistance;
  m_CenaMrizky = z.m_CenaMrizky;
  m_KatalogoveTeleso = z.m_KatalogoveTeleso;
}

void CPolozkaVELUNA::ResetMrizky() {
  m_SirkaMrizky = m_DelkaMrizky = 0;
  // Lengthwise lamellae come in steel, RAL 9006; crosswise in silver aluminium.
  m_PovrchMrizky = m_PodelnaMrizka ? 41 : 11;
  m_BarvaMrizky = m_PodelnaMrizka ? 6 : 0;
  m_KodMrizky.Empty();
  m_MaterialMrizky.Empty();
  m_PriplatekPodelna = m_PriplatekNater = m_PriplatekDistance = 0.0;
  m_CenaMrizky = 0.0;
}

void CPolozkaVELUNA::ResetPolozky() {
  m_Klic.Vymaz();
  m_Typ = m_Vyska = m_Delka = m_Hloubka = 0;
  m_Specifikace.Empty();
  m_TypRamu = 0;
  m_KatalogoveTeleso = nullptr;
  ResetMrizky();
}

void CPolozkaVELUNA::NastavZKatalogu(const CKUTelesa& teleso) {
  CALL_STACK_MESSAGE("CPolozkaVELUNA::NastavZKatalogu()");
  m_Klic = teleso.m_Klic;

  CString model(teleso.m_Model);
  int mezera = model.Find(' ');
  if (mezera < 0) {
    m_Linie.Empty();
    m_Model = model;
  } else {
    m_Linie = model.Left(mezera);
    m_Model = model.Mid(mezera + 1);
    m_Model.TrimLeft();
  }
  m_Rada = teleso.m_Rada;

  // "22=600" style designations lose the sign with the character on each side.
  m_Specifikace = teleso.m_TOS;
  int rovnitko = m_Specifikace.Find('=');
  if (rovnitko > 0) m_Specifikace = m_Specifikace.Left(rovnitko - 1) + m_Specifikace.Mid(rovnitko + 2);

  m_Typ = atoi(teleso.m_KodRady);
  m_Vyska = RoundToInt(teleso.m_Vyska * 1000.0);
  m_Delka = RoundToInt(teleso.m_Delka * 1000.0);
  m_Hloubka = teleso.m_RadaB;
  m_Cena = teleso.m_Cena;
  m_Pocet = teleso.m_Kusy;

  // Convector bodies carry their options in the high half of the item number.
  if (m_Klic.Model > 1000) {
    unsigned int polozka = static_cast<unsigned int>(m_Klic.Polozka);
    m_Klic.Model -= 1000;
    m_Klic.Polozka = static_cast<int>(polozka & 0xFFFF);
    m_Pripojeni = Bity(polozka, 29, 1);
    m_Celo = Bity(polozka, 26, 2);
    m_PodelnaMrizka = Bity(polozka, 28, 1);
    int typRamu = Bity(polozka, 22, 2);
    if (typRamu != 3) m_TypRamu = typRamu;
    m_PovrchRamu = Bity(polozka, 24, 2);
  }
}

BOOL CPolozkaVELUNA::MaStejneOznaceni(const CPolozkaVELUNA& jina) const {
  if (m_Specifikace.Compare(jina.m_Specifikace) != 0) return FALSE;
  if (JeKonvektor()) return m_KodMrizky.Compare(jina.m_KodMrizky) == 0;
  return m_Barva == jina.m_Barva;
}

// The line too: it is the summary's group whose rates the money takes. And
// the origin: a row taken from the rooms goes with "Odeber tělesa z
// místností" and comes again with the next take-over, a row made by hand
// stays; joined, one of them would be lost or counted twice.
BOOL CPolozkaVELUNA::JeShodna(const CPolozkaVELUNA& jina) const {
  const bool stejnyPuvod = ((m_Priznaky ^ jina.m_Priznaky) & priznakZKusovniku) == 0;
  return stejnyPuvod && MaStejneOznaceni(jina) && m_Linie.Compare(jina.m_Linie) == 0 &&
         StejnaCastka(m_Cena, jina.m_Cena) &&
         StejnaCastka(m_PriplatekBarvy, jina.m_PriplatekBarvy) && StejnaCastka(m_CenaMrizky, jina.m_CenaMrizky) &&
         StejnaCastka(m_PriplatekPodelna, jina.m_PriplatekPodelna) &&
         StejnaCastka(m_PriplatekNater, jina.m_PriplatekNater) &&
         StejnaCastka(m_PriplatekDistance, jina.m_PriplatekDistance);
}

BOOL CPolozkaVELUNA::JeTIBERON() const { return m_Linie.Compare("TIBERON") == 0; }
BOOL CPolozkaVELUNA::JeQUIRENT() const { return m_Linie.Compare("QUIRENT") == 0; }
BOOL CPolozkaVELUNA::JeZENTARO() const { return m_Linie.Compare("ZENTARO") == 0; }

BOOL CPolozkaVELUNA::JePERONDA() const {
  return m_Linie.Compare("PERONDA") == 0 &&
         (m_Model.Compare("NVB") == 0 || m_Model.Compare("HKW") == 0);
}

// Decides where a body taken over from the bill goes: ZENTARO counts as a
// radiator, every PERONDA model as a convector.
BOOL CPolozkaVELUNA::JeKonvektor() const {
  static const char* const linie[] = {"QUIRENT", "PERONDA", "MAGNOLT", "TIBERON"};
  for (const char* nazev : linie)
    if (m_Linie.Compare(nazev) == 0) return TRUE;
  return FALSE;
}

const char* CPolozkaVELUNA::DejObjednaciKodMrizky() {
  if (m_SirkaMrizky <= 0 || m_DelkaMrizky <= 0 || m_PovrchMrizky <= 0) return kBezKodu;
  FormatujKodMrizky(m_KodMrizky, m_DelkaMrizky, m_SirkaMrizky, m_PovrchMrizky, m_BarvaMrizky);
  return m_KodMrizky;
}

// ---------------------------------------------------------------------------
// CMrizka

CMrizka::CMrizka() { Reset(); }

CRoot* CMrizka::Vytvor() { return new CMrizka; }

void CMrizka::Reset() {
  m_Priznaky = 0;
  m_Cislo = 0;
  m_Pocet = 1;
  m_Sirka = m_Delka = 0;
  m_Povrch = 11;
  m_Barva = 0;
  m_Podelna = 0;
  m_ObjednaciKod.Empty();
  m_Material.Empty();
  m_PriplatekPodelna = m_PriplatekNater = m_PriplatekDistance = 0.0;
  for (double& cena : m_CenyDelek) cena = 0.0;
  m_Cena = 0.0;
}

void CMrizka::KopirujHodnoty(const CMrizka& z) {
  m_Priznaky = z.m_Priznaky;
  m_Cislo = z.m_Cislo;
  m_Pocet = z.m_Pocet;
  m_Sirka = z.m_Sirka;
  m_Delka = z.m_Delka;
  m_Povrch = z.m_Povrch;
  m_Barva = z.m_Barva;
  m_Podelna = z.m_Podelna;
  m_ObjednaciKod = z.m_ObjednaciKod;
  m_Material = z.m_Material;
  m_PriplatekPodelna = z.m_PriplatekPodelna;
  m_PriplatekNater = z.m_PriplatekNater;
  m_PriplatekDistance = z.m_PriplatekDistance;
  for (int i = 0; i < MRIZKA_POCET_DELEK; i++) m_CenyDelek[i] = z.m_CenyDelek[i];
  m_Cena = z.m_Cena;
}

const char* CMrizka::DejObjednaciKod() {
  if (m_Sirka <= 0 || m_Delka <= 0 || m_Povrch <= 0) return kBezKodu;
  FormatujKodMrizky(m_ObjednaciKod, m_Delka, m_Sirka, m_Povrch, m_Barva);
  return m_ObjednaciKod;
}

// A grille without an order code is not priced yet and may differ in every
// dimension.
BOOL CMrizka::MaStejneOznaceni(const CMrizka& jina) const {
  return !m_ObjednaciKod.IsEmpty() && m_ObjednaciKod.Compare(jina.m_ObjednaciKod) == 0;
}

BOOL CMrizka::JeShodna(const CMrizka& jina) const {
  return MaStejneOznaceni(jina) && StejnaCastka(m_Cena, jina.m_Cena) &&
         StejnaCastka(m_PriplatekPodelna, jina.m_PriplatekPodelna) &&
         StejnaCastka(m_PriplatekNater, jina.m_PriplatekNater) &&
         StejnaCastka(m_PriplatekDistance, jina.m_PriplatekDistance);
}

double CMrizka::DejCenuDelky(int delka) const {
  if (delka < MRIZKA_DELKA_MIN || delka > MRIZKA_DELKA_MAX || delka % 10 != 0) return 0.0;
  return m_CenyDelek[(delka - MRIZKA_DELKA_MIN) / 10];
}

// ---------------------------------------------------------------------------
// CPrislusenstvi

CPrislusenstvi::CPrislusenstvi() { Reset(); }

CRoot* CPrislusenstvi::Vytvor() { return new CPrislusenstvi; }

void CPrislusenstvi::Reset() {
  m_Priznaky = 0;
  m_Cislo = 0;
  m_Pocet = 1;
  m_Nazev.Empty();
  m_Cena = 0.0;
}

BOOL CPrislusenstvi::MaStejneOznaceni(const CPrislusenstvi& jine) const {
  return m_Nazev.Compare(jine.m_Nazev) == 0;
}

BOOL CPrislusenstvi::JeShodna(const CPrislusenstvi& jine) const {
  return MaStejneOznaceni(jine) && StejnaCastka(m_Cena, jine.m_Cena);
}

BOOL CPrislusenstvi::JePrazdne() const {
  CString nazev = m_Nazev;
  return nazev.Trim().IsEmpty() && !(m_Cena > 0);
}

// ---------------------------------------------------------------------------
// CProvize

CProvize::CProvize() { Reset(); }

CRoot* CProvize::Vytvor() { return new CProvize; }

void CProvize::Reset() {
  m_Priznaky = 0;
  m_Nazev.Empty();
  m_Provize = 0.0;
  m_Rabat = 0.0;
}

CProvize& CProvize::operator=(const CPolozkaKalkulace& radek) {
  m_Nazev = radek.m_Nazev;
  m_Provize = radek.m_Provize;
  m_Rabat = radek.m_Rabat;
  return *this;
}

BOOL CProvize::JeShodna(const CPolozkaKalkulace& radek) const {
  return m_Nazev.Compare(radek.m_Nazev) == 0;
}

// ---------------------------------------------------------------------------
// CPolozkaKalkulace

CPolozkaKalkulace::CPolozkaKalkulace() : m_Polozky(1, 1, 0) { Reset(); }

void CPolozkaKalkulace::Reset() {
  m_Priznaky = 0;
  m_Nazev.Empty();
  m_Provize = 0.0;
  m_Rabat = 0.0;
  ResetSum();
}

void CPolozkaKalkulace::ResetSum() {
  m_ZakladniCena = m_CenaSPriplatky = 0.0;
  m_ZakladProvize = m_ZakladRabatu = 0.0;
  m_CastkaProvize = m_CastkaRabatu = 0.0;
  m_NabidkovaCena = 0.0;
  m_Pocet = 0;
}

void CPolozkaKalkulace::PrevezmiProvizi(const CProvize& provize) {
  m_Provize = provize.m_Provize;
  m_Rabat = provize.m_Rabat;
}

double CPolozkaKalkulace::ZobrazenaCastka(double castka) {
  return JeNastaveno(castka) && castka > 0 ? RoundMoney(castka) : 0.0;
}

double CenaMrizkySPriplatky(double cena, double podelna, double nater, double distance) {
  return fmax(0.0, 1 + podelna + nater + distance) * cena;
}

// ---------------------------------------------------------------------------

const char* GrilleFinishName(int code) {
  switch (code) {
    case 0: return "Není";
    case 11: return "Hliník - stříbrný";
    case 12: return "Hliník - bronz tmavý";
    case 13: return "Hliník - bronz světlý";
    case 20: return "Buk";
    case 21: return "Dub";
    case 22: return "Mahagon";
    case 30: return "Nerez";
    case 40: return "Lineo";
    case 41: return "Ocel";
    case 50: return "Kvadra - stříbrný";
    case 51: return "Kvadra - bronz tmavý";
    case 52: return "Kvadra - bronz světlý";
    default: return "";
  }
}
