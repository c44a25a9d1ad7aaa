// The value lists of the "Radiátory" page's cells on fixture items and small
// catalogue trees: the entries of every column, the entry that starts
// selected, the order of convector models and the QUIRENT frame rules.
#include <gtest/gtest.h>

#include <limits.h>

#include <functional>
#include <string>
#include <vector>

#include "PageVelunaSeznamy.h"
#include "PolozkaVELUNA.h"
#include "XKatalog.h"

namespace {

using Texts = std::vector<std::string>;

// Builds a model and hands it to the tree's m_Modely, so nothing here deletes it. The back link
// m_Znacka is set before the model is added. The order of the calls becomes the catalogue order,
// and the expected lists below depend on it.
CXKModel* Model(CXKZnacka& tree, int number, const char* line, const char* type, int kind) {
  CXKModel* m = new CXKModel;
  m->m_CisloModelu = number;
  m->m_Nazev = line;
  m->m_Typ = type;
  m->m_Druh = kind;
  m->m_Znacka = &tree;
  tree.m_Modely.Add(m);
  return m;
}

// Adds a row under the model and copies the model's number into it, so the numeric keys and the
// pointer links agree. The address of the caller's model is stored, so model and row must belong
// to the same tree.
CXKRada* Row(CXKModel& model, int id, const char* code, const char* name) {
  CXKRada* r = new CXKRada;
  r->m_CisloModelu = model.m_CisloModelu;
  r->m_IdRady = id;
  r->m_Kod = code;
  // A numeric code gives its number, "22" gives 22. A code of letters such as "KO" gives 0, so
  // those rows cannot be told apart by m_KodTypu.
  r->m_KodTypu = atoi(code);
  r->m_Nazev = name;
  r->m_Model = &model;
  model.m_Rady.Add(r);
  return r;
}

// Adds a body under the row. The sizes come in the order height, depth, length, all plain ints, so
// swapped arguments would compile and quietly change the expected lists.
void Body(CXKRada& row, int height, int depth, int length) {
  CXKTeleso* t = new CXKTeleso;
  t->m_CisloModelu = row.m_CisloModelu;
  t->m_IdRady = row.m_IdRady;
  // Read before the Add below, so the ids run 1, 2, 3 within each row. Moving it after the Add
  // would start them at 2.
  t->m_IdTelesa = row.m_Telesa.Count + 1;
  t->m_H = height;
  t->m_B = depth;
  t->m_LT = length;
  t->m_KodTypu = row.m_KodTypu;
  t->m_Rada = &row;
  row.m_Telesa.Add(t);
}

// Radiators: two TAMIR models, OMBRETA, and a tubular SILVANTO model whose
// rows are offered by name. The TAMIR "22" row holds 300, 600, 600, 900 mm.
struct RadiatorTree {
  CXKZnacka tree;
  CXKModel *kompakt, *ventil, *trubka;
  CXKRada *r22, *r33;
  RadiatorTree() {
    kompakt = Model(tree, 3, "TAMIR", "Kompakt", 0);
    r22 = Row(*kompakt, 10, "22", "Řada 22");
    // The order and the repeats of these five bodies matter. Heights taken as they come, without
    // repeats, give 600, 300, 900. Lengths give 500, 400, 600, and for height 600 alone 500, 400.
    // Adding or reordering a body changes the expected entries of columns 5 and 7.
    Body(*r22, 600, 100, 500);
    Body(*r22, 300, 100, 400);
    Body(*r22, 600, 100, 400);
    Body(*r22, 900, 100, 600);
    Body(*r22, 600, 100, 500);
    r33 = Row(*kompakt, 11, "33", "Řada 33");
    Body(*r33, 500, 155, 1000);
    ventil = Model(tree, 4, "TAMIR", "Ventil", 1);
    Model(tree, 5, "OMBRETA", "Plan", 2);
    trubka = Model(tree, 6, "SILVANTO", "Trubka", 6);
    // These rows have no bodies. They serve the type list, where their names are expected instead
    // of the codes.
    Row(*trubka, 20, "KO", "Koupelnové");
    Row(*trubka, 21, "PK", "Příčkové");
  }
};

// Convectors: QUIRENT models in a catalogue order the line's table changes,
// PERONDA with two codes the table lacks, and TIBERON without a table. The
// QUIRENT "8" row holds bodies (height, depth, length).
struct ConvectorTree {
  CXKZnacka tree;
  CXKModel* qv;
  CXKRada *r8, *r9;
  ConvectorTree() {
    qv = Model(tree, 1, "QUIRENT", "QV", 4);
    r8 = Row(*qv, 30, "8", "Řada 8");
    // Five bodies chosen so that each filter gives a different list. Height 110 leaves depths 180,
    // 260 and lengths 1250, 1000, 2000. Height 110 with depth 180 leaves 1250, 1000. Depth 260
    // alone leaves 1500, 2000.
    Body(*r8, 110, 180, 1250);
    Body(*r8, 110, 180, 1000);
    Body(*r8, 140, 260, 1500);
    Body(*r8, 110, 260, 2000);
    Body(*r8, 140, 180, 1250);
    r9 = Row(*qv, 31, "9", "Řada 9");
    // ZZZ stands before KAVRO and QN in the catalogue but is expected after them, because the
    // line's table does not know it.
    Model(tree, 2, "QUIRENT", "ZZZ", 4);
    Model(tree, 3, "QUIRENT", "KAVRO", 4);
    Model(tree, 4, "QUIRENT", "QN", 4);
    // XYZ and ABC are the two codes missing from the table. XYZ is added first and so must come
    // out first, which would fail if unknown types were sorted by name.
    Model(tree, 5, "PERONDA", "XYZ", 3);
    Model(tree, 6, "PERONDA", "HKW", 3);
    Model(tree, 7, "QUIRENT", "MELVO", 4);
    Model(tree, 8, "PERONDA", "ABC", 3);
    Model(tree, 9, "PERONDA", "NVB", 3);
    Model(tree, 10, "TIBERON", "T2", 4);
    Model(tree, 11, "PERONDA", "PDN", 3);
    Model(tree, 12, "TIBERON", "T1", 4);
    Model(tree, 13, "PERONDA", "NVA", 3);
  }
};

// Returns the texts in the order they were added, which for a list marked as sorted is not yet the
// order a list box shows.
Texts Entries(const SeznamHodnot& list) {
  Texts texts;
  for (const SeznamHodnot::Polozka& p : list.polozky) texts.push_back(p.text);
  return texts;
}

// Turns the index from Predvybrany into its text. A negative index, meaning no entry starts
// selected, becomes "", so an empty expected preselection stands for no selection.
std::string Preselected(const SeznamHodnot& list) {
  const int index = list.Predvybrany();
  return index < 0 ? "" : list.polozky[index].text;
}

// Items cannot be copied: a case holds what makes its item.
struct ItemSpec {
  const char* line;
  const char* type;
  // May be null, which leaves the item with just its line and type.
  std::function<void(CPolozkaVELUNA&)> set;
};
ItemSpec Item(const char* line, const char* type, std::function<void(CPolozkaVELUNA&)> set = nullptr) {
  return {line, type, set};
}
// Builds the item in place as a member. A temporary Made lives to the end of the full expression,
// so passing its p by reference into a list call is valid, but keeping that reference for a later
// statement is not.
struct Made {
  CPolozkaVELUNA p;
  explicit Made(const ItemSpec& spec) {
    p.m_Linie = spec.line;
    p.m_Model = spec.type;
    // Runs after the line and type are filled in, so a case's setter could still override them.
    if (spec.set) spec.set(p);
  }
};

struct ListCase {
  const char* name;
  int column;
  ItemSpec item;
  Texts entries;         // in the order added; a sorted list box sorts them itself
  std::string preselected;
  // False where the order itself carries meaning, as with the QUIRENT types, which a sorting list
  // box would rearrange.
  bool sorted;
};

// Compares one built list with its case. The list must be marked to be shown, even when it has no
// entries; lists that must not be shown are tested apart from these tables.
void Check(const ListCase& c, const SeznamHodnot& list) {
  SCOPED_TRACE(c.name);
  EXPECT_TRUE(list.zobrazit);
  EXPECT_EQ(Entries(list), c.entries);
  EXPECT_EQ(Preselected(list), c.preselected);
  EXPECT_EQ(list.serazeny, c.sorted);
}

TEST(VelunaRadiatorLists, EntriesAndPreselectionOfEveryColumn) {
  RadiatorTree t;
  auto set = [](int type, int h, int l, int colour) {
    // Captures by value, because the returned setter runs after the parameters of the outer lambda
    // are gone.
    return [=](CPolozkaVELUNA& p) {
      p.m_Typ = type;
      p.m_Vyska = h;
      p.m_Delka = l;
      p.m_Barva = colour;
    };
  };
  // Heights and lengths are expected with four digits, "0600" for 600. Padded like this, a list
  // box that sorts by text also puts them in numeric order.
  const ListCase cases[] = {
      {"lines once each", 2, Item("OMBRETA", "Plan"), {"TAMIR", "OMBRETA", "SILVANTO"}, "OMBRETA", true},
      {"types of the item's line", 3, Item("TAMIR", "Ventil"), {"Kompakt", "Ventil"}, "Ventil", true},
      {"no line, no types", 3, Item("", ""), {}, "", true},
      {"type codes of a panel model", 4, Item("TAMIR", "Kompakt", set(33, 0, 0, 10)), {"22", "33"}, "33", true},
      {"heights once each", 5, Item("TAMIR", "Kompakt", set(22, 600, 0, 10)), {"0600", "0300", "0900"}, "0600",
       true},
      {"lengths of the item's height", 7, Item("TAMIR", "Kompakt", set(22, 600, 500, 10)), {"0500", "0400"}, "0500",
       true},
      {"lengths of any height without one", 7, Item("TAMIR", "Kompakt", set(22, 0, 0, 10)),
       {"0500", "0400", "0600"}, "", true},
  };
  // Every case gets the same selected model and row, Kompakt and its "22". The item decides the
  // preselection: the "Ventil" item must start at "Ventil" although Kompakt is passed.
  for (const ListCase& c : cases) Check(c, SeznamTeles(c.column, Made(c.item).p, t.tree, t.kompakt, t.r22));
}

TEST(VelunaRadiatorLists, ItemDataIsWhatTheStoreTakes) {
  RadiatorTree t;
  Made made(Item("TAMIR", "Kompakt", [](CPolozkaVELUNA& p) { p.m_Vyska = 900; }));
  const CPolozkaVELUNA& item = made.p;
  // No model or row is passed, since the types of a line are found from the item's line and the
  // tree alone.
  const SeznamHodnot types = SeznamTeles(3, item, t.tree, nullptr, nullptr);
  ASSERT_EQ(types.polozky.size(), 2u);
  // For types and type codes the data is the address of the catalogue object itself, so it is
  // valid just as long as the tree.
  EXPECT_EQ(types.polozky[1].data, (DWORD_PTR)t.ventil);
  const SeznamHodnot codes = SeznamTeles(4, item, t.tree, t.kompakt, nullptr);
  EXPECT_EQ(codes.polozky[1].data, (DWORD_PTR)t.r33);
  const SeznamHodnot lengths = SeznamTeles(7, item, t.tree, t.kompakt, t.r22);
  // The item's height of 900 matches one body of the "22" row, 600 mm long, so a single length
  // remains. The assertion also guards the index used on the next line.
  ASSERT_EQ(Entries(lengths), Texts{"0600"});
  EXPECT_EQ(lengths.polozky[0].data, 600u);
  // Unlike the types above, a length is carried as the number itself, 600, not as a pointer.
  EXPECT_EQ(lengths.druhHodnoty, 1);
}

TEST(VelunaRadiatorLists, RowsOfOtherModelsByNameAndNothingWithoutASelection) {
  RadiatorTree t;
  Made made(Item("SILVANTO", "Trubka"));
  CPolozkaVELUNA& item = made.p;
  EXPECT_EQ(Entries(SeznamTeles(4, item, t.tree, t.trubka, nullptr)), (Texts{"Koupelnové", "Příčkové"}));
  // Without a model there are no rows to offer, and on the next line without a row no bodies. The
  // lists must come back empty instead of following the null pointer.
  EXPECT_TRUE(SeznamTeles(4, item, t.tree, nullptr, nullptr).polozky.empty());
  EXPECT_TRUE(SeznamTeles(5, item, t.tree, t.kompakt, nullptr).polozky.empty());
  // Column 9 has no list at all, which zobrazit tells apart from a list that is merely empty.
  EXPECT_FALSE(SeznamTeles(9, item, t.tree, t.kompakt, t.r22).zobrazit);
}

TEST(VelunaRadiatorLists, ColourPaletteInItsOwnOrder) {
  RadiatorTree t;
  Made made(Item("TAMIR", "Kompakt"));
  CPolozkaVELUNA& item = made.p;
  item.m_Barva = 99;
  const SeznamHodnot list = SeznamTeles(8, item, t.tree, nullptr, nullptr);
  ASSERT_EQ(list.polozky.size(), 20u);
  EXPECT_FALSE(list.serazeny);
  EXPECT_EQ(list.polozky.front().text.substr(0, 5), "10 - ");
  EXPECT_EQ(list.polozky.front().data, 10u);
  EXPECT_EQ(list.polozky.back().text, "99 - Ostatní barvy RAL");
  EXPECT_EQ(Preselected(list), "99 - Ostatní barvy RAL");
  // Each text must be a two-digit code, " - " and a name. For "99 - Ostatní barvy RAL" atoi stops
  // at the space and gives 99, which must equal the entry's data.
  for (const SeznamHodnot::Polozka& p : list.polozky) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(p.text.substr(2, 3), " - ");
    EXPECT_EQ(atoi(p.text.c_str()), (int)p.data);
  }
  // Colour 0 is not in the palette, so nothing starts selected; falling back to the first entry
  // would fail here.
  item.m_Barva = 0;
  EXPECT_EQ(SeznamTeles(8, item, t.tree, nullptr, nullptr).Predvybrany(), -1);
}

