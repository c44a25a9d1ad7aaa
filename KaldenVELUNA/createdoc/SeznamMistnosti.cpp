// The list of rooms of one operating group: each room's required and
// installed output with a line for each radiator, heating link and other
// heat source; the group's radiator and floor outputs below.
#include "CreateDoc.h"
#include "DataKALV.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "PrintTable.h"
#include "Program.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "Texty.h"
#include "strutil.h"
#include "trace.h"

namespace {

// Prints one group's room list into the caller's text: a heading, a table and the output totals
// under it. FillTable_SeznamMistnosti goes over the rooms twice: PocetRadku first counts their
// lines so that the table can be sized, then the filling loop writes the same lines. Cells are
// addressed by logical column, which Tabulka turns into a real one through DejSloupec and the
// report choices of g_pTiskDataKALV, so that pointer has to be set beforehand. Heat passed between
// rooms is taken as it stands, so Qdjm must already be up to date.
enum { TXT_SPECIFIKACE = 100 };

// Report choices of the room list without a box of their own (the dialog's
// OK sets them).
const int kMistnostiTeploty = CDataKALV::sestPotvrzeno2;
const int kMistnostiPodil = CDataKALV::sestPotvrzeno3;

// The order is the order on paper, and both DejSloupec and zarovnani depend on it. A new column
// goes before L_POCET; a fixed one also raises the 9 in C.
enum { L_CISLO, L_POPIS, L_TI, L_QMU, L_QMI, L_PODIL, L_TELESO, L_MODEL, L_SPEC, L_TEPLOTY, L_Q, L_DELKA, L_POCET };

// The lines a room takes in the table (at least 1).
int PocetRadku(const CMistnost& m) {
  // Each condition here has its twin in the filling loop, so the two must change together or rows
  // no longer fit the table. Two radiators, a heating text and a positive Qjz give 2 + 1 + 1 = 4
  // lines.
  int d = m.m_Telesa.Count + (m.m_VytapejiciText.IsEmpty() ? m.m_Vazby.Count : 1);
  if (tisk::Kladna(m.m_Qpdl)) d++;
  if (tisk::Kladna(m.m_Qjz)) d++;
  if (m.m_VykonSm > 0) d++;
  if (m.m_VykonPr > 0) d++;
  return d == 0 ? 1 : d;
}

// The room list's table: its columns named logically, an unchosen one absent.
class Tabulka : public CPrintTable {
public:
  Tabulka(QIRTEXT text, const QIRShape& shape, const int* volby) : CPrintTable(text, shape), m_Volby(volby) {}
  bool Ma(int logical) const {
    if (logical == L_PODIL) return m_Volby[kMistnostiPodil] != 0;
    if (logical == L_MODEL) return m_Volby[CDataKALV::sestModel1174] != 0;
    if (logical == L_TEPLOTY) return m_Volby[kMistnostiTeploty] != 0;
    return true;
  }
  // An absent column gives -1, which callers pass on unchecked, relying on CPrintTable to skip it.
  int Sloupec(int logical) const { return Ma(logical) ? DejSloupec(m_Volby, 3, logical) : -1; }
  template <class... A>
  void Format(int logical, int row, const char* format, A... args) {
    CPrintTable::Format(Sloupec(logical), row, format, args...);
  }
  // Goes through "%s" so that a percent sign in a room's description is not taken as a conversion.
  void Text(int logical, int row, const char* text) { Format(logical, row, "%s", text); }
  void Zahlavi(int logical, const char* row0, const char* row1) { Header(Sloupec(logical), row0, row1); }

private:
  const int* m_Volby;
};

void Nadpis(QIRTEXT text, const CProvozniSkupina& s, double f) {
  PSTextBeginGroup(text);
  // The mark-up printer has no "%c": the suffix letter goes with the number
  // as a text.
  CString cislo;
  // Only values from 1 up are a suffix letter; the cast makes bytes above 127 negative, whether
  // plain char is signed or not.
  if (static_cast<signed char>(s.m_Index) >= 1)
    cislo.Format("%d%c", s.m_Cislo, s.m_Index);
  else
    cislo.Format("%d", s.m_Cislo);
  PDTextPrintf(text, "%s skupina číslo %s\t%s \tt@dw1@n = %.1f °C \t@sD@nt = %.1f K",
               EditionText("Provozní", "Prevádzková"), static_cast<const char*>(cislo),
               static_cast<const char*>(s.m_Nazev), s.m_tw1, s.m_dt);
  PSTextNewLine(text);
  PSTextEndGroup(text);
  tisk::Pismo(text, f);
}

}  // namespace

