// The dimensioning tables of one operating group: the list of its
// radiators and its bill of radiator bodies; and the bill of the whole job.
#include <string.h>

#include <initializer_list>

#include "CreateDoc.h"
#include "DataKALV.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "Money.h"
#include "PrintTable.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "Texty.h"
#include "strutil.h"

namespace {

// Builds three tables in the same way: gather the rows, number the chosen columns with Sloupce,
// let NovaTabulka create and align the table, fill a row per item while summing, then write the
// totals into the last row. FillTable_SeznamTeles lists a group's radiators one by one.
// FillTable_Kusovnik and FillTable_ZakazkaCelkem first recount the pieces in the job's m_KUZak and
// then leave the table to Kusovnik. Both read their counts from that one place, so the recount has
// to come before the used entries are copied.
enum { TXT_SPECIFIKACE = 100 };

// The report choice of the radiator list's temperatures column, which has
// no box of its own: the dialog's OK sets it.
const int kSeznamTelesTeploty = CDataKALV::sestPotvrzeno1;

// Columns are numbered as they are switched on; an absent column is -1.
struct Sloupce {
  // Serves both as the next free index and, once all columns are added, as the table's width.
  int pocet = 0;
  // With the model switched off, the calls for brand, model and type give 0, -1 and 1, so later
  // columns close the gap by themselves.
  int Pridej(bool zapnuty = true) { return zapnuty ? pocet++ : -1; }
};

// A table of these: the header without an outline, centred; texts to the
// left, numbers to the right, the price on its decimal point; the last row
// the totals, merged from column 0 to lastMerged.
CPrintTable NovaTabulka(QIRTEXT text, const QIRShape& shape, double p, std::initializer_list<int> texty,
                        std::initializer_list<int> cisla, int cCena, int cMena, int lastMerged) {
  CPrintTable table(text, shape);
  table.Frame(p, false, false);
  table.CentreHeader();
  // The last item row; the totals row after it, bodyRows - 1, is left out of the alignment. Five
  // items make 6 body rows and last = 4.
  const int last = shape.bodyRows - 2;
  for (int c : texty) table.Align(c, last, 2);
  for (int c : cisla) table.Align(c, last, 3);
  table.Align(cCena, last, 3, 1);
  table.Align(cMena, last, 1);
  table.TotalsRow(lastMerged);
  return table;
}

void SkupinaNadpis(QIRTEXT text, const CProvozniSkupina& skupina) {
  PDTextPrintf(text, "%s skupina číslo %d \tt@dw1@n = %.1f °C \t@sD@nt = %.1f K",
               EditionText("Provozní", "Prevádzková"), skupina.m_Cislo, skupina.m_tw1, skupina.m_dt);
}

// The heading of a group's table, kept with it on one page; then font f.
void OtevriSkupinu(QIRTEXT text, const CProvozniSkupina& skupina, double f) {
  // The heading has its own size, 3.5, whatever f is; f is set only after the group is closed and
  // so applies to the table.
  tisk::Pismo(text, 3.5);
  PSTextBeginGroup(text);
  SkupinaNadpis(text, skupina);
  PSTextNewLine(text);
  PSTextEndGroup(text);
  tisk::Pismo(text, f);
}

// One currency for the whole table, or no price total.
struct Mena {
  CString kept;
  bool stejna = true;
  void Radek(const char* mena, double cena) {
    // The first currency that is not empty is kept, even from an item without a price.
    if (kept.IsEmpty()) kept = mena;
    // Another currency matters only on an item with a price: an unpriced EUR entry among CZK ones
    // does no harm, a priced one drops the total for the rest of the table.
    if (!kept.IsEmpty() && tisk::Kladna(cena) && strcmp(kept, mena) != 0) stejna = false;
  }
};

// The catalogue columns both dimensioning tables carry (absent ones skipped).
void ZahlaviKatalogu(CPrintTable& table, int cZnacka, int cModel, int cTyp, int cSpec) {
  table.Header(cZnacka, "Obchodní", "značka");
  table.Header(cModel, "Model");
  table.Header(cTyp, "Typ");
  table.Header(cSpec, Texty[TXT_SPECIFIKACE]);
}
void BunkyKatalogu(CPrintTable& table, int row, const CKUTelesa& e, int cZnacka, int cModel, int cTyp, int cSpec) {
  table.Text(cZnacka, row, e.m_Znacka);
  table.Text(cModel, row, e.m_Model);
  table.Text(cTyp, row, e.m_Rada);
  table.Text(cSpec, row, e.m_TOS);
}

// FillTable_SeznamTeles lists only radiators that pass this test and later dereferences m_KUTelesa
// without checking it again.
bool MaKlic(const CTeleso& teleso) { return teleso.m_KUTelesa != nullptr && !teleso.m_Klic.JePrazdny(); }

// The bill of one group or of the job (group null): the list of entries
// with a positive piece count, printed after the heading.
int Kusovnik(CKUZak& bill, QIRTEXT text, double p, bool model, bool cena) {
  TIdPtrArray<CKUTelesa> seznam(10, 10, 0);
  bill.KopirujPouzita(seznam);
  // One row more than the entries, for the totals.
  const int B = seznam.Count + 1;
  Sloupce s;
  // The order of the Pridej calls is the order of the columns, as the declarators are initialised
  // from left to right. Without model and price, 8 of the 11 columns remain and cKusy is 5.
  const int cZnacka = s.Pridej(), cModel = s.Pridej(model), cTyp = s.Pridej(), cSpec = s.Pridej(),
            cTeploty = s.Pridej(), cQTn = s.Pridej(), cKusy = s.Pridej(), cCena = s.Pridej(cena),
            cMena = s.Pridej(cena), cObjem = s.Pridej(), cHmotnost = s.Pridej();
  const QIRShape shape = {s.pocet, B, 2, 0};
  // The totals row is merged up to cQTn, so its caption ends right before the piece count and QTn
  // gets no total.
  CPrintTable table = NovaTabulka(text, shape, p, {cZnacka, cModel, cTyp, cSpec, cTeploty}, {cQTn, cObjem, cHmotnost},
                                  cCena, cMena, cQTn);
  ZahlaviKatalogu(table, cZnacka, cModel, cTyp, cSpec);
  table.Header(cTeploty, "t@dw1@n/t@dw2@n/tD", "°C");
  table.Header(cQTn, "QTn", "W");
  table.Header(cKusy, "n", "ks");
  table.Header(cCena, "Cena/1ks");
  table.Header(cMena, EditionText("Měna", "Mena"));
  table.Header(cObjem, "V@dT@n/1ks", "dm@h3");
  table.Header(cHmotnost, "M@dT@n/1ks", "kg");

  Mena mena;
  int kusy = 0;
  double sumaCena = 0, sumaObjem = 0, sumaHmotnost = 0;
  for (int r = 0; r < seznam.Count; r++) {
    const CKUTelesa& e = *seznam.Array[r];
    mena.Radek(e.m_Mena, e.m_Cena);
    BunkyKatalogu(table, r, e, cZnacka, cModel, cTyp, cSpec);
    table.Format(cTeploty, r, "%.0f/%.0f/%.0f", e.m_tw1n, e.m_tw2n, e.m_tDn);
    table.Format(cQTn, r, "%.0f", e.m_QTn);
    table.Format(cKusy, r, "%d", e.m_Kusy);
    if (e.m_Kusy > 0) kusy += e.m_Kusy;
    if (tisk::Kladna(e.m_Cena)) {
      // The cell shows the price of one piece, the total counts them all: 3 pieces at 1500 print
      // 1500 and add 4500. An entry without a positive price leaves its cells blank and adds
      // nothing.
      sumaCena += e.m_Kusy * e.m_Cena;
      if (cCena >= 0) {
        table.Format(cCena, r, "%.0f", e.m_Cena);
        table.Text(cMena, r, e.m_Mena);
      }
    }
    if (tisk::Kladna(e.m_Objem)) {
      // From cubic metres to the dm³ of the header: 0.0052 prints as 5.20, and 4 such pieces add
      // 20.80 to the total.
      table.Format(cObjem, r, "%.2f", e.m_Objem * 1000);
      sumaObjem += e.m_Kusy * e.m_Objem * 1000;
    }
    if (tisk::Kladna(e.m_Hmotnost)) {
      table.Format(cHmotnost, r, "%.2f", e.m_Hmotnost);
      sumaHmotnost += e.m_Kusy * e.m_Hmotnost;
    }
  }
  const int t = B - 1;
  g_TiskText = EditionText("Sumarizace je včetně počtu kusů  @sS", "Súhrn zahŕňa počet kusov  @sS");
  // The caption itself is the format and has no arguments, so its wording must not contain a lone
  // percent sign.
  table.Format(0, t, g_TiskText);
  table.Format(cKusy, t, "%d", kusy);
  // With mixed currencies the price total stays blank. The sum is rounded once, at the end, not
  // per row.
  if (cCena >= 0 && mena.stejna) table.Format(cCena, t, "%.0f", RoundMoney(sumaCena));
  table.Format(cObjem, t, "%.2f", sumaObjem);
  table.Format(cHmotnost, t, "%.2f", sumaHmotnost);
  PSTextNewLine(text);
  PSTextNewLine(text);
  return 1;
}

}  // namespace

