// The small query dialogs driven from inside their modal loops: their
// templates' texts, the count's and the increment's range checks, the
// remembered choice of the required-output question and the
// three choices of the factor-change question.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogyResource.h"
#include "MaleDotazy.h"
#include "regtest.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// The caption and the texts of the template's controls, by id (statics without an id in order).
std::vector<std::string> Texts(HWND dialog) {
  std::vector<std::string> texts{GetText(dialog)};
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const std::string text = GetText(child);
    if (!text.empty()) texts.push_back(std::to_string(::GetDlgCtrlID(child)) + "=" + text);
  }
  return texts;
}

template <class Dialog>
std::vector<std::string> OpenAndRead(const char* shotName) {
  Dialog dialog(nullptr);
  ModalWatchdog watchdog;
  std::vector<std::string> texts;
  PostTask([&] {
    texts = Texts(dialog.m_hWnd);
    testsupport::SaveShotWhenAsked(dialog.m_hWnd, shotName);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  return texts;
}

TEST(QueryDialogs, TemplatesCarryTheirTextsExactly) {
  // Reading the stored choice needs a profile of its own: none is written here.
  EXPECT_EQ((std::vector<std::string>{"Duplikace místností", "-1=Vybrané místnosti duplikovat s přírůstkem",
                                      "1052=0", "1=O&K", "2=Storno", "-1=Přírůstek může mít zápornou hodnotu"}),
            OpenAndRead<CDlg_DuplMi2>("duplmi2"));
  EXPECT_EQ((std::vector<std::string>{"Počet těles", "1=OK", "2=Storno", "-1=Zadejte počet těles", "1052=2"}),
            OpenAndRead<CDlg_PocetTeles>("pocetteles"));
  EXPECT_EQ((std::vector<std::string>{
                "Dotaz", "1=OK",
                "1103=Vložit novou hodnotu Fí  jen do těles, kde je hodnota Fí shodná s původní hodnotou ",
                "1104=Vložit novou hodnotu Fí do všech těles",
                "1143=Vložit novou hodnotu Fí až do nově přidávaných těles ",
                "-1=Změna se týká jen těles v právě editované provozní skupině"}),
            OpenAndRead<CDlg_Zmena_Fi>("zmenafi"));
  EXPECT_EQ((std::vector<std::string>{"Hodnota požadovaného výkonu tělesa",
                                      "1103=Zachovat stávající hodnotu požadovaného výkonu",
                                      "1104=Hodnotu požadovaného výkonu nahradit hodnotou QTr vybraného tělesa",
                                      "1=O&K"}),
            OpenAndRead<CDlg_DotazQTp>("dotazqtp"));
}

// --- The count: 1 to 100 with the framework's range message.

struct CountCase {
  const char* typed;
  bool accepted;
};

TEST(QueryDialogs, CountAcceptsOneToHundredOnly) {
  const CountCase cases[] = {{"0", false}, {"101", false}, {"1", true}, {"100", true}, {"", false}};
  for (const CountCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    MessageBoxRecorder boxes;
    CDlg_PocetTeles dialog(nullptr);
    dialog.m_nPocet = 1;  // as the callers set it
    ModalWatchdog watchdog;
    std::string initial;
    bool openAfterOk = false;
    PostTask([&] {
      initial = GetItemText(dialog.m_hWnd, IDC_HODNOTA);
      ::SetDlgItemTextA(dialog.m_hWnd, IDC_HODNOTA, c.typed);
      Click(::GetDlgItem(dialog.m_hWnd, IDOK));
      openAfterOk = dialog.ContinueModal() != FALSE;
      if (openAfterOk) Click(::GetDlgItem(dialog.m_hWnd, IDCANCEL));
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ("1", initial);
    EXPECT_EQ(!c.accepted, openAfterOk);
    EXPECT_EQ(c.accepted ? IDOK : IDCANCEL, result);
    if (c.accepted) {
      EXPECT_EQ(atoi(c.typed), dialog.m_nPocet);
      EXPECT_TRUE(boxes.Boxes().empty());
    } else {
      ASSERT_EQ(1u, boxes.Boxes().size());
      if (*c.typed) {
        EXPECT_EQ("Zadejte celé číslo od 1 do 100.", boxes.Boxes()[0].text);
      }
    }
  }
}

TEST(QueryDialogs, CountFieldTakesDigitsOnly) {
  CDlg_PocetTeles dialog(nullptr);
  ModalWatchdog watchdog;
  PostTask([&] {
    ::SetDlgItemTextA(dialog.m_hWnd, IDC_HODNOTA, "");
    TypeText(::GetDlgItem(dialog.m_hWnd, IDC_HODNOTA), "1x2");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(12, dialog.m_nPocet);
}

// --- The increment: a signed whole number within a million either way; any
// other text is refused with a box and the dialog stays open.

struct IncrementCase {
  const char* typed;
  int increment;    // when taken
  const char* box;  // when refused
};

// The whole text is one signed whole number within a million either way
// ("1 000" a thousand), or empty for 0; any other text is refused with the
// box that names the range, and the dialog stays open.
TEST(QueryDialogs, IncrementIsASignedWholeNumberWithinItsRange) {
  const char* const box = "Přírůstek smí být celé číslo od -1 000 000 do 1 000 000.";
  const IncrementCase cases[] = {
      {"10", 10, nullptr},           {"-10", -10, nullptr},         {" 25", 25, nullptr},
      {"", 0, nullptr},              {"1 000", 1000, nullptr},      {"1000000", 1000000, nullptr},
      {"-1 000 000", -1000000, nullptr}, {"1000001", 0, box},       {"-1000001", 0, box},
      {"99999999999", 0, box},       {"abc", 0, box},               {"-", 0, box},
      {"12-5", 0, box},              {"2,5", 0, box},
  };
  for (const IncrementCase& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    MessageBoxRecorder boxes;
    CDlg_DuplMi2 dialog(nullptr);
    dialog.m_nPrirustek = 7;
    ModalWatchdog watchdog;
    std::string initial;
    bool openAfterOk = false;
    PostTask([&] {
      initial = GetItemText(dialog.m_hWnd, IDC_HODNOTA);
      ::SetDlgItemTextA(dialog.m_hWnd, IDC_HODNOTA, c.typed);
      PressKey(VK_RETURN);
      PumpMessages();
      openAfterOk = dialog.ContinueModal() != FALSE;
      if (openAfterOk) Click(::GetDlgItem(dialog.m_hWnd, IDCANCEL));
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ("7", initial);
    EXPECT_EQ(c.box != nullptr, openAfterOk);
    EXPECT_EQ(c.box ? IDCANCEL : IDOK, result);
    if (!c.box) {
      EXPECT_EQ(c.increment, dialog.m_nPrirustek);
      EXPECT_TRUE(boxes.Boxes().empty());
    } else {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    }
  }
  CDlg_DuplMi2 fresh(nullptr);
  EXPECT_EQ(0, fresh.m_nPrirustek);
  ModalWatchdog watchdog;
  PostTask([&] {
    ::SetDlgItemTextA(fresh.m_hWnd, IDC_HODNOTA, "-3");
    Click(::GetDlgItem(fresh.m_hWnd, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, fresh.DoModal());
  EXPECT_EQ(0, fresh.m_nPrirustek) << "Storno leaves the member";
}

// --- The required-output question remembers the choice confirmed with OK.

class DotazQTp : public ::testing::Test {
protected:
  DotazQTp()
    : company_(std::string("ZTest_Dialogs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
      area_(HKEY_CURRENT_USER, "Software\\" + company_) {
    profile_.SetRegistryKey(company_.c_str());
    profile_.SetProfileName("Kalden-VELUNA");
    previous_ = AfxGetAppProfile();
    AfxSetAppProfile(&profile_);
  }
  ~DotazQTp() override { AfxSetAppProfile(previous_); }

  regtest::Value Stored() const {
    return regtest::Read(HKEY_CURRENT_USER, "Software\\" + company_ + "\\Kalden-VELUNA\\Program", "DotazQTp");
  }
  // Opens the question, reads which radio is checked, then chooses (or not) and ends with the key.
  int Ask(int choose, UINT key, INT_PTR expected) {
    CDlg_DotazQTp dialog(nullptr);
    ModalWatchdog watchdog;
    int shown = -1;
    PostTask([&] {
      if (IsChecked(::GetDlgItem(dialog.m_hWnd, IDC_VOLBA1))) shown = 0;
      if (IsChecked(::GetDlgItem(dialog.m_hWnd, IDC_VOLBA2))) shown = shown == -1 ? 1 : 2;
      if (choose >= 0) Click(::GetDlgItem(dialog.m_hWnd, choose == 0 ? IDC_VOLBA1 : IDC_VOLBA2));
      PressKey(key);
    });
    EXPECT_EQ(expected, dialog.DoModal());
    if (expected == IDOK && choose >= 0) {
      EXPECT_EQ(choose, dialog.m_nVolba);
    }
    return shown;
  }

  std::string company_;
  regtest::Area area_;
  CWinAppProfile profile_;
  CWinAppProfile* previous_;
};

TEST_F(DotazQTp, OpensWithTheChoiceLastConfirmedAndEscKeepsIt) {
  EXPECT_EQ(0, Ask(1, VK_RETURN, IDOK)) << "nothing stored: keep the required output";
  regtest::Value stored = Stored();
  ASSERT_TRUE(stored.found);
  EXPECT_EQ((DWORD)REG_DWORD, stored.type);
  EXPECT_EQ(1u, stored.bytes[0]);

  EXPECT_EQ(1, Ask(0, VK_ESCAPE, IDCANCEL)) << "the stored choice, read anew";
  EXPECT_EQ(1, Ask(-1, VK_RETURN, IDOK)) << "Esc left it";
  EXPECT_EQ(1, Ask(0, VK_RETURN, IDOK));
  EXPECT_EQ(0, Ask(-1, VK_ESCAPE, IDCANCEL));
  EXPECT_EQ(0u, Stored().bytes[0]);
}

// --- The factor change: three choices, the first preset; Esc cancels.

TEST(QueryDialogs, FactorChangeGivesEachOfItsThreeChoices) {
  EXPECT_STREQ("CDlg_Zmena_Fi", RUNTIME_CLASS(CDlg_Zmena_Fi)->m_lpszClassName);
  const int radios[] = {IDC_VOLBA1, IDC_VOLBA2, IDC_VOLBA3};
  for (int choice = 0; choice < 3; ++choice) {
    CDlg_Zmena_Fi dialog(nullptr);
    ModalWatchdog watchdog;
    bool preset = false;
    PostTask([&] {
      preset = IsChecked(::GetDlgItem(dialog.m_hWnd, IDC_VOLBA1));
      Click(::GetDlgItem(dialog.m_hWnd, radios[choice]));
      Click(::GetDlgItem(dialog.m_hWnd, IDOK));
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(preset);
    EXPECT_EQ(choice, dialog.m_nVolba);
  }
  CDlg_Zmena_Fi dialog(nullptr);
  ModalWatchdog watchdog;
  PostTask([&] {
    Click(::GetDlgItem(dialog.m_hWnd, IDC_VOLBA3));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal()) << "no Cancel button, Esc cancels";
  EXPECT_EQ(0, dialog.m_nVolba);
}

}  // namespace
