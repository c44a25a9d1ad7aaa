// Catalogue files: bytes against the independent encoder, every older record
// version, the name-field check, header-only reads, damaged files, paths.
#include <gtest/gtest.h>

#include <string.h>

#include "KatalogSoubor.h"
#include "catalog_helpers.h"
#include "idstream.h"
#include "testsupport.h"

using namespace tobrask;
using cattest::FormatScope;
using testsupport::FixturePath;

namespace {

void FillEmptyBrand(CZnacka& brand) {
  brand.ID = 42;
  brand.BrandNumber = 1003;
  KopirujText(brand.VersionText, "2026/1");
  KopirujText(brand.BrandName, "VELUNA Test");
  brand.DocumentationText = "Dokumentace";
  brand.Note = "VELUNA a.s.*Praha";
  brand.Cooling = 1;
  brand.Complete = 0;  // the store recomputes it: a brand without models is complete
}

TEST(CatalogFile, EmptyBrandBytesMatchTheEncoder) {
  const std::string folder = testsupport::TempFolder("catalog_bytes");
  struct Case { int format8, filler; const char* fixture; };
  for (const Case& c : {Case{0, 0, "catalog_empty_f7.bin"}, Case{1, 5, "catalog_empty_f8_n5.bin"}}) {
    FormatScope scope(c.format8, c.filler);
    CZnacka brand;
    FillEmptyBrand(brand);
    KopirujText(brand.NameField, "OLD");
    EXPECT_EQ(testsupport::ReadFileBytes(FixturePath(c.fixture)),
              cattest::WrittenBytes(brand, folder + "empty.P70"))
        << c.fixture;
    EXPECT_STREQ("TOBRA003", brand.NameField);
    EXPECT_EQ(1, brand.Complete);
  }
}

int Read(const char* fixture, CZnacka& brand, int options = 0) {
  int status = -1;
  int read = NactiKatalog(FixturePath(fixture).c_str(), brand, options, &status);
  EXPECT_EQ(read ? 0 : status, status) << fixture;
  return read;
}

// A whole brand, written again: every record and the counters the writer
// stores against the encoder's bytes (the reader recomputes counters, so
// only the bytes show a wrong stored one).
TEST(CatalogFile, FullFormat8BrandBytesMatchTheEncoder) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(Read("catalog_full_f8.bin", brand));
  ASSERT_EQ(2, brand.Models.Count);
  const CModel& second = *brand.Models.Array[1];
  EXPECT_EQ(2, second.Pictures.Count);
  ASSERT_EQ(2, second.Rows.Count);
  const CRada& row = *second.Rows.Array[1];
  ASSERT_EQ(3, row.Radiators.Count);
  EXPECT_STREQ("Řada 22", row.Name);
  EXPECT_STREQ("P-2-2-3", row.Radiators.Array[2]->ProductNumber);
  EXPECT_EQ(3001.5, row.Radiators.Array[2]->Price);
  const std::string folder = testsupport::TempFolder("catalog_full");
  EXPECT_EQ(testsupport::ReadFileBytes(FixturePath("catalog_full_f8.bin")),
            cattest::WrittenBytes(brand, folder + "full.P80"));
}

