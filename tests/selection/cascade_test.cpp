// The combo lists in their order, the cascade's state, applying a named
// setting.
#include <windows.h>

#include "selection_helpers.h"

using namespace tobrask;
using seltest::Instalace;
using seltest::Texty;

namespace {

// Adds one helper that brings a core to the point where a brand is chosen. Tests that apply a
// whole setting start from Jadro instead, because NastavNastaveni makes the choices itself.
class Cascade : public Instalace {
protected:
  std::unique_ptr<CVyberKatalogu> Loaded(const char* fixture, int cooling = 0) {
    // The fixture file must be in the folder before NactiData runs, and the test must have called
    // Pripravit first.
    Kopiruj(fixture, Slozka('P'), fixture);
    auto core = Jadro('P', cooling);
    core->NactiData();
    core->FillComboZnacka();
    // A choice takes two steps throughout these tests: set the position in the combo, then call
    // the matching Vyber method, which refills the lists below it.
    core->ComboZnacka.Vyber = 0;
    core->VyberZnacku();
    return core;
  }
};

TEST_F(Cascade, ListsInTheirOrder) {
  Pripravit("sel_lists");
  auto core = Loaded("sel_search.P80");
  EXPECT_EQ((std::vector<std::string>{"Vše", "Deska", "Vysoký"}), Texty(core->ComboModel));
  EXPECT_EQ(CVyberKatalogu::VSE, core->ComboModel.Data(0));
  // Sorted by text; the marks follow the names.
  EXPECT_EQ((std::vector<std::string>{"Vše", "Typ 10", "Typ 11 · PV · NSP", "Typ 21", "Typ 22 · PV · NSP"}),
            Texty(core->ComboRada));
  EXPECT_EQ((std::vector<std::string>{"Vše", "H = 300", "H = 600", "H = 900"}), Texty(core->ComboVyska));
  // Numbers are padded to a fixed width, three places here and four for lengths, so "B =  50"
  // lines up with "B = 100" and text order agrees with numeric order.
  EXPECT_EQ((std::vector<std::string>{"Vše", "B =  50", "B =  80", "B = 100"}), Texty(core->ComboHloubka));
  EXPECT_EQ("L =  400", Texty(core->ComboDelka)[1]);
  EXPECT_EQ((std::vector<std::string>{"Bez omezení", "Jen skladový program (SP)", "Zohlednit potlačeni výběru (PV)",
                                      "Zohlednit SP + PV"}),
            Texty(core->ComboOmezeni));
  // The working model of "Vše" holds every row; no filter is set.
  EXPECT_EQ(4, core->PracovniModel.Rows.Count);
  EXPECT_EQ(INT_MAX, core->FiltrVysky);
  // A type: its height and depth alone, which become the filters.
  core->ComboRada.Vyber = core->ComboRada.NajdiZacatek("Typ 22");
  // The type was looked up by its beginning because the entry carries marks after the name: "Typ
  // 22 · PV · NSP".
  core->VyberRadu();
  // With a single height there is no "Vše" entry, so the first position is a real value and the
  // filter becomes 600, not INT_MAX.
  EXPECT_EQ(std::vector<std::string>{"H = 600"}, Texty(core->ComboVyska));
  EXPECT_EQ(600, core->FiltrVysky);
  EXPECT_EQ(100, core->FiltrHloubky);
  EXPECT_EQ(4, core->PracovniRada.Radiators.Count);
  EXPECT_EQ(5, core->ComboDelka.Pocet());
}

TEST_F(Cascade, CoolingListsOnlyModelsForCooling) {
  Pripravit("sel_cooling");
  auto core = Loaded("sel_search.P80", 1);
  // The same file gives "Vysoký" as well when cooling is 0.
  EXPECT_EQ((std::vector<std::string>{"Vše", "Deska"}), Texty(core->ComboModel));
}

TEST_F(Cascade, AnIncompleteModelCannotBeChosen) {
  Pripravit("sel_incomplete");
  auto core = Loaded("sel_gama.P80");
  // Ascending order numbers; the incomplete one is marked.
  EXPECT_EQ((std::vector<std::string>{"Vše", "?? Gama neúplný", "Gama úplný"}), Texty(core->ComboModel));
  core->ComboModel.Vyber = 1;
  core->VyberModel();
  EXPECT_EQ(std::vector<std::string>{"Některá řada nebo těleso tohoto modelu má neúplné zadání."}, Okna());
  // A refused model leaves the type list quite empty, without even "Vše", and the working model
  // without rows.
  EXPECT_EQ(0, core->ComboRada.Pocet());
  EXPECT_EQ(0, core->PracovniModel.Rows.Count);
  // A complete model chosen next must fill the lists again, so the refusal leaves nothing behind.
  core->ComboModel.Vyber = 2;
  core->VyberModel();
  EXPECT_EQ((std::vector<std::string>{"Vše", "Gama 2"}), Texty(core->ComboRada));
}

// Height, depth and length are positions in the combos, not millimetres: height 2 in Vše, 300,
// 600, 900 means 600. The names are copied with strcpy and must fit their fields.
structNastaveni Setting(const char* name, const char* brand, const char* type, int height, int length) {
  structNastaveni s;
  s.Druh = 'P';
  strcpy(s.Nazev, name);
  strcpy(s.Znacka, brand);
  strcpy(s.Model, "Vše");
  strcpy(s.Typ, type);
  // This is only the beginning of an entry. The one entry that starts so is "Zohlednit SP + PV",
  // at position 3, which the applying test expects.
  strcpy(s.Omezeni, "Zohlednit SP");
  s.Vyska = height;
  s.Hloubka = 2;
  s.Delka = length;
  return s;
}

TEST_F(Cascade, ApplyingASettingRestoresHeightAndLengthButNotDepth) {
  Pripravit("sel_apply");
  Kopiruj("sel_search.P80", Slozka('P'), "hledani.P80");
  struct Case { const char* what; int height, length; int heightFilter, lengthFilter; };
  const Case cases[] = {
      {"stored positions", 2, 3, 600, 500},
      {"positions past the end fall back to Vše", 9, 99, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    // A new core for each case keeps the first case's filters out of the second.
    auto core = Jadro('P');
    core->Nastaveni = Setting("Moje", "hledání", "Vše", c.height, c.length);
    core->NastavNastaveni();
    EXPECT_EQ(0, core->Nastavovani) << c.what;
    EXPECT_EQ(3, core->ComboOmezeni.Vyber) << c.what;
    // The setting stores depth position 2, yet the combo must stay at "Vše" and the depth filter
    // open.
    EXPECT_EQ(0, core->ComboHloubka.Vyber) << c.what;
    EXPECT_EQ(INT_MAX, core->FiltrHloubky) << c.what;
    EXPECT_EQ(c.heightFilter, core->FiltrVysky) << c.what;
    EXPECT_EQ(c.lengthFilter, core->FiltrDelky) << c.what;
    // Without this check an empty result would pass the loop below unexamined.
    EXPECT_FALSE(core->Vysledek.Seznam.empty()) << c.what;
    for (const structNalez& found : core->Vysledek.Seznam) {
      if (c.heightFilter != INT_MAX) {
        EXPECT_EQ(c.heightFilter, found.Teleso->Row->H) << c.what;
      }
      EXPECT_FALSE(found.Teleso->NSP || found.Teleso->PV) << c.what;
    }
  }
}

TEST_F(Cascade, NamedSettingsListAndChoice) {
  Pripravit("sel_named");
  Kopiruj("sel_search.P80", Slozka('P'), "hledani.P80");
  settings->Nastaveni.DeleteAll();
  // Stored order is zima 0, Léto 1, while the combo sorts Léto first. The two indexes therefore
  // cross: stored 0 shows as combo position 1, and choosing combo position 0 must store 1.
  settings->Nastaveni.Add(new structNastaveni(Setting("zima", "Hledání", "Typ 22", 0, 0)));
  settings->Nastaveni.Add(new structNastaveni(Setting("Léto", "Hledání", "Typ 10", 0, 0)));
  settings->VybraneNastaveni = 0;
  auto core = Jadro('P');
  core->FillComboNastaveni();
  EXPECT_EQ((std::vector<std::string>{"Léto", "zima"}), Texty(core->ComboNastaveni));
  EXPECT_EQ(1, core->ComboNastaveni.Vyber);
  core->ComboNastaveni.Vyber = 0;
  core->VyberNastaveni();
  EXPECT_EQ(1, settings->VybraneNastaveni);
  // Choosing a name also applies the setting, down to the working type and the results.
  EXPECT_STREQ("Typ 10", core->PracovniRada.Name);
  EXPECT_EQ(6u, core->Vysledek.Seznam.size());
  // A selected index naming no setting is forgotten.
  settings->VybraneNastaveni = 7;
  // Only two settings exist, so index 7 must be reset to -1 both in the combo and in the stored
  // settings.
  core->FillComboNastaveni();
  EXPECT_EQ(-1, core->ComboNastaveni.Vyber);
  EXPECT_EQ(-1, settings->VybraneNastaveni);
}

}  // namespace

namespace {

TEST_F(Cascade, TheSampleRadiatorsInBothModes) {
  Pripravit("sel_sample");
  // FALSE lets the copy overwrite an existing file. A failed copy ends the test, as the later
  // checks depend on this data.
  ASSERT_TRUE(CopyFileA(SAMPLE_RADIATORS, (Slozka('P') + "VelunaTelesa.P80").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(SAMPLE_SELECTION, (Slozka('P') + "VelunaVyber.P80").c_str(), FALSE));
  for (int cooling = 0; cooling < 2; cooling++) {
    auto core = Jadro('P', cooling);
    core->NactiData();
    core->FillComboZnacka();
    // In cooling mode only the brand with a model for cooling.
    const std::vector<std::string> brands =
        cooling ? std::vector<std::string>{"VELUNA výběr"}
                : std::vector<std::string>{"VELUNA radiátory", "VELUNA výběr"};
    EXPECT_EQ(brands, Texty(core->ComboZnacka));
    // Looked up by text because the position depends on the mode: 0 in cooling, 1 otherwise.
    core->ComboZnacka.Vyber = core->ComboZnacka.NajdiStejny("VELUNA výběr");
    core->VyberZnacku();
    const std::vector<std::string> models =
        cooling ? std::vector<std::string>{"Vše", "ORVALO Chlazení"}
                : std::vector<std::string>{"Vše", "ORVALO Chlazení", "?? KORDIS Návrh"};
    EXPECT_EQ(models, Texty(core->ComboModel)) << cooling;
  }
  // Restriction 3 leaves out the marked radiators of both models.
  auto core = Jadro('P');
  core->NactiData();
  core->FillComboZnacka();
  core->ComboZnacka.Vyber = core->ComboZnacka.NajdiStejny("VELUNA radiátory");
  core->VyberZnacku();
  // The mark shows that this brand does hold radiators which the restriction has to leave out.
  EXPECT_EQ("Kompakt 33/600 · NSP", Texty(core->ComboRada)[core->ComboRada.NajdiZacatek("Kompakt 33/600")]);
  // The required output is set before VyberOmezeni, after which the results are read.
  core->Pozadavek.QTp = 5000;
  core->ComboOmezeni.Vyber = OMEZENI_SP_PV;
  core->VyberOmezeni();
  ASSERT_FALSE(core->Vysledek.Seznam.empty());
  for (const structNalez& found : core->Vysledek.Seznam)
    EXPECT_FALSE(found.Teleso->NSP || found.Teleso->PV) << found.Teleso->ProductNumber;
}

}  // namespace
