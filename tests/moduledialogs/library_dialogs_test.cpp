// The catalogue library's copies of the correction-factor dialogs and the
// output calculator. The built Tobrask.dll is opened for its resources only:
// its templates and pictures must be the program's, under the library's own
// template ids; the shared dialog code, given the library's ids the way the
// library gives them (g_ModulDialogu below), then runs on the library's
// templates and pictures: values, pictures, help topics and the calculator's
// fields.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Kalkulator.h"
#include "KalkulatorResource.h"
#include "ModulDialogu.h"
#include "ModulDialoguResource.h"
#include "SelectFi.h"
#include "SelectFiResource.h"
#include "gdi.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// The program's template ids (KaldenVELUNA's DialogyResource.h, resource.h),
// linked into this test for comparison.
enum { PROGRAM_FI0 = 1093, PROGRAM_FIP = 1091, PROGRAM_FIX = 1092, PROGRAM_VYPOCET_QN = 1096 };

structFlexWriteAttr g_znacky;
std::vector<std::string> g_temata;
void ZaznamenejNapovedu(HWND, const char* topic) { g_temata.push_back(topic); }

}  // namespace

// What the library's module gives the shared code, with a recorder for help
// and the program's attributes.
const structModulDialogu g_ModulDialogu = {
  IDD_SELECT_FI0, IDD_SELECT_FIP, IDD_SELECT_FIX, IDD_VYPOCET_Q_N, &g_znacky, &ZaznamenejNapovedu,
};

namespace {

// The library opened as a resource file: none of its code runs.
class LibraryDialogs : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static BOOL made = g_PGdi.Init();
    ASSERT_TRUE(made);
    g_znacky = g_PGdi.m_FlexWriteAttr;
  }
  void SetUp() override {
    library_ = ::LoadLibraryExA(LIBRARY_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(library_) << LIBRARY_PATH;
    // The library's templates are found in its module, not in this program.
    AfxSetResourceHandle(library_);
    g_temata.clear();
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    if (library_) ::FreeLibrary(library_);
  }

  // A resource's bytes in module, empty when it is missing.
  static std::string Bytes(HMODULE module, int id, const char* type) {
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return "";
    const char* data = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    return std::string(data, ::SizeofResource(module, found));
  }

  HMODULE library_ = nullptr;
};

TEST_F(LibraryDialogs, CarriesTheProgramsTemplatesAndPicturesUnderItsOwnIds) {
  const HMODULE program = ::GetModuleHandleA(nullptr);
  const struct {
    int library, program;
  } templates[] = {{IDD_SELECT_FI0, PROGRAM_FI0}, {IDD_SELECT_FIP, PROGRAM_FIP},
                   {IDD_SELECT_FIX, PROGRAM_FIX}, {IDD_VYPOCET_Q_N, PROGRAM_VYPOCET_QN}};
  for (const auto& t : templates) {
    SCOPED_TRACE("template " + std::to_string(t.library));
    const std::string own = Bytes(library_, t.library, (const char*)RT_DIALOG);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(Bytes(program, t.program, (const char*)RT_DIALOG), own);
    EXPECT_EQ("", Bytes(library_, t.program, (const char*)RT_DIALOG)) << "the program's id is not the library's";
  }
  EXPECT_EQ(20852, IDD_VYPOCET_Q_N);
  for (int picture = IDB_FI0_ZASTENA; picture <= IDB_FIP_PROTI_OKNU; ++picture) {
    SCOPED_TRACE("bitmap " + std::to_string(picture));
    const std::string own = Bytes(library_, picture, (const char*)RT_BITMAP);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(Bytes(program, picture, (const char*)RT_BITMAP), own);
  }
}

// A picture click ends the dialog with its value; the pictures come from the
// library's module (this program's copies are never asked for, as the
// dialog's instance is the module its template came from).
template <class Dialog>
void CheckPictureClick(int picture, double value) {
  Dialog dialog(nullptr);
  ModalWatchdog watchdog;
  bool shown = false;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "library_factor");
    shown = ::SendDlgItemMessageA(dialog.m_hWnd, picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
    Click(::GetDlgItem(dialog.m_hWnd, picture));
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(value, dialog.m_dHodnota);
  EXPECT_TRUE(shown) << "the library's picture";
}

TEST_F(LibraryDialogs, FactorDialogsRunOnTheLibrarysTemplates) {
  CheckPictureClick<CDlgSelectFi0>(IDC_FI0_OBR_SKRIN, 0.87);
  CheckPictureClick<CDlgSelectFip>(IDC_FIP_VEDLE_OKNA, 0.95);
  CheckPictureClick<CDlgSelectFix>(IDC_FIX_OBR4, 0.78);
}

// F1 goes to the module's help with the dialog's topic; the dialog stays open.
template <class Dialog>
void AskHelp() {
  Dialog dialog(nullptr);
  ModalWatchdog watchdog;
  PostTask([&] {
    HELPINFO info = {sizeof(info), HELPINFO_WINDOW, IDCANCEL, ::GetDlgItem(dialog.m_hWnd, IDCANCEL), 0, {0, 0}};
    ::SendMessageA(dialog.m_hWnd, WM_HELP, 0, (LPARAM)&info);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

TEST_F(LibraryDialogs, HelpGoesToTheModulesHelp) {
  AskHelp<CDlgSelectFi0>();
  AskHelp<CDlgSelectFip>();
  AskHelp<CDlgSelectFix>();
  EXPECT_EQ((std::vector<std::string>{"OpravSoucZakryt.html", "OpravSoucUmisteni.html", "OpravSoucPripojeni.html"}),
            g_temata);
}

// The calculator on the library's template: the shared code finds its fields.
TEST_F(LibraryDialogs, CalculatorRunsOnTheLibrarysTemplate) {
  CDlg_Vypocet_Q_n dialog(nullptr);
  ModalWatchdog watchdog;
  std::string q, caption;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "library_calculator");
    caption = GetText(dialog.m_hWnd);
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_VQN_QN, "1000");
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_VQN_TW1, "55");
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_VQN_DT, "10");
    dialog.VypocitejQ();
    q = GetItemText(dialog.m_hWnd, IDC_VQN_VYSLEDNE_Q);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_EQ("Výpočet Q nebo n", caption);
  // 1000 W at 75/65/20 (ΔTn = 50 K) at 55/45/20: 25/35 is not below 0.7, so
  // the arithmetic ΔT = 30 K counts: 1000 · (30 / 50)^1.3 = 515 W.
  EXPECT_EQ("515", q);
}

}  // namespace