TEST(CatalogFile, Version0RecordsGetTheirDefaults) {
  CZnacka brand;
  ASSERT_TRUE(Read("catalog_v0.bin", brand));
  EXPECT_STREQ("Verze 0", brand.BrandName);
  EXPECT_EQ(4, brand.ModelCounter);  // the highest model ID
  EXPECT_EQ(0, brand.Cooling);
  ASSERT_EQ(1, brand.Models.Count);
  const CModel& model = *brand.Models.Array[0];
  EXPECT_EQ(7, model.RowCounter);  // the highest row ID
  EXPECT_EQ(0, model.Cooling);
  EXPECT_EQ(90.0, model.WorkingTemperature);
  EXPECT_EQ(&brand, model.Brand);
  const CRada& row = *model.Rows.Array[0];
  EXPECT_STREQ("Řada 0", row.Name);
  EXPECT_EQ(5, row.RadiatorCounter);
  EXPECT_EQ(1.0, row.nc);
  EXPECT_EQ(12.0, row.tw1c);
  EXPECT_EQ(18.0, row.tw2c);
  EXPECT_EQ(26.0, row.tDc);
  // The raw block of versions 0 and 1.
  EXPECT_STREQ("R##", row.Modul.ProductNumberTemplate);
  EXPECT_STREQ("T###", row.Modul.TOSTemplate);
  EXPECT_EQ(1, row.Modul.UseLengthAddition);
  EXPECT_EQ(60, row.Modul.SectionWidth);
  EXPECT_EQ(100, row.Modul.LengthStep);
  EXPECT_EQ(25, row.Modul.LengthAddition);
  EXPECT_EQ(80.0, row.Modul.Qmod);
  EXPECT_EQ(0.0, row.Modul.Smod);
  EXPECT_EQ(0.0, row.Modul.Spare);
  EXPECT_EQ(1.0, row.Modul.PhiN);
  ASSERT_EQ(2, row.Radiators.Count);
  for (int i = 0; i < 2; i++) {
    const CTeleso& radiator = *row.Radiators.Array[i];
    EXPECT_EQ(radiator.Number, radiator.RadiatorID);
    EXPECT_EQ(2, radiator.Flags);
    EXPECT_EQ(0, radiator.QTnc);
    EXPECT_EQ(1.0, radiator.nc);
    EXPECT_EQ(&row, radiator.Row);
    EXPECT_EQ(4, radiator.ModelID);
    EXPECT_EQ(7, radiator.RowID);
  }
  EXPECT_EQ(5, row.Radiators.Array[1]->RadiatorID);
}

TEST(CatalogFile, Version1RecordsGetTheirDefaults) {
  CZnacka brand;
  ASSERT_TRUE(Read("catalog_v1.bin", brand));
  EXPECT_EQ(1019, brand.BrandNumber);
  EXPECT_EQ(9, brand.ModelCounter);
  EXPECT_EQ(0, brand.Cooling);
  const CModel& model = *brand.Models.Array[0];
  EXPECT_EQ(8, model.RowCounter);
  EXPECT_EQ(0, model.Cooling);
  const CRada& row = *model.Rows.Array[0];
  EXPECT_EQ(20, row.RadiatorCounter);  // recomputed, not the stored 99
  EXPECT_EQ(26.0, row.tDc);
  EXPECT_EQ(10, row.Radiators.Array[0]->RadiatorID);
  EXPECT_EQ(2, row.Radiators.Array[0]->Flags);
  EXPECT_EQ(2, row.Radiators.Array[1]->Flags);
  EXPECT_EQ(0, row.Radiators.Array[1]->QTnc);
}

TEST(CatalogFile, Version2RecordsGetTheirDefaults) {
  CZnacka brand;
  ASSERT_TRUE(Read("catalog_v2.bin", brand));
  EXPECT_EQ(6, brand.ModelCounter);
  EXPECT_EQ(1, brand.Cooling);
  const CModel& model = *brand.Models.Array[0];
  EXPECT_EQ(1, model.Cooling);
  EXPECT_EQ(5, model.RowCounter);
  const CRada& row = *model.Rows.Array[0];
  EXPECT_EQ(6, row.RadiatorCounter);  // five radiators, highest ID 3
  EXPECT_EQ(1.1, row.nc);
  EXPECT_EQ(14.0, row.tw1c);
  EXPECT_EQ(0, row.Modul.SectionWidth);  // 123456 is no width
  EXPECT_EQ(100, row.Modul.LengthStep);
  EXPECT_EQ(0, row.Modul.UseLengthAddition);
  EXPECT_EQ(0, row.Modul.LengthAddition);
  EXPECT_EQ(0.2, row.Modul.Smod);
  EXPECT_EQ(7.0, row.Modul.Spare);
  EXPECT_EQ(0.98, row.Modul.PhiN);
  EXPECT_EQ(3, row.Radiators.Array[0]->Flags);  // kept from version 2 on
  EXPECT_EQ(0, row.Radiators.Array[0]->QTnc);
  EXPECT_EQ(1.0, row.Radiators.Array[0]->nc);
}

