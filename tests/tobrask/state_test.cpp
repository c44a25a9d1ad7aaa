// The library-wide state the exports set, and the data queries that work on it.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Dimenzovani.h"
#include "Katalog.h"
#include "KatalogSoubor.h"
#include "Znacka.h"
#include "idstream.h"
#include "NastaveniKatalogu.h"
#include "StavKnihovny.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"

using namespace tobrask;

namespace {

const char* const kCompany = "TobraskStav";
const std::string kCompanyKey = "Software\\TobraskStav";

class LibraryState : public ::testing::Test {
protected:
  LibraryState() {
    g_FormatKatalogu = 0;
    g_PocetVyplne = 0;
  }
  ~LibraryState() override {
    g_FormatKatalogu = 0;
    g_PocetVyplne = 0;
  }
  std::string Extensions() const {
    return std::string(state.Sablony[0]) + " " + state.Sablony[1] + " " + state.Sablony[2] + " " + settings.Ext;
  }

  testsupport::MessageBoxRecorder boxes;
  regtest::Area user{HKEY_CURRENT_USER, kCompanyKey};
  regtest::Area maker{HKEY_CURRENT_USER, "Software\\VyrobceTobrask"};
  tobrasktest::Install install{"state_install", kCompany};
  CNastaveniKatalogu settings{install.LibraryPath().c_str(), nullptr};
  CStavKnihovny state{settings};
};

TEST_F(LibraryState, StartsWithTheSevenTemplates) {
  EXPECT_EQ("P70 M70 A70 P70", Extensions());
  EXPECT_STREQ("xxx", state.KodVyrobce);
  EXPECT_EQ(nullptr, state.Edice);
}

TEST_F(LibraryState, MakersEditionsChooseTheFormatDigit) {
  struct Row { int kind; uint32_t selector; int flag; const char* extensions; bool selectorSet; };
  const Row rows[] = {
      {1, 1, 1, "P80 M80 A80 P80", true},
      {1, 0, 0, "P70 M70 A70 P70", false},
      {2, 0, 1, "P80 M80 A80 P80", true},
      {0, 0, 1, "P80 M80 A80 P80", true},
  };
  for (const Row& row : rows) {
    structEdice edition = {row.selector, row.kind, nullptr};
    state.PrevezmiEdiciDialogu(5, &edition);
    EXPECT_EQ(row.flag, g_FormatKatalogu) << row.kind << "/" << row.selector;
    EXPECT_EQ(row.extensions, Extensions()) << row.kind << "/" << row.selector;
    EXPECT_EQ(row.selectorSet, edition.FormatKatalogu != 0) << row.kind << "/" << row.selector;
    EXPECT_EQ(&edition, state.Edice);
    EXPECT_EQ(5, state.Rezim);
  }
  // Without an edition record nothing changes.
  state.PrevezmiEdiciSouboru(nullptr);
  EXPECT_EQ(1, g_FormatKatalogu);
  EXPECT_EQ("P80 M80 A80 P80", Extensions());
}

TEST_F(LibraryState, ManufacturersEditionTakesItsCompanyAndRereadsTheSettings) {
  DWORD qtp = 4321;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, "Software\\VyrobceTobrask\\TobraskKatalog\\Vyber", "QTp", REG_DWORD,
                             &qtp, 4));
  structVyrobce maker = {"VEL", "VyrobceTobrask", 6};
  structEdice edition = {0, 7, &maker};
  state.PrevezmiEdiciDialogu(1, &edition);
  EXPECT_STREQ("VEL", state.KodVyrobce);
  EXPECT_STREQ("VyrobceTobrask", settings.Firma);
  EXPECT_EQ(6, settings.PocetVyplne);
  EXPECT_EQ(6, g_PocetVyplne);
  EXPECT_EQ(4321, settings.QTp);
  EXPECT_EQ(1, g_FormatKatalogu);
  EXPECT_EQ("P70 M70 A70 P70", Extensions());  // no patching for a manufacturer
  EXPECT_EQ(0u, edition.FormatKatalogu);

  // A file look-up takes only the folder code; the next dialog export starts at filler 0.
  structVyrobce other = {"ABC", "Jina", 9};
  structEdice otherEdition = {0, 8, &other};
  state.PrevezmiEdiciSouboru(&otherEdition);
  EXPECT_STREQ("ABC", state.KodVyrobce);
  EXPECT_STREQ("VyrobceTobrask", settings.Firma);
  structEdice makers = {1, 1, nullptr};
  state.PrevezmiEdiciDialogu(1, &makers);
  EXPECT_EQ(0, g_PocetVyplne);
}

