// Transfer files: bytes against the independent encoder (no filler bytes in
// any edition), imports with new numbers and links, and damaged or missing
// files told without losing anything.
#include <gtest/gtest.h>

#include <string.h>

#include "PrenosoveSoubory.h"
#include "editorfiles_helpers.h"
#include "idstream.h"
#include "KatalogSoubor.h"
#include "testsupport.h"

using namespace tobrask;
using edittest::FormatScope;
using testsupport::FixturePath;
using testsupport::MessageBoxRecorder;
using testsupport::ReadFileBytes;

namespace {

// Whole-file bytes, so a comparison against them also catches a wrong length. transfer_g2.EXP,
// transfer_g3.EXP, transfer_g4.EXP and catalog_full_f8.bin serve both as the expected result of an
// export and as the input of an import, which ties the two directions to one layout.
std::vector<unsigned char> Fixture(const char* name) { return ReadFileBytes(FixturePath(name)); }

TEST(TransferFiles, OneFixedFilePerGridBelowTheTransferFolder) {
  // The grid number alone picks the file name, so a second export from the same grid replaces the
  // first. The folder may come with or without its closing backslash; both forms must give exactly
  // one separator before "Telesa".
  EXPECT_STREQ("C:\\exp\\Telesa\\TelG1.EXP", CestaPrenosu("C:\\exp", 1));
  EXPECT_STREQ("C:\\exp\\Telesa\\TelG4.EXP", CestaPrenosu("C:\\exp\\", 4));
}

// A manufacturer's edition (filler 5) writes every transfer file without
// filler bytes and keeps its own filler count afterwards.
TEST(TransferFiles, ExportsMatchTheEncoderWithoutFillerBytes) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  // Set only after the fixture has been read with a count of 0. The expected files below hold no
  // filler, so an exporter that let this 5 through would write longer files and fail the byte
  // comparisons.
  g_PocetVyplne = 5;
  const std::string folder = edittest::Folder("transfer_export", {"Telesa"});
  MessageBoxRecorder boxes;

  brand.FileTitle = "Přenos";  // the encoder's stored name
  // A text that is neither empty nor the file title: the stored name in the expected bytes must
  // come from FileTitle, and the emptiness check after the export then proves that the field was
  // cleared.
  brand.TransferText = "jiný";
  EXPECT_EQ(1, ExportGrid1(folder.c_str(), brand));
  EXPECT_EQ(Fixture("catalog_full_f8.bin"), ReadFileBytes(folder + "Telesa\\TelG1.EXP"));
  EXPECT_TRUE(brand.TransferText.IsEmpty());

  CModel* m1 = brand.Models.Array[0];
  CModel* m2 = brand.Models.Array[1];
  // The exporters get plain pointers to items the brand goes on owning. Putting them into the
  // written file must neither take them out of the brand nor relink them, which the model count
  // and the row's model pointer check at the end.
  EXPECT_EQ(1, ExportGrid2(folder.c_str(), {m1, m2}));
  EXPECT_EQ(Fixture("transfer_g2.EXP"), ReadFileBytes(folder + "Telesa\\TelG2.EXP"));
  EXPECT_EQ(1, ExportGrid3(folder.c_str(), {m2->Rows.Array[0], m2->Rows.Array[1]}));
  EXPECT_EQ(Fixture("transfer_g3.EXP"), ReadFileBytes(folder + "Telesa\\TelG3.EXP"));
  CRada* row = m1->Rows.Array[1];
  EXPECT_EQ(1, ExportGrid4(folder.c_str(), {row->Radiators.Array[0], row->Radiators.Array[1], row->Radiators.Array[2]}));
  EXPECT_EQ(Fixture("transfer_g4.EXP"), ReadFileBytes(folder + "Telesa\\TelG4.EXP"));