TEST(CatalogFile, CurrentRecordsWithAndWithoutFiller) {
  struct Case { const char* fixture; int filler; };
  for (const Case& c : {Case{"catalog_v3.bin", 0}, Case{"catalog_v3_n5.bin", 5}}) {
    FormatScope scope(0, c.filler);
    CZnacka brand;
    ASSERT_TRUE(Read(c.fixture, brand)) << c.fixture;
    EXPECT_EQ(8, brand.ModelCounter);
    const CModel& model = *brand.Models.Array[0];
    ASSERT_EQ(2, model.Pictures.Count);
    EXPECT_EQ(CString("list.pdf"), model.Pictures.Array[1]->Text);
    const CRada& row = *model.Rows.Array[0];
    EXPECT_EQ(12, row.RadiatorCounter);  // IDs 2, 7, 9, 11, 12
    EXPECT_EQ(1, row.Modul.UseLengthAddition);
    EXPECT_EQ(25, row.Modul.LengthAddition);
    ASSERT_EQ(5, row.Radiators.Count);
    EXPECT_EQ(300, row.Radiators.Array[4]->QTnc);
    EXPECT_EQ(1.05, row.Radiators.Array[4]->nc);
    EXPECT_STREQ("C12", row.Radiators.Array[4]->ProductNumber);
  }
  // A file written with another filler count does not read.
  FormatScope scope(0, 0);
  CZnacka brand;
  EXPECT_FALSE(NactiKatalog(FixturePath("catalog_v3_n5.bin").c_str(), brand, 0));
}

TEST(CatalogFile, Version80ReadsOnlyInFormat8) {
  {
    FormatScope scope(1, 0);
    CZnacka brand;
    ASSERT_TRUE(Read("catalog_v80.bin", brand));
    EXPECT_STREQ("Verze 80", brand.BrandName);
    EXPECT_EQ(5, brand.PocetTeles());
    CZnacka older;
    EXPECT_TRUE(Read("catalog_v2.bin", older));  // format 8 reads version 2 too
  }
  FormatScope scope(0, 0);
  CZnacka brand;
  int status = 0;
  EXPECT_FALSE(NactiKatalog(FixturePath("catalog_v80.bin").c_str(), brand, 0, &status));
  EXPECT_EQ(CIdStream::stRegistration, status);
}

TEST(CatalogFile, HeaderOnlyReadGivesNameAndNumbersOfEveryVersion) {
  struct Case { int format8; const char* fixture; const char* name; int number; int cooling; int counter; };
  const Case cases[] = {
      {0, "catalog_v0.bin", "Verze 0", 1003, 0, 0},
      {0, "catalog_v1.bin", "Verze 1", 1019, 0, 0},
      {0, "catalog_v2.bin", "Verze 2", 1003, 1, 6},
      {1, "catalog_v2.bin", "Verze 2", 1003, 1, 6},  // failed before the header reader stood for 2
      {1, "catalog_v80.bin", "Verze 80", 1019, 1, 8},
      {1, "catalog_v0.bin", "Verze 0", 1003, 0, 0},
  };
  for (const Case& c : cases) {
    FormatScope scope(c.format8, 0);
    CZnacka brand;
    EXPECT_TRUE(Read(c.fixture, brand, CTENI_HLAVICKA)) << c.fixture << " format8 " << c.format8;
    EXPECT_STREQ(c.name, brand.BrandName) << c.fixture;
    EXPECT_EQ(c.number, brand.BrandNumber) << c.fixture;
    EXPECT_EQ(c.cooling, brand.Cooling) << c.fixture;
    EXPECT_EQ(c.counter, brand.ModelCounter) << c.fixture;
    EXPECT_STREQ("TOBRA003", brand.NameField);
    EXPECT_EQ(0, brand.Models.Count);
    EXPECT_EQ(0, brand.Favourites);
  }
}

