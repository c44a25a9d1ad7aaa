// The in-cell edit field of a real grid window in its owner dialog: typing,
// storing, cancelling, the clipboard commands, deletion, the caret keys, the
// word selection, validation and Tab. Expected texts and stored values are
// worked from the grid's rules by hand (unit factors included); the owner
// logs every store (S<id>:<row>=<value>), BEGINEDIT (B), ENDEDIT (E) and
// VALIDATE (V<scope>:<id>:<row>=<value>).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boxcatcher.h"
#include "editowner.h"
#include "fptraps.h"
#include "numbertexts.h"
#include "resource.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

const std::vector<int> kAllColumns = {cName, cText, cInt, cReal, cYesNo, cButton, cButtonOnly, cStore, cList};

std::string ClipboardText(HWND owner) {
  std::string text;
  if (!::OpenClipboard(owner)) return "<closed>";
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    text = (const char*)::GlobalLock(data);
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

void Type(HWND window, const std::string& text) {
  for (char c : text) {
    ::PostMessageA(window, WM_CHAR, (BYTE)c, 1);
    PumpMessages();
  }
}

}  // namespace

class GridEdit : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    ASSERT_TRUE(owner.Open(GRDS_EDITABLE, kAllColumns, 5));
    shot.SetWindow(owner.m_hWnd);
  }
  void TearDown() override {
    owner.Close();
    FpTrapy::TearDown();
  }

  // Opens the edit on a cell of a row and forgets what that logged.
  void Edit(int row, int columnId) {
    ASSERT_TRUE(grid().SetEditField(row, columnId, TRUE));
    PumpMessages();
    owner.TakeLog();
    owner.TakeBoxes();
    owner.TakeBeeps();
  }

  CGrid& grid() { return *owner.grid; }
  HWND gridWindow() { return owner.grid->m_hWnd; }
  std::string EditText() { return grid().m_szEdit; }
  int ColumnIndex(int id) { return grid().ActiveView()->FindColumn(id); }

  CEditOwner owner;
  ScreenshotOnFailure shot{nullptr, "grid_edit"};
};

