// The grille grid's cells: the price lookup against an in-process grille
// price list, the stores of typed and listed values, the drop-down lists'
// entries and the summary that follows a grille's first order code.
#include <gtest/gtest.h>
#include <string.h>

#include "CenikMrizek.h"
#include "summaryfixture.h"

using namespace summary;
using namespace testsupport;

namespace {

typedef std::vector<std::string> Texts;

// Width 26 in steel and in silver aluminium (twice: the first row counts),
// width 30 in silver aluminium.
void PriceList() {
  AddPriceRow(26, 41, 1000);
  AddPriceRow(26, 11, 2000);
  AddPriceRow(30, 11, 3000);
  AddPriceRow(26, 11, 9000);
}

}  // namespace

TEST(GrillePriceLookup, TakesOrderCodeAndPriceOfTheFirstMatchingRow) {
  ResetAll();
  PriceList();
  const struct {
    int width, length, finish, colour;
    double typedPrice;
    const char* code;
    double price;
    int widthAfter, lengthAfter, finishAfter;
  } cases[] = {
      {26, 120, 41, 6, 0, "WZ-120264106Y", 1120, 26, 120, 41},
      {26, 300, 11, 0, 0, "WZ-300261100Y", 2300, 26, 300, 11},  // not the later row's 9300
      {30, 80, 11, 9, 0, "WZ-080301109Y", 3080, 30, 80, 11},
      {27, 120, 11, 0, 55, "", 55, 27, 120, 11},   // no row: the typed price stays
      {26, 0, 11, 0, 55, "", 55, 26, 0, 11},       // no length: nothing looked up
      {26, 85, 41, 6, 55, "", 0, 0, 0, 11},        // a length without a price: reset
      {26, 310, 41, 6, 55, "", 0, 0, 0, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width * 1000 + c.length);
    CMrizka m;
    m.m_Sirka = c.width;
    m.m_Delka = c.length;
    m.m_Povrch = c.finish;
    m.m_Barva = c.colour;
    m.m_Pocet = 4;
    m.m_Cena = c.typedPrice;
    CPage_Veluna2::DoplnCenuMrizky(&m);
    EXPECT_STREQ((const char*)m.m_ObjednaciKod, c.code);
    EXPECT_DOUBLE_EQ(m.m_Cena, c.price);
    EXPECT_EQ(m.m_Sirka, c.widthAfter);
    EXPECT_EQ(m.m_Delka, c.lengthAfter);
    EXPECT_EQ(m.m_Povrch, c.finishAfter);
    EXPECT_EQ(m.m_Pocet, c.price == 0 ? 1 : 4);
  }
  // Without a price list nothing changes.
  ResetAll();
  CMrizka m;
  m.m_Sirka = 26;
  m.m_Delka = 120;
  m.m_Cena = 55;
  CPage_Veluna2::DoplnCenuMrizky(&m);
  EXPECT_TRUE(m.m_ObjednaciKod.IsEmpty());
  EXPECT_DOUBLE_EQ(m.m_Cena, 55);
}