TEST(VelunaConvectorLists, EntriesAndPreselectionOfTheCatalogueColumns) {
  ConvectorTree t;
  // A size of 0 stands for one not chosen yet and must not filter. With (0, 260, 1500) the lengths
  // come from the depth alone.
  auto size = [](int h, int b, int l) {
    return [=](CPolozkaVELUNA& p) {
      p.m_Typ = 8;
      p.m_Vyska = h;
      p.m_Hloubka = b;
      p.m_Delka = l;
    };
  };
  const ListCase cases[] = {
      {"lines once each", 2, Item("QUIRENT", "QV"), {"QUIRENT", "PERONDA", "TIBERON"}, "QUIRENT", true},
      {"QUIRENT types in the table's order, unknown last", 3, Item("QUIRENT", "KAVRO"),
       {"QN", "QV", "KAVRO", "MELVO", "ZZZ"}, "KAVRO", false},
      {"type codes of the model's rows", 4, Item("QUIRENT", "QV", size(0, 0, 0)), {"8", "9"}, "8", false},
      {"heights once each", 5, Item("QUIRENT", "QV", size(140, 0, 0)), {"0110", "0140"}, "0140", true},
      {"depths of the item's height", 6, Item("QUIRENT", "QV", size(110, 260, 0)), {"180", "260"}, "260", true},
      {"lengths of height 110 only", 7, Item("QUIRENT", "QV", size(110, 0, 1000)), {"1250", "1000", "2000"},
       "1000", true},
      {"lengths of height and depth", 7, Item("QUIRENT", "QV", size(110, 180, 0)), {"1250", "1000"}, "", true},
      {"lengths of a depth alone", 7, Item("QUIRENT", "QV", size(0, 260, 1500)), {"1500", "2000"}, "1500", true},
  };
  for (const ListCase& c : cases) Check(c, SeznamKonvektoru(c.column, Made(c.item).p, t.tree, t.qv, t.r8));
  // For an item without a line the convectors' type list is not shown, while the radiators' list
  // of the same column is shown empty.
  EXPECT_FALSE(SeznamKonvektoru(3, Made(Item("", "")).p, t.tree, t.qv, t.r8).zobrazit);
}