TEST_F(GridEdit, TypingGivesTextStoredValueMessagesAndBeeps) {
  const std::string digits308(308, '9');
  const struct {
    int column;
    std::string typed;
    std::string text;    // the edit text afterwards
    std::string stored;  // the log of EndEditField
    std::string box;
    int beeps;
  } cases[] = {
      // The first character replaces the selected text; the sixth is refused.
      {cText, "abcdef", "abcde", "S1:1=abcde E1:1", "", 1},
      // A refused key leaves the text as it was before that key.
      {cInt, "1x", "1", "S2:1=1 E2:1", "V tomto sloupci je možné zadat jen tyto znaky:  +-0123456789 [error]", 0},
      {cInt, "-42", "-42", "S2:1=-42 E2:1", "", 0},
      // Blanks group thousands as in a real cell, and around a number are nothing.
      {cInt, "1 000", "1 000", "S2:1=1000 E2:1", "", 0},
      {cInt, " 12 ", " 12 ", "S2:1=12 E2:1", "", 0},
      {cInt, "12 500", "12 500", "S2:1=12500 E2:1", "", 0},
      // Beyond the int range: no value, not a wrapped one, marked as too
      // large for the owner to refuse.
      {cInt, "99999999999", "99999999999", "S2:1=-! E2:1", "", 0},
      {cInt, "-99999999999", "-99999999999", "S2:1=-! E2:1", "", 0},
      {cInt, "+7", "+7", "S2:1=7 E2:1", "", 0},
      // 1,5 kW is 1500 W in the stored unit.
      {cReal, "1,5", "1,5", "S3:1=1500 E3:1", "", 0},
      {cReal, "a", "1,00", "", "V tomto sloupci je možné zadat jen tyto znaky:  +-.,0123456789 [error]", 0},
      // A number that would overflow while read or scaled is unreadable
      // and marked too large, either way.
      {cReal, digits308, digits308, "S3:1=-! E3:1", "", 0},
      {cReal, "-" + digits308, "-" + digits308, "S3:1=-! E3:1", "", 0},
      {cReal, " ", " ", "S3:1=- E3:1", "", 0},
      // Space toggles a yes/no cell and stores it at once; other keys do nothing.
      {cYesNo, " ", "Ano", "", "", 0},
      {cYesNo, "x", "Ne", "", "", 0},
      {cButtonOnly, "zz", "o1", "", "", 0},
      {cButton, "Q", "Q", "S5:1=Q E5:1", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " typed " + c.typed.substr(0, 12));
    owner.rows[1] = EditRow();
    owner.rows[1].text = "t1";
    owner.rows[1].number = 10;
    owner.rows[1].real = 1000;
    owner.rows[1].buttonOnly = "o1";
    Edit(1, c.column);
    Type(gridWindow(), c.typed);
    EXPECT_EQ(c.text, EditText());
    if (c.column == cYesNo && c.typed == " ") {
      EXPECT_EQ("S4:1=1 E4:1", owner.TakeLog());
    }
    grid().EndEditField();
    EXPECT_EQ(c.stored, owner.TakeLog());
    const std::vector<std::string> boxes = owner.TakeBoxes();
    EXPECT_EQ(c.box, boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(c.beeps, owner.TakeBeeps());
  }
}

// A typed number out of the readable range (one too near to zero, which
// underflows or is subnormal, as one too large) is marked too large for the
// owner to refuse, never stored as 0.
TEST_F(GridEdit, TypedNumbersOutOfRangeAreMarkedTooLargeNotStored) {
  for (const std::string& typed : TypeableNumberTextsOutOfRange()) {
    SCOPED_TRACE(typed.substr(0, 12) + "... " + std::to_string(typed.size()));
    owner.rows[1] = EditRow();
    owner.rows[1].real = 1000;
    Edit(1, cReal);
    Type(gridWindow(), typed);
    grid().EndEditField();
    EXPECT_EQ("S3:1=-! E3:1", owner.TakeLog());
    EXPECT_TRUE(owner.TakeBoxes().empty());
  }
}

// Each text of the table typed (where the cell lets its characters be
// typed) and pasted with Ctrl+V into a whole-number and a real cell: stored
// when the whole text is one number of the cell's type, else marked for the
// owner to refuse (-!), never stored as the number at its start.
TEST_F(GridEdit, TypedAndPastedNumbersAreReadWholeOrMarkedForRefusal) {
  char stored[64];
  for (const TypedNumberText& row : TypedNumberTexts()) {
    for (const bool whole : {true, false}) {
      const int column = whole ? cInt : cReal;
      const bool reads = whole ? row.whole : row.real;
      // The real cell shows kW and stores W.
      snprintf(stored, sizeof stored, "%.10g", whole ? row.value : row.value * 1000);
      const std::string expected =
          "S" + std::to_string(column) + ":1=" + (reads ? std::string(stored) : "-!") + " E" +
          std::to_string(column) + ":1";
      for (const bool pasted : {false, true}) {
        if (!pasted && !TypeableInto(whole, row.text)) continue;
        SCOPED_TRACE("\"" + row.text.substr(0, 20) + "\" " + (pasted ? "pasted" : "typed") + " into " +
                     (whole ? "int" : "real"));
        owner.rows[1] = EditRow();
        owner.rows[1].number = 10;
        owner.rows[1].real = 1000;
        Edit(1, column);
        if (pasted) {
          PutOnClipboard(owner.m_hWnd, row.text, CF_TEXT);
          PressKey('V', kCtrl);
        } else {
          Type(gridWindow(), row.text);
        }
        EXPECT_EQ(row.text, EditText());
        grid().EndEditField();
        EXPECT_EQ(expected, owner.TakeLog());
        EXPECT_TRUE(owner.TakeBoxes().empty());
      }
    }
  }
}

TEST_F(GridEdit, EmptyRealIsStoredWithoutValueAndTheNotSetNumber) {
  double stored = 0;
  int noValue = 0;
  owner.onStore = [&](const structGridItemInfo& info) {
    stored = info.realValue;
    noValue = info.noValue;
  };
  Edit(2, cReal);
  PressKey(VK_DELETE);
  grid().EndEditField();
  EXPECT_EQ(1, noValue);
  EXPECT_DOUBLE_EQ(-1.501e38, stored);
}

TEST_F(GridEdit, EscapeDiscardsTypingButKeepsWhatStoreOnChangeStored) {
  Edit(1, cText);
  Type(gridWindow(), "zz");
  PressKey(VK_ESCAPE);
  EXPECT_EQ("B1:1 CANCEL", owner.TakeLog());
  EXPECT_EQ("t1", owner.rows[1].text);
  EXPECT_FALSE(grid().m_bEditing);

  Edit(1, cStore);
  Type(gridWindow(), "ab");
  EXPECT_EQ("S7:1= S7:1=a S7:1=ab", owner.TakeLog());
  PressKey(VK_ESCAPE);
  // The owner's value (now "ab") is read again and stored once more.
  EXPECT_EQ("B7:1 S7:1=ab CANCEL", owner.TakeLog());
  EXPECT_EQ("ab", owner.rows[1].store);
}

// The designer's way of changing a number: pick the cell, type the new number,
// press Enter. However the cell was picked, the typed number replaces the old
// one (75 kW shown "75,00"; 70 kW is stored as 70000 W), Enter stores it, and
// Escape afterwards keeps it.
TEST_F(GridEdit, TypedNumberReplacesTheOldOneAndEnterStoresIt) {
  enum Way { kKeyboard, kClickInEditedRow, kClickInAnotherRow };
  const struct {
    Way way;
    const char* name;
  } ways[] = {
      {kKeyboard, "opened by a key"},
      {kClickInEditedRow, "clicked in the row being edited"},
      {kClickInAnotherRow, "clicked in another row"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    for (int r = 1; r <= 2; r++) {
      owner.rows[r] = EditRow();
      owner.rows[r].text = "t" + std::to_string(r);
      owner.rows[r].real = 75000;
    }
    int row = 1;
    if (w.way == kKeyboard) {
      Edit(1, cReal);
    } else {
      Edit(1, cText);
      row = w.way == kClickInEditedRow ? 1 : 2;
      const POINT p = owner.CellPoint(row, cReal);
      // At the cell's left edge, before the right-aligned text.
      ClickAt(gridWindow(), p.x - grid().ActiveView()->columns[ColumnIndex(cReal)]->width / 2 + 3, p.y);
      owner.TakeLog();
    }
    ASSERT_EQ(ColumnIndex(cReal), grid().m_nEditColumn);
    ASSERT_EQ("75,00", EditText());
    Type(gridWindow(), "70");
    EXPECT_EQ("70", EditText());
    PressKey(VK_RETURN);
    const std::string cell = std::to_string(cReal) + ":" + std::to_string(row);
    EXPECT_EQ("RETURN V2:" + cell + "=70000 S" + cell + "=70000 E" + cell, owner.TakeLog());
    EXPECT_EQ(70000, owner.rows[row].real);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(70000, owner.rows[row].real) << "Escape after Enter keeps the stored value";
  }
}

TEST_F(GridEdit, CopyCutAndPasteAgainstTheMaximum) {
  Edit(1, cText);  // "t1", all selected; at most 5 characters
  PressKey('C', kCtrl);
  EXPECT_EQ("t1", ClipboardText(owner.m_hWnd));
  PressKey(VK_END);
  PressKey('V', kCtrl);
  EXPECT_EQ("t1t1", EditText());
  PressKey('V', kCtrl);  // 4 + 2 > 5
  EXPECT_EQ("t1t1", EditText());
  ASSERT_EQ(1u, owner.TakeBoxes().size());
  PutOnClipboard(owner.m_hWnd, "x", CF_TEXT);
  PressKey('V', kCtrl);  // exactly 5: inserted whole
  EXPECT_EQ("t1t1x", EditText());
  EXPECT_TRUE(owner.TakeBoxes().empty());
  PressKey(VK_LEFT, kShift);
  PressKey(VK_LEFT, kShift);
  PressKey('X', kCtrl);
  EXPECT_EQ("1x", ClipboardText(owner.m_hWnd));
  EXPECT_EQ("t1t", EditText());
  PressKey('X', kCtrl);  // nothing selected: nothing cut
  EXPECT_EQ("1x", ClipboardText(owner.m_hWnd));
  EXPECT_EQ("t1t", EditText());
  grid().EndEditField();
  EXPECT_EQ("S1:1=t1t E1:1", owner.TakeLog());
}

TEST_F(GridEdit, BackspaceAndDeleteWithAndWithoutSelection) {
  const struct { int anchor, caret; UINT key; const char* text; int after; } cases[] = {
      {0, 0, VK_BACK, "abcd", 0},   {2, 2, VK_BACK, "acd", 1},   {2, 2, VK_DELETE, "abd", 2},
      {4, 4, VK_DELETE, "abcd", 4}, {1, 3, VK_BACK, "ad", 1},    {3, 1, VK_DELETE, "ad", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.anchor) + "," + std::to_string(c.caret));
    Edit(1, cButton);
    Type(gridWindow(), "abcd");
    grid().m_nSelStart = c.anchor;
    grid().m_nCaret = c.caret;
    PressKey(c.key);
    EXPECT_EQ(c.text, EditText());
    EXPECT_EQ(c.after, grid().m_nCaret);
    EXPECT_EQ(c.after, grid().m_nSelStart);
  }
  // A read-only cell: Delete goes to the owner.
  owner.readOnly.insert({2, cButton});
  Edit(2, cButton);
  PressKey(VK_DELETE);
  EXPECT_EQ("DELETEKEY", owner.TakeLog());
  EXPECT_EQ("b2", EditText());
}

TEST_F(GridEdit, CaretKeysWithAndWithoutShift) {
  const struct { UINT key; UINT modifiers; int caret, anchor; } cases[] = {
      {VK_HOME, kNone, 0, 0},  {VK_HOME, kShift, 0, 2},  {VK_END, kNone, 4, 4},  {VK_END, kShift, 4, 2},
      {VK_LEFT, kNone, 1, 1},  {VK_LEFT, kShift, 1, 2},  {VK_RIGHT, kNone, 3, 3}, {VK_RIGHT, kShift, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.modifiers));
    Edit(1, cButton);
    Type(gridWindow(), "abcd");
    grid().m_nSelStart = grid().m_nCaret = 2;
    PressKey(c.key, c.modifiers);
    EXPECT_EQ(c.caret, grid().m_nCaret);
    EXPECT_EQ(c.anchor, grid().m_nSelStart);
    EXPECT_EQ(1, grid().m_nFocus);  // no row move
  }
  // A button-only column: the caret keys do nothing.
  Edit(1, cButtonOnly);
  PressKey(VK_HOME);
  EXPECT_EQ(2, grid().m_nCaret);
  EXPECT_EQ(0, grid().m_nSelStart);
}

