// Modal dialogs from a test template: our modal loop, keyboard handling
// through PreTranslateMessage, DDX, reflection to subclassed controls.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boxtext.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// An edit that takes Enter for itself, as the grid's in-cell edit does.
class CEnterEdit : public CEdit {
public:
  int m_nEnters = 0;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
      ++m_nEnters;
      return TRUE;
    }
    return FALSE;
  }
};

class COwnerCombo : public CComboBox {
public:
  int m_nDraws = 0;
  CString m_lastText;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++m_nDraws;
    if (dis->itemID != (UINT)-1) GetLBText(dis->itemID, m_lastText);
  }
};

class CEditDialog : public CDialog {
public:
  explicit CEditDialog(bool subclassEdit = false) : CDialog(IDD_EDIT_DIALOG), m_bSubclassEdit(subclassEdit) {}
  CString m_strName;
  bool m_bSubclassEdit;
  CEnterEdit m_edit;
  COwnerCombo m_combo;
  int m_nInit = 0;
protected:
  BOOL OnInitDialog() override {
    ++m_nInit;
    CDialog::OnInitDialog();
    if (m_bSubclassEdit) m_edit.SubclassDlgItem(IDC_NAME, this);
    m_combo.SubclassDlgItem(IDC_COMBO, this);
    m_combo.AddString("Deskové těleso");
    m_combo.AddString("Konvektor");
    m_combo.SetCurSel(1);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NAME, m_strName); }
};

HWND Item(CWnd& dialog, int id) { return ::GetDlgItem(dialog.m_hWnd, id); }

