#include "SouborUlohy.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <new>

#include "CallStack.h"
#include "Folders.h"
#include "KUZak.h"
#include "UlozeniDat.h"
#include "idfields.h"
#include "idstream.h"

namespace {

// The mark sits right after the root object's class id and version.
const long kPoziceZnacky = 4;
// A mark of more than 6 characters is cut; the check then refuses it.
const BYTE kVelikostZnacky = 7;
const char* const ZPRAVA_NOVEJSI_VERZE =
    "Pro načtení souboru %s je třeba vyšší verze programu KALDEN-VELUNA.\nKontaktujte firmu ZELMORA";

// A private job (a trial read, the panel's header read) is reset like any
// job; the pages' current room of the open job must survive that.
class CZachovejAktualniMistnost {
public:
  CZachovejAktualniMistnost() : m_Mistnost(g_AktualniMistnost) {}
  ~CZachovejAktualniMistnost() { g_AktualniMistnost = m_Mistnost; }

private:
  CMistnost* m_Mistnost;
};

// The first three characters after the last dot.
CString Pripona(const char* path) {
  CString cesta(path);
  int tecka = cesta.ReverseFind('.');
  return tecka < 0 ? CString() : cesta.Mid(tecka + 1).Left(3);
}

bool JePriponaUlohy(const CString& pripona) {
  return pripona.CompareNoCase("KVX") == 0 || pripona.CompareNoCase("~KV") == 0;
}

void Zprava(UINT flags, const char* format, const char* path, const char* text = "") {
  CString zprava;
  zprava.Format(format, path, text);
  AfxMessageBox(zprava, flags);
}

int RegistrujUlohu(CIdStream& s) {
  return CIdPtrArrayBase::Register(&s, 0) &&
         Trida<CMrizka>(s)
             .Aktualni(VERZE_MRIZKY, CMrizka::Load3, CMrizka::Store)
             .Starsi(2, CMrizka::Load2)
             .Starsi(1, CMrizka::Load1) &&
         Trida<CPrislusenstvi>(s).Aktualni(VERZE_PRISLUSENSTVI, CPrislusenstvi::Load0,
                                           CPrislusenstvi::Store) &&
         Trida<CPolozkaVELUNA>(s)
             .Aktualni(VERZE_POLOZKY_VELUNA, CPolozkaVELUNA::Load2, CPolozkaVELUNA::Store)
             .Starsi(1, CPolozkaVELUNA::Load1)
             .Starsi(0, CPolozkaVELUNA::Load0) &&
         Trida<CProvize>(s).Aktualni(VERZE_PROVIZE, CProvize::Load0, CProvize::Store) &&
         Trida<CUlohaVELUNA>(s)
             .Aktualni(VERZE_ULOHY, CUlohaVELUNA::Load6, CUlohaVELUNA::Store)
             .Starsi(5, CUlohaVELUNA::Load5)
             .Starsi(4, CUlohaVELUNA::Load4)
             .Starsi(3, CUlohaVELUNA::Load3)
             .Starsi(2, CUlohaVELUNA::Load2)
             .Starsi(1, CUlohaVELUNA::Load1) &&
         RegisterDimensioningClasses(s) && RegisterBillClasses(s) && RegisterKUTelesa(s);
}

// Every version of the job record starts with the same header.
int RegistrujHlavicku(CIdStream& s) {
  return Trida<CUlohaVELUNA>(s)
      .Aktualni(VERZE_ULOHY, CUlohaVELUNA::LoadID, CUlohaVELUNA::Store)
      .Starsi(VERZE_ULOHY - 1, 1, CUlohaVELUNA::LoadID)
      .Vysledek();
}

// Reads the mark at its fixed place and goes back to the start of the file.
bool CtiZnacku(CIdStream& stream, char (&znacka)[kVelikostZnacky]) {
  znacka[0] = 0;
  bool ok = stream.Seek(kPoziceZnacky) && stream.ReadShortString(znacka, kVelikostZnacky);
  stream.Seek(0);
  return ok;
}

bool CtiKoren(CIdStream& stream, CUlohaVELUNA& uloha) {
  return stream.Seek(0) && stream.Get(&uloha);
}

// The file is read into a new job, so that a damaged file leaves the open job
// as it was; a job read whole takes the open job's place, which then goes as
// a reset would clear it.
bool CtiPoradne(CIdStream& stream, CUlohaVELUNA& uloha) {
  std::unique_ptr<CUlohaVELUNA> nova;
  {
    CZachovejAktualniMistnost zachovej;
    nova.reset(new CUlohaVELUNA);
    if (!CtiKoren(stream, *nova)) return false;
  }
  uloha.Vymen(*nova);
  nova->Reset();
  return true;
}

}  // namespace

int RegisterJobClasses(CIdStream& stream, int mode) {
  CALL_STACK_MESSAGE("RegisterJobClasses(, %d)", mode);
  switch (mode) {
    case REGISTRACE_ULOHA: return RegistrujUlohu(stream);
    case REGISTRACE_HLAVICKA: return RegistrujHlavicku(stream);
    default: return 1;
  }
}