TEST(CatalogFile, NameFieldCheck) {
  struct Case { const char* fixture; int accepted; const char* message; };
  const Case cases[] = {
      {"catalog_magic_tobra002.bin", 1, nullptr},
      {"catalog_magic_letters.bin", 1, nullptr},  // no digits read as 0
      {"catalog_magic_tobra004.bin", 0, "Pro načtení souboru %s je třeba vyšší verze Tobrask.DLL.\nKontaktujte firmu ZELMORA"},
      {"catalog_magic_other.bin", 0, "Soubor %s není souborem pro katalog těles."},
  };
  for (const Case& c : cases) {
    const std::string path = FixturePath(c.fixture);
    testsupport::MessageBoxRecorder boxes;
    CZnacka brand;
    int status = -1;
    EXPECT_EQ(c.accepted, NactiKatalog(path.c_str(), brand, CTENI_ZPRAVY, &status)) << c.fixture;
    EXPECT_EQ(0, status) << c.fixture;
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.fixture;
      continue;
    }
    CString expected;
    expected.Format(c.message, path.c_str());
    ASSERT_EQ(1u, boxes.Boxes().size()) << c.fixture;
    EXPECT_EQ(std::string(expected.GetString()), boxes.Boxes()[0].text);
    EXPECT_EQ(0, brand.BrandNumber) << "nothing read from " << c.fixture;
  }
  // Without a file name the check refuses silently.
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(0, CheckCatalogueHeader("TOBRA004", nullptr));
  EXPECT_EQ(0, CheckCatalogueHeader("KATAL003", nullptr));
  EXPECT_EQ(1, CheckCatalogueHeader("TOBRA", nullptr));
  EXPECT_EQ(1, CheckCatalogueHeader("TOBRA-12", nullptr));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(CatalogFile, MissingAndShortFilesAreReported) {
  const std::string folder = testsupport::TempFolder("catalog_short");
  testsupport::WriteFileBytes(folder + "short.P70", {0x75, 0x0e, 0x02, 0x00});
  testsupport::MessageBoxRecorder boxes;
  CZnacka brand;
  int status = -1;
  EXPECT_FALSE(NactiKatalog((folder + "short.P70").c_str(), brand, CTENI_ZPRAVY, &status));
  EXPECT_EQ(0, status);
  EXPECT_FALSE(NactiKatalog((folder + "none.P70").c_str(), brand, CTENI_ZPRAVY, &status));
  EXPECT_EQ(CIdStream::stOpen, status);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Chyba při ověřování souboru " + folder + "short.P70", boxes.Boxes()[0].text);
  EXPECT_EQ(0u, boxes.Boxes()[1].text.find("Nepodařilo se otevřít soubor:\n" + folder + "none.P70\n"));
  // The dimensioning dialog's header read wants 50 bytes, the others 20.
  std::vector<unsigned char> head = testsupport::ReadFileBytes(FixturePath("catalog_empty_f7.bin"));
  head.resize(30);
  testsupport::WriteFileBytes(folder + "head.P70", head);
  EXPECT_FALSE(NactiKatalog((folder + "head.P70").c_str(), brand, CTENI_50, &status));
  EXPECT_EQ(0, status);
  EXPECT_FALSE(NactiKatalog((folder + "head.P70").c_str(), brand, 0, &status));
  EXPECT_EQ(CIdStream::stRead, status);
  // Without the option nothing is shown.
  EXPECT_FALSE(NactiKatalog((folder + "none.P70").c_str(), brand, 0));
  EXPECT_EQ(2u, boxes.Boxes().size());
}

