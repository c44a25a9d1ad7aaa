// The correction-factor dialogs driven from inside their modal loops: every
// picture and radio button with the value it gives, whether it ends the
// dialog and what the selected-value field shows; OK without a choice,
// Cancel, the pictures and mark-up labels, and the help topics.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "DialogyResource.h"
#include "Program.h"
#include "SelectFi.h"
#include "gdi.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// The shared GDI set the mark-up labels draw with, made once.
void EnsureGdi() {
  // A function-local static runs Init on the first call only; later calls just check the
  // remembered result again, so each test can call this first without making the set twice.
  static BOOL made = g_PGdi.Init();
  ASSERT_TRUE(made);
}

// One control: its value, whether its click ends the dialog, the field's text
// afterwards (only the cover dialog has the field).
struct Row {
  int id;
  double value;
  bool ends;
  // Empty for rows that end the dialog, where the field is not read, and throughout the two tables
  // whose dialogs are checked without a field.
  const char* field;
};

// The field's texts are written with a decimal comma. The shelf picture IDC_FI0_OBR_PARAPET has no
// row, because clicking it neither gives a value nor ends the dialog; a test of its own covers it.
const Row FI0_ROWS[] = {
  {IDC_FI0_OBR_ZASTENA, 1.10, true, ""}, {IDC_FI0_110, 1.10, false, "1,10"},
  {IDC_FI0_OBR_VOLNE, 1.00, true, ""},   {IDC_FI0_100, 1.00, false, "1,00"},
  {IDC_FI0_H100, 0.98, false, "0,98"},   {IDC_FI0_H80, 0.97, false, "0,97"},
  {IDC_FI0_H60, 0.96, false, "0,96"},    {IDC_FI0_H40, 0.95, false, "0,95"},
  {IDC_FI0_OBR_SKRIN, 0.87, true, ""},   {IDC_FI0_087, 0.87, false, "0,87"},
  {IDC_FI0_A75, 1.00, false, "1,00"},    {IDC_FI0_A60, 0.95, false, "0,95"},
  {IDC_FI0_A50, 0.90, false, "0,90"},    {IDC_FI0_A40, 0.85, false, "0,85"},
  {IDC_FI0_A30, 0.60, false, "0,60"},
};
// Each picture shares its value with one radio: the picture ends the dialog at once, the radio
// waits for OK.
const Row FIP_ROWS[] = {
  {IDC_FIP_POD_OKNEM, 1.00, true, ""}, {IDC_FIP_VEDLE_OKNA, 0.95, true, ""}, {IDC_FIP_PROTI_OKNU, 0.90, true, ""},
  {IDC_FIP_R1, 1.00, false, ""},       {IDC_FIP_R2, 0.95, false, ""},        {IDC_FIP_R3, 0.90, false, ""},
};
// Connections 1 and 2 both give 1.00, so the value alone cannot tell their controls apart; for the
// radios the check state does.
const Row FIX_ROWS[] = {
  {IDC_FIX_OBR1, 1.00, true, ""},  {IDC_FIX_OBR2, 1.00, true, ""},  {IDC_FIX_OBR3, 0.90, true, ""},
  {IDC_FIX_OBR4, 0.78, true, ""},  {IDC_FIX_OBR5, 0.85, true, ""},  {IDC_FIX_OBR6, 0.87, true, ""},
  {IDC_FIX_R1, 1.00, false, ""},   {IDC_FIX_R2, 1.00, false, ""},   {IDC_FIX_R3, 0.90, false, ""},
  {IDC_FIX_R4, 0.78, false, ""},   {IDC_FIX_R5, 0.85, false, ""},   {IDC_FIX_R6, 0.87, false, ""},
};

// What one click did: the dialog's result, whether the loop ended on the
// click itself, the control's check state and the field right after it.
struct Outcome {
  // No row expects -1 as result or value, so a default left in place fails the comparison instead
  // of passing for an answer.
  INT_PTR result = -1;
  bool endedOnClick = false;
  bool checked = false;
  std::string field;
  double value = -1;
};