  // Nothing chosen: nothing written.
  EXPECT_EQ(0, ExportGrid2(folder.c_str(), {}));
  // The file of the earlier export is the witness here: an empty choice must return before the
  // output is opened, or this file would be emptied or replaced.
  EXPECT_EQ(Fixture("transfer_g2.EXP"), ReadFileBytes(folder + "Telesa\\TelG2.EXP"));
  // The count is global and later catalogue saves use it, so an export that lowers it has to put
  // it back.
  EXPECT_EQ(5, g_PocetVyplne);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The exported items still belong to the brand.
  EXPECT_EQ(2, brand.Models.Count);
  EXPECT_EQ(m1, row->Model);
}

// A fresh installation holds no transfer folder: the first export of each
// grid makes it and writes its file without a box.
TEST(TransferFiles, AnExportMakesTheMissingTransferFolder) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  brand.FileTitle = "Přenos";
  const std::string common = edittest::Folder("transfer_fresh", {});
  MessageBoxRecorder boxes;
  // Only the outer folder exists at this point. Both Rezududa_exp and the Telesa below it have to
  // be made before the file can be written.
  const std::string grid1 = common + "Rezududa_exp\\";
  EXPECT_EQ(1, ExportGrid1(grid1.c_str(), brand));
  EXPECT_EQ(Fixture("catalog_full_f8.bin"), ReadFileBytes(grid1 + "Telesa\\TelG1.EXP"));
  const std::string grid2 = common + "Jinde\\Rezududa_exp";  // two levels missing, no backslash
  EXPECT_EQ(1, ExportGrid2(grid2.c_str(), {brand.Models.Array[0], brand.Models.Array[1]}));
  EXPECT_EQ(Fixture("transfer_g2.EXP"), ReadFileBytes(grid2 + "\\Telesa\\TelG2.EXP"));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
}

