// The rules by which a row's module parameters give its radiators: new lists
// from section or length ranges, the recomputed values with their rounding
// and not-set cases, the templates, and the range check that guards them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneraceTeles.h"
#include "Nenastaveno.h"

using namespace tobrask;

namespace {

// A row with every switch off; the cases switch on what they test.
struct Row : CRada {
  // The IDs 7 and 3 are arbitrary but not zero, so the tests can see that generated radiators take
  // them over from the row.
  explicit Row(bool sectional) {
    Sectional = sectional;
    ModelID = 7;
    RowID = 3;
  }
};

// Lengths in list order, so that comparing one vector checks the count, the order and the values
// together.
std::vector<int> Lengths(const CRada& row) {
  std::vector<int> lengths;
  for (int i = 0; i < row.Radiators.Count; i++) lengths.push_back(row.Radiators.Array[i]->LT);
  return lengths;
}

// Appends a radiator that points back to its row, as the generated ones do. The pointer stays
// usable as long as the row keeps that radiator.
CTeleso* Radiator(CRada& row, int sections, int length) {
  CTeleso* radiator = new CTeleso;
  radiator->Sections = sections;
  radiator->LT = length;
  radiator->Row = &row;
  row.Radiators.Array.Add(radiator);
  return radiator;
}

}  // namespace