struct OptionCase {
  const char* name;
  int column;
  ItemSpec item;
  Texts entries;     // empty with shown = true: a list without entries
  // The value behind each entry, in the order of the entries. It is not the index: the MELVO
  // frames carry 0, 3, 4, and the orientation list carries 1 before 0.
  std::vector<int> data;
  bool shown;
};

TEST(VelunaConvectorLists, OptionListsFollowLineAndType) {
  ConvectorTree t;
  auto grille = [](int lengthwise, int finish) {
    return [=](CPolozkaVELUNA& p) {
      p.m_PodelnaMrizka = lengthwise;
      p.m_PovrchMrizky = finish;
    };
  };
  const Texts frames = {"- bez rámečku", "U - profil U", "F - profil F", "C - Ruvena"};
  const Texts finishes = {"0 - bez rámečku", "1 - elox stříbrný", "2 - elox tmavý bronz", "3 - elox světlý bronz",
                          "9 - jiná RAL"};
  const Texts fronts = {"0 - bez snížení", "1 - snížení na straně přívodů", "2 - snížení naproti přívodům",
                        "3 - snížení na obou stranách"};
  // Types are matched without regard to case and with a suffix allowed: "Kavro-E" must follow the
  // rule of KAVRO, "melvo" and "MELVO-E" that of MELVO.
  const OptionCase cases[] = {
      {"QUIRENT supply", 100, Item("QUIRENT", "QV"), {"P - vpravo", "L - vlevo"}, {0, 1}, true},
      {"ZENTARO connection", 100, Item("ZENTARO", "ZP"),
       {"SP - spodní vpravo", "SL - spodní vlevo", "BP - boční vpravo", "BL - boční vlevo"}, {0, 1, 2, 3}, true},
      {"other lines no supply", 100, Item("TIBERON", "T1"), {}, {}, true},
      {"fronts", 101, Item("QUIRENT", "QV"), fronts, {0, 1, 2, 3}, true},
      {"KAVRO front not lowered", 101, Item("QUIRENT", "Kavro-E"), {"0 - bez snížení"}, {0}, true},
      {"QUIRENT type without lowering", 101, Item("QUIRENT", "nbsk"), {}, {}, false},
      {"no type no fronts", 101, Item("QUIRENT", ""), {}, {}, false},
      {"orientation", 102, Item("QUIRENT", "QV"), {"L - podélná", "R - příčná"}, {1, 0}, true},
      {"MELVO offers no lengthwise grille", 102, Item("QUIRENT", "MELVO-E"), {"R - příčná"}, {0}, true},
      {"frame types", 103, Item("QUIRENT", "QV"), frames, {0, 1, 2, 3}, true},
      {"KAVRO fold only", 103, Item("QUIRENT", "KAVRO"), {"P - přehyb"}, {5}, true},
      {"MELVO frames", 103, Item("QUIRENT", "melvo"), {"- bez rámečku", "C - Ruvena", "T - Melvo"}, {0, 3, 4}, true},
      {"DRANTU frames", 103, Item("QUIRENT", "DRANTU"), {"- bez rámečku", "U - profil U", "C - Ruvena"}, {0, 1, 3},
       true},
      {"frame finishes", 104, Item("QUIRENT", "QV"), finishes, {0, 1, 2, 3, 9}, true},
      {"KAVRO no frame finish", 104, Item("QUIRENT", "KAVRO"), {"0 - bez rámečku"}, {0}, true},
      {"surface of aluminium", 107, Item("QUIRENT", "QV", grille(0, 12)), {"0 - nelakovaná", "9 - jiná RAL"}, {0, 9},
       true},
      {"surface of wood", 107, Item("QUIRENT", "QV", grille(0, 21)), {"0 - nelakovaná", "1 - lakovaná"}, {0, 1},
       true},
      {"surface of finish 41", 107, Item("QUIRENT", "QV", grille(1, 41)), {"6 - RAL 9006", "9 - jiná RAL"}, {6, 9},
       true},
      {"surface of finish 30", 107, Item("QUIRENT", "QV", grille(0, 30)), {}, {}, true},
      {"surface only for QUIRENT", 107, Item("PERONDA", "NVB", grille(0, 12)), {}, {}, true},
      {"lengthwise surcharge", 110, Item("QUIRENT", "QV"), {"0", "10"}, {0, 10}, true},
      {"lacquer surcharge", 111, Item("QUIRENT", "QV"), {"0", "30"}, {0, 30}, true},
      {"spacer surcharge", 112, Item("QUIRENT", "QV"), {"0", "10"}, {0, 10}, true},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The passed model and row stay QV and "8" even for items of other lines. ZENTARO is not in
    // this tree at all, so the options must follow the item's own line and type texts.
    const SeznamHodnot list = SeznamKonvektoru(c.column, Made(c.item).p, t.tree, t.qv, t.r8);
    EXPECT_EQ(list.zobrazit, c.shown);
    EXPECT_EQ(Entries(list), c.entries);
    std::vector<int> data;
    for (const SeznamHodnot::Polozka& p : list.polozky) data.push_back((int)p.data);
    EXPECT_EQ(data, c.data);
    EXPECT_FALSE(list.serazeny);
    // None of these lists starts with a selected entry, unlike the catalogue columns and the
    // grille material.
    EXPECT_EQ(list.Predvybrany(), -1);
  }
}

