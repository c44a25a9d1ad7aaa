#include "UlohaVELUNA.h"

#include <string.h>

#include <new>
#include <utility>

#include "CallStack.h"
#include "PageSetup.h"
#include "idfields.h"
#include "idstream.h"
#include "strutil.h"

using ulozeni::Cteni;
using ulozeni::Zapis;

const char* const ZNACKA_ULOHY = "KV002";

CUlohaVELUNA Uloha;

namespace {

// Makes the program's job the job of the output calculation for the whole run.
struct RegistraceDatUlohy {
  RegistraceDatUlohy() { NastavDataUlohy(&Uloha.m_Data); }
  ~RegistraceDatUlohy() { NastavDataUlohy(nullptr); }
} registraceDatUlohy;

// An array refused an object while reading: its items must still go.
template <class T>
void Vyprazdni(TIdPtrArray<T>& pole) {
  if (pole.Array.State != etNone) pole.Array.ResetState();
  pole.Array.DeleteAll();
}

// The calculation lines point at the items of the program's job: when the
// job's items go or change places with another job's, so do the lines (the
// summary page makes them anew).
void ZapomenKalkulaci(const CUlohaVELUNA& a, const CUlohaVELUNA& b) {
  if (&a == &Uloha || &b == &Uloha) Kalkulace.DeleteAll();
}

// Price-list names come from files and are joined to the price-list folder:
// nothing but a file name may remain.
void NechejJenNazevSouboru(CString& nazev) {
  int konec = -1;
  for (int i = 0; i < nazev.GetLength(); i++) {
    char znak = nazev[i];
    if (znak == '\\' || znak == '/' || znak == ':') konec = i;
  }
  if (konec >= 0) nazev = nazev.Mid(konec + 1);
}

// The page setup that versions 1 to 5 carried, field by field (its 32
// stored bytes have no padding); read and dropped.
template <class Smer>
void PrenesStrankovani(Smer& p) {
  structPageSetup s;
  p.Bajty(&s.LevyOkraj, 2).Bajty(&s.PravyOkraj, 2).Bajty(&s.HorniOkraj, 2);
  p.Bajty(&s.DolniOkraj, 2).Bajty(&s.Hrbet, 2).Bajty(&s.Zrcadlove, 4).Bajty(&s.HrbetVlevo, 4);
  p.Bajty(&s.dmOrientation, 2).Bajty(&s.dmPaperSize, 2).Bajty(&s.dmPaperLength, 2);
  p.Bajty(&s.dmPaperWidth, 2).Bajty(&s.dmDefaultSource, 2).Bajty(&s.Opacne, 4);
}

// Every version starts with the mark, the flags and four texts (all that the
// header read takes); what follows grew version by version (building and
// place came last, in version 6).
template <class Smer>
void PrenesUlohu(Smer& s, CUlohaVELUNA& u, int verze, bool jenHlavicka) {
  CString znacka(ZNACKA_ULOHY);
  s.KratkyText(znacka).Cislo(u.m_Priznaky);
  s.DlouhyText(u.m_Popis).DlouhyText(u.m_Poznamka).DlouhyText(u.m_Projektant);
  s.DlouhyText(u.m_Odberatel);
  if (jenHlavicka) return;
  if (verze >= 6) s.DlouhyText(u.m_Stavba).DlouhyText(u.m_Misto);
  s.DlouhyText(u.m_CenikRadiatoru).DlouhyText(u.m_CenikKonvektoru).DlouhyText(u.m_CenikMrizek);
  if (verze >= 3) s.DlouhyText(u.m_CenikCtvrty);
  if (verze < 6) PrenesStrankovani(s);
  if (verze >= 5) s.Objekt(u.m_Data);
  s.Objekt(u.m_Radiatory).Objekt(u.m_Konvektory).Objekt(u.m_Prislusenstvi);
  if (verze >= 2) s.Objekt(u.m_MrizkySamostatne);
  if (verze >= 4) s.Objekt(u.m_DeskySamostatne);
  s.Objekt(u.m_Provize);
}

}  // namespace

CUlohaVELUNA::CUlohaVELUNA()
    : m_Radiatory(1, 1, 1),
      m_Konvektory(1, 1, 1),
      m_Prislusenstvi(1, 1, 1),
      m_MrizkySamostatne(1, 1, 1),
      m_DeskySamostatne(1, 1, 1),
      m_Provize(1, 1, 1) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::CUlohaVELUNA()");
  Vynuluj();
}

CUlohaVELUNA::~CUlohaVELUNA() {
  CALL_STACK_MESSAGE("CUlohaVELUNA::~CUlohaVELUNA()");
  Vyprazdni(m_Radiatory);
  Vyprazdni(m_Konvektory);
  Vyprazdni(m_Prislusenstvi);
  Vyprazdni(m_MrizkySamostatne);
  Vyprazdni(m_DeskySamostatne);
  Vyprazdni(m_Provize);
}

CRoot* CUlohaVELUNA::Vytvor() { return new CUlohaVELUNA; }

void CUlohaVELUNA::Reset() {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Reset()");
  ZapomenKalkulaci(*this, *this);
  Vynuluj();
}