TEST_F(GridEdit, DoublePressSelectsAWordWithItsSpaces) {
  Edit(1, cButton);
  Type(gridWindow(), "ab  cd");
  const CGridColumn* column = grid().ActiveView()->columns[ColumnIndex(cButton)];
  const int left = column->x + 2;
  const int y = owner.CellPoint(1, cButton).y;
  const int inD = left + grid().TextWidth(grid().m_hRowFont, "ab  c") + 1;
  const int inSpaces = left + grid().TextWidth(grid().m_hRowFont, "ab ");
  DoubleClickAt(gridWindow(), inD, y);
  EXPECT_EQ(4, grid().m_nSelStart);
  EXPECT_EQ(6, grid().m_nCaret);
  DoubleClickAt(gridWindow(), inSpaces, y);
  EXPECT_EQ(0, grid().m_nSelStart);
  EXPECT_EQ(4, grid().m_nCaret);
  ClickAt(gridWindow(), inD, y);  // a single press puts both there
  EXPECT_EQ(5, grid().m_nSelStart);
  EXPECT_EQ(5, grid().m_nCaret);
}

TEST_F(GridEdit, LongTextScrollsWithTheCaret) {
  Edit(1, cButton);
  const std::string text(60, 'w');
  Type(gridWindow(), text);
  ::UpdateWindow(gridWindow());
  const CGridColumn* column = grid().ActiveView()->columns[ColumnIndex(cButton)];
  POINT caret = {};
  ASSERT_TRUE(grid().m_bCaretExists);
  ::GetCaretPos(&caret);
  // The caret stays inside the cell, left of the button.
  EXPECT_GE(caret.x, column->x);
  EXPECT_LE(caret.x, column->buttonRect.left);
  // The text start moved left: the left edge is well into the text.
  EXPECT_GT(grid().CaretFromX(column->x + 2, TRUE), 20);
  EXPECT_EQ(60, grid().CaretFromX(column->x + column->width - 2, TRUE));
  PressKey(VK_HOME);
  ::UpdateWindow(gridWindow());
  ::GetCaretPos(&caret);
  EXPECT_EQ(column->x + 2, caret.x);
}

