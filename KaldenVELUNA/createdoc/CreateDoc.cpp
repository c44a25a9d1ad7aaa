// The job's print document: page frame, title block, budget sections, the
// job note and the dimensioning part of the groups chosen for print.
#include "CreateDoc.h"

#include "ConfigVELUNA.h"
#include "DataKALV.h"
#include "Hlavicka.h"
#include "Nenastaveno.h"
#include "PolozkaVELUNA.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "Root.h"
#include "UdajeProTisk.h"
#include "UlohaVELUNA.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

CDataKALV* g_pTiskDataKALV = nullptr;
CString g_TiskText;
structHeader g_TiskHeader;
structHlavicka g_TiskHlavicka;

bool tisk::Nastavena(double value) { return JeKonecne(value) && value != NENASTAVENO; }
bool tisk::Kladna(double value) { return Nastavena(value) && value > 0; }

namespace {

// A group is printed when the report-section dialog set this bit.
const int kTisknoutSkupinu = 0x1;

template <class T, int (*Tabulka)(T*, QIRTEXT*, double, double)>
int Vyplnit(void* zdroj, QIRTEXT* text, double f, double p, int) {
  return Tabulka(static_cast<T*>(zdroj), text, f, p);
}

// One width trial. The trial builds the table just as the real fill does, so
// what the table's lists report (a duplicate room number) is said by the
// real fill alone, once.
int VejdeSe(PDFillTable vyplnit, void* zdroj, double f, double p) {
  QuietDuplicates tise;
  return CheckTableWidth(vyplnit, zdroj, &g_Config.PageSetup, f, p);
}

// Tries the table in trial documents, smaller padding first, then a smaller
// font, and fills it for real at the first sizes that fit (or the smallest).
int NapasujAVyplnit(PDFillTable vyplnit, void* zdroj, QIRTEXT& text) {
  double f = 3.5, p = 3.0;
  for (;;) {
    if (VejdeSe(vyplnit, zdroj, f, p) || !g_TableTooWide) break;
    if (p > 1.5)
      p -= 0.5;
    else if (f > 2.5)
      f -= 0.5;
    else
      break;
  }
  int vytisteno = vyplnit(zdroj, &text, f, p, 0);
  if (f < 3.5) tisk::Pismo(text, 3.5);
  return vytisteno;
}

void Hlavicka(CUlohaVELUNA* job, const structUdajeProTisk& udaje, QIRTEXT text) {
  structHlavicka& h = g_TiskHlavicka;
  memset(&h, 0, sizeof h);
  pstrncpy(h.Zpracovatel, udaje.Zpracovatel, sizeof h.Zpracovatel);
  pstrncpy(h.Stavba, job->m_Stavba, sizeof h.Stavba);
  pstrncpy(h.Misto, job->m_Misto, sizeof h.Misto);
  pstrncpy(h.Zadavatel, job->m_Odberatel, sizeof h.Zadavatel);
  pstrncpy(h.Projektant, job->m_Projektant, sizeof h.Projektant);
  char soubor[MAX_PATH] = "";
  GetFileNamePart(job->m_Cesta, soubor);
  pstrncpy(h.Zakazka, soubor, sizeof h.Zakazka);
  pstrncpy(h.Email, udaje.Email, sizeof h.Email);
  pstrncpy(h.Telefon, udaje.Telefon, sizeof h.Telefon);
  VytvorHlavicku(text, &h);
}

// The budget sections in their order; a section prints when its list holds
// something and the designer chose it.
int Rozpocet(CUlohaVELUNA* job, QIRTEXT text) {
  const int* volby = job->m_Sestava;
  bool mrizky = false;
  for (int i = 0; i < job->m_Konvektory.Count; i++) mrizky = mrizky || MaMrizku(*job->m_Konvektory.Array[i]);
  struct Sekce {
    bool tisknout;
    const char* nadpis;
    const char* stopa;
  };
  const Sekce sekce[] = {
      {job->m_Radiatory.Count > 0 && volby[CUlohaVELUNA::sestTelesa], EditionText("@tTělesa", "@tTelesa"),
       "Tabulka - Seznam těles"},
      {job->m_Konvektory.Count > 0 && volby[CUlohaVELUNA::sestKonvektory], "@tKonvektory",
       "Tabulka - Seznam konvektoru"},
      {mrizky && volby[CUlohaVELUNA::sestMrizky], "@tQUIRENT mřížky", "Tabulka - QUIRENT mřížky"},
      {job->m_MrizkySamostatne.Count > 0 && volby[CUlohaVELUNA::sestMrizkySamostatne],
       "@tQUIRENT mřížky samostatně", "Tabulka - QUIRENT mřížky samostatně"},
      {MaPrislusenstvi(job->m_Prislusenstvi) && volby[CUlohaVELUNA::sestPrislusenstvi], "@tPříslušenství",
       "Tabulka - Příslušenství"},
      {Kalkulace.Count > 0, EditionText("@tVýsledná kalkulace", "@t Výsledná kalkulácia"),
       "Tabulka - Výsledná kalkulace"},
  };
  int vytisteno = 0;
  for (int i = 0; i < 6; i++) {
    if (!sekce[i].tisknout) continue;
    if (vytisteno) PSTextBeginGroup(text);
    PDTextPrintf(text, sekce[i].nadpis);
    PSTextNewLine(text);
    if (vytisteno) PSTextEndGroup(text);
    TRACE_I(sekce[i].stopa);
    switch (i) {
      case 0: TiskniTelesa(text, job->m_Radiatory); break;
      case 1: TiskniKonvektory(text, job->m_Konvektory); break;
      case 2: TiskniMrizkyKonvektoru(text, job->m_Konvektory); break;
      case 3: TiskniMrizkySamostatne(text, job->m_MrizkySamostatne); break;
      case 4: TiskniPrislusenstvi(text, job->m_Prislusenstvi); break;
      default: TiskniKalkulaci(text, Kalkulace); break;
    }
    PSTextNewLine(text);
    PSTextNewLine(text);
    vytisteno = 1;
  }
  return vytisteno;
}

void Poznamka(CUlohaVELUNA* job, QIRTEXT text) {
  if (job->m_Poznamka.IsEmpty()) return;
  PSTextNewLine(text);
  PDTextPrintf(text, "@tPoznámka k zakázce:@n\n");
  PDAddMultilineText(text, job->m_Poznamka);
  PSTextNewLine(text);
}

// A dimensioning section's page break: only when a table came before.
void NovaStrana(QIRTEXT text, int zvolena, int vytisteno) {
  if (zvolena && vytisteno) PSTextNewPage(text);
}

void Nadpis(QIRTEXT text, const char* nadpis) {
  PDTextPrintf(text, nadpis);
  PSTextNewLine(text);
  PSTextNewLine(text);
}

void Dimenzovani(CDataKALV& data, TIdPtrArray<CProvozniSkupina>& skupiny, QIRTEXT& text, int vytisteno) {
  const int* volby = data.m_Sestava;
  PSTextNewPage(text);
  tisk::Pismo(text, 4.0);
  Nadpis(text, "@tDimenzování těles@n");
  tisk::Pismo(text, 3.5);
  auto proSkupiny = [&](PDFillTable vyplnit) {
    for (int i = 0; i < skupiny.Count; i++) vytisteno |= NapasujAVyplnit(vyplnit, skupiny.Array[i], text);
  };
  if (volby[CDataKALV::sestSeznamTeles1169]) {
    Nadpis(text, "@tSeznam těles");
    proSkupiny(Vyplnit<CProvozniSkupina, FillTable_SeznamTeles>);
  }
  if (volby[CDataKALV::sestKusovnik1168]) {
    NovaStrana(text, volby[CDataKALV::sestNovaStranka1180], vytisteno);
    Nadpis(text, "@tKusovník");
    proSkupiny(Vyplnit<CProvozniSkupina, FillTable_Kusovnik>);
  }
  if (volby[CDataKALV::sestZakazkaCelkem1170]) {
    NovaStrana(text, volby[CDataKALV::sestNovaStranka1181], vytisteno);
    vytisteno |= NapasujAVyplnit(Vyplnit<CDataKALV, FillTable_ZakazkaCelkem>, &data, text);
  }
  if (volby[CDataKALV::sestSeznamMistnosti1173]) {
    NovaStrana(text, volby[CDataKALV::sestNovaStranka1182], vytisteno);
    Nadpis(text, EditionText("@tSeznam místností", "@tZoznam miestností"));
    proSkupiny(Vyplnit<CProvozniSkupina, FillTable_SeznamMistnosti>);
  }
}

}  // namespace

