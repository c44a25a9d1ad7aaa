// Favourites files: bytes against the encoder, merging, the format-8 fallback.
#include <gtest/gtest.h>

#include "KatalogSoubor.h"
#include "Oblibene.h"
#include "catalog_helpers.h"
#include "idstream.h"
#include "testsupport.h"

using namespace tobrask;
using cattest::Build;
using cattest::FavouriteRows;
using cattest::FormatScope;
using testsupport::FixturePath;

namespace {

// The brand whose marks favourites_small.bin holds.
void SmallBrand(CZnacka& brand) {
  Build(brand, {{1, 10, "A", {{1, 100, "Typ 10"}, {2, 101, "Typ 11"}}},
                {2, 20, "B", {{1, 200, "KO 1"}}}});
}

TEST(Favourites, SmallFileBytesMatchTheEncoder) {
  const std::string folder = testsupport::TempFolder("fav_bytes");
  CZnacka brand;
  SmallBrand(brand);
  brand.Models.Array[0]->Rows.Array[0]->Favourite = 1;
  const std::string path = folder + "Radiatory.P70obl";
  CIdStream stream;
  ASSERT_TRUE(UlozOblibene(stream, path.c_str(), brand));
  EXPECT_EQ(testsupport::ReadFileBytes(FixturePath("favourites_small.bin")),
            testsupport::ReadFileBytes(path));
  EXPECT_EQ(1, brand.Favourites);
}

TEST(Favourites, WritingWithoutMarksStillListsEveryRow) {
  const std::string folder = testsupport::TempFolder("fav_none");
  CZnacka brand;
  SmallBrand(brand);
  brand.Favourites = 1;  // the store takes MaOblibene
  const std::string path = folder + "x.P70obl";
  CIdStream stream;
  ASSERT_TRUE(UlozOblibene(stream, path.c_str(), brand));
  EXPECT_EQ(0, brand.Favourites);
  std::vector<unsigned char> expected = testsupport::ReadFileBytes(FixturePath("favourites_small.bin"));
  expected[4] = 0;  // the brand flag
  // The first row's record starts at 32; its favourite field follows the
  // record header and three ints.
  const size_t favourite = 32 + 4 + 12;
  ASSERT_EQ(1, expected[favourite]);
  expected[favourite] = 0;
  EXPECT_EQ(expected, testsupport::ReadFileBytes(path));
}

TEST(Favourites, MergeMatchesOrderNumbersOnly) {
  const std::string documents = testsupport::TempFolder("fav_merge");
  CreateDirectoryA((documents + "Telesa").c_str(), nullptr);
  testsupport::WriteFileBytes(documents + "Telesa\\Radiatory.P70obl",
                              testsupport::ReadFileBytes(FixturePath("favourites_small.bin")));
  struct Case { const char* what; std::vector<cattest::ModelSpec> models; std::vector<std::string> marked; };
  const Case cases[] = {
      {"same tree", {{1, 10, "A", {{1, 100, "Typ 10"}, {2, 101, "Typ 11"}}}}, {"10/100"}},
      {"row ID changed, order kept", {{1, 10, "A", {{9, 100, "Jiná"}}}}, {"10/100"}},
      {"row renumbered", {{1, 10, "A", {{1, 150, "Typ 10"}}}}, {}},
      {"model renumbered", {{1, 11, "A", {{1, 100, "Typ 10"}}}}, {}},
  };
  for (const Case& c : cases) {
    CZnacka brand;
    Build(brand, c.models);
    NactiOblibene(brand, "C:\\Spolecne\\Rezududa_p\\Telesa\\Radiatory.P70", documents.c_str());
    EXPECT_EQ(CString("Radiatory"), brand.FileTitle) << c.what;
    EXPECT_EQ(c.marked, FavouriteRows(brand)) << c.what;
    EXPECT_EQ(c.marked.empty() ? 0 : 1, brand.Favourites) << c.what;
  }
  // A brand without models takes the file's flag.
  CZnacka empty;
  NactiOblibene(empty, "Radiatory.P70", documents.c_str());
  EXPECT_EQ(1, empty.Favourites);
}

TEST(Favourites, WrittenAndMergedBackMarkTheSameRows) {
  const std::string documents = testsupport::TempFolder("fav_roundtrip");
  CreateDirectoryA((documents + "Telesa").c_str(), nullptr);
  FormatScope scope(1, 0);
  CZnacka brand;
  Build(brand, {{1, 10, "A", {{1, 100, "R1"}, {2, 101, "R2"}, {3, 102, "R3"}}},
                {2, 20, "B", {{1, 200, "R4"}, {2, 201, "R5"}}}});
  brand.Models.Array[0]->Rows.Array[1]->Favourite = 1;
  brand.Models.Array[1]->PridejKOblibenym();
  brand.FileTitle = "Moje";
  ASSERT_EQ(1, ZapisOblibene(brand, documents.c_str(), "M80"));

  CZnacka loaded;
  Build(loaded, {{1, 10, "A", {{1, 100, "R1"}, {2, 101, "R2"}, {3, 102, "R3"}}},
                 {2, 20, "B", {{1, 200, "R4"}, {2, 201, "R5"}}}});
  NactiOblibene(loaded, (documents + "Telesa\\Moje.M80").c_str(), documents.c_str());
  EXPECT_EQ(FavouriteRows(brand), FavouriteRows(loaded));
  EXPECT_EQ((std::vector<std::string>{"10/101", "20/200", "20/201"}), FavouriteRows(loaded));
  EXPECT_EQ(1, loaded.Favourites);
}

TEST(Favourites, Format8FallsBackToTheFormat7File) {
  const std::string documents = testsupport::TempFolder("fav_fallback");
  CreateDirectoryA((documents + "Telesa").c_str(), nullptr);
  testsupport::WriteFileBytes(documents + "Telesa\\Radiatory.P70obl",
                              testsupport::ReadFileBytes(FixturePath("favourites_small.bin")));
  for (int format8 : {1, 0}) {
    FormatScope scope(format8, 0);
    CZnacka brand;
    SmallBrand(brand);
    NactiOblibene(brand, "Radiatory.P80", documents.c_str());
    EXPECT_EQ(format8 ? std::vector<std::string>{"10/100"} : std::vector<std::string>{},
              FavouriteRows(brand))
        << "format8 " << format8;
  }
  // The format-8 file wins when it exists.
  FormatScope scope(1, 0);
  const CString own = CString(documents.c_str()) + "Telesa\\Radiatory.P80obl";
  EXPECT_EQ(CString(documents.c_str()) + "Telesa\\Radiatory.P70obl",
            CestaOblibenychProCteni(documents.c_str(), "Radiatory.P80"));
  testsupport::WriteFileBytes(own.GetString(), {1});
  EXPECT_EQ(own, CestaOblibenychProCteni(documents.c_str(), "Radiatory.P80"));
}

TEST(Favourites, MissingOrDamagedFilesLeaveNoMarks) {
  const std::string documents = testsupport::TempFolder("fav_damaged");
  CreateDirectoryA((documents + "Telesa").c_str(), nullptr);
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(FixturePath("favourites_small.bin"));
  bytes.resize(bytes.size() - 3);
  testsupport::WriteFileBytes(documents + "Telesa\\Cut.P70obl", bytes);
  testsupport::MessageBoxRecorder boxes;
  for (const char* name : {"Cut.P70", "None.P70"}) {
    CZnacka brand;
    SmallBrand(brand);
    NactiOblibene(brand, name, documents.c_str());
    EXPECT_TRUE(FavouriteRows(brand).empty()) << name;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A disk that fills up under the catalogue or the favourites file: the old
// file stays as it was, no temporary file is left, and the designer is told.
TEST(Favourites, FullDiskKeepsTheOldCatalogueAndFavourites) {
  const std::string documents = testsupport::TempFolder("fav_full");
  CreateDirectoryA((documents + "Telesa").c_str(), nullptr);
  const std::string catalogue = documents + "Radiatory.P70";
  const std::string favourites = documents + "Telesa\\Radiatory.P70obl";
  struct Unlimited {
    ~Unlimited() { CIdStream::SetWriteRoomForTests(-1); }
  } unlimited;
  for (const std::string& path : {catalogue, favourites}) {
    SCOPED_TRACE(path);
    testsupport::WriteFileBytes(path, {'s', 't', 'a', 'r', 'y'});
    CZnacka brand;
    SmallBrand(brand);
    brand.FileTitle = "Radiatory";
    testsupport::MessageBoxRecorder boxes;
    CIdStream::SetWriteRoomForTests(20);
    if (path == catalogue) {
      CIdStream stream;
      EXPECT_FALSE(UlozKatalog(stream, path.c_str(), brand));
      ZpravaOUlozeni(stream, path.c_str());
    } else {
      EXPECT_EQ(0, ZapisOblibene(brand, documents.c_str(), "P70"));
    }
    CIdStream::SetWriteRoomForTests(-1);
    EXPECT_EQ((std::vector<unsigned char>{'s', 't', 'a', 'r', 'y'}), testsupport::ReadFileBytes(path));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((path + ".tmp").c_str()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se uložit soubor:\n" + path + "\n")) << boxes.Boxes()[0].text;
    EXPECT_EQ("Chyba při zápisu do souboru", boxes.Boxes()[0].caption);
  }
}

TEST(Favourites, WriterNeedsATitleAndWarnsOnFailure) {
  CZnacka brand;
  SmallBrand(brand);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(1, ZapisOblibene(brand, "Z:\\nonexistent_folder_for_test\\", "P70"));
  EXPECT_TRUE(boxes.Boxes().empty());
  brand.FileTitle = "Radiatory";
  EXPECT_EQ(0, ZapisOblibene(brand, "Z:\\nonexistent_folder_for_test\\", "P70"));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find(
                    "Nepodařilo se uložit soubor:\nZ:\\nonexistent_folder_for_test\\Telesa\\Radiatory.P70obl\n"));
  EXPECT_EQ("Chyba při otevírání souboru", boxes.Boxes()[0].caption);
}

}  // namespace
