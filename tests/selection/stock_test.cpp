// The stock pseudo-brand from the host's stock list.
#include <windows.h>
#include <string.h>

#include "SeznamSkladu.h"
#include "selection_helpers.h"

using namespace tobrask;
using seltest::Instalace;
using seltest::Texty;

namespace {

class Stock : public Instalace {
protected:
  // Shorter texts are padded with zeros by strncpy; the rest of the record is an ordinary heating
  // request.
  structDimenzovani Element(const char* file, const char* product) {
    structDimenzovani e = Pozadavek(0);
    strncpy(e.Soubor, file, sizeof e.Soubor);
    strncpy(e.CisloVyrobku, product, sizeof e.CisloVyrobku);
    return e;
  }
  // A core whose request carries the list; the brand list is built.
  std::unique_ptr<CVyberKatalogu> WithList(std::vector<const structDimenzovani*> list) {
    // The list is a plain table of pointers, and the null entry marks its end.
    list.push_back(nullptr);
    // The registered address must stay valid while the core reads the list, so the table is kept
    // in the fixture. When lists grows, the inner vectors are moved and their buffers stay where
    // they are.
    lists.push_back(list);
    structDimenzovani request = Pozadavek(0);
    request.Priznaky |= DIM_SKLAD;
    // The request has no pointer field for the list: the flag announces it and Hloubka carries its
    // 32-bit key.
    request.Hloubka = PripojSeznamSkladu(lists.back().data());
    auto core = Jadro('P', request);
    core->NactiData();
    core->FillComboZnacka();
    return core;
  }
  std::vector<std::vector<const structDimenzovani*>> lists;
};

// Flattens a brand to one line per radiator, as "model/row/product file", so that a single
// comparison covers structure, order and source.
std::vector<std::string> Tree(const CZnacka& brand) {
  std::vector<std::string> lines;
  for (int m = 0; m < brand.Models.Count; m++)
    for (int r = 0; r < brand.Models.Array[m]->Rows.Count; r++) {
      const CRada& row = *brand.Models.Array[m]->Rows.Array[r];
      for (int t = 0; t < row.Radiators.Count; t++)
        lines.push_back(std::string(brand.Models.Array[m]->Name) + "/" + row.Name + "/" +
                        row.Radiators.Array[t]->ProductNumber + " " +
                        static_cast<const char*>(row.Radiators.Array[t]->SourceFile));
    }
  return lines;
}

TEST_F(Stock, TwoFilesGiveOnePseudoBrand) {
  Pripravit("sel_stock");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  Kopiruj("sel_search.P80", Slozka('M'), "hledani.M80");
  structDimenzovani a1 = Element("alfa.P80", "A1");
  structDimenzovani again = Element("C:\\jinde/alfa.P80", "A1");  // listed twice; both separators
  structDimenzovani t10 = Element("D:/x\\hledani.M80", "T10-500");
  structDimenzovani missing = Element("alfa.P80", "NENI");          // not in its file: silent
  structDimenzovani nofile = Element("chybi.P80", "A1");            // cannot be opened: traced
  structDimenzovani size = Element("alfa.P80", "A2");
  size.Velikost = 100;                                               // not a record of this layout
  structDimenzovani version = Element("alfa.P80", "A2");
  version.Verze = 2;
  structDimenzovani full = Element("", "A2");                        // texts filling their fields
  memset(full.Soubor, 'x', sizeof full.Soubor);
  memset(full.CisloVyrobku, 'y', sizeof full.CisloVyrobku);
  // Of the eight records only a1 and t10 may give a radiator. The second A1 names its file through
  // another path but counts as the same radiator, so it is not added again.
  auto core = WithList({&a1, &again, &t10, &missing, &nofile, &size, &version, &full});
  EXPECT_EQ((std::vector<std::string>{" Sklad", "Alfa"}), Texty(core->ComboZnacka));
  ASSERT_NE(nullptr, core->Sklad);
  EXPECT_EQ(-1, core->Sklad->BrandNumber);
  // The source file keeps the text of the request, folders included, although the catalogue was
  // opened from the installation's own folder for kind M.
  EXPECT_EQ((std::vector<std::string>{"Alfa M/Alfa 1/A1 alfa.P80", "Deska/Typ 10/T10-500 D:/x\\hledani.M80"}),
            Tree(*core->Sklad));
  EXPECT_EQ(0, core->Pozadavek.Hloubka);  // the list is read once per request
  bool traced = false;
  for (const std::string& t : traces.Texts())
    traced |= t.find("Nepodařilo se načíst soubor:\n" + Slozka('P') + "chybi.P80") == 0;
  EXPECT_TRUE(traced);
  // The pseudo-brand is read as a deep copy and lists its radiators.
  core->ComboZnacka.Vyber = 0;
  core->VyberZnacku();
  EXPECT_EQ((std::vector<std::string>{"Vše", "Alfa M", "Deska"}), Texty(core->ComboModel));
  // A later rebuild in the same request finds no list.
  core->NactiData();
  EXPECT_EQ(nullptr, core->Sklad);
}

TEST_F(Stock, AListWithoutRadiatorsGivesNoEntry) {
  Pripravit("sel_stock_none");
  Kopiruj("sel_alfa.P80", Slozka('P'), "alfa.P80");
  // Ten bytes are too few for a catalogue, so opening this file must fail in the header check.
  testsupport::WriteFileBytes(Slozka('M') + "rozbity.M80", std::vector<unsigned char>(10, 1));
  structDimenzovani missing = Element("alfa.P80", "NENI");
  structDimenzovani unreadable = Element("rozbity.M80", "A1");
  auto core = WithList({&missing, &unreadable});
  EXPECT_EQ(std::vector<std::string>{"Alfa"}, Texty(core->ComboZnacka));
  EXPECT_EQ(nullptr, core->Sklad);
  // The unreadable file's header check was shown.
  EXPECT_EQ(std::vector<std::string>{"Chyba při ověřování souboru " + Slozka('M') + "rozbity.M80"}, Okna());
}

// Both lists are empty, so only their addresses tell them apart. Each needs a key of its own, and
// the first key must still work after the second list is registered.
TEST_F(Stock, ListKeysOfTheSixtyFourBitForm) {
  const structDimenzovani* first[] = {nullptr};
  const structDimenzovani* second[] = {nullptr};
  const int32_t a = PripojSeznamSkladu(first);
  const int32_t b = PripojSeznamSkladu(second);
  EXPECT_NE(0, a);
  EXPECT_NE(a, b);
  EXPECT_EQ(first, SeznamSkladu(a));
  EXPECT_EQ(second, SeznamSkladu(b));
  EXPECT_EQ(nullptr, SeznamSkladu(0));
  // Key 0 means no list in both directions: a null list gives 0, and looking up 0 gives null.
  EXPECT_EQ(0, PripojSeznamSkladu(nullptr));
  // A 64-bit address does not fit in the int32_t key, so a key there has to be looked up, and the
  // unknown 999 must give null. Other builds are not held to this.
  if (sizeof(void*) == 8) {
    EXPECT_EQ(nullptr, SeznamSkladu(999));
  }
}

}  // namespace