TEST(TransferFiles, ImportedModelsGetNewNumbersEachTimeAndTheReceiversFiller) {
  FormatScope scope(1, 0);
  const std::string folder = edittest::Folder("transfer_models", {"Telesa"});
  ASSERT_TRUE(edittest::CopyFixture("transfer_g2.EXP", folder + "Telesa\\TelG2.EXP"));
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  // The numbers expected below rest on this: with the counter at 2, the first import hands out 3
  // and 4 and the second 5 and 6.
  ASSERT_EQ(2, brand.ModelCounter);
  g_PocetVyplne = 3;  // the receiving edition
  MessageBoxRecorder boxes;
  // Receives the index of the last model added, not its number. Two models were there, so the
  // first import ends at index 3 and the second at 5.
  int last = -1;
  EXPECT_EQ(2, ImportGrid2(folder.c_str(), brand, &last));
  EXPECT_EQ(3, last);
  EXPECT_EQ(2, ImportGrid2(folder.c_str(), brand, &last));  // the file stays for another import
  EXPECT_EQ(5, last);
  EXPECT_TRUE(boxes.Boxes().empty());
  ASSERT_EQ(6, brand.Models.Count);
  EXPECT_EQ(6, brand.ModelCounter);
  // Indexes 2 to 5 are the imported models. The file's two models repeat in order, so even indexes
  // are "Model 1" and odd ones "Model 2", while the number is the index plus one, for example 5 at
  // index 4.
  for (int i = 2; i < 6; i++) {
    CModel* model = brand.Models.Array[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(i + 1, model->ModelID);
    EXPECT_STREQ(i % 2 ? "Model 2" : "Model 1", model->Name);
    EXPECT_EQ(&brand, model->Brand);
    EXPECT_EQ(1, model->Changed);
    EXPECT_EQ(1, model->Highlighted);
    EXPECT_EQ(edittest::Today(), model->Date);
    // Rows and radiators hold their own copy of the model number and a pointer to their parent.
    // The new number has to reach them all, since a copy kept from the file would name a model of
    // the sending brand.
    for (int r = 0; r < model->Rows.Count; r++) {
      CRada* row = model->Rows.Array[r];
      EXPECT_EQ(model->ModelID, row->ModelID);
      EXPECT_EQ(model, row->Model);
      for (int t = 0; t < row->Radiators.Count; t++) {
        EXPECT_EQ(row, row->Radiators.Array[t]->Row);
        EXPECT_EQ(model->ModelID, row->Radiators.Array[t]->ModelID);
      }
    }
  }
  // The catalogue file written afterwards carries the receiver's filler:
  // three bytes for the brand and for every model and radiator record.
  CIdStream plain, filled;
  const std::string path = folder + "prijemce.P80";
  // The same brand is saved twice to one path, first without filler as the base length, then with
  // 3. The difference in length is then the filler alone.
  g_PocetVyplne = 0;
  ASSERT_TRUE(UlozKatalog(plain, path.c_str(), brand));
  const size_t without = ReadFileBytes(path).size();
  g_PocetVyplne = 3;
  ASSERT_TRUE(UlozKatalog(filled, path.c_str(), brand));
  // One brand, six models and the radiators count here, but rows do not. With 10 radiators the
  // file would grow by 3 * (1 + 6 + 10) = 51 bytes.
  EXPECT_EQ(without + 3 * (1 + 6 + brand.PocetTeles()), ReadFileBytes(path).size());
  CZnacka back;
  // The count is still 3 here, the same one the file was written with.
  ASSERT_TRUE(NactiKatalog(path.c_str(), back, 0));
  EXPECT_EQ(6, back.Models.Count);
}

TEST(TransferFiles, ImportedRowsAndRadiatorsAreNumberedLinkedAndMarked) {
  FormatScope scope(1, 0);
  const std::string folder = edittest::Folder("transfer_rows", {"Telesa"});
  ASSERT_TRUE(edittest::CopyFixture("transfer_g3.EXP", folder + "Telesa\\TelG3.EXP"));
  ASSERT_TRUE(edittest::CopyFixture("transfer_g4.EXP", folder + "Telesa\\TelG4.EXP"));
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  CModel& model = *brand.Models.Array[0];
  // Taken before the import, because new row numbers continue from the counter and not from the
  // number of rows present.
  const int rowCounter = model.RowCounter;
  int last = -1;
  EXPECT_EQ(2, ImportGrid3(folder.c_str(), model, &last));
  ASSERT_EQ(4, model.Rows.Count);
  EXPECT_EQ(3, last);
  for (int r = 2; r < 4; r++) {
    CRada& row = *model.Rows.Array[r];
    // Index 2 gets the counter plus 1 and index 3 the counter plus 2.
    EXPECT_EQ(rowCounter + r - 1, row.RowID);
    EXPECT_EQ(model.ModelID, row.ModelID);
    EXPECT_EQ(&model, row.Model);
    EXPECT_EQ(1, row.Changed);
    EXPECT_EQ(edittest::Today(), row.Date);
    EXPECT_EQ(3, row.Radiators.Count);
    for (int t = 0; t < row.Radiators.Count; t++) {
      EXPECT_EQ(&row, row.Radiators.Array[t]->Row);
      EXPECT_EQ(row.RowID, row.Radiators.Array[t]->RowID);
    }
  }
  EXPECT_EQ(1, model.Changed);  // marked by its rows

  // The first row was there before the row import, so its three radiators precede the ones added
  // now at indexes 3 to 5.
  CRada& row = *model.Rows.Array[0];
  const int radiatorCounter = row.RadiatorCounter;
  EXPECT_EQ(3, ImportGrid4(folder.c_str(), row, &last));
  EXPECT_EQ(5, last);
  ASSERT_EQ(6, row.Radiators.Count);
  for (int t = 3; t < 6; t++) {
    CTeleso& radiator = *row.Radiators.Array[t];
    // The first imported radiator, at index 3, gets the counter plus 1, the last, at index 5, the
    // counter plus 3.
    EXPECT_EQ(radiatorCounter + t - 2, radiator.RadiatorID);
    EXPECT_EQ(row.RowID, radiator.RowID);
    EXPECT_EQ(model.ModelID, radiator.ModelID);
    EXPECT_EQ(&row, radiator.Row);
    // Radiators keep their marks as bits in one field, unlike rows and models with a field for
    // each. The mask leaves other bits out of the comparison.
    EXPECT_EQ(CTeleso::FLAG_CHANGED | CTeleso::FLAG_HIGHLIGHTED,
              radiator.Flags & (CTeleso::FLAG_CHANGED | CTeleso::FLAG_HIGHLIGHTED));
    EXPECT_EQ(edittest::Today(), radiator.Date);
  }
  // Numbers and links are given anew, but the product number stays as it is in the file.
  EXPECT_STREQ("P-1-2-1", row.Radiators.Array[3]->ProductNumber);
}

TEST(TransferFiles, ImportOfTheBrandTakesItsFileNameFromTheStoredName) {
  FormatScope scope(1, 4);
  const std::string folder = edittest::Folder("transfer_brand", {"Telesa"});
  ASSERT_TRUE(edittest::CopyFixture("catalog_full_f8.bin", folder + "Telesa\\TelG1.EXP"));
  // The import makes a new brand that belongs to the caller, hence the delete at the end of the
  // test.
  CZnacka* brand = ImportGrid1(folder.c_str());
  ASSERT_NE(nullptr, brand);
  EXPECT_STREQ("Přenos", brand->FileTitle);
  EXPECT_TRUE(brand->TransferText.IsEmpty());
  EXPECT_STREQ("VELUNA Plná", brand->BrandName);
  ASSERT_EQ(2, brand->Models.Count);
  EXPECT_EQ(brand, brand->Models.Array[1]->Brand);
  // The file holds no filler although the count is 4, so the import has to read it with none and
  // then restore the count.
  EXPECT_EQ(4, g_PocetVyplne);
  delete brand;
}

// Missing, short, empty and foreign files: one box each, nothing added, the
// receiver as it was and the filler count kept.
TEST(TransferFiles, BadFilesAreToldAndAddNothing) {
  FormatScope scope(1, 2);
  struct Case { const char* fixture; const char* box; };
  const Case cases[] = {
      {nullptr, "Pro Import nejsou data."},
      {"transfer_g2_short.EXP", "Nepodařilo se načíst soubor:\n"},
      {"transfer_g2_empty.EXP", "Nepodařilo se načíst soubor:\n"},
      {"transfer_g3.EXP", "Nepodařilo se načíst soubor:\n"},  // rows where models belong
      {"catalog_magic_other.bin", "Nepodařilo se načíst soubor:\n"},
  };
  // One brand serves all the cases, so anything a refused file left behind would show in the
  // counts of that case and the later ones.
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture ? c.fixture : "missing");
    // The folder name is the same for each case, so the files of the case before are deleted;
    // otherwise the missing-file case could find old data.
    const std::string folder = edittest::Folder("transfer_bad", {"Telesa"});
    ::DeleteFileA((folder + "Telesa\\TelG2.EXP").c_str());
    ::DeleteFileA((folder + "Telesa\\TelG1.EXP").c_str());
    if (c.fixture) {
      ASSERT_TRUE(edittest::CopyFixture(c.fixture, folder + "Telesa\\TelG2.EXP"));
      ASSERT_TRUE(edittest::CopyFixture(c.fixture, folder + "Telesa\\TelG1.EXP"));
    }
    MessageBoxRecorder boxes;
    // A value no index can have: finding it unchanged shows that a failed import does not write to
    // the result.
    int last = -7;
    EXPECT_EQ(0, ImportGrid2(folder.c_str(), brand, &last));
    EXPECT_EQ(-7, last);
    EXPECT_EQ(2, brand.Models.Count);
    // The counter must not move either, so numbers may be handed out only once the whole file has
    // been accepted.
    EXPECT_EQ(2, brand.ModelCounter);
    EXPECT_EQ(2, g_PocetVyplne);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(0u, boxes.Boxes()[0].text.find(c.box)) << boxes.Boxes()[0].text;
    if (c.fixture) {
      EXPECT_NE(std::string::npos, boxes.Boxes()[0].text.find("TelG2.EXP"));
    }
    // This import runs after the boxes were counted, so its own box does not disturb the check for
    // exactly one.
    if (c.fixture && strcmp(c.fixture, "catalog_magic_other.bin") != 0) {
      EXPECT_EQ(nullptr, ImportGrid1(folder.c_str()));  // no brand in these either
    }
  }
}

