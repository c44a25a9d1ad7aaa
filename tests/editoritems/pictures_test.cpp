// A model's picture list: the rules that turn a chosen file into an entry,
// and the model dialog's "Při&dat" / "&Odebrat" / OK on its combo box, with
// the file choice replaced (and once the real open-file dialog).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Knihovna.h"
#include "ObrazkyModelu.h"
#include "PolozkyDialogy.h"
#include "editoritems_support.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;
using itemstest::ComboItems;
using itemstest::Press;

namespace {

const int kCombo = 1038, kPridat = 1042, kOdebrat = 1043;

TEST(PictureRules, ChosenFileBecomesItsPathBelowThePictureFolder) {
  const char* common = "C:\\X\\spolecne\\";
  struct Case {
    const char* path;
    const char* entry;
  };
  const Case cases[] = {
      {"C:\\X\\spolecne\\GrafDok\\Telesa\\kotva.jpg", "\\kotva.jpg"},
      {"C:\\X\\spolecne\\GrafDok\\Telesa\\Detail\\name.jpg", "\\Detail\\name.jpg"},
      // Windows names ignore case.
      {"c:\\x\\SPOLECNE\\grafdok\\TELESA\\Kotva.JPG", "\\Kotva.JPG"},
      // Outside the folder: no entry (it would name no real file).
      {"C:\\jinde\\kotva.jpg", ""},
      {"C:\\X\\spolecne\\GrafDok\\TelesaStara\\kotva.jpg", ""},
      {"C:\\X\\spolecne\\GrafDok\\Telesa\\", ""},
      {"C:\\X\\spolecne\\GrafDok\\Telesa", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.entry, NazevObrazku(c.path, common)) << c.path;
  EXPECT_STREQ("", NazevObrazku(nullptr, common));

  // The entry leads back to the file.
  EXPECT_STREQ("C:\\X\\spolecne\\GrafDok\\Telesa", SlozkaObrazku(common));
  EXPECT_STREQ("C:\\X\\spolecne\\GrafDok\\Telesa\\kotva.jpg", CestaObrazku(SlozkaObrazku(common), "\\kotva.jpg"));
}

TEST(PictureRules, ListTakesEachPictureOnceInOrder) {
  CStringArray list;
  struct Case {
    const char* entry;
    BOOL added;
  };
  const Case cases[] = {{"\\a.bmp", TRUE}, {"\\Detail\\b.jpg", TRUE}, {"\\A.BMP", FALSE},
                        {"", FALSE},       {"\\c.jpg", TRUE},         {"\\detail\\B.jpg", FALSE}};
  for (const Case& c : cases) EXPECT_EQ(c.added, PridejNazev(list, c.entry)) << c.entry;
  EXPECT_FALSE(PridejNazev(list, nullptr));
  ASSERT_EQ(3, list.GetSize());
  EXPECT_STREQ("\\a.bmp", list[0]);
  EXPECT_STREQ("\\Detail\\b.jpg", list[1]);
  EXPECT_STREQ("\\c.jpg", list[2]);
}

TEST(PictureRules, FileChoiceStartsInTheLastFolderOrThePictureFolder) {
  PosledniSlozkaObrazku().Empty();
  EXPECT_STREQ("C:\\X\\spolecne\\GrafDok\\Telesa\\*.*", PocatecniVyberObrazku("C:\\X\\spolecne\\"));
  PosledniSlozkaObrazku() = "C:\\X\\spolecne\\GrafDok\\Telesa\\Detail";
  EXPECT_STREQ("C:\\X\\spolecne\\GrafDok\\Telesa\\Detail\\*.*", PocatecniVyberObrazku("C:\\X\\spolecne\\"));
  PosledniSlozkaObrazku().Empty();
}

// --- The model dialog's picture buttons.

std::vector<std::string> g_Choice;
int g_Choices = 0;
BOOL ChooseFiles(CDlg_Model&, CStringArray& paths) {
  g_Choices++;
  for (const std::string& p : g_Choice) paths.Add(p.c_str());
  return !g_Choice.empty();
}

class ModelPictures : public ::testing::Test {
protected:
  void SetUp() override {
    common_ = itemstest::PictureTree(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_FALSE(common_.empty());
    folder_ = common_ + "GrafDok\\Telesa\\";
    previous_ = CDlg_Model::s_pVyberSouboru;
    CDlg_Model::s_pVyberSouboru = &ChooseFiles;
    g_Choice.clear();
    g_Choices = 0;
    PosledniSlozkaObrazku().Empty();
  }
  void TearDown() override {
    CDlg_Model::s_pVyberSouboru = previous_;
    PosledniSlozkaObrazku().Empty();
  }
  std::string common_, folder_;
  BOOL (*previous_)(CDlg_Model&, CStringArray&) = nullptr;
};

TEST_F(ModelPictures, NewModelHasNoPicturesAndOkGivesAnEmptyList) {
  CDlg_Model dialog(40, 50, nullptr);
  dialog.m_Obrazky.Add("\\stale.bmp");  // emptied on OK, whatever it held
  dialog.m_Obrazky.RemoveAll();
  const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
    EXPECT_EQ("", ComboItems(GetDlgItem(d, kCombo)));
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(50, r.top);
    // "&Odebrat" on an empty list does nothing.
    Press(d, kOdebrat);
    EXPECT_EQ("", ComboItems(GetDlgItem(d, kCombo)));
    Press(d, 25476);
  });
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ(0, dialog.m_Obrazky.GetSize());
}

TEST_F(ModelPictures, AddedFilesJoinTheListOnceAndOkCollectsThemInOrder) {
  testsupport::MessageBoxRecorder boxes;
  CDlg_Model dialog(10, 10, nullptr);
  dialog.m_Obrazky.Add("\\obr_maly.bmp");
  dialog.m_Obrazky.Add("\\chybi.jpg");
  const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
    HWND combo = GetDlgItem(d, kCombo);
    EXPECT_EQ("[\\obr_maly.bmp]|\\chybi.jpg", ComboItems(combo));
    // A file in a subfolder, one already listed (other case), and one from outside.
    g_Choice = {folder_ + "Detail\\obr_bloky.jpg", folder_ + "OBR_MALY.BMP", "C:\\jinde\\cizi.jpg"};
    Press(d, kPridat);
    EXPECT_EQ(1, g_Choices);
    EXPECT_EQ("[\\obr_maly.bmp]|\\chybi.jpg|\\Detail\\obr_bloky.jpg", ComboItems(combo));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].text.find("C:\\jinde\\cizi.jpg")) << boxes.Boxes()[0].text;
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].text.find(folder_)) << boxes.Boxes()[0].text;
    // Every chosen file's folder is remembered in turn: the last one stays.
    EXPECT_STREQ("C:\\jinde", PosledniSlozkaObrazku());

    // A choice that is cancelled changes nothing.
    g_Choice.clear();
    Press(d, kPridat);
    EXPECT_EQ("[\\obr_maly.bmp]|\\chybi.jpg|\\Detail\\obr_bloky.jpg", ComboItems(combo));

    // "&Odebrat" removes the selected entry and selects the first.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    Press(d, kOdebrat);
    EXPECT_EQ("[\\obr_maly.bmp]|\\Detail\\obr_bloky.jpg", ComboItems(combo));
    Press(d, kOdebrat);
    EXPECT_EQ("[\\Detail\\obr_bloky.jpg]", ComboItems(combo));
    // With nothing selected, adding selects the first entry.
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0);
    g_Choice = {folder_ + "obr_vadny.jpg"};
    Press(d, kPridat);
    EXPECT_EQ("[\\Detail\\obr_bloky.jpg]|\\obr_vadny.jpg", ComboItems(combo));
    testsupport::SaveScreenshotAs(d, "editoritems_model.png");
    // An empty text in the box is not taken over.
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)"");
    Press(d, 25476);
  });
  EXPECT_EQ(IDOK, result);
  ASSERT_EQ(2, dialog.m_Obrazky.GetSize());
  EXPECT_STREQ("\\Detail\\obr_bloky.jpg", dialog.m_Obrazky[0]);
  EXPECT_STREQ("\\obr_vadny.jpg", dialog.m_Obrazky[1]);
}