int CheckJobFileMark(const char* mark, const char* path) {
  CALL_STACK_MESSAGE("CheckJobFileMark(%s, %s)", mark, path ? path : "NULL");
  // The prefix, all but the last three characters, must be exactly "KV".
  size_t delka = strlen(mark);
  if (delka != 5 || strncmp(mark, "KV", 2) != 0) {
    if (path) Zprava(MB_OK, "Soubor %s není souborem pro program KALDEN-VELUNA.", path);
    return 0;
  }
  int cisloSouboru = atoi(mark + delka - 3);
  int cisloProgramu = atoi(ZNACKA_ULOHY + strlen(ZNACKA_ULOHY) - 3);
  if (cisloSouboru <= cisloProgramu) return 1;
  if (path) Zprava(MB_OK, ZPRAVA_NOVEJSI_VERZE, path);
  return 0;
}

int ZapisUlohuTise(const char* path, CUlohaVELUNA* job, CIdStream& stream) {
  CALL_STACK_MESSAGE("ZapisUlohuTise(%s, )", path);
  if (!stream.Open(path, "wb", TRUE)) return 0;
  // Close2 puts the temporary file in place unless the stream has failed:
  // every failure must leave its mark there.
  if (!RegisterJobClasses(stream, REGISTRACE_ULOHA))
    stream.SetStatus(CIdStream::stRegistration, 0);
  else if (!stream.Put(job) && stream.Status == 0)
    stream.SetStatus(CIdStream::stWrite, 0);
  return stream.Close2() != FALSE;
}

void UkazChybuZapisu(const char* path, CIdStream& stream) {
  PMessageBox(nullptr, SaveFailureMessage(path, stream.GetFailureText(path)), stream.GetStatusText(),
              MB_OK | MB_ICONEXCLAMATION);
}

int ZapisUlohu(const char* path, CUlohaVELUNA* job) {
  CALL_STACK_MESSAGE("ZapisUlohu(%s, )", path);
  CIdStream stream;
  if (ZapisUlohuTise(path, job, stream)) {
    job->m_Zmeneno = 0;
    return 1;
  }
  UkazChybuZapisu(path, stream);
  return 0;
}

int CtiUlohu(const char* path, CUlohaVELUNA* job) {
  CALL_STACK_MESSAGE("CtiUlohu(%s, )", path);
  CIdStream stream;
  CString pripona = Pripona(path);
  if (!stream.Open(path, "rb", FALSE)) {
    Zprava(MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL, "Nepodařilo se otevřít soubor:\n%s\n%s",
           path, (const char*)stream.GetFailureText(path));
    return 0;
  }
  // Another kind of file, or a stream that cannot read jobs: answering
  // success here would leave the old job's path for the next save.
  if (!JePriponaUlohy(pripona)) {
    stream.Close2();
    Zprava(MB_OK, "Soubor %s není souborem pro program KALDEN-VELUNA.", path);
    return 0;
  }
  if (!RegisterJobClasses(stream, REGISTRACE_ULOHA)) {
    stream.SetStatus(CIdStream::stRegistration, 0);
    CString stav = stream.GetStatusText();
    stream.Close2();
    Zprava(MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL, "Nepodařilo se otevřít soubor:\n%s\n%s",
           path, stav);
    return 0;
  }
  char znacka[kVelikostZnacky];
  if (!CtiZnacku(stream, znacka)) {
    stream.Close2();
    Zprava(MB_OK, "Chyba při ověřování souboru %s", path);
    return 0;
  }
  if (!CheckJobFileMark(znacka, path)) {
    stream.Close2();
    return 0;
  }
  bool ok;
  {
    CWaitCursor wait;
    ok = CtiPoradne(stream, *job);
    stream.Close2();
  }
  if (!ok && stream.NewerVersion) {
    Zprava(MB_OK, ZPRAVA_NOVEJSI_VERZE, path);
    return 0;
  }
  if (!ok) {
    Zprava(MB_OK | MB_SYSTEMMODAL, "Soubor %s\nje porušen nebo není archivem programu KaldenVELUNA.",
           path);
    return 0;
  }
  job->NastavNazevSouboru(path);
  return 1;
}

// ---------------------------------------------------------------------------
// CHlavickaUlohy

// The private job is constructed (and so reset) between keeping the pages'
// current room and putting it back.
CHlavickaUlohy::CHlavickaUlohy(CIdStream* stream)
    : m_Stream(stream), m_AktualniMistnost(g_AktualniMistnost), m_Pripraveno(0) {
  g_AktualniMistnost = m_AktualniMistnost;
  m_Pripraveno = RegisterJobClasses(*m_Stream, REGISTRACE_HLAVICKA);
}

int CHlavickaUlohy::Cti(const char* path, CString& stavba, CString& projektant,
                        CString& investor, CString& poznamka) {
  CZachovejAktualniMistnost zachovej;
  CString pripona = Pripona(path);
  if (!m_Stream->Open(path, "rb", FALSE)) {
    m_Uloha.Reset();
    return 0;
  }
  // A backup file shows nothing.
  char znacka[kVelikostZnacky];
  if (m_Pripraveno && pripona.CompareNoCase("KVX") == 0 && CtiZnacku(*m_Stream, znacka) &&
      CheckJobFileMark(znacka, nullptr)) {
    if (m_Stream->Get(&m_Uloha)) {
      stavba = m_Uloha.m_Popis;
      projektant = m_Uloha.m_Projektant;
      investor = m_Uloha.m_Odberatel;
      poznamka = m_Uloha.m_Poznamka;
    }
    m_Uloha.Reset();
  }
  m_Stream->Close2();
  return 1;
}