// The task is posted before DoModal because DoModal returns only when the dialog has ended; the
// modal loop then runs it with the window already there. That is why the lambda reads m_hWnd when
// it runs and does not take a copy beforehand.
template <class Dialog>
Outcome ClickAndConfirm(int id) {
  Dialog dialog(nullptr);
  ModalWatchdog watchdog;
  Outcome outcome;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "factor");
    Click(::GetDlgItem(dialog.m_hWnd, id));
    // EndDialog clears the flag ContinueModal reads, but the window goes only when the loop
    // unwinds, so the end can be seen here, right after the click.
    outcome.endedOnClick = !dialog.ContinueModal();
    // Pressing OK as well would blur whether the picture or the button ended the dialog.
    if (outcome.endedOnClick) return;
    outcome.checked = IsChecked(::GetDlgItem(dialog.m_hWnd, id));
    outcome.field = GetItemText(dialog.m_hWnd, IDC_FI0_VYBRANA);
    Click(::GetDlgItem(dialog.m_hWnd, IDOK));
  });
  outcome.result = dialog.DoModal();
  // The member belongs to the C++ object, so it can still be read after the window is destroyed.
  outcome.value = dialog.m_dHodnota;
  return outcome;
}

// Taking the table by reference lets the compiler deduce N, so a row added to a table is tested
// without a count to keep in step.
template <class Dialog, size_t N>
void CheckTable(const Row (&rows)[N], bool hasField) {
  EnsureGdi();
  for (const Row& row : rows) {
    SCOPED_TRACE("control " + std::to_string(row.id));
    const Outcome outcome = ClickAndConfirm<Dialog>(row.id);
    EXPECT_EQ(IDOK, outcome.result);
    EXPECT_EQ(row.ends, outcome.endedOnClick);
    // Compared exactly, with no tolerance: a value that had passed through a float would fail,
    // since 0.95f is not the double 0.95.
    EXPECT_EQ(row.value, outcome.value) << "the double nearest the decimal number";
    // For a control that ends the dialog the task returned before reading the check state, so
    // there is nothing to compare.
    if (!row.ends) {
      EXPECT_TRUE(outcome.checked);
    }
    if (hasField && !row.ends) {
      EXPECT_EQ(row.field, outcome.field);
    }
  }
}

TEST(FactorDialogs, EveryControlGivesItsValue) {
  CheckTable<CDlgSelectFi0>(FI0_ROWS, true);
  CheckTable<CDlgSelectFip>(FIP_ROWS, false);
  CheckTable<CDlgSelectFix>(FIX_ROWS, false);
}

// OK without any click gives 0.0 (the callers store 1.0), Cancel IDCANCEL.
template <class Dialog>
void CheckNoChoice(int button, INT_PTR expected) {
  Dialog dialog(nullptr);
  ModalWatchdog watchdog;
  PostTask([&] { Click(::GetDlgItem(dialog.m_hWnd, button)); });
  EXPECT_EQ(expected, dialog.DoModal());
  // The value is 0.0 after OK and after Cancel alike, so only DoModal's result tells the two
  // apart.
  EXPECT_EQ(0.0, dialog.m_dHodnota);
}

TEST(FactorDialogs, OkWithoutChoiceGivesZeroAndCancelEnds) {
  EnsureGdi();
  CheckNoChoice<CDlgSelectFi0>(IDOK, IDOK);
  CheckNoChoice<CDlgSelectFip>(IDOK, IDOK);
  CheckNoChoice<CDlgSelectFix>(IDOK, IDOK);
  CheckNoChoice<CDlgSelectFi0>(IDCANCEL, IDCANCEL);
  CheckNoChoice<CDlgSelectFip>(IDCANCEL, IDCANCEL);
  CheckNoChoice<CDlgSelectFix>(IDCANCEL, IDCANCEL);
}