// An entry longer than a path buffer is kept whole, not dropped.
TEST_F(ModelPictures, LongEntriesSurviveOk) {
  const std::string longName = "\\" + std::string(300, 'd') + ".jpg";
  CDlg_Model dialog(10, 10, nullptr);
  dialog.m_Obrazky.Add(longName.c_str());
  dialog.m_Obrazky.Add("\\obr_maly.bmp");
  EXPECT_EQ(IDOK, itemstest::RunModal(dialog, [&](HWND d) { Press(d, 25476); }));
  ASSERT_EQ(2, dialog.m_Obrazky.GetSize());
  EXPECT_EQ(longName, std::string(dialog.m_Obrazky[0]));
}

TEST_F(ModelPictures, StornoKeepsTheCallersList) {
  CDlg_Model dialog(10, 10, nullptr);
  dialog.m_Obrazky.Add("\\obr_maly.bmp");
  const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
    Press(d, kOdebrat);
    EXPECT_EQ("", ComboItems(GetDlgItem(d, kCombo)));
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, result);
  ASSERT_EQ(1, dialog.m_Obrazky.GetSize());
}

// The real open-file dialog: it opens 20 pixels right of and below the
// model dialog's point, in the picture folder, and a name typed there
// becomes the entry.
TEST_F(ModelPictures, OpenFileDialogStartsInThePictureFolderBesideTheModelDialog) {
  CDlg_Model::s_pVyberSouboru = previous_;
  CDlg_Model dialog(60, 70, nullptr);
  RECT fileDialog = {};
  const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
    testsupport::PostTask([&] {
      HWND found = nullptr;
      testsupport::PumpUntil(
          [&] {
            found = testsupport::FindWindowOfThread([](HWND w) { return GetDlgItem(w, 1148 /* file name */) != nullptr; });
            return found != nullptr;
          },
          20000);
      if (!found) return;
      GetWindowRect(found, &fileDialog);
      SetDlgItemTextA(found, 1148, "obr_maly.bmp");
      SendMessageA(found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(found, IDOK));
    });
    Press(d, kPridat);
    EXPECT_EQ("[\\obr_maly.bmp]", ComboItems(GetDlgItem(d, kCombo)));
    Press(d, 25476);
  });
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ(80, fileDialog.left);
  EXPECT_EQ(90, fileDialog.top);
  ASSERT_EQ(1, dialog.m_Obrazky.GetSize());
  EXPECT_STREQ("\\obr_maly.bmp", dialog.m_Obrazky[0]);
  EXPECT_EQ(folder_.substr(0, folder_.size() - 1), std::string(PosledniSlozkaObrazku()));
}

}  // namespace
