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
// font, and answers the first sizes that fit (or the smallest); false when
// the routine prints nothing for this source (its trial built no table).
bool Napasuj(PDFillTable vyplnit, void* zdroj, double& f, double& p) {
  f = 3.5, p = 3.0;
  for (;;) {
    if (VejdeSe(vyplnit, zdroj, f, p)) return true;
    if (!g_TableTooWide) return false;
    if (p > 1.5)
      p -= 0.5;
    else if (f > 2.5)
      f -= 0.5;
    else
      return true;
  }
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
  // Grouped as the sections' headings are: the heading goes on with the
  // note's first line rather than end a page.
  PSTextBeginGroup(text);
  PDTextPrintf(text, "@tPoznámka k zakázce:@n\n");
  PSTextEndGroup(text);
  PDAddMultilineText(text, job->m_Poznamka);
  PSTextNewLine(text);
}

void Nadpis(QIRTEXT text, const char* nadpis) {
  PDTextPrintf(text, nadpis);
  PSTextNewLine(text);
  PSTextNewLine(text);
}

// The dimensioning part. A heading and a page break wait for the first
// table under them, so a section (or the whole part) that prints nothing
// leaves no heading and no page behind; a section's new page breaks only
// when a table stands on the page since the part's own page break. Each
// heading goes on with what follows it (a group).
class Dimenzovani {
public:
  Dimenzovani(CDataKALV& data, QIRTEXT& text) : m_Text(text), m_Volby(data.m_Sestava) {}

  int Volba(int volba) const { return m_Volby[volba]; }

  // The next section: its page break when chosen, its heading (or none).
  void Oddil(int novaStrana, const char* nadpis) {
    m_NovaStrana = novaStrana;
    m_Nadpis = nadpis;
  }

  // Fits the table and fills it, after what waits for it.
  void Pridej(PDFillTable vyplnit, void* zdroj) {
    double f, p;
    if (!Napasuj(vyplnit, zdroj, f, p)) return;
    Otevri();
    m_Vytisteno |= vyplnit(zdroj, &m_Text, f, p, 0);
    if (f < 3.5) tisk::Pismo(m_Text, 3.5);
  }

private:
  void Otevri() {
    if (!m_Otevreno) {
      PSTextNewPage(m_Text);
      tisk::Pismo(m_Text, 4.0);
      PSTextBeginGroup(m_Text);
      Nadpis(m_Text, "@tDimenzování těles@n");
      PSTextEndGroup(m_Text);
      tisk::Pismo(m_Text, 3.5);
      m_Otevreno = true;
    }
    if (m_NovaStrana && m_Vytisteno) PSTextNewPage(m_Text);
    m_NovaStrana = 0;
    if (m_Nadpis) {
      PSTextBeginGroup(m_Text);
      Nadpis(m_Text, m_Nadpis);
      PSTextEndGroup(m_Text);
    }
    m_Nadpis = nullptr;
  }

  QIRTEXT& m_Text;
  const int* m_Volby;
  bool m_Otevreno = false;
  int m_Vytisteno = 0;
  int m_NovaStrana = 0;
  const char* m_Nadpis = nullptr;
};

void Dimenzuj(CDataKALV& data, TIdPtrArray<CProvozniSkupina>& skupiny, QIRTEXT& text) {
  Dimenzovani d(data, text);
  auto proSkupiny = [&](PDFillTable vyplnit) {
    for (int i = 0; i < skupiny.Count; i++) d.Pridej(vyplnit, skupiny.Array[i]);
  };
  if (d.Volba(CDataKALV::sestSeznamTeles1169)) {
    d.Oddil(0, "@tSeznam těles");
    proSkupiny(Vyplnit<CProvozniSkupina, FillTable_SeznamTeles>);
  }
  if (d.Volba(CDataKALV::sestKusovnik1168)) {
    d.Oddil(d.Volba(CDataKALV::sestNovaStranka1180), "@tKusovník");
    proSkupiny(Vyplnit<CProvozniSkupina, FillTable_Kusovnik>);
  }
  if (d.Volba(CDataKALV::sestZakazkaCelkem1170)) {
    d.Oddil(d.Volba(CDataKALV::sestNovaStranka1181), nullptr);
    d.Pridej(Vyplnit<CDataKALV, FillTable_ZakazkaCelkem>, &data);
  }
  if (d.Volba(CDataKALV::sestSeznamMistnosti1173)) {
    d.Oddil(d.Volba(CDataKALV::sestNovaStranka1182), EditionText("@tSeznam místností", "@tZoznam miestností"));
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

  Rozpocet(job, text);
  Poznamka(job, text);

  TIdPtrArray<CProvozniSkupina> skupiny(1, 1, 0);
  CDataKALV& data = job->m_Data;
  for (int i = 0; i < data.m_Skupiny.Count; i++)
    if (data.m_Skupiny.Array[i]->m_Priznaky & kTisknoutSkupinu) skupiny.Add(data.m_Skupiny.Array[i]);
  if (skupiny.Count > 0) Dimenzuj(data, skupiny, text);
  return 1;
}