TEST_F(GridEdit, ScreenshotOfTheEditField) {
  Edit(1, cButton);
  Type(gridWindow(), "Obývák 1");
  PressKey(VK_LEFT, kShift);
  PressKey(VK_LEFT, kShift);
  ::UpdateWindow(gridWindow());
  EXPECT_TRUE(testsupport::SaveScreenshotAs(owner.m_hWnd, "grid_edit_field.png"));
  Bitmap bitmap = CaptureWindow(owner.m_hWnd);
  ASSERT_GT(bitmap.width, 0);
  // The selected "1" is drawn in the highlight colour inside the cell.
  const CGridColumn* column = grid().ActiveView()->columns[ColumnIndex(cButton)];
  RECT window, client;
  ::GetWindowRect(owner.m_hWnd, &window);
  POINT origin = {0, 0};
  ::ClientToScreen(gridWindow(), &origin);
  (void)client;
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t wanted = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  int found = 0;
  const int top = origin.y - window.top + grid().m_nEditRowY;
  for (int y = top; y < top + grid().m_nRowHeight; ++y)
    for (int x = origin.x - window.left + column->x; x < origin.x - window.left + column->buttonRect.left; ++x)
      found += bitmap.At(x, y) == wanted;
  EXPECT_GT(found, 10);
}

// --- Validation.

TEST_F(GridEdit, RowCheckStopsAtTheFirstRefusingColumn) {
  owner.validate = [](int scope, int id, const structGridItemInfo&) {
    return scope == GRDCHECK_ROW && (id == cInt || id == cReal) ? GRDV_REJECT : GRDV_ACCEPT;
  };
  Edit(1, cText);
  Type(gridWindow(), "zz");
  PressKey(VK_DOWN);
  // The name column is checked with the owner's text, the edited one with
  // the typed text; the edit moves to the refusing column.
  EXPECT_EQ("V1:9:1=Bratislava V1:1:1=zz V1:2:1=10 S1:1=zz E1:1 B2:1", owner.TakeLog());
  EXPECT_EQ(1, owner.TakeBeeps());
  EXPECT_EQ(1, grid().m_nFocus);
  EXPECT_EQ(ColumnIndex(cInt), grid().m_nEditColumn);
}

