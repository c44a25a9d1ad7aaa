// Reading a catalogue for a host: the exchange records of the sample price
// lists, and every way a read can fail.
#include <gtest/gtest.h>
#include <string.h>

#include "CteniProHostitele.h"
#include "Katalog.h"
#include "XZaznamy.h"
#include "Znacka.h"
#include "testsupport.h"
#include "tobrask_helpers.h"

using namespace tobrask;

namespace {

// Returns the first row with that name, or null. The pointer refers to the model's own row, so it
// is good only while the model lives.
const CXRada* FindRow(const CXModel& model, const char* name) {
  for (int i = 0; i < model.m_Rady.Count; ++i)
    if (model.m_Rady[i]->m_Nazev == name) return model.m_Rady[i];
  return nullptr;
}

// Looks by product number within one row and returns null when there is none, so callers assert
// the result before reading it.
const CXTeleso* FindRadiator(const CXRada& row, const char* product) {
  for (int i = 0; i < row.m_Telesa.Count; ++i)
    if (row.m_Telesa[i]->m_CisloVyrobku == product) return row.m_Telesa[i];
  return nullptr;
}

TEST(ExchangeRecords, SampleRadiatorsArriveWithTheirValues) {
  // Records message boxes during the read, so the test can check below that a good file raises
  // none.
  testsupport::MessageBoxRecorder boxes;
  const std::string path = tobrasktest::SamplePath("VelunaTelesa.P80");
  CXZnacka out;
  ASSERT_NE(0, NactiSouborProHostitele(1, &out, path.c_str())) << path;
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(1003, out.m_CisloZnacky);
  EXPECT_STREQ("VELUNA radiátory", out.m_Nazev);
  EXPECT_EQ(path, std::string(out.m_Soubor));
  // Compares just the first eight characters, the format name with its version, so whatever
  // follows them in the field does not matter.
  EXPECT_EQ(0, strncmp(out.m_NazevPole, "TOBRA003", 8));
  EXPECT_EQ(0, out.m_Nuly[0]);
  EXPECT_EQ(0, out.m_Nuly[1]);
  // Asserted rather than expected, because the lines below index both models.
  ASSERT_EQ(2, out.m_Modely.Count);

  const CXModel& tamir = *out.m_Modely[0];
  EXPECT_STREQ("TAMIR Kompakt", tamir.m_Nazev);
  EXPECT_EQ(1, tamir.m_CisloModelu);
  EXPECT_EQ(1, tamir.m_Poradi);
  EXPECT_STREQ("ZENTARO Ventil", out.m_Modely[1]->m_Nazev);
  EXPECT_EQ(6 * 7, tamir.m_Rady.Count);

  const CXRada* row = FindRow(tamir, "Kompakt 22/600");
  ASSERT_NE(nullptr, row);
  EXPECT_STREQ("22", row->m_Kod);
  EXPECT_EQ(22, row->m_KodTypu);
  EXPECT_EQ(600, row->m_H);
  EXPECT_EQ(100, row->m_B);
  EXPECT_EQ(30, row->m_b);
  EXPECT_EQ(550, row->m_h);
  EXPECT_EQ(100, row->m_hp);
  EXPECT_EQ(1.33, row->m_n);
  EXPECT_EQ(75.0, row->m_tw1n);
  EXPECT_EQ(65.0, row->m_tw2n);
  EXPECT_EQ(20.0, row->m_tDn);
  // The order number is derived from the row's id, 100 higher, so the check holds whichever id the
  // row got.
  EXPECT_EQ(100 + row->m_IdRady, row->m_Poradi);
  EXPECT_EQ(1, row->m_CisloModelu);
  EXPECT_EQ(27, row->m_Telesa.Count);

  const CXTeleso* radiator = FindRadiator(*row, "VK-22-600-1000");
  ASSERT_NE(nullptr, radiator);
  EXPECT_EQ(1600, radiator->m_QTn);
  EXPECT_EQ(1000, radiator->m_LT);
  EXPECT_STREQ("Kompakt 22/600/1000", radiator->m_TOS);
  EXPECT_STREQ("Kč", radiator->m_Mena);
  EXPECT_STREQ("1.1.2026", radiator->m_Datum);
  EXPECT_EQ(3500.0, radiator->m_Cena);  // 1100 + 4000 per m² of a 0.6 m² front
  // These three values allow for the last bits of floating-point arithmetic, unlike the exact
  // comparisons around them.
  EXPECT_DOUBLE_EQ(5.2, radiator->m_V);
  EXPECT_DOUBLE_EQ(32.0, radiator->m_M);
  EXPECT_DOUBLE_EQ(4.8, radiator->m_SL);
  EXPECT_EQ(1.33, radiator->m_n);
  EXPECT_EQ(22, radiator->m_KodTypu);
  EXPECT_EQ(row->m_IdRady, radiator->m_IdRady);
  EXPECT_EQ(7, radiator->m_IdTelesa);  // 400 mm is the first length
  EXPECT_EQ(7, radiator->m_CisloTelesa);

  // No radiator record points at its row: a host takes H and B from the row.
  for (int m = 0; m < out.m_Modely.Count; ++m)
    for (int r = 0; r < out.m_Modely[m]->m_Rady.Count; ++r)
      for (int t = 0; t < out.m_Modely[m]->m_Rady[r]->m_Telesa.Count; ++t)
        ASSERT_EQ(nullptr, out.m_Modely[m]->m_Rady[r]->m_Telesa[t]->m_Rada);
}

TEST(ExchangeRecords, ConvectorRowsOfLettersHaveTypeNumberZero) {
  CXZnacka out;
  ASSERT_NE(0, NactiSouborProHostitele(1, &out, tobrasktest::SamplePath("VelunaKonvektory.P80").c_str()));
  EXPECT_EQ(1019, out.m_CisloZnacky);
  // Counted across the models by the inner loop's step. The total also guards against an empty
  // list, with which the checks inside the loops would pass without running.
  int rows = 0;
  for (int m = 0; m < out.m_Modely.Count; ++m)
    for (int r = 0; r < out.m_Modely[m]->m_Rady.Count; ++r, ++rows) {
      const CXRada& row = *out.m_Modely[m]->m_Rady[r];
      EXPECT_TRUE(row.m_Kod == "PK" || row.m_Kod == "KO") << row.m_Nazev.GetString();
      // The type number is the numeric value of the row's code: "22" gives 22 above, while letters
      // such as "PK" give 0.
      EXPECT_EQ(0, row.m_KodTypu);
      EXPECT_EQ(0, row.m_Telesa[0]->m_KodTypu);
    }
  // 7 QUIRENT + 4 TIBERON + 5 MAGNOLT + 3 PERONDA rows (the sample rules).
  EXPECT_EQ(19, rows);
}

// A brand built in memory for the cases the sample lists lack.
void SmallBrand(CZnacka& brand) {
  // Fills the caller's brand with one model of three rows, each with one radiator. The values are
  // unusual on purpose of the checks in the next test; change both together.
  brand.BrandNumber = 77;
  strcpy(brand.BrandName, "Malá");
  brand.Note = "a*b*c";
  CModel* model = new CModel;
  model->ModelID = 4;
  model->Classification[4] = 9;
  model->Connection[2] = 3;
  model->WorkingTemperature = 110.0;
  model->Cooling = 1;
  // One code for each way of turning a code into text: -1 for no code, 2 for an entry of the
  // table, and KOD_RADY_KO for a code made of letters.
  for (int code : {-1, 2, KOD_RADY_KO}) {
    CRada* row = new CRada;
    row->RowCode = code;
    row->nc = 1.2;
    // Differs from the 12.0 that a new CXRada starts with, so finding 14.0 in the result proves
    // that it was copied.
    row->tw1c = 14.0;
    row->AT[4] = 3.5;
    CTeleso* radiator = new CTeleso;
    radiator->QTnc = 300;
    radiator->Flags = 3;
    radiator->SourceFile = "C:\\x.P80";
    radiator->PriceAddition = 12.5;
    row->Radiators.Array.Add(radiator);
    model->Rows.Array.Add(row);
  }
  brand.Models.Array.Add(model);
}

TEST(ExchangeRecords, RowCodesCoolingValuesAndRemainingFields) {
  CZnacka brand;
  SmallBrand(brand);
  CXZnacka out;
  PrevedZnacku(brand, "C:\\cesta.P80", out);
  ASSERT_EQ(1, out.m_Modely.Count);
  const CXModel& model = *out.m_Modely[0];
  EXPECT_EQ(4, model.m_CisloModelu);
  EXPECT_EQ(9, model.m_Zatrideni[4]);
  EXPECT_EQ(3, model.m_Pripojeni[2]);
  EXPECT_EQ(110.0, model.m_PracovniTeplota);
  EXPECT_EQ(1, model.m_Chlazeni);
  ASSERT_EQ(3, model.m_Rady.Count);
  struct Row { const char* text; int index, type; };
  // The middle row takes its text and number from the table itself, so the test does not depend on
  // what entry 2 says. An unset code gives an empty text, but keeps its index -1.
  const Row rows[] = {{"", -1, 0}, {KodTabulky(KodyRad, 2), 2, atoi(KodTabulky(KodyRad, 2))}, {"KO", KOD_RADY_KO, 0}};
  for (int i = 0; i < 3; ++i) {
    const CXRada& row = *model.m_Rady[i];
    EXPECT_STREQ(rows[i].text, row.m_Kod) << i;
    EXPECT_EQ(rows[i].index, row.m_IndexKodu) << i;
    EXPECT_EQ(rows[i].type, row.m_KodTypu) << i;
    EXPECT_EQ(1.2, row.m_nc);
    EXPECT_EQ(14.0, row.m_tw1c);
    EXPECT_EQ(3.5, row.m_AT[4]);
    const CXTeleso& radiator = *row.m_Telesa[0];
    // A radiator repeats the type number of the row that holds it.
    EXPECT_EQ(rows[i].type, radiator.m_KodTypu);
    EXPECT_EQ(300, radiator.m_QTnc);
    EXPECT_EQ(3, radiator.m_Priznaky);
    EXPECT_STREQ("C:\\x.P80", radiator.m_Soubor);
    EXPECT_EQ(12.5, radiator.m_Priplatek);
  }
  // The note arrives whole in the third text; its asterisks do not split it.
  EXPECT_STREQ("a*b*c", out.m_Texty[2]);
}

TEST(ExchangeRecords, EmptyRecordsHaveTheirDefaults) {
  CXRada row;
  EXPECT_EQ(1.0, row.m_n);
  // The value that the rounding test calls "not set". A host must tell it from a real number
  // before calculating with it.
  EXPECT_EQ(-1.501e38, row.m_AT[0]);
  EXPECT_EQ(-1.501e38, row.m_ZT[4]);
  EXPECT_EQ(12.0, row.m_tw1c);
  EXPECT_EQ(18.0, row.m_tw2c);
  EXPECT_EQ(26.0, row.m_tDc);
  CXTeleso radiator;
  EXPECT_EQ(1.0, radiator.m_FiN);
  EXPECT_EQ(1.0, radiator.m_SoucinitelPrutoku);
  EXPECT_EQ(-1.501e38, radiator.m_SoucinitelZtraty);
  EXPECT_EQ(nullptr, radiator.m_Rada);
}

TEST(ExchangeRecords, ABrandWithoutModelsEmptiesTheHostsList) {
  CXZnacka out;
  // Two models are there beforehand to show that a conversion replaces the host's list instead of
  // adding to it.
  out.m_Modely.Add(new CXModel);
  out.m_Modely.Add(new CXModel);
  CZnacka empty;
  PrevedZnacku(empty, "C:\\a.P80", out);
  EXPECT_EQ(0, out.m_Modely.Count);
}

// A file beside the sample, changed byte by byte.
std::string Variant(const char* name, size_t keep, size_t offset, const char* bytes) {
  std::vector<unsigned char> data = tobrasktest::Bytes(tobrasktest::SamplePath("VelunaTelesa.P80"));
  // Cuts the copy to its first keep bytes; SIZE_MAX keeps the whole file. The cut comes before the
  // patch, so offset and the patched bytes must lie within what is kept.
  if (keep < data.size()) data.resize(keep);
  // Overwrites in place without the terminating NUL, so the file keeps its length. Null bytes
  // means a cut alone.
  if (bytes) memcpy(&data[offset], bytes, strlen(bytes));
  // Static, so the folder is requested once, at the first call, and shared by the variants; they
  // need different names.
  static const std::string folder = testsupport::TempFolder("exchange_variants");
  const std::string path = folder + name;
  tobrasktest::Write(path, data);
  return path;
}

TEST(ExchangeRecords, FailedReadsLeaveTheHostsObjectAlone) {
  // A null message means that the read must fail silently, without a box. Otherwise message is the
  // format of the one box expected, with the path for its %s.
  struct Case { const char* what; std::string path; const char* message; };
  const Case cases[] = {
      {"missing file", "C:\\neni\\zadny.P80", nullptr},
      {"ten bytes", Variant("kratky.P80", 10, 0, nullptr), "Chyba při ověřování souboru %s"},
      {"other magic", Variant("cizi.P80", SIZE_MAX, 8, "XOBRA"), "Soubor %s není souborem pro katalog těles."},
      {"newer version", Variant("novy.P80", SIZE_MAX, 8, "TOBRA004"),
       "Pro načtení souboru %s je třeba vyšší verze Tobrask.DLL.\nKontaktujte firmu ZELMORA"},
      {"cut brand", Variant("useknuty.P80", 3000, 0, nullptr), nullptr},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the count of boxes below belongs to this case alone.
    testsupport::MessageBoxRecorder boxes;
    CXZnacka out;
    // A name and one model stand for what the host had before. After a failed read both must still
    // be there, so nothing may be cleared until the file has been read.
    out.m_Nazev = "před";
    out.m_Modely.Add(new CXModel);
    EXPECT_EQ(0, NactiSouborProHostitele(1, &out, c.path.c_str())) << c.what;
    EXPECT_STREQ("před", out.m_Nazev) << c.what;
    EXPECT_EQ(1, out.m_Modely.Count) << c.what;
    if (c.message) {
      CString expected;
      expected.Format(c.message, c.path.c_str());
      // Asserted first, as the next line reads box 0.
      ASSERT_EQ(1u, boxes.Boxes().size()) << c.what;
      EXPECT_EQ(std::string(expected), boxes.Boxes()[0].text) << c.what;
    } else {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
    }
  }
  // A good file with no object to fill also answers 0.
  EXPECT_EQ(0, NactiSouborProHostitele(1, nullptr, tobrasktest::SamplePath("VelunaTelesa.P80").c_str()));
}

TEST(ExchangeRecords, FlagsSetTheLibrarysFormat) {
  testsupport::MessageBoxRecorder boxes;
  CXZnacka out;
  // Set to the opposite of what the call should leave, otherwise a call that ignored its flags
  // would pass.
  g_FormatKatalogu = 1;
  NactiSouborProHostitele(0, &out, tobrasktest::SamplePath("VelunaTelesa.P80").c_str());
  EXPECT_EQ(0, g_FormatKatalogu);
  // The file does not exist, yet the format must change: the flags take effect even when the read
  // fails.
  NactiSouborProHostitele(3, &out, "C:\\neni.P80");
  EXPECT_EQ(1, g_FormatKatalogu);
}

}  // namespace