int DejSloupec(const int* volby, int kind, int logical) {
  if (kind != 3) return 0;
  const struct {
    int logical, choice;
  } volitelne[] = {{L_PODIL, kMistnostiPodil}, {L_MODEL, CDataKALV::sestModel1174}, {L_TEPLOTY, kMistnostiTeploty}};
  // Moves left by one for each unchosen column standing before this one. With L_PODIL and
  // L_TEPLOTY off, L_Q goes from 10 to 8. Whether the column itself is chosen is not tested here;
  // Tabulka::Sloupec does that first.
  int sloupec = logical;
  for (const auto& v : volitelne)
    if (v.logical < logical && !volby[v.choice]) sloupec--;
  return sloupec;
}

int FillTable_SeznamMistnosti(CProvozniSkupina* group, QIRTEXT* ptext, double f, double p) {
  QIRTEXT text = *ptext;
  const int* volby = g_pTiskDataKALV->m_Sestava;
  TIdPtrArray<CMistnost> mistnosti(10, 10, 0);
  int radku = 0;
  for (int i = 0; i < group->m_Mistnosti.Count; i++) {
    CMistnost* m = group->m_Mistnosti.Array[i];
    if (mistnosti.Add(m) < 0) {
      // Clears the failed state so that later rooms can still be added. The skipped room's lines
      // are not counted either, which keeps the table's size equal to what the filling loop
      // writes.
      mistnosti.Array.ResetState();
      continue;
    }
    radku += PocetRadku(*m);
  }
  // A room takes at least one line, so zero means no room was stored; nothing has been printed
  // yet, not even the heading.
  if (radku == 0) return 0;
  Nadpis(text, *group, f);

  const int B = radku + 1;
  const int C = 9 + (volby[kMistnostiPodil] != 0) + (volby[CDataKALV::sestModel1174] != 0) +
                (volby[kMistnostiTeploty] != 0);
  const QIRShape shape = {C, B, 2, 0};
  Tabulka t(text, shape, volby);
  t.Frame(p, false);
  t.CentreHeader();
  const int zarovnani[L_POCET] = {2, 2, 2, 3, 3, 3, 3, 2, 2, 3, 3, 3};
  for (int l = 0; l < L_POCET; l++) t.Align(t.Sloupec(l), B - 1, zarovnani[l], l == L_PODIL);
  t.TotalsRow(t.Sloupec(L_TI));

  const bool uzivCislo = volby[CDataKALV::sestUzivCisloMistnosti1185] != 0;
  if (uzivCislo)
    t.Zahlavi(L_CISLO, "U. Č. M.", nullptr);
  else
    t.Zahlavi(L_CISLO, "Číslo", EditionText("místnosti", "miestnosti"));
  t.Zahlavi(L_POPIS, "Popis", nullptr);
  t.Zahlavi(L_TI, "t@di", "°C");
  t.Zahlavi(L_QMU, "Q@dMu", "W");
  t.Zahlavi(L_QMI, "Q@dMi", "W");
  t.Zahlavi(L_PODIL, "Q@dMi", "%%");
  t.Zahlavi(L_TELESO, "Číslo", nullptr);
  t.Zahlavi(L_MODEL, "Model", nullptr);
  t.Zahlavi(L_SPEC, Texty[TXT_SPECIFIKACE], nullptr);
  t.Zahlavi(L_TEPLOTY, "tw1/dt", "°C/K");
  t.Zahlavi(L_Q, "Q", "W");
  t.Zahlavi(L_DELKA, "L@dT", "mm");

  int r = 0, sumaTeles = 0, sumaPodlah = 0, sumaQMu = 0, sumaQMi = 0;
  for (int i = 0; i < mistnosti.Count; i++) {
    CMistnost& m = *mistnosti.Array[i];
    const double qmu = m.DejPotrebnyVykon(), qmi = m.DejInstalovanyVykon();
    TRACE_I(m.DejCislo() << " QMu = " << qmu);
    const int prvni = r;
    t.Text(L_CISLO, r, uzivCislo ? m.m_UzivCislo : m.m_Cislo);
    t.Text(L_POPIS, r, m.m_Popis);
    t.Format(L_TI, r, "%.0f", m.m_ti);
    t.Format(L_QMU, r, "%.0f", qmu);
    t.Format(L_QMI, r, "%.0f", qmi);
    // The share stays blank when either output is not set or nothing is required, which also
    // avoids dividing by zero. DejPotrebnyVykon returns exactly 0 for anything under half a watt,
    // so the plain comparison is enough. 900 W installed for 1200 W required prints 75.0.
    if (tisk::Nastavena(qmu) && tisk::Nastavena(qmi) && qmu != 0) {
      const double podil = qmi / qmu * 100;
      if (podil < 0)
        t.Text(L_PODIL, r, "###");
      else
        t.Format(L_PODIL, r, "%.1f", podil);
    }
    for (int k = 0; k < m.m_Telesa.Count; k++, r++) {
      CTeleso& teleso = *m.m_Telesa.Array[k];
      t.Text(L_TELESO, r, teleso.DejCislo());
      const int qtr = teleso.Dej_QTr();
      if (const CKUTelesa* e = teleso.m_KUTelesa) {
        t.Text(L_MODEL, r, e->m_Model);
        t.Text(L_SPEC, r, e->m_TOS);
        t.Format(L_TEPLOTY, r, "%.0f/%.0f", teleso.m_tw1, teleso.m_dt);
        t.Format(L_Q, r, "%d", qtr);
        t.Format(L_DELKA, r, "%.0f", e->m_Delka * 1000);
      }
      sumaTeles += qtr;
    }
    // The older text wins over the links and takes a single line; SumaQzjm still adds up the links
    // if the room has both.
    if (m.m_VytapejiciText.IsEmpty()) {
      for (int k = 0; k < m.m_Vazby.Count; k++, r++) {
        const CVytapejiciMistnost& v = *m.m_Vazby.Array[k];
        t.Format(L_SPEC, r, "Z m.č. %s", static_cast<const char*>(v.m_Cislo));
        t.Format(L_Q, r, "%.0f", v.m_Qdjm);
      }
    } else {
      t.Format(L_SPEC, r, "Z m.č. %s", static_cast<const char*>(m.m_VytapejiciText));
      t.Format(L_Q, r++, "%.0f", m.SumaQzjm());
    }
    if (tisk::Kladna(m.m_Qpdl)) {
      t.Text(L_SPEC, r, "Qpdl");
      t.Format(L_Q, r++, "%.0f", m.m_Qpdl);
      // Qpdl joins the two floor outputs in the floor total; Qjz goes into neither total below the
      // table, only into QMi.
      sumaPodlah += RoundToInt(m.m_Qpdl);
    }
    if (tisk::Kladna(m.m_Qjz)) {
      t.Format(L_SPEC, r, "Qjz %s", static_cast<const char*>(m.m_PoznamkaQjz));
      t.Format(L_Q, r++, "%.0f", m.m_Qjz);
    }
    const struct {
      const char* nazev;
      int vykon;
    } podlahy[] = {{"Podlaha Sm", m.m_VykonSm}, {"Podlaha Pr", m.m_VykonPr}};
    for (const auto& pd : podlahy) {
      if (pd.vykon <= 0) continue;
      t.Text(L_SPEC, r, pd.nazev);
      t.Format(L_Q, r++, "%d", pd.vykon);
      sumaPodlah += pd.vykon;
    }
    // Rounded room by room, so that the total agrees with the whole watts printed above it: 100.4
    // and 200.4 add up to 300, not 301.
    if (tisk::Nastavena(qmu)) sumaQMu += RoundToInt(qmu);
    if (tisk::Nastavena(qmi)) sumaQMi += RoundToInt(qmi);
    // A room without any source still used its line for the number and outputs; without this step
    // the next room would overwrite it.
    if (r == prvni) r++;
  }
  t.Format(L_CISLO, B - 1, "@sS");
  t.Format(L_QMU, B - 1, "%d", sumaQMu);
  t.Format(L_QMI, B - 1, "%d", sumaQMi);

  PSTextNewLine(text);
  g_TiskText = EditionText("Výkon otopných těles      %dW", "Výkon vykurovacích telies      %dW");
  PDTextPrintf(text, g_TiskText, sumaTeles);
  PSTextNewLine(text);
  if (sumaPodlah != 0) {
    g_TiskText = EditionText("Výkon podlahového vytápění %dW", "Výkon podlahového vykurovania %dW");
    PDTextPrintf(text, g_TiskText, sumaPodlah);
  }
  PSTextNewLine(text);
  PSTextNewLine(text);
  return 1;
}
