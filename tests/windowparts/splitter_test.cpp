// Splitter bars on a host window with controls at exact pixel positions:
// the drag with its limits, the live switch, undo, a lost capture, and the
// notification to the owner.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <vector>

#include "resource.h"
#include "splitter.h"
#include "winsupport.h"

using namespace testsupport;

namespace {
// The distances are those set up in VerticalPage, measured from the bar's edges 200 and 206: kList
// ends at 190, kRight starts at 216, kFar at 231. So 10 px still counts as a neighbour and 25 px
// does not. The horizontal test reuses some of the ids with other positions.
enum {
  kBar = 100,
  kList = 101,      // ends 10 px left of the vertical bar
  kRight = 102,     // starts 10 px right of it
  kFar = 103,       // starts 25 px right of it: not a neighbour
  kMoved = 104,     // tied by AddMoveControl
  kFollower = 105,  // tied by AddResizeControl, left of the bar
  kBelow = 106,     // beside the bar's end but not across it
};

// Holds copies, because the structure behind lParam belongs to the sender and can be relied on
// only during the message.
struct Notice {
  UINT_PTR wParam;
  NMHDR hdr;
  RECT rect;
};

class CHost : public CDialog {
public:
  CHost() : CDialog(IDD_SPLIT_HOST) {}
  std::vector<Notice> notices;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const structSplitNotify* n = (const structSplitNotify*)lParam;
    // Rect may be read only after this check: other notifications can carry a shorter structure
    // that has just the header in common.
    if (n->hdr.code == SPLITN_RELEASED) notices.push_back({wParam, n->hdr, n->Rect});
    return CDialog::OnNotify(wParam, lParam, result);
  }
  // Takes edges, not sizes, in the host's client coordinates, so the same numbers can be compared
  // with what At returns.
  void Add(int id, RECT r, const char* cls = "Static") {
    ::CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, r.left, r.top, r.right - r.left,
                      r.bottom - r.top, m_hWnd, (HMENU)(INT_PTR)id, nullptr, nullptr);
  }
  // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
  // back to the client coordinates used by Add.
  RECT At(int id) const {
    RECT r;
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &r);
    ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)&r, 2);
    return r;
  }
};

// A 500 x 300 client area with a vertical bar at x 200..206.
struct VerticalPage {
  CHost host;
  CPSplitterV bar;
  VerticalPage() {
    host.Create(IDD_SPLIT_HOST, nullptr);
    // 500 x 300 is the wanted client area, so the frame is added around it. The end limit in the
    // drag tests is worked out from this width of 500.
    RECT frame = {0, 0, 500, 300};
    ::AdjustWindowRectEx(&frame, host.GetStyle(), FALSE, host.GetExStyle());
    host.SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER);
    host.Add(kList, {50, 20, 190, 280});
    host.Add(kBar, {200, 20, 206, 280});
    host.Add(kRight, {216, 20, 300, 140});
    host.Add(kFar, {231, 150, 400, 280});
    host.Add(kMoved, {420, 20, 480, 40});
    host.Add(kFollower, {0, 250, 40, 280});
    host.Add(kBelow, {206, 285, 300, 295});
    // Subclassing attaches to an existing window, so the bar's control must have been added
    // before.
    bar.SubclassDlgItem(kBar, &host);
    bar.AddMoveControl(kMoved);
    bar.AddResizeControl(kFollower);
    bar.AddMoveControl(4242);  // no such control: skipped
    host.ShowWindow(SW_SHOW);
    PumpMessages();
  }
  // Destroys the bar's window along with the host's while both objects still exist.
  ~VerticalPage() { host.DestroyWindow(); }
  // Coordinates are relative to the bar, as in real mouse messages. The default y of 100 lies
  // inside its height of 260.
  void Send(UINT message, WPARAM keys, int x, int y = 100) { bar.SendMessage(message, keys, MAKELPARAM(x, y)); }
  // A drag from x 3 of the bar; each move is relative to the press point.
  void Drag(std::initializer_list<int> moves) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 3);
    int last = 0;
    // Moves do not add up: {10, 25, 40} sends x 13, 28 and 43, and the release comes at 43. This
    // holds while the bar stays put until the release; a live bar shifts its own coordinates, so
    // the live test sends its messages itself.
    for (int dx : moves) Send(WM_MOUSEMOVE, MK_LBUTTON, 3 + (last = dx));
    Send(WM_LBUTTONUP, 0, 3 + last);
  }
};