// A radiator with a negative output, length, volume, mass, exponent or price
// refuses its whole file, the radiators named (the first ten); reals not set
// (the mark or a NaN) are no such value. Nothing is added anywhere.
TEST(TransferFiles, ImpossibleRadiatorsRefuseTheirFileByName) {
  FormatScope scope(1, 0);
  const std::string folder = edittest::Folder("transfer_impossible", {"Telesa"});
  for (int grid = 1; grid <= 4; grid++) {
    const std::string name = "transfer_bad_g" + std::to_string(grid) + ".EXP";
    ASSERT_TRUE(edittest::CopyFixture(name.c_str(), std::string(CestaPrenosu(folder.c_str(), grid))));
  }
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  CModel& model = *brand.Models.Array[0];
  CRada& row = *model.Rows.Array[0];
  const int rowCounter = model.RowCounter, radiatorCounter = row.RadiatorCounter;
  MessageBoxRecorder boxes;
  int last = -7;
  // All four imports share one recorder, so the boxes come in grid order and the box of a grid is
  // at its number minus one.
  EXPECT_EQ(nullptr, ImportGrid1(folder.c_str()));
  EXPECT_EQ(0, ImportGrid2(folder.c_str(), brand, &last));
  EXPECT_EQ(0, ImportGrid3(folder.c_str(), model, &last));
  EXPECT_EQ(0, ImportGrid4(folder.c_str(), row, &last));
  EXPECT_EQ(-7, last);
  EXPECT_EQ(2, brand.Models.Count);
  EXPECT_EQ(2, brand.ModelCounter);
  EXPECT_EQ(2, model.Rows.Count);
  EXPECT_EQ(rowCounter, model.RowCounter);
  EXPECT_EQ(3, row.Radiators.Count);
  EXPECT_EQ(radiatorCounter, row.RadiatorCounter);

  // The first three files carry the radiator inside a brand, a model or a row. The check has to go
  // down to the radiators whatever the file's top level is.
  const std::string deep = "Tělesa \"A-2\" obsahují nepřípustné hodnoty (záporné).";
  const std::string reasons[] = {
      deep, deep, deep,
      "Tělesa \"N-QTN\", \"N-LT\", \"N-V\", \"N-M\", \"N-N\", \"N-CENA\", \"X-1\", \"X-2\", \"X-3\", \"X-4\", …"
      " obsahují nepřípustné hodnoty (záporné)."};
  ASSERT_EQ(4u, boxes.Boxes().size());
  for (int grid = 1; grid <= 4; grid++) {
    SCOPED_TRACE(grid);
    const testsupport::MessageBoxRecorder::Box& box = boxes.Boxes()[grid - 1];
    EXPECT_EQ("Nepodařilo se načíst soubor:\n" + std::string(CestaPrenosu(folder.c_str(), grid)) + "\n" +
                  reasons[grid - 1],
              box.text);
    EXPECT_EQ("Chyba při čtení ze souboru", box.caption);
    // The mask cuts out the icon part of the flags, so the buttons the box was shown with do not
    // matter.
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, box.flags & MB_ICONMASK);
  }
}