TEST_F(GridEdit, CellCheckAnswersWithTabAndCtrlRight) {
  const struct { UINT key; UINT modifiers; int answer; const char* log; int beeps; int editing; int column; } cases[] = {
      {VK_TAB, kNone, 0, "V2:1:1=q S1:1=q E1:1 B2:1", 0, 1, cInt},
      {VK_TAB, kNone, 1, "V2:1:1=q", 1, 1, cText},
      {VK_TAB, kNone, 2, "V2:1:1=q", 0, 0, cText},
      // Accepted without the edit: the typed text is not stored.
      {VK_TAB, kNone, 3, "V2:1:1=q B2:1", 0, 1, cInt},
      {VK_RIGHT, kCtrl, 0, "V2:1:1=q S1:1=q E1:1 B2:1", 0, 1, cInt},
      {VK_RIGHT, kCtrl, 1, "V2:1:1=q", 1, 1, cText},
      {VK_RIGHT, kCtrl, 2, "V2:1:1=q", 0, 0, cText},
      {VK_RIGHT, kCtrl, 3, "V2:1:1=q B2:1", 0, 1, cInt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " answer " + std::to_string(c.answer));
    const int answer = c.answer;
    owner.validate = [answer](int scope, int, const structGridItemInfo&) { return scope == GRDCHECK_CELL ? answer : 0; };
    Edit(1, cText);
    Type(gridWindow(), "q");
    PressKey(c.key, c.modifiers);
    EXPECT_EQ(c.log, owner.TakeLog());
    EXPECT_EQ(c.beeps, owner.TakeBeeps());
    EXPECT_EQ(c.editing, grid().m_bEditing);
    EXPECT_EQ(ColumnIndex(c.column), grid().m_nEditColumn);
    EXPECT_EQ(1, grid().m_nFocus);
  }
  // Ctrl+Left does not check a cell with nothing typed.
  owner.validate = [](int, int, const structGridItemInfo&) { return GRDV_REJECT; };
  Edit(1, cInt);
  PressKey(VK_LEFT, kCtrl);
  EXPECT_EQ("B1:1", owner.TakeLog());
}

// Every way out of a cell that would store its typed text asks the owner's
// check of the cell first, as Tab does (before, Enter, Shift+Tab, Ctrl+Left,
// a press on another cell of the row, the focus leaving and another sheet
// stored it unchecked). Accepted: checked once and stored. Refused: not
// stored, the text stays in its cell selected, and trying again asks no
// second time; another sheet gives the refused text up.
TEST_F(GridEdit, EveryWayOutOfACellChecksTheTypedText) {
  enum Way { kEnter, kEnterMovingOn, kShiftTab, kCtrlLeft, kPressOtherCell, kFocusLeaves, kOtherSheet };
  const struct {
    Way way;
    const char* name;
  } ways[] = {{kEnter, "Enter"},
              {kEnterMovingOn, "Enter that the owner turns into Tab"},
              {kShiftTab, "Shift+Tab"},
              {kCtrlLeft, "Ctrl+Left"},
              {kPressOtherCell, "a press on another cell of the row"},
              {kFocusLeaves, "the focus leaving the grid"},
              {kOtherSheet, "Ctrl+Page Down to the other sheet"}};
  auto count = [](const std::string& log, const std::string& part) {
    int n = 0;
    for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
    return n;
  };
  for (const auto& w : ways) {
    for (const int answer : {GRDV_ACCEPT, GRDV_REJECT}) {
      SCOPED_TRACE(std::string(w.name) + (answer == GRDV_ACCEPT ? ", accepted" : ", refused"));
      owner.rows[2].number = 20;
      owner.tabOnReturn = w.way == kEnterMovingOn;
      owner.validate = [answer](int, int id, const structGridItemInfo&) { return id == cInt ? answer : 0; };
      auto leave = [&] {
        switch (w.way) {
          case kEnter: case kEnterMovingOn: PressKey(VK_RETURN); break;
          case kShiftTab: PressKey(VK_TAB, kShift); break;
          case kCtrlLeft: PressKey(VK_LEFT, kCtrl); break;
          case kPressOtherCell: {
            const POINT p = owner.CellPoint(2, cText);
            ClickAt(gridWindow(), p.x, p.y);
            break;
          }
          case kFocusLeaves:
            ::SetFocus(gridWindow());
            ::SetFocus(::GetDlgItem(owner.m_hWnd, IDC_AFTER));
            PumpMessages();
            break;
          case kOtherSheet: PressKey(VK_NEXT, kCtrl); break;
        }
      };
      Edit(2, cInt);
      Type(gridWindow(), "99");
      leave();
      std::string log = owner.TakeLog();
      EXPECT_EQ(1, count(log, "V2:2:2=99")) << log;
      if (answer == GRDV_ACCEPT) {
        EXPECT_EQ(99, owner.rows[2].number);
        EXPECT_EQ(1, count(log, "S2:2=99 E2:2")) << log;
        EXPECT_EQ(0, owner.TakeBeeps());
      } else {
        EXPECT_EQ(20, owner.rows[2].number);
        EXPECT_EQ(0, count(log, "S2:2")) << log;
        EXPECT_EQ(1, owner.TakeBeeps());
        if (w.way == kOtherSheet) {
          EXPECT_EQ(1, grid().m_nActiveView);
        } else {
          EXPECT_TRUE(grid().m_bEditing);
          EXPECT_EQ(2, grid().m_nFocus);
          EXPECT_EQ(ColumnIndex(cInt), grid().m_nEditColumn);
          EXPECT_EQ("99", EditText());
          EXPECT_EQ(0, std::min(grid().m_nSelStart, grid().m_nCaret)) << "the whole text selected";
          EXPECT_EQ(2, std::max(grid().m_nSelStart, grid().m_nCaret)) << "the whole text selected";
          leave();
          log = owner.TakeLog();
          EXPECT_EQ(0, count(log, "V2:2:2")) << "no second check: " << log;
          EXPECT_EQ(0, count(log, "S2:2")) << log;
          EXPECT_EQ(20, owner.rows[2].number);
          EXPECT_EQ("99", EditText());
        }
      }
      ::SetFocus(gridWindow());
      PumpMessages();
      if (grid().m_nActiveView != 0) grid().SetActiveView(0);
      grid().EndEditWithoutStoring();
    }
  }
}