int FillTable_SeznamTeles(CProvozniSkupina* group, QIRTEXT* ptext, double f, double p) {
  QIRTEXT text = *ptext;
  const int* volby = g_pTiskDataKALV->m_Sestava;
  TIdPtrArray<CTeleso> telesa(10, 10, 0);
  for (int m = 0; m < group->m_Mistnosti.Count; m++) {
    CMistnost& mistnost = *group->m_Mistnosti.Array[m];
    for (int t = 0; t < mistnost.m_Telesa.Count; t++)
      if (MaKlic(*mistnost.m_Telesa.Array[t])) telesa.Add(mistnost.m_Telesa.Array[t]);
  }
  // Unlike the bills, which return 0 and print nothing when empty, this list still prints the
  // heading and a note, and returns 1.
  if (telesa.Count == 0) {
    PSTextBeginGroup(text);
    SkupinaNadpis(text, *group);
    PSTextNewLine(text);
    PSTextEndGroup(text);
    PDTextPrintf(text, "Nebyla zadána žádná tělesa.");
    PSTextNewLine(text);
    PSTextNewLine(text);
    return 1;
  }
  OtevriSkupinu(text, *group, f);
  const bool cena = volby[CDataKALV::sestCena1177] != 0;
  Sloupce s;
  // Price and currency stand before the temperatures here, unlike in Kusovnik; five of the ten
  // columns depend on the report choices.
  const int cTeleso = s.Pridej(), cZnacka = s.Pridej(volby[CDataKALV::sestObchodniZnacka1171] != 0),
            cModel = s.Pridej(volby[CDataKALV::sestModel1172] != 0), cTyp = s.Pridej(), cSpec = s.Pridej(),
            cCena = s.Pridej(cena), cMena = s.Pridej(cena), cTeploty = s.Pridej(volby[kSeznamTelesTeploty] != 0),
            cQTn = s.Pridej(), cQTr = s.Pridej();
  const int B = telesa.Count + 1;
  const QIRShape shape = {s.pocet, B, 2, 0};
  // Merged only up to cSpec, which leaves the price, currency and output columns free for their
  // totals.
  CPrintTable table = NovaTabulka(text, shape, p, {cTeleso, cZnacka, cModel, cTyp, cSpec}, {cTeploty, cQTn, cQTr},
                                  cCena, cMena, cSpec);
  table.Header(cTeleso, EditionText("Těleso", "Teleso"));
  ZahlaviKatalogu(table, cZnacka, cModel, cTyp, cSpec);
  table.Header(cCena, "Cena");
  table.Header(cMena, EditionText("Měna", "Mena"));
  table.Header(cTeploty, "tw1/dt", "°C/K");
  table.Header(cQTn, "Q@dTn", "W");
  table.Header(cQTr, "Q@dTr", "W");

  Mena mena;
  double sumaCena = 0;
  int sumaQTn = 0, sumaQTr = 0;
  for (int r = 0; r < telesa.Count; r++) {
    CTeleso& t = *telesa.Array[r];
    const CKUTelesa& e = *t.m_KUTelesa;
    mena.Radek(e.m_Mena, e.m_Cena);
    table.Text(cTeleso, r, t.DejCislo());
    BunkyKatalogu(table, r, e, cZnacka, cModel, cTyp, cSpec);
    if (cCena >= 0 && tisk::Kladna(e.m_Cena)) {
      table.Format(cCena, r, "%.0f", e.m_Cena);
      table.Text(cMena, r, e.m_Mena);
      // Each row is one radiator, so the price is added once per row without m_Kusy; two radiators
      // sharing a catalogue entry add it twice.
      sumaCena += e.m_Cena;
    }
    if (cTeploty >= 0) table.Format(cTeploty, r, "%.0f/%.0f", t.m_tw1, t.m_dt);
    table.Format(cQTn, r, "%.f", e.m_QTn);
    // Rounded row by row to match the printed whole watts; an output that is not set is left out
    // of the sum.
    if (tisk::Nastavena(e.m_QTn)) sumaQTn += RoundToInt(e.m_QTn);
    const int qtr = t.Dej_QTr();
    table.Format(cQTr, r, "%d", qtr);
    sumaQTr += qtr;
  }
  const int r = B - 1;
  table.Format(0, r, "@sS");
  if (cCena >= 0 && mena.stejna) table.Format(cCena, r, "%.0f", RoundMoney(sumaCena));
  table.Text(cMena, r, mena.kept);
  table.Format(cQTn, r, "%d", sumaQTn);
  table.Format(cQTr, r, "%d", sumaQTr);
  PSTextNewLine(text);
  PSTextNewLine(text);
  return 1;
}