int FillDocument(CUlohaVELUNA* job, QIRDOC document) {
  g_pTiskDataKALV = &job->m_Data;
  PSSetNumbersFormatA(document, 0, 2, ',', ' ', ' ', 0, 0, 0);
  g_JazykTisku = EditionLanguage == 0 ? 0 : 3;
  pstrncpy(g_TiskHeader.NazevProgramu, "VELUNA", sizeof g_TiskHeader.NazevProgramu);
  pstrncpy(g_TiskHeader.Verze, g_VersionText, sizeof g_TiskHeader.Verze);
  VytvorHeader(document, &g_TiskHeader, EditionText("Rozpočtování těles", "Rozpočtovanie telies"), 1, nullptr);
  VytvorPaticku(document);
  QIRTEXT text = PSGetDocumentText(document, 1, 0);
  tisk::Pismo(text, 3.5);
  LoadPrintData();

  Hlavicka(job, g_UdajeProTisk, text);
  PDTextPrintf(text, "Použité ceníky: %s, %s, %s, %s", static_cast<const char*>(job->m_CenikRadiatoru),
               static_cast<const char*>(job->m_CenikKonvektoru), static_cast<const char*>(job->m_CenikMrizek),
               static_cast<const char*>(job->m_CenikCtvrty));
  PSTextNewLine(text);
  PSTextNewLine(text);
  tisk::Pismo(text, 3.5);

  int vytisteno = Rozpocet(job, text);
  Poznamka(job, text);

  TIdPtrArray<CProvozniSkupina> skupiny(1, 1, 0);
  CDataKALV& data = job->m_Data;
  for (int i = 0; i < data.m_Skupiny.Count; i++)
    if (data.m_Skupiny.Array[i]->m_Priznaky & kTisknoutSkupinu) skupiny.Add(data.m_Skupiny.Array[i]);
  if (skupiny.Count > 0) Dimenzovani(data, skupiny, text, vytisteno);
  return 1;
}