// Every cut of a file and a few broken fields end with the stream's status.
TEST(CatalogFile, DamagedFilesEndWithTheStreamStatus) {
  const std::string folder = testsupport::TempFolder("catalog_damaged");
  const std::vector<unsigned char> good = testsupport::ReadFileBytes(FixturePath("catalog_v3.bin"));
  ASSERT_GT(good.size(), 100u);
  const std::string path = folder + "cut.P70";
  for (size_t length = 20; length < good.size(); length++) {
    testsupport::WriteFileBytes(path, std::vector<unsigned char>(good.begin(), good.begin() + length));
    CZnacka brand;
    int status = 0;
    ASSERT_FALSE(NactiKatalog(path.c_str(), brand, 0, &status)) << length;
    ASSERT_EQ(CIdStream::stRead, status) << length;
  }

  struct Patch { size_t offset; std::vector<unsigned char> bytes; int status; const char* what; };
  // The first model record, behind the brand's list header.
  size_t model = 0;
  for (size_t i = 0; i + 4 < good.size(); i++)
    if (good[i] == 0x76 && good[i + 1] == 0x0e && good[i + 2] == 2 && good[i + 3] == 0) {
      model = i;
      break;
    }
  ASSERT_GT(model, 0u);
  const Patch patches[] = {
      {model, {0x99, 0x0e}, CIdStream::stRegistration, "unknown class"},
      {model + 2, {7, 0}, CIdStream::stRegistration, "unknown version"},
      {model - 4, {0xff, 0xff, 0xff, 0x7f}, CIdStream::stRead, "huge model count"},
  };
  for (const Patch& p : patches) {
    std::vector<unsigned char> bad = good;
    memcpy(&bad[p.offset], p.bytes.data(), p.bytes.size());
    testsupport::WriteFileBytes(path, bad);
    CZnacka brand;
    int status = 0;
    EXPECT_FALSE(NactiKatalog(path.c_str(), brand, 0, &status)) << p.what;
    EXPECT_EQ(p.status, status) << p.what;
  }
}

TEST(CatalogFile, WritingReplacesTheTargetOnlyWhenComplete) {
  const std::string folder = testsupport::TempFolder("catalog_write");
  const std::string path = folder + "Radiatory.P80";
  testsupport::WriteFileBytes(path, {1, 2, 3});
  // What a write killed part way leaves: the next write of the price list replaces it.
  testsupport::WriteFileBytes(path + ".tmp", std::vector<unsigned char>(5000, 0xCC));
  CZnacka brand;
  FillEmptyBrand(brand);
  {
    CIdStream stream;
    ASSERT_TRUE(UlozKatalog(stream, path.c_str(), brand));
  }
  EXPECT_EQ(std::vector<std::string>{"Radiatory.P80"}, testsupport::FilesIn(folder));
  CZnacka back;
  ASSERT_TRUE(NactiKatalog(path.c_str(), back, 0));
  EXPECT_STREQ("VELUNA Test", back.BrandName);

  // A model of a class the stream cannot write stops the store; the old file stays.
  struct Foreign : CModel { WORD GetClassID() override { return 999; } };
  brand.Models.Array.Add(new Foreign);
  CIdStream stream;
  EXPECT_FALSE(UlozKatalog(stream, path.c_str(), brand));
  EXPECT_EQ(CIdStream::stRegistration, int(stream.Status));
  CZnacka again;
  ASSERT_TRUE(NactiKatalog(path.c_str(), again, 0));
  EXPECT_EQ(0, again.Models.Count);
  testsupport::MessageBoxRecorder boxes;
  ZpravaOUlozeni(stream, path.c_str());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path, boxes.Boxes()[0].text);
  EXPECT_EQ(std::string(stream.GetStatusText()), boxes.Boxes()[0].caption);

  // A read-only file cannot be replaced: the box says why.
  brand.Models.Array.DeleteAll();
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  CIdStream locked;
  EXPECT_FALSE(UlozKatalog(locked, path.c_str(), brand));
  testsupport::MessageBoxRecorder lockedBoxes;
  ZpravaOUlozeni(locked, path.c_str());
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(1u, lockedBoxes.Boxes().size());
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path + "\nSoubor je určen pouze pro čtení.", lockedBoxes.Boxes()[0].text);
}