TEST(FactorDialogs, CoverDialogRadiosReplaceEachOtherAndTheShelfPictureDoesNothing) {
  EnsureGdi();
  CDlgSelectFi0 dialog(nullptr);
  ModalWatchdog watchdog;
  std::string fieldFirst, fieldAfterShelf, fieldLast;
  // Each flag starts as the opposite of what is expected below, so the test cannot pass if the
  // task never ran.
  bool firstStillChecked = true, open = false, lastChecked = false, bold = false;
  double afterShelf = -1;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "cover");
    // WM_GETFONT returns the handle the control was given, so this holds only for the shared bold
    // font itself, not for another font that looks the same.
    bold = ::SendDlgItemMessageA(dialog.m_hWnd, IDC_FI0_VYBRANA, WM_GETFONT, 0, 0) ==
           (LRESULT)(HFONT)g_PGdi.m_BoldFont;
    Click(::GetDlgItem(dialog.m_hWnd, IDC_FI0_A60));
    fieldFirst = GetItemText(dialog.m_hWnd, IDC_FI0_VYBRANA);
    // Clicked after a choice was made, so that doing nothing is visible: the value must stay 0.95
    // and the field "0,95".
    Click(::GetDlgItem(dialog.m_hWnd, IDC_FI0_OBR_PARAPET));
    open = dialog.ContinueModal() != FALSE;
    afterShelf = dialog.m_dHodnota;
    fieldAfterShelf = GetItemText(dialog.m_hWnd, IDC_FI0_VYBRANA);
    // The gap's radio and the grille's radio lie in different groups of the template.
    Click(::GetDlgItem(dialog.m_hWnd, IDC_FI0_A30));
    fieldLast = GetItemText(dialog.m_hWnd, IDC_FI0_VYBRANA);
    // Windows unticks automatic radio buttons only within one group; across groups the dialog has
    // to clear the earlier choice itself.
    firstStillChecked = IsChecked(::GetDlgItem(dialog.m_hWnd, IDC_FI0_A60));
    lastChecked = IsChecked(::GetDlgItem(dialog.m_hWnd, IDC_FI0_A30));
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(IDOK, dialog.DoModal()) << "Enter presses \"Vyber\"";
  EXPECT_TRUE(bold);
  EXPECT_EQ("0,95", fieldFirst);
  EXPECT_TRUE(open);
  EXPECT_EQ(0.95, afterShelf);
  EXPECT_EQ("0,95", fieldAfterShelf);
  EXPECT_EQ("0,60", fieldLast);
  EXPECT_FALSE(firstStillChecked);
  EXPECT_TRUE(lastChecked);
  EXPECT_EQ(0.60, dialog.m_dHodnota);
}