int FillTable_Kusovnik(CProvozniSkupina* group, QIRTEXT* ptext, double f, double p) {
  CDataKALV& data = *g_pTiskDataKALV;
  // Must come before KopirujPouzita, which picks entries by the piece counts set here.
  data.PrepocitejKusySkupiny(group);
  TIdPtrArray<CKUTelesa> seznam(10, 10, 0);
  data.m_KUZak.KopirujPouzita(seznam);
  // Tested before the heading is printed, so that a group without used entries leaves no trace;
  // Kusovnik then gathers the same list again for its rows.
  if (seznam.Count == 0) return 0;
  OtevriSkupinu(*ptext, *group, f);
  return Kusovnik(data.m_KUZak, *ptext, p, data.m_Sestava[CDataKALV::sestModel1179] != 0,
                  data.m_Sestava[CDataKALV::sestCena1176] != 0);
}

int FillTable_ZakazkaCelkem(CDataKALV* data, QIRTEXT* ptext, double f, double p) {
  // A null group counts the pieces of the whole job, replacing the counts of a group billed
  // before.
  data->PrepocitejKusySkupiny(nullptr);
  TIdPtrArray<CKUTelesa> seznam(10, 10, 0);
  data->m_KUZak.KopirujPouzita(seznam);
  if (seznam.Count == 0) return 0;
  QIRTEXT text = *ptext;
  PSTextBeginGroup(text);
  PDTextPrintf(text, EditionText("@tZakázka celkem", "@tZákazka celkom"));
  PSTextNewLine(text);
  PSTextEndGroup(text);
  tisk::Pismo(text, f);
  // The column choices come from g_pTiskDataKALV, not from data, so it has to be set for this
  // table too.
  const int* volby = g_pTiskDataKALV->m_Sestava;
  return Kusovnik(data->m_KUZak, text, p, volby[CDataKALV::sestModel1178] != 0,
                  volby[CDataKALV::sestCena1175] != 0);
}