void ExpectRect(RECT expected, RECT actual, const char* what) {
  EXPECT_TRUE(::EqualRect(&expected, &actual))
      << what << ": " << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom;
}

// Repeats the numbers of VerticalPage and must change with them.
void ExpectStartLayout(const CHost& host) {
  ExpectRect({50, 20, 190, 280}, host.At(kList), "list");
  ExpectRect({200, 20, 206, 280}, host.At(kBar), "bar");
  ExpectRect({216, 20, 300, 140}, host.At(kRight), "right");
  ExpectRect({420, 20, 480, 40}, host.At(kMoved), "moved");
  ExpectRect({0, 250, 40, 280}, host.At(kFollower), "follower");
}

TEST(Splitter, DragResizesNeighboursAndTiedControlsAndTellsTheOwner) {
  VerticalPage p;
  // Only the last offset counts: 200 + 40 puts the bar at 240. The list's right edge goes from 190
  // to 230 and the left edge of kRight from 216 to 256, while their outer edges stay.
  p.Drag({10, 25, 40});
  ExpectRect({50, 20, 230, 280}, p.host.At(kList), "list widened");
  ExpectRect({240, 20, 246, 280}, p.host.At(kBar), "bar");
  ExpectRect({256, 20, 300, 140}, p.host.At(kRight), "right narrowed");
  ExpectRect({231, 150, 400, 280}, p.host.At(kFar), "25 px away stays");
  ExpectRect({206, 285, 300, 295}, p.host.At(kBelow), "not across stays");
  ExpectRect({460, 20, 520, 40}, p.host.At(kMoved), "moved with the bar");
  ExpectRect({0, 250, 80, 280}, p.host.At(kFollower), "near edge follows");
  ASSERT_EQ(1u, p.host.notices.size());
  const Notice& n = p.host.notices[0];
  EXPECT_EQ((UINT_PTR)kBar, n.wParam);
  EXPECT_EQ((UINT_PTR)kBar, n.hdr.idFrom);
  EXPECT_EQ(p.bar.m_hWnd, n.hdr.hwndFrom);
  ExpectRect({240, 20, 246, 280}, n.rect, "notified rectangle");
  EXPECT_FALSE(p.bar.bDragging);
  EXPECT_EQ(nullptr, ::GetCapture());
}

// With a shift of -30 the list goes from 50..190 to 20..160 and stays 140 wide; kRight goes from
// 216..300 to 186..270 and stays 84 wide.
TEST(Splitter, ModeOneShiftsNeighboursKeepingTheirSizes) {
  VerticalPage p;
  p.bar.nMode = 1;
  p.Drag({-30});
  ExpectRect({20, 20, 160, 280}, p.host.At(kList), "list");
  ExpectRect({170, 20, 176, 280}, p.host.At(kBar), "bar");
  ExpectRect({186, 20, 270, 140}, p.host.At(kRight), "right");
}

TEST(Splitter, LimitsStopTheDragRectangleWhereItWasLastAccepted) {
  // The end limit is the parent width 500 - nMinRight 30, or nMaxRight.
  const struct {
    const char* name;
    int minLeft, maxRight;
    std::initializer_list<int> moves;
    int left;
  } cases[] = {
      {"start limit reached exactly", 150, 0, {-50}, 150},
      {"one pixel before the start limit", 150, 0, {-40, -51}, 160},
      {"end edge reaching the limit", 30, 0, {263, 264}, 463},
      {"own end limit", 30, 300, {93, 94, 120}, 293},
  };
  // The start limit itself is allowed, the end limit is not. With -40 the bar is accepted at 160;
  // -51 would give 149, below 150, and is dropped, not clamped. At the end, 206 + 263 = 469 is
  // below 470 and accepted, but 264 reaches 470 and is dropped, leaving the bar at 463. An
  // nMaxRight of 300 works the same way: 299 passes, 300 does not.
  for (const auto& c : cases) {
    VerticalPage p;
    p.bar.nMinLeft = c.minLeft;
    p.bar.nMaxRight = c.maxRight;
    p.Drag(c.moves);
    EXPECT_EQ(c.left, p.host.At(kBar).left) << c.name;
    EXPECT_EQ(c.left - 10, p.host.At(kList).right) << c.name;
    ASSERT_EQ(1u, p.host.notices.size()) << c.name;
    EXPECT_EQ(c.left, p.host.notices[0].rect.left) << c.name;
  }
}