// The change marks mean "changed since the file was last written": a write
// that failed leaves every one of them, so the edit is still seen as unsaved;
// a write that succeeded clears them, and the file holds none (the
// highlighting stays, in memory and in the file).
TEST(CatalogFile, ChangeMarksStayUntilTheFileIsWritten) {
  const std::string path = testsupport::TempFolder("catalog_marks") + "Znacky.P70";
  CZnacka brand;
  cattest::Build(brand, {{1, 1, "Alfa", {{1, 1, "A1"}}}, {2, 2, "Beta", {{1, 1, "B1"}}}});
  CModel& model = *brand.Models.Array[0];
  CRada& row = *model.Rows.Array[0];
  CTeleso& radiator = *row.Radiators.Array[1];
  radiator.OznacZmenu();  // marks its row and model too
  radiator.Flags |= CTeleso::FLAG_BIT31;
  const int marked = CTeleso::FLAG_CHANGED | CTeleso::FLAG_HIGHLIGHTED | CTeleso::FLAG_BIT31;
  ASSERT_EQ(marked, radiator.Flags);
  ASSERT_TRUE(brand.JeZmenena());

  testsupport::WriteFileBytes(path, {1, 2, 3});
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  {
    CIdStream stream;
    EXPECT_FALSE(UlozKatalog(stream, path.c_str(), brand));
  }
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(marked, radiator.Flags);
  EXPECT_EQ(1, row.Changed);
  EXPECT_EQ(1, model.Changed);
  EXPECT_TRUE(brand.JeZmenena());

  {
    CIdStream stream;
    ASSERT_TRUE(UlozKatalog(stream, path.c_str(), brand));
  }
  EXPECT_EQ(CTeleso::FLAG_HIGHLIGHTED, radiator.Flags);
  EXPECT_EQ(0, row.Changed);
  EXPECT_EQ(1, row.Highlighted);
  EXPECT_EQ(0, model.Changed);
  EXPECT_FALSE(brand.JeZmenena());
  CZnacka back;
  ASSERT_TRUE(NactiKatalog(path.c_str(), back, 0));
  EXPECT_EQ(CTeleso::FLAG_HIGHLIGHTED, back.Models.Array[0]->Rows.Array[0]->Radiators.Array[1]->Flags);
  EXPECT_EQ(0, back.Models.Array[0]->Rows.Array[0]->Changed);
  EXPECT_EQ(1, back.Models.Array[0]->Rows.Array[0]->Highlighted);
  EXPECT_FALSE(back.JeZmenena());
}

TEST(CatalogFile, NamesAndFolders) {
  struct Case { int format8; char kind; const char* expected; };
  const Case cases[] = {
      {0, 'P', "C:\\Spolecne\\Rezududa_p\\Telesa\\Radiatory.P70"},
      {1, 'P', "C:\\Spolecne\\Rezududa_p\\Telesa\\Radiatory.P80"},
      {0, 'A', "C:\\Spolecne\\Rezududa_a\\Telesa\\Radiatory.A70"},
      {1, 'M', "D:\\Doc\\Rezududa_M\\Telesa\\Radiatory.M80"},
      {0, 'X', "C:\\Spolecne\\Rezududa_p\\Telesa\\Radiatory.P70"},
      {1, '\0', "C:\\Spolecne\\Rezududa_p\\Telesa\\Radiatory.P80"},
  };
  for (const Case& c : cases) {
    FormatScope scope(c.format8, 0);
    EXPECT_EQ(CString(c.expected),
              CestaKatalogu(c.kind, "Radiatory", "C:\\Spolecne\\", "D:\\Doc\\Rezududa_M\\"))
        << c.kind << c.format8;
  }
  EXPECT_EQ(CString("C:\\Spolecne\\Rezududa_VEL\\Telesa\\Ceník.VEL"),
            CestaKataloguVyrobce("Ceník", "C:\\Spolecne\\", "VEL"));
  EXPECT_EQ('M', DruhKatalogu("C:\\a.b\\Moje.M80"));
  EXPECT_EQ('\0', DruhKatalogu("Moje"));
  EXPECT_EQ(CString("Moje"), TitulSouboru("C:\\a.b\\Moje.M80"));
  EXPECT_EQ(CString("Moje"), TitulSouboru("Moje"));
}

}  // namespace
