// The item dialogs' checks: a table of values typed into their fields, what
// OK (25476) then says and whether the dialog closes with the value; Enter in
// a note field; the file dialog's "ID" field by edition.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Knihovna.h"
#include "PolozkyDialogy.h"
#include "editoritems_support.h"
#include "fptraps.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace tobrask;
using itemstest::Press;

namespace {

const int kOk = 25476, kNote = 25314;

std::string Chars(int n) { return std::string(n, 'x'); }
std::string Max(int n) { return "Zadejte nejvýše " + std::to_string(n) + " znaků."; }
const std::string kInt = "Zadejte celé číslo.";

enum Kind { SOUBOR, MODEL, RADA, TELESO, CENA };

// One dialog of a kind, its value read back as text after OK.
struct Item {
  Kind kind;
  std::unique_ptr<CDialog> dialog;
  std::function<std::string(int)> read;
};

// The model and row dialogs share name 25486, order 1006 and note 25314.
template <class Dialog> std::function<std::string(int)> NameOrderNote(Dialog* d, Item& item) {
  item.dialog.reset(d);
  return [d](int id) -> std::string {
    switch (id) {
      case 25486: return d->m_strNazev.GetString();
      case 1006: return std::to_string(d->m_nPoradi);
      case 25314: return d->m_strPoznamka.GetString();
    }
    return "?";
  };
}

Item Make(Kind kind) {
  Item item{kind, nullptr, nullptr};
  switch (kind) {
    case SOUBOR: {
      auto* d = new CDlg_Soubor(nullptr);
      item.read = [d](int id) -> std::string {
        switch (id) {
          case 25479: return d->m_strSoubor.GetString();
          case 25478: return d->m_strZnacka.GetString();
          case 25480: return d->m_strDokumentace.GetString();
          case 25481: return d->m_strVerze.GetString();
          case 25482: return std::to_string(d->m_nCislo);
          case 25314: return d->m_strPoznamka.GetString();
          case 25484: return std::to_string(d->m_nID);
        }
        return "?";
      };
      item.dialog.reset(d);
      break;
    }
    case MODEL:
      item.read = NameOrderNote(new CDlg_Model(0, 0, nullptr), item);
      break;
    case RADA:
      item.read = NameOrderNote(new CDlg_Rada(nullptr), item);
      break;
    case TELESO: {
      auto* d = new CDlg_Teleso(nullptr);
      item.read = [d](int id) { return std::to_string(id == 1006 ? d->m_nPoradi : d->m_nDelka); };
      item.dialog.reset(d);
      break;
    }
    case CENA: {
      auto* d = new CDlg_UpravaCeny(nullptr);
      item.read = [d](int) { return std::string(d->m_strHodnota.GetString()); };
      item.dialog.reset(d);
      break;
    }
  }
  return item;
}

TEST(ItemDialogs, OkChecksEveryFieldsLimitAndNumber) {
  struct Case {
    Kind kind;
    int control;
    std::string value;
    std::string box;  // empty: accepted, the dialog closes with the value
  };
  const Case cases[] = {
      {SOUBOR, 25479, Chars(255), ""},  {SOUBOR, 25479, Chars(256), Max(255)},
      {SOUBOR, 25478, Chars(40), ""},   {SOUBOR, 25478, Chars(41), Max(40)},
      {SOUBOR, 25480, Chars(255), ""},  {SOUBOR, 25480, Chars(256), Max(255)},
      {SOUBOR, 25481, Chars(50), ""},   {SOUBOR, 25481, Chars(51), Max(50)},
      {SOUBOR, 25482, "1003", ""},      {SOUBOR, 25482, "10x", kInt},
      {SOUBOR, 25314, Chars(512), ""},  {SOUBOR, 25314, Chars(513), Max(512)},
      {MODEL, 25486, Chars(40), ""},    {MODEL, 25486, Chars(41), Max(40)},
      {MODEL, 25314, Chars(500), ""},   {MODEL, 25314, Chars(501), Max(500)},
      {MODEL, 1006, "12", ""},          {MODEL, 1006, "", kInt},
      {MODEL, 1006, "2147483647", ""},  {MODEL, 1006, "2147483648", kInt},
      {MODEL, 1006, "99999999999999999999", kInt},
      {RADA, 25486, Chars(40), ""},     {RADA, 25486, Chars(41), Max(40)},
      {RADA, 25314, Chars(500), ""},    {RADA, 25314, Chars(501), Max(500)},
      {RADA, 1006, "101", ""},          {RADA, 1006, "1 2", kInt},
      {TELESO, 1006, "7", ""},          {TELESO, 1006, "sedm", kInt},
      {TELESO, 25555, "1200", ""},      {TELESO, 25555, "", kInt},
      {TELESO, 25555, "-2147483649", kInt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " control " + std::to_string(c.control) + " value " + c.value);
    testsupport::MessageBoxRecorder boxes;
    Item item = Make(c.kind);
    bool stayedOpen = false;
    const INT_PTR result = itemstest::RunModal(*item.dialog, [&](HWND d) {
      SetDlgItemTextA(d, c.control, c.value.c_str());
      Press(d, kOk);
      stayedOpen = IsWindow(d) && IsWindowVisible(d) && item.dialog->m_hWnd;
      if (!c.box.empty() && stayedOpen) {
        // The refused field has the focus.
        EXPECT_EQ(GetDlgItem(d, c.control), GetFocus());
        Press(d, IDCANCEL);
      }
    });
    if (c.box.empty()) {
      EXPECT_EQ(IDOK, result);
      EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
      EXPECT_EQ(c.value, item.read(c.control));
    } else {
      EXPECT_EQ(IDCANCEL, result);
      EXPECT_TRUE(stayedOpen);
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    }
  }
}

// Typing stops at what the catalogue keeps of a field (brand 40 and version
// 50 of char[41] and char[51], model and row names 40 of char[41]), or at
// the field's own limit; OK then takes exactly what
// the field shows, so the editor cuts nothing when it stores it.
TEST(ItemDialogs, TypingStopsAtWhatTheCatalogueKeeps) {
  testsupport::MessageBoxRecorder boxes;  // a refused value fails the test instead of waiting
  struct Case { Kind kind; int control; size_t kept; };
  const Case cases[] = {
      {SOUBOR, 25479, 255}, {SOUBOR, 25478, 40}, {SOUBOR, 25480, 255}, {SOUBOR, 25481, 50},
      {SOUBOR, 25314, 512}, {MODEL, 25486, 40},  {MODEL, 25314, 500},  {RADA, 25486, 40},
      {RADA, 25314, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " control " + std::to_string(c.control));
    Item item = Make(c.kind);
    std::string shown;
    const INT_PTR result = itemstest::RunModal(*item.dialog, [&](HWND d) {
      SetDlgItemTextA(d, c.control, "");
      testsupport::TypeText(GetDlgItem(d, c.control), "1" + Chars((int)c.kept + 4));
      shown = testsupport::GetItemText(d, c.control);
      Press(d, kOk);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("1" + Chars((int)c.kept - 1), shown);
    EXPECT_EQ(shown, item.read(c.control));
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(ItemDialogs, ValuesGoInAndComeBackUnchanged) {
  testsupport::MessageBoxRecorder boxes;  // a refused value fails the test instead of waiting
  CDlg_UpravaCeny price(nullptr);
  EXPECT_STREQ("0", price.m_strHodnota);
  EXPECT_EQ(0, price.m_nDruh);
  // Each radio of "Požadovaná úprava" is its kind.
  const int radios[] = {25493, 1067, 1068, 25549, 25593};
  for (int kind = 0; kind < 5; kind++) {
    CDlg_UpravaCeny dialog(nullptr);
    const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
      EXPECT_EQ("0", testsupport::GetItemText(d, 25482));
      EXPECT_TRUE(testsupport::IsChecked(GetDlgItem(d, 25493)));
      for (int r = 0; r < 5; r++) SendDlgItemMessageA(d, radios[r], BM_SETCHECK, r == kind, 0);
      Press(d, kOk);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(kind, dialog.m_nDruh);
  }

  CDlg_Model model(0, 0, nullptr);
  model.m_strNazev = "TAMIR";
  model.m_strPoznamka = "řádek 1\r\nřádek 2";
  model.m_nPoradi = 4;
  model.m_bChlazeni = 1;
  const INT_PTR result = itemstest::RunModal(model, [&](HWND d) {
    EXPECT_EQ("TAMIR", testsupport::GetItemText(d, 25486));
    EXPECT_EQ("4", testsupport::GetItemText(d, 1006));
    EXPECT_TRUE(testsupport::IsChecked(GetDlgItem(d, 25595)));
    // The order field takes digits only.
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(d, 1006), GWL_STYLE) & ES_NUMBER);
    SendDlgItemMessageA(d, 25595, BM_SETCHECK, BST_UNCHECKED, 0);
    Press(d, kOk);
  });
  EXPECT_EQ(IDOK, result);
  EXPECT_STREQ("řádek 1\r\nřádek 2", model.m_strPoznamka);
  EXPECT_EQ(0, model.m_bChlazeni);
  EXPECT_EQ(4, model.m_nPoradi);
}

// "Úprava ceny": OK takes the value only when the whole text, typed or
// pasted, is one number within its kind's range (an amount within the price
// range, a factor 0 to 1 000; clearing uses no value but wants a number);
// otherwise a box names what is allowed and the dialog stays open with the
// text, its field focused. Run with the program's traps.
TEST(ItemDialogs, PriceValueIsReadWholeWithinItsKindsRange) {
  testsupport::FpTrapyVBloku traps;
  const int kRadios[] = {25493, 1067, 1068, 25549, 25593};
  const std::string kAdd = "Přičítaná částka musí být v rozsahu 0 až 1 000 000 000.";
  const std::string kSubtract = "Odečítaná částka musí být v rozsahu 0 až 1 000 000 000.";
  const std::string kFactor = "Násobitel musí být v rozsahu 0 až 1 000.";
  const std::string kSection = "Cena článku musí být v rozsahu 0 až 1 000 000 000.";
  const std::string kNoNumber = "Chybně zadané číslo.\n";
  const std::string kNines(40, '9');
  struct Case {
    int kind;
    std::string text;
    bool pasted;      // by the clipboard into the empty field, else set
    std::string box;  // empty: accepted with value
    double value;
  };
  const Case cases[] = {
      {0, "0", false, "", 0},
      {0, "1 000 000 000", false, "", 1e9},
      {0, "12,5", false, "", 12.5},
      {0, "1 000 000 001", false, kAdd, 0},
      {0, kNines, false, kAdd, 0},
      {0, kNines, true, kAdd, 0},                    // not cut to 10 nines
      {0, "1 000 000 000 000", true, kAdd, 0},       // not cut to "1 000 000 "
      {0, "1e12", true, kAdd, 0},
      {0, "1e300", false, kAdd, 0},
      {0, "-1", false, kAdd, 0},
      {0, "4,9e-324", true, kAdd, 0},                // too near to zero to read
      {0, "12-5", false, kNoNumber + kAdd, 0},
      {0, "abc", false, kNoNumber + kAdd, 0},
      {0, "", false, kNoNumber + kAdd, 0},
      {1, "1000000000", false, "", 1e9},
      {1, "-0,01", false, kSubtract, 0},
      {1, "1e12", true, kSubtract, 0},
      {2, "1 000", false, "", 1000},
      {2, "0", false, "", 0},
      {2, "1,05", false, "", 1.05},
      {2, "1000,001", false, kFactor, 0},
      {2, "1e300", false, kFactor, 0},
      {2, "1e-40", false, kFactor, 0},               // closer to zero than any factor
      {2, kNines, true, kFactor, 0},
      {2, "-1", false, kFactor, 0},
      {2, "12-5", false, kNoNumber + kFactor, 0},
      {3, "1e300", false, "", 1e300},                // clearing uses no value
      {3, "", false, kNoNumber + "Zadejte číslo.", 0},
      {3, "1e400", false, kNoNumber + "Zadejte číslo.", 0},
      {4, "120,4", false, "", 120.4},
      {4, "1 000 000 000 000", true, kSection, 0},
      {4, "-5", false, kSection, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.pasted ? " pasted " : " ") + "\"" + c.text + "\"");
    testsupport::MessageBoxRecorder boxes;
    CDlg_UpravaCeny dialog(nullptr);
    bool stayedOpen = false;
    const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
      HWND field = GetDlgItem(d, 25482);
      for (int r = 0; r < 5; r++) SendDlgItemMessageA(d, kRadios[r], BM_SETCHECK, r == c.kind, 0);
      if (c.pasted) {
        SetWindowTextA(field, "");
        testsupport::PutOnClipboard(d, c.text);
        SendMessageA(field, WM_PASTE, 0, 0);
      } else {
        SetWindowTextA(field, c.text.c_str());
      }
      EXPECT_EQ(c.text, testsupport::GetText(field));
      Press(d, kOk);
      stayedOpen = dialog.ContinueModal() != FALSE;
      if (stayedOpen) {
        EXPECT_EQ(c.text, testsupport::GetText(field));
        EXPECT_EQ(field, GetFocus());
        Press(d, IDCANCEL);
      }
    });
    if (c.box.empty()) {
      EXPECT_EQ(IDOK, result);
      EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
      EXPECT_EQ(c.value, dialog.m_dHodnota);
      EXPECT_EQ(c.kind, dialog.m_nDruh);
    } else {
      EXPECT_TRUE(stayedOpen);
      EXPECT_EQ(IDCANCEL, result);
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(c.box, boxes.Boxes()[0].text);
    }
  }
}