TEST(FactorDialogs, RadioThenPictureEndsWithThePicturesValue) {
  EnsureGdi();
  CDlgSelectFix dialog(nullptr);
  ModalWatchdog watchdog;
  // The two values differ, 0.78 for the radio and 0.85 for the picture, so a result kept from the
  // first click would show.
  PostTask([&] {
    Click(::GetDlgItem(dialog.m_hWnd, IDC_FIX_R4));
    Click(::GetDlgItem(dialog.m_hWnd, IDC_FIX_OBR5));
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(0.85, dialog.m_dHodnota);

  // The same order on the cover dialog: 0.95 from the radio, then 1.10 from the picture, which
  // must win.
  CDlgSelectFi0 cover(nullptr);
  PostTask([&] {
    Click(::GetDlgItem(cover.m_hWnd, IDC_FI0_H40));
    Click(::GetDlgItem(cover.m_hWnd, IDC_FI0_OBR_ZASTENA));
  });
  EXPECT_EQ(IDOK, cover.DoModal());
  EXPECT_EQ(1.10, cover.m_dHodnota);
}

// A picture control's bitmap: its resource id is the template's, its size the drawing's.
struct Picture {
  int id;
  int bitmap;
  int width, height;
};

// Everything is read while the dialog is open, inside the task; only the caption is carried out
// and compared after the loop. Escape ends the dialog, hence the expected IDCANCEL.
template <class Dialog>
void CheckLooks(const char* caption, const std::vector<Picture>& pictures, const std::vector<int>& labels,
                const char* label, const char* shotName) {
  Dialog dialog(nullptr);
  ModalWatchdog watchdog;
  std::string shownCaption;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, shotName);
    shownCaption = GetText(dialog.m_hWnd);
    for (const Picture& p : pictures) {
      SCOPED_TRACE("picture " + std::to_string(p.id));
      HWND control = ::GetDlgItem(dialog.m_hWnd, p.id);
      ASSERT_TRUE(control);
      // Without SS_NOTIFY a static control does not tell its parent about clicks, and the picture
      // could not be used as a button.
      EXPECT_TRUE(::GetWindowLongA(control, GWL_STYLE) & SS_NOTIFY);
      // This is the handle the control itself holds, not a copy, so it must not be deleted here,
      // unlike the bitmap loaded below.
      HBITMAP shown = (HBITMAP)::SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0);
      ASSERT_TRUE(shown);
      BITMAP info;
      ASSERT_TRUE(::GetObjectA(shown, sizeof(info), &info));
      EXPECT_EQ(p.width, info.bmWidth);
      EXPECT_EQ(p.height, info.bmHeight);
      // Shows that the id names a bitmap in the running executable; the sizes above were taken
      // from the control's own image.
      HBITMAP resource = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(p.bitmap));
      ASSERT_TRUE(resource) << "bitmap " << p.bitmap;
      ::DeleteObject(resource);
    }
    for (int id : labels) {
      HWND control = ::GetDlgItem(dialog.m_hWnd, id);
      // The control's text is the raw mark-up; turning it into symbols happens only when the label
      // is drawn.
      EXPECT_EQ(label, GetText(control)) << id;
      // The static types are numbers, not separate flags, so the masked value is compared whole:
      // SS_BITMAP (0x0E) shares bits with SS_OWNERDRAW (0x0D) and would pass a plain bit test.
      EXPECT_EQ(SS_OWNERDRAW, ::GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) << id;
    }
    testsupport::SaveShotWhenAsked(dialog.m_hWnd, shotName);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ(caption, shownCaption);
}

TEST(FactorDialogs, PicturesAndMarkUpLabels) {
  EnsureGdi();
  // Each picture row gives the control, its bitmap resource, and the width and height in pixels.
  // The shelf picture is included here, although it gives no value.
  CheckLooks<CDlgSelectFi0>("Opravný součinitel na zákryt tělesa",
                            {{IDC_FI0_OBR_ZASTENA, IDB_FI0_ZASTENA, 110, 90},
                             {IDC_FI0_OBR_VOLNE, IDB_FI0_VOLNE, 110, 90},
                             {IDC_FI0_OBR_PARAPET, IDB_FI0_PARAPET, 110, 90},
                             {IDC_FI0_OBR_SKRIN, IDB_FI0_SKRIN, 110, 90}},
                            {IDC_FI0_ZNACKA, IDC_FI0_ZNACKA_H, IDC_FI0_ZNACKA_A}, "@sj@d0", "fi0");
  CheckLooks<CDlgSelectFip>("Opravný součinitel na umístění tělesa ve vytápěném prostoru",
                            {{IDC_FIP_POD_OKNEM, IDB_FIP_POD_OKNEM, 150, 150},
                             {IDC_FIP_VEDLE_OKNA, IDB_FIP_VEDLE_OKNA, 150, 150},
                             {IDC_FIP_PROTI_OKNU, IDB_FIP_PROTI_OKNU, 150, 150}},
                            {IDC_FIP_ZNACKA}, "@sj@dp", "fip");
  CheckLooks<CDlgSelectFix>("Opravný součinitel na připojení tělesa",
                            {{IDC_FIX_OBR1, IDB_FIX_1, 120, 75}, {IDC_FIX_OBR2, IDB_FIX_2, 120, 75},
                             {IDC_FIX_OBR3, IDB_FIX_3, 120, 75}, {IDC_FIX_OBR4, IDB_FIX_4, 120, 75},
                             {IDC_FIX_OBR5, IDB_FIX_5, 120, 75}, {IDC_FIX_OBR6, IDB_FIX_6, 120, 75}},
                            {IDC_FIX_ZNACKA1, IDC_FIX_ZNACKA2}, "@sj@dx", "fix");
}

