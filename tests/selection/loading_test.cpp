// Brand lists of a catalogue kind, the '7' fallback, the chosen brand,
// favourites read and written, damaged catalogues and favourites.
#include <windows.h>
#include <stdio.h>

#include "KatalogSoubor.h"
#include "selection_helpers.h"

using namespace tobrask;
using seltest::Instalace;
using seltest::Texty;

namespace {

class Loading : public Instalace {};

// Loads the catalogues and fills the brand combo, then returns its entries in order. Some tests
// drop the result and call it only for the filled combo, which ChooseBrand needs.
std::vector<std::string> Brands(CVyberKatalogu& core) {
  core.NactiData();
  core.FillComboZnacka();
  return Texty(core.ComboZnacka);
}

// The name must match an entry exactly, and Vyber has to be set before VyberZnacku, which acts on
// it. A failed ASSERT_GE leaves this helper only, so the calling test goes on with no brand
// chosen.
void ChooseBrand(CVyberKatalogu& core, const char* name) {
  core.ComboZnacka.Vyber = core.ComboZnacka.NajdiStejny(name);
  ASSERT_GE(core.ComboZnacka.Vyber, 0) << name;
  core.VyberZnacku();
}

TEST_F(Loading, EachKindListsItsOwnFolder) {
  Pripravit("sel_kinds");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  Kopiruj("sel_gama.P80", Slozka('P'), "gama.P80");
  Kopiruj("sel_beta.P70", Slozka('P'), "beta.P70");         // another format: not listed
  Kopiruj("sel_alfa_fav.bin", Slozka('P'), "alfa.P80obl");  // favourites share the pattern
  // A copy under another name still has to list as "Gama", which shows that the brand text comes
  // from the catalogue's content and not from its file name.
  Kopiruj("sel_gama.P80", Slozka('M'), "mojegama.M80");
  Kopiruj("sel_alfa.P80", Slozka('A'), "a.A80");
  struct Case { char kind; std::vector<std::string> brands; std::string folder; };
  const Case cases[] = {
      {'P', {"Alfa", "Gama"}, Slozka('P')},
      {'M', {"Gama"}, documents + "Telesa\\"},
      {'A', {"Alfa"}, common + "Rezududa_a\\Telesa\\"},
      {'X', {}, Slozka('P')},  // any other letter: kind P's folder, its own pattern
  };
  for (const Case& c : cases) {
    auto core = Jadro(c.kind);
    EXPECT_EQ(c.brands, Brands(*core)) << c.kind;
    EXPECT_EQ(c.folder, static_cast<const char*>(core->Slozka)) << c.kind;
  }
  // The list's file titles read the chosen brand in full.
  auto core = Jadro('P');
  Brands(*core);
  ChooseBrand(*core, "Gama");
  // The title is the file name without folder and extension: gama.P80 gives "gama".
  EXPECT_EQ(CString("gama"), core->PracovniZnacka.FileTitle);
  EXPECT_EQ(2, core->PracovniZnacka.Models.Count);
  EXPECT_TRUE(Okna().empty());
}

TEST_F(Loading, ManufacturersEditionListsItsOwnExtension) {
  Pripravit("sel_maker");
  strcpy(maker.Kod, "vel");
  // Pripravit stored the address of edition in the state, so changes made here after it still
  // reach the core. The edition in turn points at maker, and both live as long as the fixture.
  edition.Druh = EDICE_VYROBCE_7;
  edition.Vyrobce = &maker;
  strcpy(state->KodVyrobce, "vel");
  Kopiruj("sel_alfa.P80", SlozkaVyrobce("vel"), "alfa.vel");
  // A valid catalogue in the ordinary folder, there to show that this edition passes it by: only
  // "Alfa" may be listed below.
  Kopiruj("sel_gama.P80", Slozka('P'), "gama.P80");
  Kopiruj("sel_alfa_fav.bin", documents + "Telesa\\", "alfa.velobl");
  auto core = Jadro('P');
  EXPECT_EQ(std::vector<std::string>{"Alfa"}, Brands(*core));
  ChooseBrand(*core, "Alfa");
  EXPECT_EQ(1, core->PracovniZnacka.Models.Count);
  // No favourites are read or written.
  EXPECT_EQ(0, core->PracovniZnacka.MaOblibene());
  // The answer is 1, as after a completed write. The value 0 is what the failed write further down
  // expects.
  EXPECT_EQ(1, core->UlozOblibene(&core->PracovniZnacka));
}

// The folder holds only a format 7 catalogue while the library works in format 8, so a brand can
// appear only through the fallback. It is taken when Ext starts with M, or for edition kind 1
// whose FormatKatalogu is 1. The same selector 1 with edition kind 2 and Ext "P80" lists nothing.
TEST_F(Loading, FallbackToFormatSevenUnderItsCondition) {
  struct Case { const char* what; const char* ext; int editionKind; uint32_t selector; bool taken; };
  const Case cases[] = {
      {"Ext starts with M", "M80", 2, 0, true},
      {"edition 1 selecting format 8", "P80", 1, 1, true},
      {"edition 1 selecting format 7", "P80", 1, 0, false},
      {"another edition, Ext P", "P80", 2, 1, false},
  };
  for (const Case& c : cases) {
    // Every case gets new settings and state objects, so an Ext changed by one case can't reach
    // the next. The edition record is not rebuilt, which is why both of its fields are set each
    // time.
    Pripravit("sel_fallback");
    Kopiruj("sel_beta.P70", Slozka('P'), "beta.P70");
    strcpy(settings->Ext, c.ext);
    edition.Druh = c.editionKind;
    edition.FormatKatalogu = c.selector;
    traces.Clear();
    auto core = Jadro('P');
    const std::vector<std::string> brands = Brands(*core);
    EXPECT_EQ(c.taken ? std::vector<std::string>{"Beta"} : std::vector<std::string>{}, brands) << c.what;
    // This global is set by the fixture's constructor and not by Pripravit. A fallback that left
    // it switched to the other format would therefore spill over into the next case. The extension
    // digit and FormatZalozni must be back at their normal values too.
    EXPECT_EQ(1, g_FormatKatalogu) << c.what;
    EXPECT_EQ('8', settings->Ext[1]) << c.what;
    EXPECT_EQ(0, core->FormatZalozni) << c.what;
    if (c.taken) {
      // The chosen brand comes from the file the list was built from.
      ChooseBrand(*core, "Beta");
      EXPECT_EQ(2, core->ComboModel.Pocet()) << c.what;
    } else {
      bool traced = false;
      // Only the beginning of the trace is compared, so text after the path doesn't matter. It
      // proves that the folder was searched with the format 8 pattern and nothing was found.
      for (const std::string& t : traces.Texts())
        traced |= t.find("Volaní FindFirstFile() s cestou:\n" + Slozka('P') + "*.P80") == 0;
      EXPECT_TRUE(traced) << c.what;
    }
  }
}

TEST_F(Loading, FavouritesBesideTheCataloguesAreMerged) {
  Pripravit("sel_fav");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  Kopiruj("sel_gama.P80", Slozka('P'), "gama.P80");
  struct Case { const char* what; const char* name; bool merged; std::vector<std::string> brands; };
  const Case cases[] = {
      {"own name", "alfa.P80obl", true, {"Alfa"}},
      {"format 7 marks carry over", "alfa.P70obl", true, {"Alfa"}},
      {"another catalogue's", "gama.P70obl", false, {"Gama"}},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so a favourites file from the previous turn would be merged
    // again. Deleting a file that doesn't exist just fails, and the result is ignored.
    DeleteFileA((documents + "Telesa\\alfa.P80obl").c_str());
    DeleteFileA((documents + "Telesa\\alfa.P70obl").c_str());
    DeleteFileA((documents + "Telesa\\gama.P70obl").c_str());
    Kopiruj("sel_alfa_fav.bin", documents + "Telesa\\", c.name);
    settings->Oblibene = 1;
    auto core = Jadro('P');
    EXPECT_EQ(c.brands, Brands(*core)) << c.what;
    if (!c.merged) continue;
    ChooseBrand(*core, "Alfa");
    EXPECT_EQ((std::vector<std::string>{"Vše", "Alfa M"}), Texty(core->ComboModel)) << c.what;
    // The model also has the row "Alfa 2". It is missing here because the favourites switch is on
    // and the file marks only "Alfa 1".
    EXPECT_EQ((std::vector<std::string>{"Vše", "Alfa 1"}), Texty(core->ComboRada)) << c.what;
  }
  settings->Oblibene = 0;
}

TEST_F(Loading, FavouritesAreWrittenUnderTheNameTheReaderUses) {
  Pripravit("sel_favwrite");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  strcpy(settings->Ext, "P70");  // the library's extension differs from the catalogue's
  auto core = Jadro('P');
  Brands(*core);
  ChooseBrand(*core, "Alfa");
  // The mark is set directly in the working copy of the brand, the same object that UlozOblibene
  // is then given to write.
  core->PracovniZnacka.NajdiRadu("Alfa 2")->Favourite = 1;
  ASSERT_EQ(1, core->UlozOblibene(&core->PracovniZnacka));
  // A file named after the library's extension would be alfa.P70obl. It must not exist, because
  // the name follows the extension of the catalogue that was read.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((documents + "Telesa\\alfa.P70obl").c_str()));
  // A new core reads the mark back.
  auto again = Jadro('P');
  Brands(*again);
  ChooseBrand(*again, "Alfa");
  EXPECT_EQ(1, again->PracovniZnacka.NajdiRadu("Alfa 2")->Favourite);
  // The row that was not touched must come back unmarked, so the file carries marks per row and
  // not for the whole brand.
  EXPECT_EQ(0, again->PracovniZnacka.NajdiRadu("Alfa 1")->Favourite);
}

TEST_F(Loading, AFailedFavouritesWriteWarnsAndKeepsTheOldFile) {
  Pripravit("sel_favfail");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  const std::string target = Kopiruj("sel_alfa_fav.bin", documents + "Telesa\\", "alfa.P80obl");
  const std::vector<unsigned char> before = testsupport::ReadFileBytes(target);
  auto core = Jadro('P');
  Brands(*core);
  ChooseBrand(*core, "Alfa");
  core->PracovniZnacka.NajdiRadu("Alfa 2")->Favourite = 1;
  // The old file held open without sharing cannot be replaced.
  HANDLE lock = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  EXPECT_EQ(0, core->UlozOblibene(&core->PracovniZnacka));
  // The handle shares nothing, so it must be closed before the file's bytes can be read for the
  // comparison below.
  CloseHandle(lock);
  ASSERT_EQ(1u, Okna().size());
  // Position 0 means that the box starts with this text; what follows the last line break is left
  // open.
  EXPECT_EQ(0u, Okna()[0].find("Nepodařilo se uložit soubor:\n" + target + "\n"));
  EXPECT_TRUE(boxes.Boxes().back().flags & MB_ICONEXCLAMATION);
  EXPECT_EQ(before, testsupport::ReadFileBytes(target));
}

TEST_F(Loading, DamagedCataloguesAreLeftOutAndTheOthersLoad) {
  Pripravit("sel_damaged");
  const std::string folder = Slozka('P');
  Kopiruj("sel_gama.P80", folder, "gama.P80");
  const std::vector<unsigned char> whole = testsupport::ReadFileBytes(testsupport::FixturePath("sel_alfa.P80"));
  struct Case { std::string what; std::vector<unsigned char> bytes; const char* box; };
  std::vector<Case> cases = {
      {"empty", {}, "Chyba při ověřování souboru %s"},
      {"garbage", std::vector<unsigned char>(300, 0xA5), nullptr},
      {"wrong name field", testsupport::ReadFileBytes(testsupport::FixturePath("catalog_magic_other.bin")), nullptr},
      {"newer version", testsupport::ReadFileBytes(testsupport::FixturePath("catalog_magic_tobra004.bin")), nullptr},
  };
  // Cuts at 1, 8, 20 and 49 bytes expect the verification box, cuts from 50 bytes on expect none.
  // The size test keeps out a cut that would run past the end of the fixture or leave it whole.
  for (size_t cut : {1u, 8u, 20u, 49u, 50u, 60u, 100u, 150u, 200u, 250u})
    if (cut < whole.size())
      cases.push_back({"cut at " + std::to_string(cut), std::vector<unsigned char>(whole.begin(), whole.begin() + cut),
                       cut < 50 ? "Chyba při ověřování souboru %s" : nullptr});
  for (const Case& c : cases) {
    const std::string path = folder + "zlomeny.P80";
    testsupport::WriteFileBytes(path, c.bytes);
    // Okna collects the boxes of all cases since Pripravit, so the count before this case marks
    // where its own boxes begin.
    const size_t shown = Okna().size();
    auto core = Jadro('P');
    // A cut past the brand's header still lists it; its full read then fails.
    const std::vector<std::string> brands = Brands(*core);
    EXPECT_EQ("Gama", brands.back()) << c.what;
    // Two entries mean that the damaged file was still listed, sorted before "Gama". Choosing it
    // must leave no models and only the single "all" entry in the model combo.
    if (brands.size() == 2) {
      ChooseBrand(*core, brands[0].c_str());
      EXPECT_EQ(0, core->PracovniZnacka.Models.Count) << c.what;
      EXPECT_EQ(1, core->ComboModel.Pocet()) << c.what;
    }
    std::vector<std::string> expected;
    if (c.box) {
      char text[600];
      snprintf(text, sizeof text, c.box, path.c_str());
      expected.push_back(text);
    }
    // Okna returns a new vector on each call, so one copy is kept to take both iterators from.
    const std::vector<std::string> all = Okna();
    EXPECT_EQ(expected, std::vector<std::string>(all.begin() + shown, all.end())) << c.what;
  }
}

TEST_F(Loading, DamagedFavouritesLeaveTheCataloguesMarks) {
  Pripravit("sel_favdamaged");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  const std::vector<unsigned char> whole = testsupport::ReadFileBytes(testsupport::FixturePath("sel_alfa_fav.bin"));
  const std::vector<std::vector<unsigned char>> damaged = {
      {}, std::vector<unsigned char>(whole.begin(), whole.begin() + whole.size() / 2),
      std::vector<unsigned char>(64, 0x5A)};
  for (const auto& bytes : damaged) {
    testsupport::WriteFileBytes(documents + "Telesa\\alfa.P80obl", bytes);
    auto core = Jadro('P');
    EXPECT_EQ(std::vector<std::string>{"Alfa"}, Brands(*core));
    ChooseBrand(*core, "Alfa");
    // Both rows are still there after an empty, a halved and a garbage favourites file, and no box
    // is shown for any of them.
    EXPECT_EQ(2, core->PracovniZnacka.Models.Array[0]->Rows.Count);
    EXPECT_TRUE(Okna().empty());
  }
}

}  // namespace