// A write that fails half-way leaves the previous file as it was.
TEST(TransferFiles, FailedExportKeepsThePreviousFile) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  const std::string folder = edittest::Folder("transfer_fail", {"Telesa"});
  CModel* model = brand.Models.Array[0];
  // This export succeeds and supplies the previous file that the failing one must leave alone.
  ASSERT_EQ(1, ExportGrid2(folder.c_str(), {model}));
  const std::vector<unsigned char> before = ReadFileBytes(folder + "Telesa\\TelG2.EXP");
  model->Note = CString('x', 70000);  // longer than a stored text may be
  // Differs from the scope's 0, so a count that was not put back on the failure path would be
  // noticed.
  g_PocetVyplne = 6;
  MessageBoxRecorder boxes;
  EXPECT_EQ(0, ExportGrid2(folder.c_str(), {model}));
  EXPECT_EQ(before, ReadFileBytes(folder + "Telesa\\TelG2.EXP"));
  EXPECT_EQ(6, g_PocetVyplne);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(0u, boxes.Boxes()[0].text.find("Nepodařilo se uložit soubor:\n")) << boxes.Boxes()[0].text;
  EXPECT_TRUE(boxes.Boxes()[0].flags & MB_ICONEXCLAMATION);

  // A transfer folder without "Telesa": told, nothing written.
  const std::string bare = edittest::Folder("transfer_nofolder", {});
  EXPECT_EQ(0, ExportGrid1(bare.c_str(), brand));
  EXPECT_EQ(2u, boxes.Boxes().size());
  // The stored name must be empty after a failed export just as after a successful one.
  EXPECT_TRUE(brand.TransferText.IsEmpty());
}

