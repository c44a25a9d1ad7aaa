// Routing through message maps, as the programs' windows rely on it: a
// numbered message's answer, command ranges with and without the default
// handling left open, control notifications by id, and the search ending at
// the first map that names a message.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

const UINT WM_TEST_SUM = WM_APP + 5;
enum { ID_FIRST = 100, ID_LEFT_OPEN = 101, ID_LAST = 102, ID_BASE_ONLY = 103, ID_EDIT = 205, ID_OTHER_EDIT = 220 };

class CBaseTarget : public CWnd {
public:
  std::vector<UINT> m_BaseCommands;

protected:
  afx_msg void OnBaseCommand(UINT id) { m_BaseCommands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
  ON_COMMAND_RANGE(ID_FIRST, ID_BASE_ONLY, OnBaseCommand)
END_MESSAGE_MAP()

class CMappedTarget : public CBaseTarget {
public:
  std::vector<UINT> m_Commands, m_Changes;

protected:
  afx_msg LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return wParam + lParam; }
  // Leaves ID_LEFT_OPEN to the default handling.
  afx_msg BOOL OnCommandEx(UINT id) {
    m_Commands.push_back(id);
    return id != ID_LEFT_OPEN;
  }
  afx_msg void OnEditChange(UINT id) { m_Changes.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMappedTarget, CBaseTarget)
  ON_MESSAGE(WM_TEST_SUM, OnSum)
  ON_COMMAND_EX_RANGE(ID_FIRST, ID_LAST, OnCommandEx)
  ON_CONTROL_RANGE(EN_CHANGE, 200, 210, OnEditChange)
END_MESSAGE_MAP()

struct MappedWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(target.CreateEx(0, nullptr, "mapa", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &target, ID_EDIT));
    ASSERT_TRUE(other.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 30, 100, 50), &target, ID_OTHER_EDIT));
  }
  void TearDown() override {
    if (target.m_hWnd) target.DestroyWindow();
  }
  LRESULT Command(UINT id, int code = 0, HWND control = nullptr) {
    return ::SendMessageA(target.m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)control);
  }
  CMappedTarget target;
  CEdit edit, other;
};

TEST_F(MappedWindow, NumberedMessageAnswersWithTheHandlersResult) {
  EXPECT_EQ(5, ::SendMessageA(target.m_hWnd, WM_TEST_SUM, 2, 3));
}

TEST_F(MappedWindow, CommandRangesEndTheSearchAtTheFirstMapThatNamesTheCommand) {
  struct Case {
    UINT id;
    bool derived, base;
  } const cases[] = {
      {ID_FIRST, true, false},       // taken by the derived map
      {ID_LEFT_OPEN, true, false},   // left open, yet the base map is not asked
      {ID_BASE_ONLY, false, true},   // named by the base map only
  };
  for (const Case& c : cases) {
    target.m_Commands.clear();
    target.m_BaseCommands.clear();
    Command(c.id);
    EXPECT_EQ(c.derived, target.m_Commands == std::vector<UINT>{c.id}) << c.id;
    EXPECT_EQ(c.base, target.m_BaseCommands == std::vector<UINT>{c.id}) << c.id;
  }
}

TEST_F(MappedWindow, ControlNotificationReachesItsHandlerWithTheControlsId) {
  Command(ID_EDIT, EN_CHANGE, edit.m_hWnd);
  Command(ID_EDIT, EN_KILLFOCUS, edit.m_hWnd);           // another notification
  Command(ID_OTHER_EDIT, EN_CHANGE, other.m_hWnd);       // outside the range
  EXPECT_EQ(std::vector<UINT>{ID_EDIT}, target.m_Changes);
}

}  // namespace