TEST(ModalDialog, TypingAndPressingOkReturnsIdokWithTheText) {
  ModalWatchdog watchdog;
  CEditDialog dialog;
  PostTask([&] {
    TypeText(Item(dialog, IDC_NAME), "Kuchyně 12");
    Click(Item(dialog, IDOK));
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_STREQ("Kuchyně 12", dialog.m_strName);
  EXPECT_EQ(1, dialog.m_nInit);
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

// Keys go through our modal loop: IsDialogMessage makes commands of them.
TEST(ModalDialog, EnterAndEscapeEndTheDialog) {
  struct Case { UINT key; INT_PTR result; const char* name; };
  const Case cases[] = {{VK_RETURN, IDOK, "Enter"}, {VK_ESCAPE, IDCANCEL, "Esc"}};
  for (const Case& c : cases) {
    ModalWatchdog watchdog;
    CEditDialog dialog;
    PostTask([&] {
      TypeText(Item(dialog, IDC_NAME), "x");
      PressKey(c.key);
    });
    EXPECT_EQ(c.result, dialog.DoModal()) << c.name;
    EXPECT_STREQ(c.result == IDOK ? "x" : "", dialog.m_strName) << c.name;
  }
}

TEST(ModalDialog, SubclassedEditThatTakesEnterKeepsTheDialogOpen) {
  ModalWatchdog watchdog;
  CEditDialog dialog(true);
  bool stillOpen = false;
  PostTask([&] {
    ::SetFocus(Item(dialog, IDC_NAME));
    PressKey(VK_RETURN);
    stillOpen = dialog.ContinueModal() && IsVisible(dialog.m_hWnd);
    Click(Item(dialog, IDCANCEL));
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(1, dialog.m_edit.m_nEnters);
}

TEST(ModalDialog, ReflectedDrawItemReachesTheSubclassedComboBox) {
  ModalWatchdog watchdog;
  CEditDialog dialog;
  bool drawn = false;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "combo");
    drawn = PumpUntil([&] { return dialog.m_combo.m_nDraws > 0; });
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_TRUE(drawn);
  EXPECT_STREQ("Konvektor", dialog.m_combo.m_lastText);
}

TEST(ModalDialog, TabMovesTheFocusInTemplateOrder) {
  ModalWatchdog watchdog;
  CEditDialog dialog;
  std::vector<int> order;
  PostTask([&] {
    ScreenshotOnFailure shot(dialog.m_hWnd, "tab");
    ::SetFocus(Item(dialog, IDC_NAME));
    const UINT modifiers[] = {kNone, kNone, kNone, kNone, kShift};
    for (UINT m : modifiers) {
      PressKey(VK_TAB, m);
      order.push_back(::GetDlgCtrlID(Focus()));
    }
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ((std::vector<int>{IDC_NOTE, IDC_COMBO, IDOK, IDCANCEL, IDOK}), order);
}

TEST(ModalDialog, EndDialogInOnInitDialogEndsWithoutALoop) {
  class CQuickDialog : public CDialog {
  public:
    CQuickDialog() : CDialog(IDD_EDIT_DIALOG) {}
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      EndDialog(42);
      return TRUE;
    }
  } dialog;
  EXPECT_EQ(42, dialog.DoModal());
}

// The loop ends when the program quits or the window goes, and WM_QUIT
// stays queued for the outer loop.
TEST(ModalDialog, QuitOrALostWindowEndsTheLoopWithMinusOne) {
  ModalWatchdog watchdog;
  {
    CEditDialog dialog;
    PostTask([] { ::PostQuitMessage(3); });
    EXPECT_EQ(-1, dialog.DoModal());
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
  }
  {
    CEditDialog dialog;
    PostTask([&] { ::DestroyWindow(dialog.m_hWnd); });
    EXPECT_EQ(-1, dialog.DoModal());
  }
}

TEST(ModalDialog, SecondObjectCannotTakeAWindowThatHasOne) {
  CDialog dialog(IDD_EDIT_DIALOG);
  ASSERT_TRUE(dialog.Create(IDD_EDIT_DIALOG));
  CEdit first, second;
  EXPECT_TRUE(first.SubclassDlgItem(IDC_NAME, &dialog));
  EXPECT_FALSE(second.SubclassDlgItem(IDC_NAME, &dialog));
  EXPECT_EQ(&first, CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, IDC_NAME)));
  dialog.DestroyWindow();
}

TEST(ModalDialog, MissingTemplateAnswersMinusOne) {
  CDialog dialog(4321);
  EXPECT_EQ(-1, dialog.DoModal());
}

TEST(ModalDialog, CzechTextsOfTheTemplateShowInCodePage1250) {
  ASSERT_EQ(1250u, ::GetACP());
  CDialog dialog(IDD_CZECH_DIALOG);
  ASSERT_TRUE(dialog.Create(IDD_CZECH_DIALOG));
  ScreenshotOnFailure shot(dialog.m_hWnd, "czech");
  CString label, caption;
  dialog.GetDlgItemText(IDC_LABEL, label);
  dialog.GetWindowText(caption);
  EXPECT_STREQ("Výpočet těles – Místnost", label);
  EXPECT_STREQ("Zakázka – úprava", caption);
  EXPECT_EQ("Zrušit", GetItemText(dialog.m_hWnd, IDCANCEL));
  dialog.DestroyWindow();
}

// DDV failures keep the dialog open and put the focus on the control.
TEST(ModalDialog, RangeCheckFailureKeepsTheDialogOpenWithTheFocusOnTheField) {
  class CCountDialog : public CDialog {
  public:
    CCountDialog() : CDialog(IDD_EDIT_DIALOG) {}
    int m_nCount = 2;
    void DoDataExchange(CDataExchange* dx) override {
      DDX_Text(dx, IDC_NAME, m_nCount);
      DDV_MinMaxInt(dx, m_nCount, 1, 100);
    }
  } dialog;
  MessageBoxRecorder boxes;
  ModalWatchdog watchdog;
  int focusAfterFailure = 0;
  PostTask([&] {
    EXPECT_EQ("2", GetItemText(dialog.m_hWnd, IDC_NAME));
    ::SetWindowTextA(Item(dialog, IDC_NAME), "101");
    ::SetFocus(Item(dialog, IDC_NOTE));
    Click(Item(dialog, IDOK));
    focusAfterFailure = ::GetDlgCtrlID(Focus());
    ::SetWindowTextA(Item(dialog, IDC_NAME), "100");
    Click(Item(dialog, IDOK));
  });
  EXPECT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(100, dialog.m_nCount);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Zadejte celé číslo od 1 do 100.", boxes.Boxes()[0].text);
  EXPECT_EQ(IDC_NAME, focusAfterFailure);
}

// A message naming a long path: the box fits on the screen with its first
// line, the path broken into lines after backslashes and none of it lost.
TEST(MessageBoxes, ALongPathBreaksIntoLinesAndTheBoxFitsOnTheScreen) {
  std::string path = "C:\\dlouha";
  while (path.size() < 290) path += "\\slozka";
  path += "\\zakazka.KVX";
  const std::string text = "Nepodařilo se uložit soubor:\n" + path + "\nCesta k souboru je příliš dlouhá.";
  RECT box = {};
  std::string shown;
  ActOnNext([](HWND w) { return ::GetDlgItem(w, 0xFFFF) != nullptr; },
            [&](HWND w) {
              ::GetWindowRect(w, &box);
              shown = GetItemText(w, 0xFFFF);
              ::PostMessageA(w, WM_COMMAND, IDOK, 0);
            });
  ModalWatchdog watchdog;
  EXPECT_EQ(IDOK, PMessageBox(nullptr, text.c_str(), "Chyba", MB_OK));
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.right, ::GetSystemMetrics(SM_CXSCREEN));
  // Breaks of their own kind, which the test support joins again.
  EXPECT_GT(std::count(shown.begin(), shown.end(), '\r'), 3);
  std::string joined = shown;
  for (size_t at = joined.find("\r\n"); at != std::string::npos; at = joined.find("\r\n", at)) joined.erase(at, 2);
  EXPECT_EQ(text, joined);
  // Short paths and sentences stay as they are.
  EXPECT_EQ(CString("Soubor C:\\ZELMORA-VELUNA\\Zakazky\\Ukazka.KVX nelze otevřít."),
            BreakLongRuns("Soubor C:\\ZELMORA-VELUNA\\Zakazky\\Ukazka.KVX nelze otevřít."));
}

}  // namespace