// A transfer file is no save of the catalogue file: the exported items keep
// their change marks (the file holds none), so an edit not yet saved is
// still seen as unsaved after its export.
TEST(TransferFiles, AnExportLeavesTheChangeMarks) {
  FormatScope scope(1, 0);
  CZnacka brand;
  ASSERT_TRUE(edittest::ReadFixture("catalog_full_f8.bin", brand));
  const std::string folder = edittest::Folder("transfer_marks", {"Telesa"});
  CModel* model = brand.Models.Array[0];
  CRada* row = model->Rows.Array[0];
  CTeleso* radiator = row->Radiators.Array[0];
  // Marking the radiator has to reach its row, its model and the brand, which are checked after
  // the exports. The four exports below all pass through this one radiator, each starting a level
  // lower.
  radiator->OznacZmenu();
  MessageBoxRecorder boxes;
  ASSERT_EQ(1, ExportGrid1(folder.c_str(), brand));
  ASSERT_EQ(1, ExportGrid2(folder.c_str(), {model}));
  ASSERT_EQ(1, ExportGrid3(folder.c_str(), {row}));
  ASSERT_EQ(1, ExportGrid4(folder.c_str(), {radiator}));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(CTeleso::FLAG_CHANGED, radiator->Flags & CTeleso::FLAG_CHANGED);
  EXPECT_EQ(1, row->Changed);
  EXPECT_EQ(1, model->Changed);
  EXPECT_TRUE(brand.JeZmenena());
  // What the files hold carries no mark.
  TIdPtrArray<CTeleso> read(1, 1, 1);
  CIdStream stream;
  // The classes are registered before the stream is opened and read, as reading objects back needs
  // them known.
  ASSERT_TRUE(RegisterCatalogueClasses(stream) && stream.Open((folder + "Telesa\\TelG4.EXP").c_str(), "rb", FALSE));
  ASSERT_TRUE(stream.Get(&read));
  stream.Close2();
  ASSERT_EQ(1, read.Count);
  // The mark is missing in the file yet still set on the radiator in memory, so an export may
  // leave it out of what it writes but must not clear it on the item itself.
  EXPECT_EQ(0, read.Array[0]->Flags & CTeleso::FLAG_CHANGED);
}

}  // namespace
