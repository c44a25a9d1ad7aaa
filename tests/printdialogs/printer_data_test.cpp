// The printer data against a printer of our own behind the seam (Wine has
// none; tests/support/fakeprinter.h): bins and forms with their names, ids
// and sizes, the refusals of a printer whose counts disagree, the form chosen
// for a page setup, and what goes to the document when a page setup is
// applied and read back.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "PrinterData.h"
#include "fakeprinter.h"

namespace {

using testprinter::fake;
using testprinter::FakePrinter;
const structPrinterSeam& kSeam = testprinter::FakePrinterSeam();

class PrinterData : public testing::Test {
protected:
  void SetUp() override {
    fake = FakePrinter();
    data.SetSeam(&kSeam);
  }
  CPrinterData data;
};

TEST_F(PrinterData, ReadsBinsAndFormsOncePerPrinter) {
  fake.binNames[1] = std::string(30, 'b');   // longer than a bin name holds
  ASSERT_EQ(1, data.RefreshPrinter());
  EXPECT_STREQ("Laser", data.printer);
  ASSERT_EQ(2, data.bins.Count);
  EXPECT_STREQ("Horní", data.bins[0].name);
  EXPECT_EQ(std::string(23, 'b'), data.bins[1].name);
  EXPECT_EQ(4, data.bins[1].id);
  ASSERT_EQ(3, data.forms.Count);
  EXPECT_STREQ("A3", data.forms[1].name);
  EXPECT_EQ(8, data.forms[1].id);
  EXPECT_EQ(2970, data.forms[1].width);
  EXPECT_EQ(4200, data.forms[1].length);
  const int calls = fake.capabilityCalls;
  EXPECT_EQ(1, data.RefreshPrinter());
  EXPECT_EQ(calls, fake.capabilityCalls);   // same printer and port: nothing read again
  fake.portName = "LPT2:";
  EXPECT_EQ(1, data.RefreshPrinter());
  EXPECT_GT(fake.capabilityCalls, calls);
}

// Every refusal answers 0; counts that disagree leave their list empty, and
// a printer without bins leaves the forms empty too.
TEST_F(PrinterData, PrintersThatCannotBeReadAreRefused) {
  const struct {
    const char* name;
    void (*spoil)();
    int bins, forms;
  } cases[] = {
      {"no bins", [] { fake.binNames.clear(); }, 0, 0},
      {"bin ids disagree", [] { fake.binIds.pop_back(); }, 0, 0},
      {"no forms", [] { fake.formNames.clear(); }, 2, 0},
      {"paper ids disagree", [] { fake.formIds.pop_back(); }, 2, 0},
      {"paper sizes disagree", [] { fake.formSizes.push_back({1, 1}); }, 2, 0},
      {"the engine does not answer", [] { fake.contextFails = true; }, 0, 0},
  };
  for (const auto& c : cases) {
    fake = FakePrinter();
    CPrinterData fresh;
    fresh.SetSeam(&kSeam);
    c.spoil();
    EXPECT_EQ(0, fresh.RefreshPrinter()) << c.name;
    EXPECT_EQ(c.bins, fresh.bins.Count) << c.name;
    EXPECT_EQ(c.forms, fresh.forms.Count) << c.name;
    structPageSetup settings;
    EXPECT_EQ(0, fresh.UpdatePageSettings(&settings)) << c.name;
  }
}

TEST_F(PrinterData, ChoosesTheFormByIdElseTheNearestInSize) {
  ASSERT_EQ(1, data.RefreshPrinter());
  const struct {
    int paper, width, length, form;
  } cases[] = {
      {8, 0, 0, 1},          // by id, whatever the size
      {99, 2150, 2800, 2},   // Letter is nearest
      {99, 2100, 2980, 0},   // A4
      {99, 2535, 3585, 0},   // halfway between A4 and A3: the first
  };
  for (const auto& c : cases) {
    structPageSetup settings;
    settings.dmPaperSize = (short)c.paper;
    settings.dmPaperWidth = (short)c.width;
    settings.dmPaperLength = (short)c.length;
    EXPECT_EQ(c.form, data.ChooseForm(settings)) << c.paper << " " << c.width << "x" << c.length;
  }
  CPrinterData empty;
  EXPECT_EQ(-1, empty.ChooseForm(structPageSetup()));
}

// Without a printer's forms the document still gets the stored paper, turned
// for landscape, and the margins; the device record is not sent.
TEST_F(PrinterData, WithoutFormsTheStoredPaperAndOrientationReachTheDocument) {
  structPageSetup settings;
  settings.dmOrientation = 2;
  EXPECT_EQ(0, data.ApplyPageSettings(&settings));
  EXPECT_TRUE(fake.devices.empty());
  ASSERT_EQ(1u, fake.formats.size());
  EXPECT_DOUBLE_EQ(297.0, fake.formats[0].width);
  EXPECT_DOUBLE_EQ(210.0, fake.formats[0].height);
  EXPECT_EQ(300, fake.formats[0].resolution);
  EXPECT_EQ(1, fake.margins);
  EXPECT_EQ(2, settings.dmOrientation);
}

// Applying: the nearest form's id and size, the document's source for an
// unknown bin, the device record, then the document's state read back with
// the page format (landscape swaps the sides) and the margins.
TEST_F(PrinterData, AppliesAPageSetupAndReadsTheDocumentBack) {
  structPageSetup settings;
  ASSERT_EQ(1, data.RefreshPrinter());
  settings.dmPaperSize = 99;
  settings.dmPaperWidth = 2960;
  settings.dmPaperLength = 4190;
  settings.dmOrientation = 2;
  settings.dmDefaultSource = 7;   // no such bin
  settings.Zrcadlove = 1;
  fake.source = 4;
  fake.orientation = 2;
  fake.paper = 8;
  ASSERT_EQ(1, data.ApplyPageSettings(&settings));
  ASSERT_EQ(1u, fake.devices.size());
  EXPECT_EQ(nullptr, fake.devices[0].printer);
  EXPECT_EQ(8, fake.devices[0].paperSize);
  EXPECT_EQ(2, fake.devices[0].orientation);
  EXPECT_EQ(4, fake.devices[0].source);
  EXPECT_EQ(8, settings.dmPaperSize);
  EXPECT_EQ(2970, settings.dmPaperWidth);
  EXPECT_EQ(4200, settings.dmPaperLength);
  ASSERT_EQ(1u, fake.formats.size());
  EXPECT_DOUBLE_EQ(420.0, fake.formats[0].width);
  EXPECT_DOUBLE_EQ(297.0, fake.formats[0].height);
  EXPECT_EQ(300, fake.formats[0].resolution);
  EXPECT_EQ(1, fake.formats[0].mirrored);
  EXPECT_EQ(1, fake.margins);

  // The document on a paper the printer does not list.
  fake.paper = 55;
  EXPECT_EQ(0, data.UpdatePageSettings(&settings));
  EXPECT_EQ(1u, fake.formats.size());
}

}  // namespace