// The editor's check of the results: its box keeps the dialog open with the
// text, and it is asked with the kind and the value read.
TEST(ItemDialogs, PriceResultsRefusedKeepTheDialogOpen) {
  testsupport::MessageBoxRecorder boxes;
  CDlg_UpravaCeny dialog(nullptr);
  std::vector<std::string> asked;
  dialog.m_Kontrola = [&](int kind, double value) {
    asked.push_back(std::to_string(kind) + " " + std::to_string(value));
    return CString(asked.size() == 1 ? "mimo rozsah" : "");
  };
  bool stayedOpen = false;
  const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
    SendDlgItemMessageA(d, 25493, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageA(d, 1068, BM_SETCHECK, BST_CHECKED, 0);
    SetDlgItemTextA(d, 25482, "2,5");
    Press(d, kOk);
    stayedOpen = dialog.ContinueModal() != FALSE;
    EXPECT_EQ("2,5", testsupport::GetItemText(d, 25482));
    Press(d, kOk);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ((std::vector<std::string>{"2 2.500000", "2 2.500000"}), asked);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("mimo rozsah", boxes.Boxes()[0].text);
}

TEST(ItemDialogs, EnterInANoteStartsANewLine) {
  testsupport::MessageBoxRecorder boxes;  // a refused value fails the test instead of waiting
  for (Kind kind : {SOUBOR, MODEL, RADA}) {
    SCOPED_TRACE(kind);
    Item item = Make(kind);
    const INT_PTR result = itemstest::RunModal(*item.dialog, [&](HWND d) {
      HWND note = GetDlgItem(d, kNote);
      SetWindowTextA(note, "a");
      SendMessageA(note, EM_SETSEL, 1, 1);
      SetFocus(note);
      testsupport::PressKey(VK_RETURN);
      testsupport::PumpMessages();
      EXPECT_TRUE(IsWindow(d) && IsWindowVisible(d));
      EXPECT_EQ("a\r\n", testsupport::GetText(note));
      Press(d, kOk);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("a\r\n", item.read(kNote));
  }
}

TEST(ItemDialogs, FileDialogShowsTheIdOnlyInTheMakersEdition) {
  testsupport::MessageBoxRecorder boxes;  // a refused value fails the test instead of waiting
  structEdice edition = {};
  structEdice* saved = Stav().Edice;
  for (int kind : {int(EDICE_VLASTNI), int(EDICE_VYROBCE_8)}) {
    SCOPED_TRACE(kind);
    edition.Druh = kind;
    Stav().Edice = &edition;
    CDlg_Soubor dialog(nullptr);
    dialog.m_nID = 77;
    const INT_PTR result = itemstest::RunModal(dialog, [&](HWND d) {
      EXPECT_EQ(kind == EDICE_VLASTNI, testsupport::IsVisible(GetDlgItem(d, 25484)));
      EXPECT_EQ(kind == EDICE_VLASTNI, testsupport::IsVisible(GetDlgItem(d, 25485)));
      Press(d, kOk);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(77, dialog.m_nID);
  }
  Stav().Edice = nullptr;
  {
    CDlg_Soubor dialog(nullptr);
    itemstest::RunModal(dialog, [&](HWND d) { EXPECT_FALSE(testsupport::IsVisible(GetDlgItem(d, 25484))); });
  }
  Stav().Edice = saved;
}

}  // namespace