TEST(RowGeneration, NewListsFromRanges) {
  struct Case {
    const char* name;
    bool sectional;
    // For a sectional row these are section counts and the step is the width of one section; for a
    // length row all three are lengths in millimetres.
    int min, max, step, allowance, useAllowance;
    std::vector<int> lengths, sections;
    std::vector<int> outputs;  // Q_mod 1000 W per module, Q switched on
  };
  // Four sections of 60 give 240 mm and 4 × 1000 W. The length cases fit a start one step below
  // the minimum, not under 0, to which the step is added until the maximum is reached: 400 to 950
  // by 100 runs on to 1000, and 50 to 300 begins at 100. An allowance of 20 makes 400 into 420,
  // while the output stays at 0.4 × 1000 W.
  const Case cases[] = {
      {"sections 4 to 6, c 60", true, 4, 6, 60, 0, 0, {240, 300, 360}, {4, 5, 6}, {4000, 5000, 6000}},
      {"lengths 400 to 1000", false, 400, 1000, 100, 0, 0, {400, 500, 600, 700, 800, 900, 1000}, {}, {}},
      {"the last length passes the maximum", false, 400, 950, 100, 0, 0,
       {400, 500, 600, 700, 800, 900, 1000}, {}, {}},
      {"allowance lengthens, output from the heating part", false, 400, 600, 100, 20, 1, {420, 520, 620}, {},
       {400, 500, 600}},
      {"allowance switched off", false, 400, 600, 100, 20, 0, {400, 500, 600}, {}, {400, 500, 600}},
      {"allowance switched on but not above 0", false, 400, 600, 100, -20, 1, {400, 500, 600}, {},
       {400, 500, 600}},
      {"the start is never below 0", false, 50, 300, 100, 0, 0, {100, 200, 300}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row row(c.sectional);
    Radiator(row, 1, 1);  // an old radiator the new list replaces
    // 40 matches no expected count, so a counter that was left alone or merely increased would
    // show.
    row.RadiatorCounter = 40;
    structModul& m = row.Modul;
    if (c.sectional) {
      m.SectionsMin = c.min, m.SectionsMax = c.max, m.SectionWidth = c.step;
    } else {
      m.LengthMin = c.min, m.LengthMax = c.max, m.LengthStep = c.step;
    }
    m.LengthAddition = c.allowance;
    m.UseLengthAddition = c.useAllowance;
    // An empty list of outputs switches Q off for the case, and QTn is then not compared.
    m.UseQ = !c.outputs.empty();
    m.Qmod = 1000;
    structChybaRozsahu error;
    ASSERT_TRUE(ZkontrolujRozsah(row, &error)) << error.Zprava;
    GenerujSeznam(row);
    EXPECT_EQ(c.lengths, Lengths(row));
    // Must stop the test on a mismatch, since the loop below uses the radiator's index in the
    // expected vectors.
    ASSERT_EQ((int)c.lengths.size(), row.Radiators.Count);
    EXPECT_EQ(row.Radiators.Count, row.RadiatorCounter);
    for (int i = 0; i < row.Radiators.Count; i++) {
      const CTeleso& r = *row.Radiators.Array[i];
      EXPECT_EQ(i + 1, r.Number);
      EXPECT_EQ(i + 1, r.RadiatorID);
      EXPECT_EQ(&row, r.Row);
      EXPECT_EQ(7, r.ModelID);
      EXPECT_EQ(3, r.RowID);
      if (!c.sections.empty()) {
        EXPECT_EQ(c.sections[i], r.Sections);
      }
      if (!c.outputs.empty()) {
        EXPECT_EQ(c.outputs[i], r.QTn);
      }
    }
  }
}

TEST(RowGeneration, RecomputedValues) {
  const double X = NENASTAVENO;
  struct Case {
    const char* name;
    bool sectional;
    int sections, length;
    double Vmod, Mmod, Qmod, Smod, rowN, phi;
    double V, M, S, n, phiN;
    int QTn;
  };
  // A base of 450 mm takes 0.45 of each value per metre: 0.9, 4.5, 0.675 and 450 W. Three sections
  // of 12.5 W make 37.5, rounded to 38, and three of 12.4 W make 37.2, rounded to 37. A module
  // value of 0, below 0 or not set leaves its result not set, except that the output becomes 0 and
  // the correction factor 1.
  const Case cases[] = {
      {"a metre module, base 0.45 m", false, 0, 450, 2.0, 10.0, 1000, 1.5, 1.3, 1.05, 0.9, 4.5, 0.675, 1.3, 1.05, 450},
      {"half a watt rounds up", true, 3, 0, 1.5, 2.5, 12.5, 0.2, 1.28, 0.98, 4.5, 7.5, 0.6, 1.28, 0.98, 38},
      {"just below a half rounds down", true, 3, 0, 1, 1, 12.4, 1, 1.3, 1, 3, 3, 3, 1.3, 1, 37},
      {"not-set modules and exponent", true, 5, 0, 0, -1, 0, X, 0, 0, X, X, X, X, 1.0, 0},
      {"a not-set correction factor gives 1", false, 0, 1000, 1, 1, -5, 1, -1.3, X, 1, 1, 1, X, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row row(c.sectional);
    structModul& m = row.Modul;
    // All six switches are on, so each result must come from the recomputation; the next test
    // covers them switched off.
    m.UseV = m.UseM = m.UseQ = m.UseS = m.UseExponent = m.UsePhi = 1;
    m.Vmod = c.Vmod, m.Mmod = c.Mmod, m.Qmod = c.Qmod, m.Smod = c.Smod, m.PhiN = c.phi;
    row.n = c.rowN;
    CTeleso* r = Radiator(row, c.sections, c.length);
    PrepocitejTeleso(row, *r);
    EXPECT_DOUBLE_EQ(c.V, r->V);
    EXPECT_DOUBLE_EQ(c.M, r->M);
    EXPECT_DOUBLE_EQ(c.S, r->SL);
    EXPECT_DOUBLE_EQ(c.n, r->n);
    EXPECT_DOUBLE_EQ(c.phiN, r->PhiN);
    EXPECT_EQ(c.QTn, r->QTn);
  }
}

// The module's values differ from the radiator's own, so a value recomputed in spite of its switch
// would show: a volume of 4 × 9 = 36 instead of 1.
TEST(RowGeneration, SwitchedOffValuesStay) {
  Row row(true);
  structModul& m = row.Modul;
  m.Vmod = m.Mmod = m.Qmod = m.Smod = 9;
  m.PhiN = 2;
  row.n = 1.9;
  KopirujText(m.TOSTemplate, "T##");
  KopirujText(m.ProductNumberTemplate, "P##");
  CTeleso* r = Radiator(row, 4, 0);
  r->V = 1, r->M = 2, r->SL = 3, r->n = 1.1, r->PhiN = 1.2, r->QTn = 5;
  KopirujText(r->TOS, "old TOS");
  KopirujText(r->ProductNumber, "old number");
  // Goes through the row's whole list, where the tests around it recompute a single radiator.
  OpravSeznam(row);
  EXPECT_EQ(1, r->V);
  EXPECT_EQ(2, r->M);
  EXPECT_EQ(3, r->SL);
  EXPECT_EQ(1.1, r->n);
  EXPECT_EQ(1.2, r->PhiN);
  EXPECT_EQ(5, r->QTn);
  EXPECT_STREQ("old TOS", r->TOS);
  EXPECT_STREQ("old number", r->ProductNumber);
}

TEST(RowGeneration, Templates) {
  struct Case {
    const char* name;
    bool sectional;
    int sections, length;
    const char* templ;
    const char* result;  // the old text stays for a template without '#'
  };
  // The number of '#' is the least width, filled with zeros: 7 in "##" gives 07, while 120 is not
  // cut. Length rows count whole centimetres, so 459 mm gives 45, then 045. In "A#B#C" two signs
  // make the width 2, and 05 stands at the first. The longest case has 32 characters and loses its
  // last two.
  const Case cases[] = {
      {"two digits of sections", true, 7, 0, "T##/22", "T07/22"},
      {"sections above 99", true, 120, 0, "T##", "T120"},
      {"centimetres of a length row", false, 0, 1200, "X###", "X120"},
      {"three digits of centimetres, fraction dropped", false, 0, 459, "L###-A", "L045-A"},
      {"every '#' goes, the number at the first", true, 5, 0, "A#B#C", "A05BC"},
      {"no '#' leaves the text", true, 5, 0, "fixed", "old"},
      {"cut to 30 characters", true, 5, 0, "##abcdefghijklmnopqrstuvwxyz1234", "05abcdefghijklmnopqrstuvwxyz12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row row(c.sectional);
    // The same template goes into both fields, so one expected text checks both.
    row.Modul.UseTOS = row.Modul.UseProductNumber = 1;
    KopirujText(row.Modul.TOSTemplate, c.templ);
    KopirujText(row.Modul.ProductNumberTemplate, c.templ);
    CTeleso* r = Radiator(row, c.sections, c.length);
    KopirujText(r->TOS, "old");
    KopirujText(r->ProductNumber, "old");
    PrepocitejTeleso(row, *r);
    EXPECT_STREQ(c.result, r->TOS);
    EXPECT_STREQ(c.result, r->ProductNumber);
  }
}

TEST(RowGeneration, RangeCheckRefusesBadParameters) {
  struct Case {
    bool sectional;
    int min, max, step;
    const char* message;  // null: accepted
    int control;
  };
  // Sections need no width to pass, but lengths need a step above 0. The limit counts radiators: 1
  // to 9999 sections make exactly 9999 and pass, as do lengths of 100 to 999900 by 100, and one
  // more is refused. With the largest int as maximum, adding a step to a length could overflow, so
  // that range must be refused beforehand.
  const Case cases[] = {
      {true, 0, 6, 60, "Pro vytvoření nové řady těles je třeba zadat minimální počet článků", 1002},
      {true, 4, 0, 60, "Pro vytvoření nové řady těles je třeba zadat maximální počet článků", 25511},
      {true, 6, 6, 60, "Maximální počet článků musí být větší než minimální.", 25511},
      {true, 7, 6, 60, "Maximální počet článků musí být větší než minimální.", 25511},
      {true, 1, 2, 0, nullptr, 0},
      {false, 0, 600, 100, "Pro vytvoření nové řady těles je třeba zadat minimální délku", 1003},
      {false, 400, -1, 100, "Pro vytvoření nové řady těles je třeba zadat maximální délku", 25512},
      {false, 600, 600, 100, "Maximální délka musí být větší než minimální.", 25512},
      {false, 400, 600, 0, "Pro vytvoření nové řady těles je třeba zadat délku kroku dL", 25503},
      {false, 400, 600, -100, "Pro vytvoření nové řady těles je třeba zadat délku kroku dL", 25503},
      // Ranges that would fill the memory are refused before anything is deleted.
      {true, 1, 10000, 60, "Nová řada by měla více než 9999 těles. Zmenšete rozsah nebo zvětšete krok.", 25511},
      {true, 1, 9999, 60, nullptr, 0},
      {false, 1, 2147483647, 1, "Nová řada by měla více než 9999 těles. Zmenšete rozsah nebo zvětšete krok.",
       25512},
      {false, 100, 999900, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sectional << " " << c.min << ".." << c.max << " step " << c.step);
    Row row(c.sectional);
    if (c.sectional) {
      row.Modul.SectionsMin = c.min, row.Modul.SectionsMax = c.max, row.Modul.SectionWidth = c.step;
    } else {
      row.Modul.LengthMin = c.min, row.Modul.LengthMax = c.max, row.Modul.LengthStep = c.step;
    }
    structChybaRozsahu error;
    const bool accepted = ZkontrolujRozsah(row, &error);
    if (!c.message) {
      EXPECT_TRUE(accepted) << error.Zprava;
      continue;
    }
    ASSERT_FALSE(accepted);
    EXPECT_STREQ(c.message, error.Zprava);
    // The control's ID comes with the refusal so that the module dialog can put the focus on the
    // field at fault.
    EXPECT_EQ(c.control, error.Prvek);
  }
}