// --- Help topics, traced through the HTML Help seam.

struct HelpCall {
  // Copied into a string, since the caller's buffer need not outlive the call.
  std::string file;
  UINT command;
};
// Global because TraceHelp is a plain function pointer and cannot carry state; the fixture empties
// it before each test.
std::vector<HelpCall> g_helpCalls;

// Stands in for the HTML Help entry: it records the request and opens no window, so the help file
// need not exist.
HWND WINAPI TraceHelp(HWND, const char* file, UINT command, DWORD_PTR) {
  g_helpCalls.push_back({file, command});
  return nullptr;
}

// The constructor puts TraceHelp in place and the destructor restores the earlier entry, so tests
// outside this fixture are not traced.
class HelpTopics : public ::testing::Test {
protected:
  HelpTopics() {
    // The dialogs are expected to append "::/" and their topic to this path.
    strcpy(g_HelpPath, "C:\\Napoveda\\KaldenVELUNA.chm");
    previous_ = SetHtmlHelpEntry(TraceHelp);
    g_helpCalls.clear();
  }
  ~HelpTopics() override {
    SetHtmlHelpEntry(previous_);
    g_HelpPath[0] = 0;
  }

  template <class Dialog>
  void AskHelp(LRESULT* answer) {
    Dialog dialog(nullptr);
    ModalWatchdog watchdog;
    PostTask([&] {
      // The message F1 would bring with Cancel as the control asked about; the topic expected is
      // still the dialog's own. SendMessage returns only after handling, so the call is recorded
      // before Escape is pressed.
      HELPINFO info = {sizeof(info), HELPINFO_WINDOW, IDCANCEL, ::GetDlgItem(dialog.m_hWnd, IDCANCEL), 0, {0, 0}};
      *answer = ::SendMessageA(dialog.m_hWnd, WM_HELP, 0, (LPARAM)&info);
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal()) << "help leaves the dialog open";
  }

  HtmlHelpFn previous_;
};

TEST_F(HelpTopics, EachDialogShowsItsTopic) {
  EnsureGdi();
  // Starts at -1 because 0 is the answer expected from a handled WM_HELP.
  LRESULT answers[3] = {-1, -1, -1};
  AskHelp<CDlgSelectFi0>(&answers[0]);
  AskHelp<CDlgSelectFip>(&answers[1]);
  AskHelp<CDlgSelectFix>(&answers[2]);
  const char* topics[] = {"::/OpravSoucZakryt.html", "::/OpravSoucUmisteni.html", "::/OpravSoucPripojeni.html"};
  // Must stop the test on a wrong count: the loop runs over the recorded calls and indexes topics,
  // which has three entries. The order of topics follows the three AskHelp calls.
  ASSERT_EQ(3u, g_helpCalls.size());
  for (size_t i = 0; i < g_helpCalls.size(); ++i) {
    EXPECT_EQ(std::string("C:\\Napoveda\\KaldenVELUNA.chm") + topics[i], g_helpCalls[i].file);
    EXPECT_EQ(0u, g_helpCalls[i].command) << "HH_DISPLAY_TOPIC";
  }
  for (LRESULT answer : answers) EXPECT_EQ(0, answer);
}

}  // namespace