// The owner's box takes the focus from the grid. While it shows, the typed
// text is neither stored nor checked again, and it stays in its cell
// (before, the focus leaving for the box stored the refused text: by Enter
// unchecked, by Down and a press on another row before the owner answered),
// and so for the grid's own box about a refused key.
TEST_F(GridEdit, ABoxTakingTheFocusStoresNothing) {
  const MessageBoxHook recorder = SetMessageBoxHook(nullptr);
  BoxCatcher catcher;
  // The catcher answers every dialog of the process, the owner's too: the boxes are those with "Chyba".
  auto boxes = [&] {
    std::vector<std::string> texts;
    for (const BoxCatcher::Box& box : catcher.TakeBoxes())
      if (box.caption == "Chyba") texts.push_back(box.text);
    return texts;
  };
  owner.validate = [&](int, int id, const structGridItemInfo& info) {
    if (id != cInt || info.noValue || info.intValue != 99) return GRDV_ACCEPT;
    ::MessageBoxA(owner.m_hWnd, "Obsazeno", "Chyba", MB_OK | MB_ICONERROR);
    return GRDV_REJECT;
  };
  enum Way { kEnter, kTab, kDown, kPressOtherRow };
  for (const Way way : {kEnter, kTab, kDown, kPressOtherRow}) {
    SCOPED_TRACE(way);
    owner.rows[2].number = 20;
    Edit(2, cInt);
    Type(gridWindow(), "99");
    switch (way) {
      case kEnter: PressKey(VK_RETURN); break;
      case kTab: PressKey(VK_TAB); break;
      case kDown: PressKey(VK_DOWN); break;
      case kPressOtherRow: {
        const POINT p = owner.CellPoint(3, cInt);
        ClickAt(gridWindow(), p.x, p.y);
        break;
      }
    }
    PumpMessages();
    EXPECT_EQ(1u, boxes().size());
    EXPECT_EQ(20, owner.rows[2].number);
    EXPECT_EQ(std::string::npos, owner.TakeLog().find("S2:2")) << "stored";
    EXPECT_TRUE(grid().m_bEditing);
    EXPECT_EQ(2, grid().m_nEditRow);
    EXPECT_EQ("99", EditText());
    ::SetFocus(gridWindow());
    grid().EndEditWithoutStoring();
  }
  Edit(2, cInt);
  Type(gridWindow(), "1x");
  PumpMessages();
  EXPECT_EQ((std::vector<std::string>{"V tomto sloupci je možné zadat jen tyto znaky:  +-0123456789"}), boxes());
  EXPECT_EQ(std::string::npos, owner.TakeLog().find("S2:2")) << "half-typed text stored";
  EXPECT_TRUE(grid().m_bEditing);
  EXPECT_EQ("1", EditText());
  SetMessageBoxHook(recorder);
}