TEST_F(SummaryPage, NewGrilleFromTheListsGetsItsCodeAndPriceAndEntersTheSummary) {
  PriceList();
  AddAccessory("Ventil", 1, 10);
  Open();
  host.grilles().SetFocus();
  PressKey(VK_INSERT, kCtrl);
  ASSERT_EQ(Uloha.m_MrizkySamostatne.Count, 1);
  CMrizka* m = Uloha.m_MrizkySamostatne.Array[0];
  EXPECT_EQ(m->m_Cislo, 3001);
  // The width cell of the new last row opens its list by itself: the
  // distinct widths in price-list order, the first preselected.
  PumpUntil([&] { return host.page().m_List.m_hWnd != nullptr; });
  ASSERT_TRUE(host.page().m_List.m_hWnd != nullptr);
  EXPECT_EQ(host.page().m_List.GetCount(), 2);
  EXPECT_EQ(host.page().m_List.GetCurSel(), 0);
  host.Choose(1);
  EXPECT_EQ(m->m_Sirka, 30);
  EXPECT_TRUE(m->m_ObjednaciKod.IsEmpty());  // no length yet

  Texts lengths = host.OpenList(host.grilles(), 0, MRI_DELKA);
  ASSERT_EQ(lengths.size(), 23u);
  EXPECT_EQ(lengths.front(), "080");
  EXPECT_EQ(lengths.back(), "300");
  EXPECT_EQ(host.page().m_List.GetCurSel(), 0);
  host.Choose(4);  // 120
  EXPECT_EQ(m->m_Delka, 120);
  // The first order code rebuilds the summary with the separate grilles' line.
  EXPECT_STREQ((const char*)m->m_ObjednaciKod, "WZ-120301100Y");
  EXPECT_DOUBLE_EQ(m->m_Cena, 3120);
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_SKUPINA), "QUIRENT mřížky samostatně");
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_CENA_S), "3120");

  // A surcharge chosen in per cent is a rate; only the summary recomputes.
  CPolozkaKalkulace* line = Kalkulace[0];
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_PODELNA), (Texts{"0", "10"}));
  host.Choose(1);
  EXPECT_DOUBLE_EQ(m->m_PriplatekPodelna, 0.1);
  EXPECT_EQ(host.Text(host.grilles(), 0, MRI_PODELNA), "10");
  EXPECT_EQ(Kalkulace[0], line);
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_CENA_SP), "3432");

  // A typed price gives way to the list's price in the same store.
  TypeIntoCell(host.grilles(), 0, MRI_CENA, "5", &host.page().m_List);
  EXPECT_DOUBLE_EQ(m->m_Cena, 3120);

  // The next new grille copies width, length and material of the last row.
  host.grilles().SetFocus();
  PressKey(VK_INSERT, kCtrl);
  ASSERT_EQ(Uloha.m_MrizkySamostatne.Count, 2);
  CMrizka* next = Uloha.m_MrizkySamostatne.Array[1];
  EXPECT_EQ(next->m_Cislo, 3002);
  EXPECT_EQ(next->m_Sirka, 30);
  EXPECT_EQ(next->m_Delka, 120);
  EXPECT_EQ(next->m_Povrch, 11);
  EXPECT_TRUE(next->m_ObjednaciKod.IsEmpty());

  // Inserted above the selected grille with only its width; the list renumbered.
  host.grilles().EndEditField();
  if (host.page().m_List.m_hWnd) host.page().m_List.DestroyWindow();
  host.Select(host.grilles(), 0);
  host.grilles().SetFocus();
  PressKey(VK_INSERT, kCtrl | kShift);
  ASSERT_EQ(Uloha.m_MrizkySamostatne.Count, 3);
  CMrizka* inserted = Uloha.m_MrizkySamostatne.Array[0];
  EXPECT_EQ(inserted->m_Sirka, 30);
  EXPECT_EQ(inserted->m_Delka, 0);
  EXPECT_EQ((std::vector<int>{inserted->m_Cislo, m->m_Cislo, next->m_Cislo}), (std::vector<int>{3001, 3002, 3003}));
  EXPECT_EQ(host.Text(host.summary(), 0, KAL_SKUPINA), "QUIRENT mřížky samostatně");
}

TEST_F(SummaryPage, OrientationMaterialAndColourCellsAndTheirLists) {
  PriceList();
  CMrizka* m = AddGrille("", 1, 0);
  m->m_Sirka = 26;
  m->m_Delka = 100;
  AddGrille("", 1, 0);  // a second row, so that lists open only on demand
  Open();
  host.ShowAllColumns(host.grilles());
  host.Select(host.grilles(), 0);

  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_ORIENTACE), (Texts{"L -  podélná", "R - příčná"}));
  host.Choose(0);
  EXPECT_EQ(m->m_Podelna, 1);
  EXPECT_EQ(m->m_Povrch, 8);  // a code without a name until one is chosen
  EXPECT_EQ(host.Text(host.grilles(), 0, MRI_MATERIAL), "");
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_MATERIAL),
            (Texts{"Hliník - stříbrný", "Hliník - bronz tmavý", "Hliník - bronz světlý", "Kvadra - stříbrný",
                   "Kvadra - bronz tmavý", "Kvadra - bronz světlý", "Nerez", "Lineo", "Ocel", "Není"}));
  host.Choose(8);  // Ocel
  EXPECT_EQ(m->m_Povrch, 41);
  EXPECT_EQ(m->m_Barva, 6);
  EXPECT_STREQ((const char*)m->m_ObjednaciKod, "WZ-100264106Y");
  EXPECT_DOUBLE_EQ(m->m_Cena, 1100);
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_POVRCH), (Texts{"6 - RAL 9006", "9 - jiná RAL"}));
  host.Choose(1);
  EXPECT_EQ(m->m_Barva, 9);

  // The transverse entry hands over its letter; the change empties the code.
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_ORIENTACE).size(), 2u);
  host.Choose(1);
  EXPECT_EQ(m->m_Podelna, 0);
  EXPECT_EQ(m->m_Povrch, 1);
  EXPECT_TRUE(m->m_ObjednaciKod.IsEmpty());
  Texts materials = host.OpenList(host.grilles(), 0, MRI_MATERIAL);
  ASSERT_EQ(materials.size(), 13u);
  EXPECT_EQ(materials[6], "Buk");
  EXPECT_EQ(materials.back(), "Není");
  host.Choose(7);  // Dub: wood takes colour 0
  EXPECT_EQ(m->m_Povrch, 21);
  EXPECT_EQ(m->m_Barva, 0);
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_POVRCH), (Texts{"0 - nelakovaná", "1 - lakovaná"}));
  host.page().m_List.DestroyWindow();
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_LAK), (Texts{"0", "30"}));
  host.Choose(1);
  EXPECT_DOUBLE_EQ(m->m_PriplatekNater, 0.3);
  EXPECT_EQ(host.OpenList(host.grilles(), 0, MRI_ROZPERKA), (Texts{"0", "10"}));
  host.page().m_List.DestroyWindow();

  // A grille without a price-list row keeps the price typed for it.
  CMrizka* second = Uloha.m_MrizkySamostatne.Array[1];
  host.Select(host.grilles(), 1);
  TypeIntoCell(host.grilles(), 1, MRI_CENA, "77", &host.page().m_List);
  EXPECT_DOUBLE_EQ(second->m_Cena, 77);
  EXPECT_EQ(host.Text(host.grilles(), 1, MRI_CENA), "77");

  // Without a current grille the material and colour lists have no entries.
  host.page().m_pAktualniMrizka = nullptr;
  for (int column : {MRI_MATERIAL, MRI_POVRCH}) {
    structGridButtonNotify record = {};
    record.item.column = host.grilles().FindRegisteredColumn(column);
    host.page().OnGridEditButton_Mri(&record);
    ASSERT_TRUE(host.page().m_List.m_hWnd != nullptr);
    EXPECT_EQ(host.page().m_List.GetCount(), 0) << column;
    host.page().m_List.DestroyWindow();
  }
}

