// The picture viewer "Grafická dokumentace" on the fixture pictures: a list
// handed to it, stepping through it in the combo box, what the picture area
// shows (read back from the screen), a missing and a damaged file, hiding,
// and its placement.
#include <gtest/gtest.h>

#include <string>

#include "DlgObrazky.h"
#include "Knihovna.h"
#include "VzorovyKatalog.h"
#include "editoritems_support.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;
using itemstest::ComboItems;

namespace {

const int kCombo = 1038, kArea = 1040, kFolder = 1046;

class PictureViewer : public ::testing::Test {
protected:
  void SetUp() override {
    // A folder of its own per test: no file a former test's viewer read is
    // deleted and written again.
    common_ = itemstest::PictureTree(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_FALSE(common_.empty());
    Nastaveni().Umisteni[CNastaveniKatalogu::OBRAZEK] = WINDOWPLACEMENT{};
  }
  void Set(std::initializer_list<const char*> names) {
    list_.Array.DeleteAll();
    for (const char* n : names) list_.Array.Add(new CIDString(n));
  }
  // The viewer's window after the combo box chose the entry as the mouse
  // does (opened list, Enter).
  void Choose(CDlg_Obrazky& viewer, int index) {
    HWND combo = GetDlgItem(viewer.m_hWnd, kCombo);
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    SendMessageA(viewer.m_hWnd, WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELENDOK), (LPARAM)combo);
    testsupport::PumpFor(50);
  }
  // The colour at a point of the picture area, relative to its middle.
  uint32_t AreaPixel(CDlg_Obrazky& viewer, int dx, int dy) {
    HWND area = GetDlgItem(viewer.m_hWnd, kArea);
    UpdateWindow(viewer.m_hWnd);
    testsupport::PumpFor(50);
    const testsupport::Bitmap shot = testsupport::CaptureWindow(area);
    return shot.At(shot.width / 2 + dx, shot.height / 2 + dy);
  }
  static uint32_t Window() {
    const COLORREF c = GetSysColor(COLOR_WINDOW);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  std::string common_;
  TIdPtrArray<CIDString> list_{5, 1, 1};
};

TEST_F(PictureViewer, ShowsTheListsPicturesOneAtATime) {
  testsupport::MessageBoxRecorder boxes;
  CDlg_Obrazky viewer(nullptr);
  ASSERT_TRUE(viewer.Vytvor(nullptr));
  testsupport::ScreenshotOnFailure shot(viewer.m_hWnd, "viewer");
  HWND combo = GetDlgItem(viewer.m_hWnd, kCombo);
  EXPECT_TRUE(IsWindowVisible(viewer.m_hWnd));
  EXPECT_EQ("Grafická dokumentace", testsupport::GetText(viewer.m_hWnd));
  EXPECT_EQ(" " + common_ + "GrafDok\\Telesa\\", testsupport::GetItemText(viewer.m_hWnd, kFolder));
  EXPECT_STREQ((common_ + "GrafDok\\Telesa").c_str(), viewer.DejSlozku());
  EXPECT_FALSE(viewer.MaObrazek());

  // One picture: shown in the middle at its own size, the box disabled.
  Set({"\\obr_maly.bmp"});
  viewer.ZobrazSeznam(&list_);
  EXPECT_EQ("[\\obr_maly.bmp]", ComboItems(combo));
  EXPECT_FALSE(IsWindowEnabled(combo));
  ASSERT_TRUE(viewer.MaObrazek());
  EXPECT_EQ(10, viewer.m_Obrazek.GetWidth());
  EXPECT_EQ(6, viewer.m_Obrazek.GetHeight());
  EXPECT_EQ(0xFF0000u, AreaPixel(viewer, 0, 0));
  EXPECT_EQ(0xFF0000u, AreaPixel(viewer, -4, -2));
  EXPECT_EQ(Window(), AreaPixel(viewer, 8, 0));
  EXPECT_EQ(Window(), AreaPixel(viewer, 0, 6));

  // Four entries: the box is enabled; a JPEG in a subfolder, a missing
  // file (told, nothing shown) and a damaged one (nothing shown, not told).
  Set({"\\obr_maly.bmp", "\\Detail\\obr_bloky.jpg", "\\chybi.jpg", "\\obr_vadny.jpg"});
  viewer.ZobrazSeznam(&list_);
  EXPECT_TRUE(IsWindowEnabled(combo));
  EXPECT_EQ("[\\obr_maly.bmp]|\\Detail\\obr_bloky.jpg|\\chybi.jpg|\\obr_vadny.jpg", ComboItems(combo));
  EXPECT_STREQ("\\obr_maly.bmp", viewer.DejNazev());

  Choose(viewer, 1);
  ASSERT_TRUE(viewer.MaObrazek());
  EXPECT_EQ(32, viewer.m_Obrazek.GetWidth());
  EXPECT_EQ(16, viewer.m_Obrazek.GetHeight());
  // Dark left half, light right half, each within the decoder's rounding.
  const uint32_t left = AreaPixel(viewer, -8, 0), right = AreaPixel(viewer, 8, 0);
  EXPECT_NEAR(40, int(left & 0xFF), 3) << std::hex << left;
  EXPECT_NEAR(200, int(right & 0xFF), 3) << std::hex << right;
  EXPECT_EQ(Window(), AreaPixel(viewer, 20, 0));
  EXPECT_TRUE(boxes.Boxes().empty());
  testsupport::SaveScreenshotAs(viewer.m_hWnd, "editoritems_viewer.png");

  Choose(viewer, 2);
  EXPECT_FALSE(viewer.MaObrazek());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Soubor " + common_ + "GrafDok\\Telesa\\chybi.jpg nebyl nalezen.", boxes.Boxes()[0].text);
  EXPECT_EQ(Window(), AreaPixel(viewer, 0, 0));

  Choose(viewer, 3);
  EXPECT_FALSE(viewer.MaObrazek());
  EXPECT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(Window(), AreaPixel(viewer, 0, 0));

  // Back to a picture, then a model without pictures: a plain area.
  Choose(viewer, 0);
  EXPECT_TRUE(viewer.MaObrazek());
  Set({});
  viewer.ZobrazSeznam(&list_);
  EXPECT_EQ("", ComboItems(combo));
  EXPECT_FALSE(IsWindowEnabled(combo));
  EXPECT_FALSE(viewer.MaObrazek());
  EXPECT_STREQ("", viewer.DejNazev());
  EXPECT_EQ(Window(), AreaPixel(viewer, 0, 0));
  viewer.ZobrazSeznam(nullptr);
  EXPECT_FALSE(viewer.MaObrazek());
  EXPECT_EQ(1u, boxes.Boxes().size());
}

// Up and Down in the closed list change the entry without a list that
// opens and closes: the shown picture follows each key.
TEST_F(PictureViewer, ArrowKeysInTheClosedListStepThroughThePictures) {
  testsupport::MessageBoxRecorder boxes;
  CDlg_Obrazky viewer(nullptr);
  ASSERT_TRUE(viewer.Vytvor(nullptr));
  testsupport::ScreenshotOnFailure shot(viewer.m_hWnd, "viewer_keys");
  Set({"\\obr_maly.bmp", "\\Detail\\obr_bloky.jpg"});
  viewer.ZobrazSeznam(&list_);
  HWND combo = GetDlgItem(viewer.m_hWnd, kCombo);
  SetForegroundWindow(viewer.m_hWnd);
  SetFocus(combo);
  struct Step {
    UINT key;
    const char* shown;
    int width;  // of the loaded picture
  };
  // Down at the last entry and Up at the first stay where they are.
  for (const Step& s : {Step{VK_DOWN, "\\Detail\\obr_bloky.jpg", 32}, Step{VK_DOWN, "\\Detail\\obr_bloky.jpg", 32},
                        Step{VK_UP, "\\obr_maly.bmp", 10}, Step{VK_UP, "\\obr_maly.bmp", 10}}) {
    SCOPED_TRACE(s.shown);
    testsupport::PressKey(s.key);
    testsupport::PumpFor(50);
    EXPECT_EQ(0, SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_STREQ(s.shown, viewer.DejNazev());
    ASSERT_TRUE(viewer.MaObrazek());
    EXPECT_EQ(s.width, viewer.m_Obrazek.GetWidth());
    // The small picture is red all over, the other one grey.
    EXPECT_EQ(s.width == 10, AreaPixel(viewer, 0, 0) == 0xFF0000u);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PictureViewer, ZavritHidesAndANewListStillArrives) {
  testsupport::MessageBoxRecorder boxes;
  CDlg_Obrazky viewer(nullptr);
  viewer.ZobrazSeznam(&list_);  // before the window exists: nothing happens
  ASSERT_TRUE(viewer.Vytvor(nullptr));
  SendMessageA(viewer.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(viewer.m_hWnd, IDCANCEL));
  EXPECT_TRUE(IsWindow(viewer.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(viewer.m_hWnd));
  Set({"\\obr_maly.bmp"});
  viewer.ZobrazSeznam(&list_);
  EXPECT_TRUE(viewer.MaObrazek());
  EXPECT_FALSE(IsWindowVisible(viewer.m_hWnd));
  viewer.Zobraz();
  EXPECT_TRUE(IsWindowVisible(viewer.m_hWnd));
}

// As the models dialog holds it: owned by a window whose end ends the
// viewer's window too, keeping its placement; the object stays usable.
TEST_F(PictureViewer, EndsWithItsOwnerAndCanBeCreatedAgain) {
  testsupport::MessageBoxRecorder boxes;
  HWND owner = CreateWindowExA(0, "STATIC", "vlastnik", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(nullptr, owner);
  CDlg_Obrazky viewer(nullptr);
  const RECT where = {30, 40, 480, 440};
  ASSERT_TRUE(viewer.Vytvor(CWnd::FromHandle(owner), &where));
  EXPECT_EQ(owner, GetWindow(viewer.m_hWnd, GW_OWNER));
  Set({"\\obr_maly.bmp", "\\Detail\\obr_bloky.jpg"});
  viewer.ZobrazSeznam(&list_);
  // The keyboard chooses the second picture from the opened list.
  HWND combo = GetDlgItem(viewer.m_hWnd, kCombo);
  SetForegroundWindow(viewer.m_hWnd);
  SetFocus(combo);
  testsupport::PressKey(VK_F4);
  testsupport::PressKey(VK_DOWN);
  testsupport::PressKey(VK_RETURN);
  testsupport::PumpFor(50);
  EXPECT_STREQ("\\Detail\\obr_bloky.jpg", viewer.DejNazev());
  EXPECT_EQ(32, viewer.m_Obrazek.GetWidth());

  DestroyWindow(owner);
  EXPECT_EQ(nullptr, viewer.m_hWnd);
  EXPECT_EQ(450, Nastaveni().Umisteni[CNastaveniKatalogu::OBRAZEK].rcNormalPosition.right -
                     Nastaveni().Umisteni[CNastaveniKatalogu::OBRAZEK].rcNormalPosition.left);
  ASSERT_TRUE(viewer.Vytvor(nullptr));
  viewer.ZobrazSeznam(&list_);
  EXPECT_TRUE(viewer.MaObrazek());
  EXPECT_EQ("[\\obr_maly.bmp]|\\Detail\\obr_bloky.jpg", ComboItems(GetDlgItem(viewer.m_hWnd, kCombo)));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PictureViewer, KeepsItsPlacementForTheNextTime) {
  testsupport::MessageBoxRecorder boxes;
  RECT placed = {};
  {
    CDlg_Obrazky viewer(nullptr);
    const RECT where = {50, 60, 450, 420};
    ASSERT_TRUE(viewer.Vytvor(nullptr, &where));
    GetWindowRect(viewer.m_hWnd, &placed);
    EXPECT_EQ(50, placed.left);
    EXPECT_EQ(60, placed.top);
    // The picture area grows with the window.
    RECT area;
    GetWindowRect(GetDlgItem(viewer.m_hWnd, kArea), &area);
    EXPECT_GT(area.right - area.left, 300);
  }
  const RECT stored = Nastaveni().Umisteni[CNastaveniKatalogu::OBRAZEK].rcNormalPosition;
  EXPECT_EQ(400, stored.right - stored.left);
  CDlg_Obrazky again(nullptr);
  ASSERT_TRUE(again.Vytvor(nullptr));
  RECT r;
  GetWindowRect(again.m_hWnd, &r);
  EXPECT_EQ(placed.left, r.left);
  EXPECT_EQ(placed.top, r.top);
  EXPECT_EQ(placed.right - placed.left, r.right - r.left);
}

}  // namespace

namespace {

// Every picture the sample radiators name is installed and shows.
TEST(SamplePictures, EveryNamedPictureShows) {
  tobrask::CZnacka brand;
  vzorek::VytvorRadiatory(brand);
  testsupport::MessageBoxRecorder boxes;
  Nastaveni().SpolecnaSlozka = SAMPLE_COMMON;
  CDlg_Obrazky viewer(nullptr);
  ASSERT_TRUE(viewer.Vytvor(nullptr));
  int shown = 0;
  for (int m = 0; m < brand.Models.Count; m++) {
    CModel& model = *brand.Models.Array[m];
    viewer.ZobrazSeznam(&model.Pictures);
    for (int p = 0; p < model.Pictures.Count; p++) {
      HWND combo = GetDlgItem(viewer.m_hWnd, kCombo);
      SendMessageA(combo, CB_SETCURSEL, p, 0);
      SendMessageA(viewer.m_hWnd, WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELENDOK), (LPARAM)combo);
      EXPECT_TRUE(viewer.MaObrazek()) << model.Name << " " << model.Pictures.Array[p]->Text.GetString();
      shown++;
    }
  }
  EXPECT_EQ(3, shown);
  EXPECT_TRUE(boxes.Boxes().empty());
  viewer.ZobrazSeznam(&brand.NajdiModel("ZENTARO Ventil")->Pictures);
  testsupport::PumpFor(100);
  testsupport::SaveScreenshotAs(viewer.m_hWnd, "editoritems_sample.png");
}

}  // namespace