TEST_F(GridEdit, RowCheckAnswersWithAPressOnAnotherRow) {
  const std::string checks = "SELCHANGING V1:9:1=Bratislava V1:1:1=q";
  const std::string rest = " V1:2:1=10 V1:3:1=1000 V1:4:1=0 V1:5:1=b1 V1:6:1=o1 V1:7:1=s1 V1:8:1=0.5";
  // A refused edited cell keeps its typed text open, unstored (before, the
  // edit was opened on it again, which stored the refused text).
  const struct { int answer; std::string log; int beeps; int focus; } cases[] = {
      {0, checks + rest + " S1:1=q E1:1 B2:3 SELCHANGED", 0, 3},
      {1, checks, 1, 1},
      {2, checks, 0, 1},
      {3, checks + rest + " S1:1=q E1:1 B2:3 SELCHANGED", 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answer " + std::to_string(c.answer));
    const int answer = c.answer;
    owner.validate = [answer](int scope, int id, const structGridItemInfo&) {
      return scope == GRDCHECK_ROW && id == cText ? answer : 0;
    };
    owner.rows[1].text = "t1";
    Edit(1, cText);
    Type(gridWindow(), "q");
    const POINT p = owner.CellPoint(3, cInt);
    ClickAt(gridWindow(), p.x, p.y);
    EXPECT_EQ(c.log, owner.TakeLog());
    EXPECT_EQ(c.beeps, owner.TakeBeeps());
    EXPECT_EQ(c.focus, grid().m_nFocus);
    if (c.answer == 1) {
      EXPECT_EQ("q", EditText());
      EXPECT_EQ("t1", owner.rows[1].text);
    }
  }
}

// A value that the owner refuses (with its box): whatever key or press was
// to leave the cell, the cell stays current and open with the typed text
// selected, and trying again brings no second box. A corrected value then
// goes through the same way.
TEST_F(GridEdit, RefusedValueKeepsTheCellOpenWithItsTextSelected) {
  owner.refuseStore = [](const structGridItemInfo& info) {
    return info.column->id == cInt && !info.noValue && info.intValue > 50;
  };
  enum Way { kTab, kShiftTab, kReturn, kReturnMovingOn, kDown, kUp, kCtrlRight, kPressOtherRow, kPressOtherCell };
  const struct {
    Way way;
    const char* name;
  } ways[] = {{kTab, "Tab"},   {kShiftTab, "Shift+Tab"},   {kReturn, "Return"},
              {kReturnMovingOn, "Return that the owner turns into Tab"},
              {kDown, "Down"}, {kUp, "Up"},                {kCtrlRight, "Ctrl+Right"},
              {kPressOtherRow, "a press on another row"},   {kPressOtherCell, "a press on another cell of the row"}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    owner.rows[2].number = 20;
    owner.tabOnReturn = w.way == kReturnMovingOn;
    auto leave = [&] {
      switch (w.way) {
        case kTab: PressKey(VK_TAB); break;
        case kShiftTab: PressKey(VK_TAB, kShift); break;
        case kReturn: case kReturnMovingOn: PressKey(VK_RETURN); break;
        case kDown: PressKey(VK_DOWN); break;
        case kUp: PressKey(VK_UP); break;
        case kCtrlRight: PressKey(VK_RIGHT, kCtrl); break;
        case kPressOtherRow: {
          const POINT p = owner.CellPoint(3, cInt);
          ClickAt(gridWindow(), p.x, p.y);
          break;
        }
        case kPressOtherCell: {
          const POINT p = owner.CellPoint(2, cText);
          ClickAt(gridWindow(), p.x, p.y);
          break;
        }
      }
    };
    auto expectOpenOnTheCell = [&](const std::string& text) {
      EXPECT_EQ(2, grid().m_nFocus);
      EXPECT_TRUE(grid().m_bEditing);
      EXPECT_EQ(ColumnIndex(cInt), grid().m_nEditColumn);
      EXPECT_EQ(text, EditText());
      EXPECT_EQ(0, std::min(grid().m_nSelStart, grid().m_nCaret)) << "the whole text selected";
      EXPECT_EQ((int)text.size(), std::max(grid().m_nSelStart, grid().m_nCaret)) << "the whole text selected";
    };
    Edit(2, cInt);
    Type(gridWindow(), "99");
    leave();
    EXPECT_EQ((std::vector<std::string>{"Mimo rozsah [error]"}), owner.TakeBoxes());
    EXPECT_EQ(20, owner.rows[2].number);
    EXPECT_EQ(std::string::npos, owner.TakeLog().find("E2:2")) << "no end of the edit";
    expectOpenOnTheCell("99");
    leave();
    EXPECT_TRUE(owner.TakeBoxes().empty()) << "the same text: no second box";
    expectOpenOnTheCell("99");
    // A typed character replaces the selected text; the value goes through.
    Type(gridWindow(), "7");
    EXPECT_EQ("7", EditText());
    leave();
    EXPECT_EQ(7, owner.rows[2].number);
    EXPECT_NE(std::string::npos, owner.TakeLog().find("S2:2=7 E2:2"));
    EXPECT_TRUE(owner.TakeBoxes().empty());
  }
  // Escape after a refusal brings the owner's value back, and the cell can be left.
  Edit(2, cInt);
  Type(gridWindow(), "99");
  PressKey(VK_TAB);
  ASSERT_EQ(1u, owner.TakeBoxes().size());
  PressKey(VK_ESCAPE);
  EXPECT_EQ("7", EditText());
  PressKey(VK_DOWN);
  EXPECT_EQ(3, grid().m_nFocus);
  EXPECT_TRUE(owner.TakeBoxes().empty());
  EXPECT_EQ(7, owner.rows[2].number);
}

TEST_F(GridEdit, TabWalksWritableCellsAndRowsThenLeavesOrAppends) {
  owner.readOnly.insert({1, cInt});
  Edit(1, cText);
  PressKey(VK_TAB);  // the read-only integer cell is skipped
  EXPECT_EQ(ColumnIndex(cReal), grid().m_nEditColumn);
  PressKey(VK_TAB, kShift);
  EXPECT_EQ(ColumnIndex(cText), grid().m_nEditColumn);
  owner.TakeLog();
  Edit(1, cList);
  PressKey(VK_TAB);  // on to the next row's first writable cell
  EXPECT_EQ(2, grid().m_nFocus);
  EXPECT_EQ(ColumnIndex(cText), grid().m_nEditColumn);
  EXPECT_NE(std::string::npos, owner.TakeLog().find("B1:2 SELCHANGED"));

  // Past the last cell without GRDS_APPENDROW: the next control of the dialog.
  Edit(4, cList);
  PressKey(VK_TAB);
  EXPECT_EQ(::GetDlgItem(owner.m_hWnd, IDC_AFTER), ::GetFocus());
  EXPECT_EQ(std::string::npos, owner.TakeLog().find("PASTLASTROW"));
}

TEST(GridEditAppend, TabAndDownPastTheLastRowAskTheOwner) {
  CEditOwner owner;
  owner.appendOnPastLastRow = true;
  ASSERT_TRUE(owner.Open(GRDS_EDITABLE | GRDS_APPENDROW, {cName, cText, cInt}, 2));
  ASSERT_TRUE(owner.grid->SetEditField(1, cInt, TRUE));
  PressKey(VK_TAB);
  EXPECT_NE(std::string::npos, owner.TakeLog().find("PASTLASTROW"));
  EXPECT_EQ(3, owner.grid->GetItemCount());
  EXPECT_EQ(owner.grid->m_hWnd, ::GetFocus());
  PressKey(VK_DOWN);  // the row the owner appended
  EXPECT_EQ(2, owner.grid->m_nFocus);
  PressKey(VK_DOWN);
  EXPECT_NE(std::string::npos, owner.TakeLog().find("PASTLASTROW"));
  EXPECT_EQ(3, owner.grid->m_nFocus);
}

TEST_F(GridEdit, ButtonPressAndF4SendTheCell) {
  Edit(1, cButton);
  Type(gridWindow(), "x");
  PressKey(VK_F4);
  EXPECT_EQ("BUTTON5:1=x", owner.TakeLog());
  ::UpdateWindow(gridWindow());
  const RECT b = grid().ActiveView()->columns[ColumnIndex(cButton)]->buttonRect;
  ClickAt(gridWindow(), (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  EXPECT_EQ("BUTTON5:1=x", owner.TakeLog());
}

TEST_F(GridEdit, CursorIsAnIBeamOverWritableTextOnly) {
  HCURSOR ibeam = ::LoadCursor(nullptr, IDC_IBEAM), arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const struct { int row, column; bool readOnly; bool ibeam; } cases[] = {
      {1, cText, false, true}, {1, cName, false, false}, {1, cYesNo, false, false}, {2, cText, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    owner.readOnly.clear();
    if (c.readOnly) owner.readOnly.insert({c.row, c.column});
    POINT p = owner.CellPoint(c.row, c.column);
    EXPECT_EQ(c.ibeam, grid().IsOverEditText(c.row, p.x) != 0);
    ::ClientToScreen(gridWindow(), &p);
    ::SetCursorPos(p.x, p.y);
    ::SendMessageA(gridWindow(), WM_SETCURSOR, (WPARAM)gridWindow(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(c.ibeam ? ibeam : arrow, ::GetCursor());
  }
}
