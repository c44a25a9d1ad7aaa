// The choice dialog's part of the core: its search against the independent
// Python rules (fixture sel_choice.txt), and its type list with the depth and
// height entries.
#include <stdlib.h>

#include "VolbaTelesa.h"
#include "selection_helpers.h"

using namespace tobrask;
using seltest::Instalace;
using seltest::Texty;

namespace {

class Choice : public Instalace {
protected:
  // A core of the choice dialog over the search catalogue, brand chosen.
  std::unique_ptr<CVyberKatalogu> Nacti() {
    Kopiruj("sel_search.P80", Slozka('P'), "hledani.P80");
    auto core = Jadro('P');
    core->DialogVyberu = 1;
    core->NactiData();
    return core;
  }
};

TEST_F(Choice, ListsAndPreselectsAsThePythonRules) {
  Pripravit("sel_choice");
  auto core = Nacti();
  CVolbaTelesa choice(*core);
  choice.FillComboZnacka();
  core->ComboZnacka.Vyber = 0;
  choice.VyberZnacku("Vše");
  const auto table = testsupport::NactiTabulku("sel_choice.txt");
  ASSERT_GT(table.size(), 10u);
  for (const auto& f : table) {
    ASSERT_EQ(21u, f.size());
    auto number = [&](int i) { return atoi(f[i].c_str()); };
    // The type combo: a row by its name, else the depth or height entry.
    if (f[1] != "*")
      core->ComboRada.Vyber = core->ComboRada.NajdiZacatek(f[1].c_str());
    else if (f[2] != "*")
      core->ComboRada.Vyber = core->ComboRada.Najdi(DataVysky(number(2)));
    else if (f[3] != "*")
      core->ComboRada.Vyber = core->ComboRada.Najdi(DataHloubky(number(3)));
    else
      core->ComboRada.Vyber = 0;
    ASSERT_TRUE(core->ComboRada.JeVybrano()) << f[0];
    choice.VyberRadu();
    structHledaniVyberu h;
    h.QTp = number(4);
    h.VykonMin = number(5);
    h.VykonMax = number(6);
    h.SpinacDelky = number(7);
    h.Delka = number(8);
    h.TolerancePod = number(9);
    h.ToleranceNad = number(10);
    h.RezimA = number(11);
    h.Omezeni = number(12);
    h.Fi = testsupport::D(f[13]) * testsupport::D(f[14]) * testsupport::D(f[15]);
    h.tw1 = testsupport::D(f[16]);
    h.tw2 = testsupport::D(f[17]);
    h.ti = testsupport::D(f[18]);
    choice.Vyhledej(h);
    std::string listed;
    for (const structNalez& found : core->Vysledek.Seznam) listed += (listed.empty() ? "" : " ") + std::string(found.Teleso->ProductNumber);
    const std::string preselected = core->VybraneTeleso ? core->VybraneTeleso->ProductNumber : "-";
    EXPECT_EQ(f[19] + " | " + f[20], listed + " | " + preselected) << f[0];
  }
  EXPECT_TRUE(Okna().empty());
}

TEST_F(Choice, TypeListWithDimensionsAndTheLanguagesAll) {
  Pripravit("sel_choice_lists");
  auto core = Nacti();
  CVolbaTelesa choice(*core);
  choice.FillComboZnacka();
  core->ComboZnacka.Vyber = 0;
  choice.VyberZnacku("Alles");
  // Models by order number under the language's "all".
  EXPECT_EQ((std::vector<std::string>{"Alles", "Deska", "Vysoký"}), Texty(core->ComboModel));
  EXPECT_EQ((std::vector<std::string>{"Alles", "B = 50", "B = 80", "B = 100", "H = 300", "H = 600", "H = 900",
                                      "Typ 10", "Typ 11 · PV · NSP", "Typ 21", "Typ 22 · PV · NSP"}),
            Texty(core->ComboRada));
  // One model: its own rows and dimensions only.
  core->ComboModel.Vyber = core->ComboModel.NajdiZacatek("Vysoký");
  choice.VyberModel("Alles");
  EXPECT_EQ((std::vector<std::string>{"Alles", "B = 80", "H = 900", "Typ 21"}), Texty(core->ComboRada));
  // The depth entry sets the depth filter only; a row entry copies the row.
  core->ComboRada.Vyber = 1;
  choice.VyberRadu();
  EXPECT_EQ(80, choice.FiltrHloubky);
  EXPECT_EQ(0, choice.FiltrVysky);
  EXPECT_EQ(0, core->PracovniRada.Radiators.Count);
  core->ComboRada.Vyber = 2;
  choice.VyberRadu();
  EXPECT_EQ(900, choice.FiltrVysky);
  EXPECT_EQ(0, choice.FiltrHloubky);
  core->ComboRada.Vyber = 3;
  choice.VyberRadu();
  EXPECT_EQ(0, choice.FiltrVysky);
  EXPECT_EQ(2, core->PracovniRada.Radiators.Count);
  EXPECT_EQ(CString("hledani"), core->PracovniZnacka.FileTitle);
}

TEST_F(Choice, AnIncompleteModelCannotBeChosen) {
  Pripravit("sel_choice_incomplete");
  Kopiruj("sel_gama.P80", Slozka('P'), "gama.P80");
  auto core = Jadro('P');
  core->DialogVyberu = 1;
  core->NactiData();
  CVolbaTelesa choice(*core);
  choice.FillComboZnacka();
  core->ComboZnacka.Vyber = 0;
  choice.VyberZnacku("Vše");
  ASSERT_EQ((std::vector<std::string>{"Vše", "?? Gama neúplný", "Gama úplný"}), Texty(core->ComboModel));
  core->ComboModel.Vyber = 1;
  choice.VyberModel("Vše");
  ASSERT_EQ(1u, Okna().size());
  EXPECT_EQ("Některá řada nebo těleso tohoto modelu má neůplné zadání.", Okna()[0]);
  EXPECT_EQ(0, core->ComboRada.Pocet());
  EXPECT_EQ(0, core->PracovniModel.Rows.Count);
}

}  // namespace