TEST_F(LibraryState, CatalogueFilesLieInTheFolderOfTheirKind) {
  const std::string common = settings.SpolecnaSlozka.GetString();
  const std::string documents = settings.SlozkaKatalogu.GetString();
  structVyrobce maker = {"VEL", "X", 0};
  structEdice manufacturer = {0, 7, &maker};
  strcpy(state.KodVyrobce, "VEL");
  structEdice makers = {1, 1, nullptr};
  struct Row { const char* path; const structEdice* edition; std::string expected; };
  const Row rows[] = {
      {"C:\\jinde\\Ceník.P80", &makers, common + "Rezududa_p\\Telesa\\Ceník.P80"},
      {"Ceník.M70", &makers, documents + "Telesa\\Ceník.M70"},
      {"D:Ceník.A80", &makers, common + "Rezududa_a\\Telesa\\Ceník.A80"},
      {"x\\Ceník.Q80", nullptr, common + "Rezududa_p\\Telesa\\Ceník.Q80"},
      {"Ceník", &makers, common + "Rezududa_p\\Telesa\\Ceník"},
      {"C:\\a\\Ceník.M70", &manufacturer, common + "Rezududa_VEL\\Telesa\\Ceník.M70"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.expected, std::string(state.CestaKatalogu(row.path, row.edition))) << row.path;
}

TEST(ContactData, TheSecondFieldOfTheNote) {
  struct Row { const char* note; int result; const char* contact; };
  const Row rows[] = {
      {"VELUNA*Vzorová data*info@veluna.invalid", 1, "Vzorová data"},
      {"a*  Ulice 1\r\nPraha\n *c*d", 1, "Ulice 1 Praha"},
      {"a**", 1, ""},
      {"jen*jedna", 0, ""},
      {"", 0, ""},
  };
  for (const Row& row : rows) {
    CString contact = "staré";
    EXPECT_EQ(row.result, KontaktZPoznamky(row.note, contact)) << row.note;
    EXPECT_STREQ(row.contact, contact) << row.note;
  }
  CString longNote = "a*" + CString('x', 1500) + "*";
  CString contact;
  ASSERT_EQ(1, KontaktZPoznamky(longNote, contact));
  EXPECT_EQ(1024, contact.GetLength());
}

TEST_F(LibraryState, ARadiatorLookedUpInItsCatalogueFile) {
  install.Copy(tobrasktest::SamplePath("VelunaTelesa.P80"), "Rezududa_p\\Telesa", "VelunaTelesa.P80");
  structEdice makers = {1, 1, nullptr};

  structDimenzovani byProduct;
  memset(static_cast<void*>(&byProduct), 0, sizeof(byProduct));
  byProduct.Velikost = DIMENZOVANI_VELIKOST;
  byProduct.Verze = DIMENZOVANI_VERZE;
  strcpy(byProduct.Soubor, "C:\\kdekoli\\VelunaTelesa.P80");
  strcpy(byProduct.CisloVyrobku, "VK-22-600-1000");
  byProduct.QTp = 777;
  ASSERT_EQ(1, state.DejPolozkuZeSouboru(&byProduct, &makers));
  EXPECT_EQ(880, byProduct.Velikost);
  EXPECT_EQ(1, byProduct.Verze);
  EXPECT_EQ(0, byProduct.QTp);  // the record is cleared before it is filled
  EXPECT_EQ(1600.0, byProduct.QTn);
  EXPECT_STREQ("Kompakt 22/600/1000", byProduct.Specifikace);
  EXPECT_STREQ("VelunaTelesa.P80", byProduct.Soubor);
  EXPECT_EQ(&makers, state.Edice);

  structDimenzovani byIds = byProduct;
  memset(byIds.CisloVyrobku, 0, sizeof(byIds.CisloVyrobku));
  byIds.IdTelesa = 1;
  ASSERT_EQ(1, state.DejPolozkuZeSouboru(&byIds, &makers));
  EXPECT_STREQ("VK-22-600-400", byIds.CisloVyrobku);

  structDimenzovani missing = byProduct;
  strcpy(missing.CisloVyrobku, "NENI-1");
  EXPECT_EQ(0, state.DejPolozkuZeSouboru(&missing, &makers));
  EXPECT_STREQ("NENI-1", missing.CisloVyrobku);
  structDimenzovani noFile = byProduct;
  strcpy(noFile.Soubor, "Chybi.P80");
  EXPECT_EQ(0, state.DejPolozkuZeSouboru(&noFile, &makers));
  EXPECT_EQ(0, state.DejPolozkuZeSouboru(nullptr, &makers));
  EXPECT_TRUE(boxes.Boxes().size() <= 1u);  // only the missing help file, at construction
}

TEST_F(LibraryState, ContactDataOfACatalogue) {
  install.Copy(tobrasktest::SamplePath("VelunaTelesa.P80"), "Rezududa_p\\Telesa", "VelunaTelesa.P80");
  structEdice makers = {1, 1, nullptr};
  CString text = "VelunaTelesa.P80";
  EXPECT_EQ(1, state.DejKontaktniUdaje(&text, &makers));
  EXPECT_STREQ("Vzorová data", text);
  CString empty;
  EXPECT_EQ(0, state.DejKontaktniUdaje(&empty, &makers));
  CString missing = "Neni.P80";
  EXPECT_EQ(0, state.DejKontaktniUdaje(&missing, &makers));
}

std::vector<std::string> pictures;
void CollectPicture(CString* text) { pictures.push_back(text->GetString()); }

TEST_F(LibraryState, PictureListing) {
  pictures.clear();
  EXPECT_EQ(1, state.DejGrafDok(settings.SpolecnaSlozka, &CollectPicture));
  EXPECT_TRUE(pictures.empty());

  // A catalogue with pictures, a favourites file and a damaged file.
  CZnacka brand;
  strcpy(brand.BrandName, "Obrázková");
  CModel* model = new CModel;
  model->OrderNumber = 12;
  model->Pictures.Array.Add(new CIDString("\\foto1.jpg"));
  model->Pictures.Array.Add(new CIDString("\\foto2.jpg"));
  brand.Models.Array.Add(model);
  const std::string folder = settings.SpolecnaSlozka.GetString() + std::string("Rezududa_p\\Telesa\\");
  tobrasktest::MakeFolders(folder.substr(0, folder.size() - 1));
  CIdStream stream;
  ASSERT_TRUE(UlozKatalog(stream, (folder + "Obrazky.P70").c_str(), brand));
  tobrasktest::Write(folder + "Obrazky.P70obl", {1, 2, 3});
  const std::vector<unsigned char> foreign(40, 'x');
  tobrasktest::Write(folder + "Cizi.P70", foreign);
  ASSERT_EQ(1, state.DejGrafDok(settings.SpolecnaSlozka, &CollectPicture));
  ASSERT_EQ(2u, pictures.size());
  EXPECT_EQ("telesa\\foto1.jpg|Značka: Obrázková > Model: 12", pictures[0]);
  EXPECT_EQ("telesa\\foto2.jpg|Značka: Obrázková > Model: 12", pictures[1]);

  // A file too short for its header ends the listing with 0.
  tobrasktest::Write(folder + "Kratky.P70", {1, 2});
  pictures.clear();
  EXPECT_EQ(0, state.DejGrafDok(settings.SpolecnaSlozka, &CollectPicture));
}

}  // namespace