// The constructor's part of a reset: the program's job is built before the
// calculation list may be.
void CUlohaVELUNA::Vynuluj() {
  m_Priznaky = 0;
  m_Zmeneno = 0;
  m_Cesta.Empty();
  m_Popis.Empty();
  m_Poznamka.Empty();
  m_Projektant.Empty();
  m_Odberatel.Empty();
  m_Stavba.Empty();
  m_Misto.Empty();
  m_CenikRadiatoru.Empty();
  m_CenikKonvektoru.Empty();
  m_CenikMrizek.Empty();
  m_CenikCtvrty.Empty();
  Vyprazdni(m_Radiatory);
  Vyprazdni(m_Konvektory);
  Vyprazdni(m_Prislusenstvi);
  Vyprazdni(m_MrizkySamostatne);
  Vyprazdni(m_DeskySamostatne);
  Vyprazdni(m_Provize);
  m_Data.Reset();
  for (int& prepinac : m_Sestava) prepinac = 0;
}

void CUlohaVELUNA::Vymen(CUlohaVELUNA& jina) {
  using std::swap;
  ZapomenKalkulaci(*this, jina);
  swap(m_Priznaky, jina.m_Priznaky);
  swap(m_Cesta, jina.m_Cesta);
  swap(m_Popis, jina.m_Popis);
  swap(m_Poznamka, jina.m_Poznamka);
  swap(m_Projektant, jina.m_Projektant);
  swap(m_Odberatel, jina.m_Odberatel);
  swap(m_Stavba, jina.m_Stavba);
  swap(m_Misto, jina.m_Misto);
  swap(m_CenikRadiatoru, jina.m_CenikRadiatoru);
  swap(m_CenikKonvektoru, jina.m_CenikKonvektoru);
  swap(m_CenikMrizek, jina.m_CenikMrizek);
  swap(m_CenikCtvrty, jina.m_CenikCtvrty);
  swap(m_Zmeneno, jina.m_Zmeneno);
  swap(m_Sestava, jina.m_Sestava);
  m_Data.Vymen(jina.m_Data);
  m_Radiatory.Array.Swap(jina.m_Radiatory.Array);
  m_Konvektory.Array.Swap(jina.m_Konvektory.Array);
  m_Prislusenstvi.Array.Swap(jina.m_Prislusenstvi.Array);
  m_MrizkySamostatne.Array.Swap(jina.m_MrizkySamostatne.Array);
  m_DeskySamostatne.Array.Swap(jina.m_DeskySamostatne.Array);
  m_Provize.Array.Swap(jina.m_Provize.Array);
}

int CUlohaVELUNA::NastavNazevSouboru(const char* cesta) {
  m_Cesta = cesta;
  return 1;
}

void CUlohaVELUNA::DejNazevSouboru(char* buffer) const { GetFileNamePart(m_Cesta, buffer); }

void CUlohaVELUNA::ObnovProvize() {
  CALL_STACK_MESSAGE("CUlohaVELUNA::ObnovProvize()");
  Vyprazdni(m_Provize);
  for (int i = 0; i < Kalkulace.Count; i++) {
    const CPolozkaKalkulace* radek = Kalkulace[i];
    if (radek == nullptr || (radek->m_Priznaky & CPolozkaKalkulace::druhSoucty)) continue;
    CProvize* provize = new CProvize;
    if (provize == nullptr) continue;
    *provize = *radek;
    if (m_Provize.Array.Add(provize) < 0) delete provize;
  }
}

void CUlohaVELUNA::OrizniNazvyCeniku() {
  NechejJenNazevSouboru(m_CenikRadiatoru);
  NechejJenNazevSouboru(m_CenikKonvektoru);
  NechejJenNazevSouboru(m_CenikMrizek);
  NechejJenNazevSouboru(m_CenikCtvrty);
}

// ---------------------------------------------------------------------------
// Stored form

int CUlohaVELUNA::Store(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Store()");
  CUlohaVELUNA& u = *static_cast<CUlohaVELUNA*>(objekt);
  u.ObnovProvize();
  Zapis z(stream);
  PrenesUlohu(z, u, VERZE_ULOHY, false);
  return z.Vysledek();
}

int CUlohaVELUNA::LoadVerze(CUlohaVELUNA* uloha, CIdStream* stream, int verze) {
  uloha->Reset();
  Cteni c(stream);
  PrenesUlohu(c, *uloha, verze, false);
  uloha->OrizniNazvyCeniku();
  return c.Vysledek();
}

int CUlohaVELUNA::Load1(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Load1()");
  return LoadVerze(static_cast<CUlohaVELUNA*>(objekt), stream, 1);
}

int CUlohaVELUNA::Load2(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Load2()");
  return LoadVerze(static_cast<CUlohaVELUNA*>(objekt), stream, 2);
}

int CUlohaVELUNA::Load3(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Load3()");
  return LoadVerze(static_cast<CUlohaVELUNA*>(objekt), stream, 3);
}

int CUlohaVELUNA::Load4(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Load4()");
  return LoadVerze(static_cast<CUlohaVELUNA*>(objekt), stream, 4);
}

int CUlohaVELUNA::Load5(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Load5()");
  return LoadVerze(static_cast<CUlohaVELUNA*>(objekt), stream, 5);
}

int CUlohaVELUNA::Load6(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::Load6()");
  return LoadVerze(static_cast<CUlohaVELUNA*>(objekt), stream, 6);
}

int CUlohaVELUNA::LoadID(CRoot* objekt, CIdStream* stream) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::LoadID()");
  CUlohaVELUNA& u = *static_cast<CUlohaVELUNA*>(objekt);
  u.Reset();
  Cteni c(stream);
  PrenesUlohu(c, u, VERZE_ULOHY, true);
  return c.Vysledek();
}
