#include "UlohaVELUNA.h"

#include <string.h>

#include <new>
#include <utility>

#include "CallStack.h"
#include "PageSetup.h"
#include "UlozeniUlohy.h"
#include "idstream.h"
#include "pstring.h"

using namespace ZaznamUlohy;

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

// The page setup that versions 1 to 5 carried: read field by field (its
// 32 stored bytes have no padding) and dropped.
bool PreskocStrankovani(CIdStream* stream) {
  structPageSetup s;
  return stream->Read(&s.LevyOkraj, 2) && stream->Read(&s.PravyOkraj, 2) &&
         stream->Read(&s.HorniOkraj, 2) && stream->Read(&s.DolniOkraj, 2) &&
         stream->Read(&s.Hrbet, 2) && stream->Read(&s.Zrcadlove, 4) &&
         stream->Read(&s.HrbetVlevo, 4) && stream->Read(&s.dmOrientation, 2) &&
         stream->Read(&s.dmPaperSize, 2) && stream->Read(&s.dmPaperLength, 2) &&
         stream->Read(&s.dmPaperWidth, 2) && stream->Read(&s.dmDefaultSource, 2) &&
         stream->Read(&s.Opacne, 4);
}

bool CtiZnacku(CIdStream* stream) {
  CString znacka;
  return stream->ReadShortString(znacka) != FALSE;
}

bool CtiPole(CIdStream* stream, CRoot& pole) { return stream->Get(&pole) != FALSE; }

}  // namespace

CUlohaVELUNA::CUlohaVELUNA()
    : m_Radiatory(1, 1, 1),
      m_Konvektory(1, 1, 1),
      m_Prislusenstvi(1, 1, 1),
      m_MrizkySamostatne(1, 1, 1),
      m_DeskySamostatne(1, 1, 1),
      m_Provize(1, 1, 1) {
  CALL_STACK_MESSAGE("CUlohaVELUNA::CUlohaVELUNA()");
  Reset();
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

void CUlohaVELUNA::DejNazevSouboru(char* buffer) const {
  const char* cesta = m_Cesta;
  const char* nazev = cesta;
  for (const char* p = cesta; *p; p++)
    if (*p == '\\' || *p == ':') nazev = p + 1;
  pstrcpy(buffer, nazev);
}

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
  bool ok = stream->WriteShortString(ZNACKA_ULOHY) && UlozCislo(stream, u.m_Priznaky) &&
            UlozText(stream, u.m_Popis) && UlozText(stream, u.m_Poznamka) &&
            UlozText(stream, u.m_Projektant) && UlozText(stream, u.m_Odberatel) &&
            UlozText(stream, u.m_Stavba) && UlozText(stream, u.m_Misto) &&
            UlozText(stream, u.m_CenikRadiatoru) && UlozText(stream, u.m_CenikKonvektoru) &&
            UlozText(stream, u.m_CenikMrizek) && UlozText(stream, u.m_CenikCtvrty) &&
            stream->Put(&u.m_Data) && stream->Put(&u.m_Radiatory) &&
            stream->Put(&u.m_Konvektory) && stream->Put(&u.m_Prislusenstvi) &&
            stream->Put(&u.m_MrizkySamostatne) && stream->Put(&u.m_DeskySamostatne) &&
            stream->Put(&u.m_Provize);
  return ok ? 1 : 0;
}

// Every version starts with the mark, the flags and four texts; what follows
// grew version by version (building and place came last, in version 6).
int CUlohaVELUNA::LoadVerze(CUlohaVELUNA* uloha, CIdStream* stream, int verze) {
  CUlohaVELUNA& u = *uloha;
  u.Reset();
  bool ok = CtiZnacku(stream) && CtiCislo(stream, u.m_Priznaky) && CtiText(stream, u.m_Popis) &&
            CtiText(stream, u.m_Poznamka) && CtiText(stream, u.m_Projektant) &&
            CtiText(stream, u.m_Odberatel) &&
            (verze < 6 || (CtiText(stream, u.m_Stavba) && CtiText(stream, u.m_Misto))) &&
            CtiText(stream, u.m_CenikRadiatoru) && CtiText(stream, u.m_CenikKonvektoru) &&
            CtiText(stream, u.m_CenikMrizek) && (verze < 3 || CtiText(stream, u.m_CenikCtvrty)) &&
            (verze >= 6 || PreskocStrankovani(stream)) &&
            (verze < 5 || stream->Get(&u.m_Data)) && CtiPole(stream, u.m_Radiatory) &&
            CtiPole(stream, u.m_Konvektory) && CtiPole(stream, u.m_Prislusenstvi) &&
            (verze < 2 || CtiPole(stream, u.m_MrizkySamostatne)) &&
            (verze < 4 || CtiPole(stream, u.m_DeskySamostatne)) && CtiPole(stream, u.m_Provize);
  u.OrizniNazvyCeniku();
  return ok ? 1 : 0;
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
  bool ok = CtiZnacku(stream) && CtiCislo(stream, u.m_Priznaky) && CtiText(stream, u.m_Popis) &&
            CtiText(stream, u.m_Poznamka) && CtiText(stream, u.m_Projektant) &&
            CtiText(stream, u.m_Odberatel);
  return ok ? 1 : 0;
}