// The arrow keys in the material list store each material at once (a new
// material drops the order code); Escape puts the grille back as it was when
// the list opened: material, colour, code and price, and the summary's line.
TEST_F(SummaryPage, EscapeAfterTheArrowsPutsTheGrilleBackAsItWas) {
  PriceList();
  CMrizka* m = AddGrille("", 2, 0);
  m->m_Sirka = 26;
  m->m_Delka = 100;
  m->m_Povrch = 11;
  CPage_Veluna2::DoplnCenuMrizky(m);  // the row's 2 000 Kč and the fixture's 1 Kč a centimetre
  AddGrille("", 1, 0);
  Open();
  host.ShowAllColumns(host.grilles());
  host.Select(host.grilles(), 0);
  ASSERT_STREQ("WZ-100261100Y", (const char*)m->m_ObjednaciKod);
  ASSERT_DOUBLE_EQ(2100, m->m_Cena);
  const std::string line = host.Text(host.summary(), 0, KAL_CENA_S);
  EXPECT_EQ("4200", line);
  const std::string material = host.Text(host.grilles(), 0, MRI_MATERIAL);
  const Texts materials = host.OpenList(host.grilles(), 0, MRI_MATERIAL);
  ASSERT_GE(materials.size(), 2u);
  EXPECT_EQ("Hliník - stříbrný", materials[host.page().m_List.GetCurSel()]);
  PressKey(VK_DOWN);
  EXPECT_EQ(12, m->m_Povrch);
  EXPECT_TRUE(m->m_ObjednaciKod.IsEmpty());
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(host.page().m_List.m_hWnd); }));
  EXPECT_EQ(11, m->m_Povrch);
  EXPECT_EQ(0, m->m_Barva);
  EXPECT_STREQ("WZ-100261100Y", (const char*)m->m_ObjednaciKod);
  EXPECT_DOUBLE_EQ(2100, m->m_Cena);
  EXPECT_EQ(2, m->m_Pocet);
  EXPECT_EQ(material, host.Text(host.grilles(), 0, MRI_MATERIAL));
  EXPECT_EQ(line, host.Text(host.summary(), 0, KAL_CENA_S));
}

// A typed orientation (not from the list): only an upper-case "L" is
// longitudinal, an empty text changes nothing, and a change drops the finish
// and the order code.
TEST_F(SummaryPage, TypedOrientationLetters) {
  CMrizka* m = AddGrille("WZ-X", 1, 10);
  Open();
  host.Select(host.grilles(), 0);
  const struct {
    const char* text;
    int before, after, finishAfter;
    bool codeKept;
  } cases[] = {
      {"L", 0, 1, 8, false}, {"l", 1, 0, 1, false}, {"", 1, 1, 41, true}, {"R", 0, 0, 41, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m->m_Podelna = c.before;
    m->m_Povrch = 41;
    m->m_ObjednaciKod = "WZ-X";
    char text[8];
    strcpy(text, c.text);
    structGridItemInfo info;
    info.request = GRDR_STORE;
    info.column = host.grilles().FindRegisteredColumn(MRI_ORIENTACE);
    info.userData = m;
    info.text = text;
    info.textSize = sizeof(text);
    info.noValue = c.text[0] == 0;
    host.page().GetItemInfo_Grid_Mri(&info);
    EXPECT_EQ(m->m_Podelna, c.after);
    EXPECT_EQ(m->m_Povrch, c.finishAfter);
    EXPECT_EQ(m->m_ObjednaciKod == "WZ-X", c.codeKept);
  }
}
