// The search against the independent Python filter (fixture sel_search.txt),
// and the request checks.
#include <windows.h>
#include <math.h>
#include <stdlib.h>

#include <sstream>

#include "selection_helpers.h"

using namespace tobrask;
using seltest::Instalace;
using seltest::Texty;

namespace {

class Search : public Instalace {};

// Text that is not a number becomes 0, so columns that may hold "*" are tested for it before they
// are converted.
int Number(const std::string& field) { return atoi(field.c_str()); }

// Drives the core as the dialog does: brand, model "Vše", type, the filter
// combos, the switches and the restriction; answers "listed | preselected".
std::string Hledej(std::unique_ptr<CVyberKatalogu> core, const std::vector<std::string>& f) {
  // The names are column positions and must follow the order of the fixture's columns. COOL is not
  // used here because the caller passes column 1 to Jadro when it builds the core. L is column 15,
  // and the expected results follow in 16 and 17.
  enum { NAME, COOL, TYPE, QTP, DELKA, VMIN, VMAX, TOLPOD, TOLNAD, VSE, LT, QTPSW, RESTR, H, B, L };
  // Request, settings and switches are put in before the catalogues are loaded, so every later
  // choice already works with them.
  core->Pozadavek.QTp = Number(f[QTP]);
  core->Pozadavek.Delka = Number(f[DELKA]);
  core->Nastaveni.Vykon_min = Number(f[VMIN]);
  core->Nastaveni.Vykon_max = Number(f[VMAX]);
  core->Nastaveni.Delka_min = Number(f[TOLPOD]);
  core->Nastaveni.Delka_max = Number(f[TOLNAD]);
  core->Nastaveni.Vse = Number(f[VSE]);
  core->SpinacLT = Number(f[LT]);
  core->SpinacQTp = Number(f[QTPSW]);
  core->ComboOmezeni.Vyber = Number(f[RESTR]);
  core->NactiData();
  core->FillComboZnacka();
  core->ComboZnacka.Vyber = 0;
  core->VyberZnacku();
  if (f[TYPE] != "*") {
    // The match is by the beginning of the text, because a type entry can carry additions after
    // its name, as in "Typ 11 · PV · NSP".
    core->ComboRada.Vyber = core->ComboRada.NajdiZacatek(f[TYPE].c_str());
    core->VyberRadu();
  }
  if (f[H] != "*") {
    core->ComboVyska.Vyber = core->ComboVyska.Najdi(Number(f[H]));
    core->VyberVysku();
  }
  if (f[B] != "*") {
    core->ComboHloubka.Vyber = core->ComboHloubka.Najdi(Number(f[B]));
    core->VyberHloubku();
  }
  // A wanted length moves the length combo to the nearest length.
  if (f[L] != "*" || core->Pozadavek.Delka > 0) {
    // With "*" in the length column and a wanted length of, say, 600, entry 0 is chosen first and
    // VyberDelku then does the moving.
    core->ComboDelka.Vyber = f[L] != "*" ? core->ComboDelka.Najdi(Number(f[L])) : 0;
    core->VyberDelku();
  }
  core->Vyhledej();
  std::string listed;
  for (const structNalez& found : core->Vysledek.Seznam) {
    if (!listed.empty()) listed += ' ';
    listed += found.Teleso->ProductNumber;
  }
  // A dash stands for no preselected radiator, so a search that finds nothing and preselects
  // nothing answers " | -".
  const std::string preselected = core->VybraneTeleso ? core->VybraneTeleso->ProductNumber : "-";
  return listed + " | " + preselected;
}

TEST_F(Search, ListsAndPreselectsAsThePythonFilter) {
  Pripravit("sel_search");
  Kopiruj("sel_search.P80", Slozka('P'), "hledani.P80");
  const auto table = testsupport::NactiTabulku("sel_search.txt");
  ASSERT_GT(table.size(), 20u);
  for (const auto& row : table) {
    ASSERT_EQ(18u, row.size());
    const std::string expected = row[16] + " | " + row[17];
    // Each request gets a core of its own, so no combo choice or result carries over from the
    // previous row. Column 1 also picks the temperatures: 16/18/26 for cooling, 75/65/20 for
    // heating.
    const std::string got = Hledej(Jadro('P', Number(row[1])), row);
    // The first failing request only: the others usually fail for the same reason.
    ASSERT_EQ(expected, got) << row[0];
  }
  EXPECT_TRUE(Okna().empty());
}

TEST_F(Search, WindowsAndTarget) {
  Pripravit("sel_windows");
  Kopiruj("sel_search.P80", Slozka('P'), "hledani.P80");
  auto core = Jadro('P');
  core->SpinacQTp = 1;
  core->Nastaveni.Vykon_min = 105;
  core->Nastaveni.Vykon_max = 120;
  core->Pozadavek.Delka = 600;
  core->NactiData();
  core->FillComboZnacka();
  core->ComboZnacka.Vyber = 0;
  core->VyberZnacku();
  // Vyhledej is not called here; the result is already filled once the brand is chosen. The
  // heating request asks for 1000, so 105 % and 120 % give 1050 and 1200, and the target here
  // equals the lower bound.
  EXPECT_EQ(1050.0, core->Vysledek.Dolni);
  EXPECT_EQ(1200.0, core->Vysledek.Horni);
  EXPECT_EQ(1050.0, core->Vysledek.Cil);
  EXPECT_TRUE(core->Vysledek.KriteriumDelky);
  // The window runs from 600 - 150 = 450 to 600 + 50 = 650. The test sets neither tolerance, so
  // 150 and 50 are values the core already holds.
  EXPECT_EQ(450, core->Vysledek.DelkaOd);
  EXPECT_EQ(650, core->Vysledek.DelkaDo);
  // The request copy carries the bounds and tolerances the search used.
  EXPECT_EQ(105, core->Pozadavek.Vykon_min);
  EXPECT_EQ(150, core->Pozadavek.Delka_min);
  EXPECT_EQ(50, core->Pozadavek.Delka_max);
}

TEST_F(Search, ChecksInTheirOrder) {
  Pripravit("sel_checks");
  struct Case {
    const char* what; int cooling; double tw1, tw2, ti; int qtp, vmin, vmax, delka, tolpod; double fi;
    const char* message;
  };
  // Apart from the last row, a failing case breaks a single rule. Limits count as failures where
  // values must differ: tw1 equal to ti, tw2 equal to tw1 in cooling, a tolerance of 150 for a
  // length of 150. A length of 0 passes with that same tolerance, so the length rule applies only
  // to a wanted length. Comparisons with NaN are false, so a check that looks only for values out
  // of range would let the two NaN rows through; keep the checks in a form that refuses them.
  const Case cases[] = {
      {"heating passes", 0, 75, 65, 20, 1000, 98, 115, 600, 150, 1, nullptr},
      {"cooling passes", 1, 16, 18, 26, 300, 98, 115, 0, 150, 1, nullptr},
      {"ti below 0", 0, 75, 65, -1, 1000, 98, 115, 0, 150, 1, "Teplota ti musí být v rozsahu 0°C - 40°C."},
      {"ti above 40", 1, 16, 18, 41, 300, 98, 115, 0, 150, 1, "Teplota ti musí být v rozsahu 0°C - 40°C."},
      {"cooling tw1 at ti", 1, 26, 28, 26, 300, 98, 115, 0, 150, 1,
       "V režimu chlazení musí být teplota tw1 nižší než ti."},
      {"heating tw1 at ti", 0, 20, 15, 20, 1000, 98, 115, 0, 150, 1, "Teplota tw1 musí být vyšší než ti."},
      {"cooling tw2 at tw1", 1, 16, 16, 26, 300, 98, 115, 0, 150, 1,
       "V režimu chlazení musí být teplota tw2 musí být vyšší než tw1."},
      {"heating tw2 above tw1", 0, 75, 80, 20, 1000, 98, 115, 0, 150, 1, "Teplota tw2 musí být nižší než tw1."},
      {"no output", 0, 75, 65, 20, 0, 98, 115, 0, 150, 1, "Pro vyhledání musí být zadán požadovaný výkon."},
      {"no lower bound", 0, 75, 65, 20, 1000, 0, 115, 0, 150, 1,
       "Pro vyhledání musí být zadána spodní hranice požadovaného výkonu."},
      {"no upper bound", 0, 75, 65, 20, 1000, 98, 0, 0, 150, 1,
       "Pro vyhledání musí být zadána horní hranice požadovaného výkonu."},
      {"tolerance reaches the length", 0, 75, 65, 20, 1000, 98, 115, 150, 150, 1,
       "Hodnota pro spodní hranici hledané délky, musí být nižší než zadaná délka."},
      {"factor 0", 0, 75, 65, 20, 1000, 98, 115, 0, 150, 0, "Součin Fi0 * Fi * Fip musí být > 0."},
      {"ti not a number", 0, 75, 65, NAN, 1000, 98, 115, 0, 150, 1, "Teplota ti musí být v rozsahu 0°C - 40°C."},
      {"factor not a number", 0, 75, 65, 20, 1000, 98, 115, 0, 150, NAN, "Součin Fi0 * Fi * Fip musí být > 0."},
      {"two failures: the first is shown", 0, 20, 25, 20, 0, 0, 0, 0, 150, 0, "Teplota tw1 musí být vyšší než ti."},
  };
  for (const Case& c : cases) {
    // The cooling flag is what remains from the prepared request; its temperatures, output and
    // factor are all replaced by the case's values.
    structDimenzovani r = Pozadavek(c.cooling);
    r.tw1 = c.tw1;
    r.tw2 = c.tw2;
    r.ti = c.ti;
    r.QTp = c.qtp;
    r.Delka = c.delka;
    r.Fi = c.fi;
    auto core = Jadro('P', r);
    // The bounds and the tolerance go into the core's settings and not into r, where they stay 0.
    // The passing cases show that the check reads them from the settings.
    core->Nastaveni.Vykon_min = c.vmin;
    core->Nastaveni.Vykon_max = c.vmax;
    core->Nastaveni.Delka_min = c.tolpod;
    const size_t shown = boxes.Boxes().size();
    // With 0 as the second argument the check only answers, with 1 it also shows the box. The
    // answer must be the same both ways.
    EXPECT_EQ(c.message ? 0 : 1, core->KontrolaZadani(r, 0)) << c.what;
    EXPECT_EQ(shown, boxes.Boxes().size()) << c.what << ": silent";
    EXPECT_EQ(c.message ? 0 : 1, core->KontrolaZadani(r, 1)) << c.what;
    if (!c.message) continue;
    ASSERT_EQ(shown + 1, boxes.Boxes().size()) << c.what;
    EXPECT_EQ(c.message, boxes.Boxes().back().text) << c.what;
    EXPECT_EQ("Chyba", boxes.Boxes().back().caption) << c.what;
    // The mask picks out the icon bits, so other flags of the box are not compared.
    EXPECT_EQ(UINT(MB_ICONERROR), boxes.Boxes().back().flags & MB_ICONMASK) << c.what;
  }
}

TEST_F(Search, TheManufacturersDialogChecksHeatingInPlainBoxes) {
  Pripravit("sel_checks_maker");
  structDimenzovani r = Pozadavek(1);  // cooling values: this dialog has no cooling mode
  auto core = Jadro('P', r);
  core->DialogVyrobce = 1;
  // The request has tw1 = 16 and ti = 26, which is right for cooling. Checked as heating it fails,
  // because 16 is not above 26.
  EXPECT_EQ(0, core->KontrolaZadani(r, 1));
  ASSERT_EQ(1u, Okna().size());
  EXPECT_EQ("Teplota tw1 musí být vyšší než ti.", Okna()[0]);
  // The whole flags value is compared here, without a mask, so the box must have no icon at all.
  EXPECT_EQ(UINT(MB_OK), boxes.Boxes().back().flags);
  // The request still carries the cooling flag, but the search input built from it must not.
  EXPECT_EQ(0, core->VstupHledani().Chlazeni);
}

TEST_F(Search, TheManufacturersDialogReadsItsTwoPriceLists) {
  Pripravit("sel_maker_lists");
  const std::string first = Kopiruj("sel_search.P80", root, "ceniky1.P80");
  const std::string second = Kopiruj("sel_alfa.P80", root, "ceniky2.P80");
  auto core = Jadro('P');
  core->DialogVyrobce = 1;
  // The second path does not exist, and the first price list must still be offered.
  core->NactiCeniky(first.c_str(), (root + "chybi.P80").c_str());
  core->FillComboZnacka();
  EXPECT_EQ(std::vector<std::string>{"Hledání"}, Texty(core->ComboZnacka));
  // The second call replaces the lists of the first one; otherwise "Hledání" would appear twice.
  core->NactiCeniky(first.c_str(), second.c_str());
  core->FillComboZnacka();
  EXPECT_EQ((std::vector<std::string>{"Alfa", "Hledání"}), Texty(core->ComboZnacka));
  // An entry's data holds the address of its brand. In this list the title is the full path given
  // to NactiCeniky, while the brand read after the choice has the bare "ceniky1". Entries are
  // sorted by name, so the second file comes first.
  EXPECT_EQ(CString(second.c_str()), reinterpret_cast<CZnacka*>(core->ComboZnacka.Data(0))->FileTitle);
  core->ComboZnacka.Vyber = 1;
  core->VyberZnacku();
  EXPECT_EQ(14u, core->Vysledek.Seznam.size());  // every radiator of both models
  EXPECT_EQ(CString("ceniky1"), core->PracovniZnacka.FileTitle);
}

}  // namespace