TEST(Splitter, MovesWithShiftOrAnotherButtonAreIgnored) {
  VerticalPage p;
  p.Send(WM_LBUTTONDOWN, MK_LBUTTON, 3);
  p.Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 43);
  p.Send(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, 53);
  // The release lies 50 px from the press, yet nothing may move: the new position comes from
  // accepted moves, not from the release point.
  p.Send(WM_LBUTTONUP, 0, 53);
  ExpectStartLayout(p.host);
  EXPECT_EQ(1u, p.host.notices.size());  // sent after every release
}

TEST(Splitter, LiveModeMovesTheControlsDuringTheDrag) {
  VerticalPage p;
  p.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 3);
  EXPECT_TRUE(p.bar.bLive);
  p.Send(WM_LBUTTONDOWN, MK_LBUTTON, 3);
  // 20 px from the press point, so the bar is at 220 before the button is released.
  p.Send(WM_MOUSEMOVE, MK_LBUTTON, 23);
  ExpectRect({50, 20, 210, 280}, p.host.At(kList), "list while dragging");
  ExpectRect({220, 20, 226, 280}, p.host.At(kBar), "bar while dragging");
  p.Send(WM_MOUSEMOVE, MK_LBUTTON, 13);  // the bar has moved: 10 px further
  // The bar now lies at 230, so x 3 is again the point where it was pressed and the release adds
  // no further shift.
  p.Send(WM_LBUTTONUP, 0, 3);
  ExpectRect({230, 20, 236, 280}, p.host.At(kBar), "bar after release");
  ExpectRect({50, 20, 220, 280}, p.host.At(kList), "list after release");
  ASSERT_EQ(1u, p.host.notices.size());
  ExpectRect({230, 20, 236, 280}, p.host.notices[0].rect, "notified rectangle");
  // Undo returns to the layout before the whole drag, with the bar at 200, not to the step at 220.
  p.bar.SendMessage(WM_RBUTTONUP, 0, 0);
  ExpectStartLayout(p.host);
}

TEST(Splitter, RightClickUndoesTheLastDragOnce) {
  VerticalPage p;
  p.Drag({40});
  p.bar.SendMessage(WM_RBUTTONUP, 0, 0);
  ExpectStartLayout(p.host);
  // The first click used up the undo, so the second must neither go further back nor repeat the
  // drag.
  p.bar.SendMessage(WM_RBUTTONUP, 0, 0);
  ExpectStartLayout(p.host);
}

TEST(Splitter, LostCaptureEndsTheDragWithoutLayoutOrNotice) {
  const UINT messages[] = {WM_CAPTURECHANGED, WM_CANCELMODE};
  for (UINT message : messages) {
    VerticalPage p;
    p.Send(WM_LBUTTONDOWN, MK_LBUTTON, 3);
    EXPECT_EQ(p.bar.m_hWnd, ::GetCapture());
    p.Send(WM_MOUSEMOVE, MK_LBUTTON, 43);
    p.bar.SendMessage(message, 0, 0);
    EXPECT_FALSE(p.bar.bDragging) << message;
    // A release normally sends a notice even when nothing moved. Here the drag has already ended,
    // so this one must be ignored.
    p.Send(WM_LBUTTONUP, 0, 43);
    ExpectStartLayout(p.host);
    EXPECT_TRUE(p.host.notices.empty()) << message;
    p.bar.SendMessage(WM_RBUTTONUP, 0, 0);  // nothing to undo
    ExpectStartLayout(p.host);
  }
}

TEST(Splitter, HorizontalBarPlacedByPositionResizesTheControlsAboveAndBelow) {
  CHost host;
  host.Create(IDD_SPLIT_HOST, nullptr);
  host.Add(kList, {10, 10, 300, 95});
  host.Add(kBar, {10, 100, 300, 104});
  host.Add(kRight, {10, 110, 300, 200});
  host.Add(kFar, {10, 130, 300, 200});  // 26 px below the bar
  CPSplitterH bar;
  bar.SubclassDlgItem(kBar, &host);
  // Moves the bar up from 100 to 80 without any mouse message. The facing edges follow by the same
  // 20 px: 95 becomes 75 and 110 becomes 90.
  bar.SetPosition({0, 80});
  EXPECT_EQ(75, host.At(kList).bottom);
  EXPECT_EQ(80, host.At(kBar).top);
  EXPECT_EQ(90, host.At(kRight).top);
  EXPECT_EQ(200, host.At(kRight).bottom);
  EXPECT_EQ(130, host.At(kFar).top);
  host.DestroyWindow();
}

}  // namespace