TEST(VelunaConvectorLists, GrilleMaterialByOrientationEachFinishOnce) {
  ConvectorTree t;
  struct Case {
    int lengthwise;
    std::vector<int> codes;
  } cases[] = {
      {0, {11, 12, 13, 50, 51, 52, 20, 21, 22, 30, 40, 41, 0}},
      {1, {11, 12, 13, 50, 51, 52, 30, 40, 41, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lengthwise);
    Made made(Item("QUIRENT", "QV"));
    CPolozkaVELUNA& item = made.p;
    item.m_PodelnaMrizka = c.lengthwise;
    // Finish 41 is offered for both orientations, so the same preselection is expected in both
    // cases. The lengthwise list lacks 20, 21 and 22, which makes it 10 entries instead of 13.
    item.m_PovrchMrizky = 41;
    const SeznamHodnot list = SeznamKonvektoru(106, item, t.tree, t.qv, t.r8);
    ASSERT_EQ(list.polozky.size(), c.codes.size());
    for (size_t i = 0; i < c.codes.size(); i++) {
      EXPECT_EQ(list.polozky[i].data, (DWORD_PTR)c.codes[i]);
      EXPECT_EQ(list.polozky[i].text, GrilleFinishName(c.codes[i]));
    }
    EXPECT_EQ(Preselected(list), GrilleFinishName(41));
  }
  EXPECT_TRUE(SeznamKonvektoru(106, Made(Item("ZENTARO", "ZP")).p, t.tree, t.qv, t.r8).polozky.empty());
}

TEST(VelunaModelOrder, EachLineInItsTablesOrderUnknownTypesLastInCatalogueOrder) {
  ConvectorTree t;
  struct Case {
    const char* line;
    Texts types;
  } cases[] = {
      {"PERONDA", {"NVB", "NVA", "HKW", "PDN", "XYZ", "ABC"}},
      {"QUIRENT", {"QN", "QV", "KAVRO", "MELVO", "ZZZ"}},
      {"TIBERON", {"T2", "T1"}},
      {"MAGNOLT", {}},
  };
  // One array serves all the cases, so SeradModely has to empty it first. Otherwise PERONDA's six
  // models would still stand before QUIRENT's five, and MAGNOLT, which has no model here, would
  // not come out empty.
  TIndirectArray<CXKModel> result(5, 2, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SeradModely(t.tree, c.line, result);
    Texts types;
    for (int i = 0; i < result.Count; i++) types.push_back((const char*)result[i]->m_Typ);
    EXPECT_EQ(types, c.types);
  }
  EXPECT_EQ(t.tree.m_Modely.Count, 13);  // the tree keeps its models
}

// Ranks start at 1 and depend on the line as well as the type: NVB is 1 for PERONDA but unknown
// for ZENTARO. An unknown type or a line without a table gives INT_MAX, which sorts behind any
// rank in a table.
TEST(VelunaModelOrder, RanksOfTheFourTables) {
  EXPECT_EQ(PoradiTypu("PERONDA", "NVB"), 1);
  EXPECT_EQ(PoradiTypu("QUIRENT", "QK"), 14);
  EXPECT_EQ(PoradiTypu("MAGNOLT", "MV"), 3);
  EXPECT_EQ(PoradiTypu("ZENTARO", "ZK"), 5);
  EXPECT_EQ(PoradiTypu("ZENTARO", "NVB"), INT_MAX);
  EXPECT_EQ(PoradiTypu("TIBERON", "T1"), INT_MAX);
}

TEST(VelunaQuirentRules, FrameTypesTheTypeAllows) {
  struct Case {
    const char* line;
    const char* type;
    // The choices before the correction; the next three are those after it. A frame the type does
    // not allow falls back to 0 and leaves front and finish alone, so QV with 4, 1, 1 becomes 0,
    // 1, 1. KAVRO instead forces 5, 0, 0. The frames that survive match those the frame list
    // offers for the type.
    int frame, front, finish;
    int expectedFrame, expectedFront, expectedFinish;
  } cases[] = {
      {"QUIRENT", "KAVRO", 1, 2, 3, 5, 0, 0},
      {"QUIRENT", "kavro-e", 5, 2, 3, 5, 0, 0},  // front and finish go even when the frame was right
      {"QUIRENT", "DRANTU", 2, 1, 1, 0, 1, 1},
      {"QUIRENT", "DRANTU-E", 3, 1, 1, 3, 1, 1},
      {"QUIRENT", "DRANTU", 4, 1, 1, 0, 1, 1},
      {"QUIRENT", "MELVO", 4, 1, 1, 4, 1, 1},
      {"QUIRENT", "MELVO", 1, 1, 1, 0, 1, 1},
      {"QUIRENT", "MELVO", 2, 1, 1, 0, 1, 1},
      {"QUIRENT", "QV", 2, 1, 1, 2, 1, 1},
      {"QUIRENT", "QV", 4, 1, 1, 0, 1, 1},
      {"QUIRENT", "QV", 5, 1, 1, 0, 1, 1},
      {"PERONDA", "KAVRO", 4, 2, 3, 4, 2, 3},  // other lines are left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " frame " + std::to_string(c.frame));
    Made made(Item(c.line, c.type));
    CPolozkaVELUNA& item = made.p;
    item.m_TypRamu = c.frame;
    item.m_Celo = c.front;
    item.m_PovrchRamu = c.finish;
    // Changes the item in place, so each case builds a fresh one.
    OpravVolbyQUIRENT(item);
    EXPECT_EQ(item.m_TypRamu, c.expectedFrame);
    EXPECT_EQ(item.m_Celo, c.expectedFront);
    EXPECT_EQ(item.m_PovrchRamu, c.expectedFinish);
  }
}

// The list starts one pixel right of the cell's left edge and one below its bottom, and is as wide
// as the cell or its entries, whichever is wider. For the cell 100 to 180 wide, entries of 60 give
// 101 to 181 and entries of 150 give 101 to 251.
TEST(VelunaListPlace, BelowAboveOrCutAtTheScreen) {
  const RECT screen = {0, 0, 1280, 1000};  // the list ends at least 5 pixels above 1000
  struct Case {
    const char* name;
    RECT cell;
    int ideal, height;
    // Decides the last two cases, where 700 pixels fit neither below (421 + 700 is past 995) nor
    // above (400 - 700 is negative). Radiators then keep the top at 421, convectors start at 0,
    // and both end at 995.
    bool radiators;
    RECT expected;
  } cases[] = {
      {"below the cell", {100, 500, 180, 520}, 60, 200, true, {101, 521, 181, 721}},
      {"as wide as its entries", {100, 500, 180, 520}, 150, 200, false, {101, 521, 251, 721}},
      {"ending exactly 5 pixels above the edge", {100, 500, 180, 520}, 60, 474, true, {101, 521, 181, 995}},
      {"above the cell", {100, 900, 180, 920}, 60, 300, true, {101, 600, 181, 900}},
      {"radiators: below, cut, with a scroll bar", {100, 400, 180, 420}, 60, 700, true, {101, 421, 197, 995}},
      {"convectors: from the screen's top, with a scroll bar", {100, 400, 180, 420}, 60, 700, false,
       {101, 0, 197, 995}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is the width of a scroll bar, added when the list is cut: 101 + 80 + 16
    // gives the right edge 197.
    const RECT r = MistoSeznamu(c.cell, screen, c.ideal, c.height, c.radiators, 16);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

}  // namespace
