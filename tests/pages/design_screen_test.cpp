// The radiator-design page on the screen: colours sampled from the drawn
// grids, the factor dialogs behind F4, the calculator, the splitter's own
// cursor and drag, the settings kept in the profile for a later run, the
// changed mark of a store, and a job saved and read back.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "DialogyResource.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "SouborUlohy.h"
#include "appprofile.h"
#include "designfixture.h"
#include "gdi.h"
#include "regtest.h"

using namespace testsupport;
using namespace rooms;
using namespace design;

namespace {

const uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kPink = 0xFFC0C0, kLightBlue = 0x80C0FF, kYellow = 0xFFFFC0,
               kGrey = 0x808080;

int CountColour(const Bitmap& b, const RECT& r, uint32_t colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; y++)
    for (int x = r.left; x < r.right; x++) n += b.At(x, y) == colour;
  return n;
}

// A point of the cell's background: right of a left-aligned text, left of an
// empty cell's button.
uint32_t Background(const Bitmap& b, const RECT& cell) { return b.At(cell.right - 3, cell.top + 2); }
uint32_t EmptyBackground(const Bitmap& b, const RECT& cell) { return b.At(cell.left + 3, cell.top + 2); }

// A control's rectangle in its parent's client area.
RECT ChildRect(HWND control) {
  RECT r;
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// ---- Colours on the screen ---------------------------------------------------------------

TEST_F(DesignPage, RoomRowsOnTheScreen) {
  ClassicLook classic;
  StandardJob job;
  job.r101->m_Qjz = 500;   // installs half its need: blue ratio and deviation
  job.r201->m_Qjz = 1500;  // half as much again: red
  Open();
  // Only room 103 selected: the rooms sampled are drawn without the selection.
  RECT items;
  host.rooms().GetItemsRect(&items);
  const int row103 = DesignHost::RowOf(host.rooms(), job.r103);
  ClickAt(host.rooms().m_hWnd, items.left + 10, items.top + row103 * host.rooms().m_nRowHeight + 3);
  ASSERT_EQ((std::vector<std::string>{"103"}), host.RoomRows(true));
  PumpMessages();
  const Bitmap b = CaptureWindow(host.rooms().m_hWnd);
  auto cell = [&](CMistnost* room, int column) {
    return DesignHost::CellRect(host.rooms(), DesignHost::RowOf(host.rooms(), room), column);
  };
  EXPECT_EQ(kYellow, Background(b, cell(job.r001, 2))) << "group 0";
  EXPECT_NE(kYellow, Background(b, cell(job.r102, 2)));
  EXPECT_GT(CountColour(b, cell(job.r102, 0), kGrey), 3) << "no radiators: grey text";
  EXPECT_EQ(0, CountColour(b, cell(job.r101, 0), kGrey));
  EXPECT_EQ(50, host.Cell(host.rooms(), DesignHost::RowOf(host.rooms(), job.r101), 7).intValue);
  EXPECT_EQ(150, host.Cell(host.rooms(), DesignHost::RowOf(host.rooms(), job.r201), 7).intValue);
  for (int column : {7, 8}) {
    EXPECT_GT(CountColour(b, cell(job.r101, column), kBlue), 3) << column;
    EXPECT_EQ(0, CountColour(b, cell(job.r101, column), kRed)) << column;
    EXPECT_GT(CountColour(b, cell(job.r201, column), kRed), 3) << column;
    EXPECT_EQ(0, CountColour(b, cell(job.r201, column), kBlue)) << column;
  }
}

TEST_F(DesignPage, RadiatorRowsOnTheScreen) {
  ClassicLook classic;
  StandardJob job;
  CTeleso* marked = job.r101->m_Telesa.Array[0];
  CTeleso* badDrop = job.r101->m_Telesa.Array[1];
  CTeleso* below = job.r201->m_Telesa.Array[0];
  CTeleso* atLimit = AddRadiator(job.r201);
  below->m_KUTelesa = Entry("K22", 2000);
  atLimit->m_KUTelesa = Entry("K11", 1600);
  job.r101->m_Priznaky |= 0x1000;  // the room marked by the LTz operation
  job.r101->m_Qjz = 500;
  badDrop->m_dt = 60;  // tw1 75 - 60 < ti 20 + 1
  // The current room is 001's: its radiator takes the selection, the rows sampled are plain.
  g_AktualniMistnost = job.r001;
  Open();
  host.Resize(1250, 500);  // every column wide enough to show its background
  g_AktualniMistnost = job.r001;  // the radiator grid's first fill made it 101
  host.rooms().SetFocus();
  PressKey('A', kCtrl);
  ASSERT_EQ(job.r001->m_Telesa.Array[0], host.page().m_pVybraneTeleso);
  const int QTrBelow = below->Dej_QTr(), QTrAt = atLimit->Dej_QTr();
  ASSERT_GT(QTrBelow, 0);
  ASSERT_GT(QTrAt, 0);
  SetRadiator(below, QTrBelow / 0.99 + 1, false);
  // The largest QTp that the body still covers at 99 %.
  double QTpAt = QTrAt / 0.99;
  while (QTpAt * 0.99 > QTrAt) QTpAt = nextafter(QTpAt, 0.0);
  SetRadiator(atLimit, QTpAt, false);
  host.radiators().Refresh();
  PumpMessages();
  const Bitmap b = CaptureWindow(host.radiators().m_hWnd);
  auto cell = [&](const CTeleso* t, int column) {
    return DesignHost::CellRect(host.radiators(), DesignHost::RowOf(host.radiators(), t), column);
  };
  // The marked room's rows are pink, the others not (119: an empty LTz cell).
  EXPECT_EQ(kPink, EmptyBackground(b, cell(marked, 119)));
  EXPECT_EQ(kPink, EmptyBackground(b, cell(badDrop, 119)));
  EXPECT_NE(kPink, EmptyBackground(b, cell(below, 119)));
  // The chosen radiator covers less than 99 % of its need: light blue; at 99 % not.
  EXPECT_EQ(kLightBlue, Background(b, cell(below, 108)));
  EXPECT_NE(kLightBlue, Background(b, cell(atLimit, 108)));
  // Δt of the radiator that fails the temperature condition: red; the others not.
  EXPECT_GT(CountColour(b, cell(badDrop, 110), kRed), 3);
  EXPECT_EQ(0, CountColour(b, cell(marked, 110), kRed));
  // The room ratio on each room's first radiator: blue below 100 %, red above.
  EXPECT_EQ(50, host.Cell(marked, 129).intValue);
  EXPECT_GT(host.Cell(below, 129).intValue, 100);
  EXPECT_GT(CountColour(b, cell(marked, 129), kBlue), 3);
  EXPECT_GT(CountColour(b, cell(below, 129), kRed), 3);
  EXPECT_EQ(0, CountColour(b, cell(atLimit, 129), kRed) + CountColour(b, cell(atLimit, 129), kBlue));
  // The warning in red, with its button.
  HWND warning = host.page().GetDlgItem(IDC_NAVRH_VAROVANI)->m_hWnd;
  ASSERT_TRUE(IsVisible(warning));
  EXPECT_TRUE(IsVisible(host.page().GetDlgItem(IDC_NAVRH_VYSVETLENI)->m_hWnd));
  // The page colours the warning's text as the label asks for its colours.
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::SetTextColor(dc, RGB(0, 0, 0));
  host.page().SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)warning);
  EXPECT_EQ(RGB(255, 0, 0), ::GetTextColor(dc));
  ::SetTextColor(dc, RGB(0, 0, 0));
  host.page().SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)host.page().GetDlgItem(IDC_NAVRH_TELESA_LABEL)->m_hWnd);
  EXPECT_NE(RGB(255, 0, 0), ::GetTextColor(dc)) << "other labels are not red";
  ::DeleteDC(dc);
}

// ---- The factor dialogs and the calculator ------------------------------------------------

// Runs the action on the window with the caption from inside the modal loop
// that the posted messages start; fails when no such window came.
void WhenModal(const char* caption, std::function<void(HWND)> action) {
  const std::string text = caption;
  PostTask([text, action] {
    HWND window = ::FindWindowA(nullptr, text.c_str());
    if (!window) {
      ADD_FAILURE() << "no window \"" << text << "\"";
      return;
    }
    action(window);
  });
}

TEST_F(DesignPage, F4OnAFactorCellOpensItsDialogAndStoresTheChoice) {
  const struct Case {
    int column;
    const char* caption;
    int control;  // 0: the dialog is cancelled
    double CTeleso::*field;
    double expected;
  } cases[] = {
      {113, "Opravný součinitel na připojení tělesa", IDC_FIX_OBR4, &CTeleso::m_fix, 0.78},
      {114, "Opravný součinitel na zákryt tělesa", IDC_FI0_OBR_SKRIN, &CTeleso::m_fi0, 0.87},
      {115, "Opravný součinitel na umístění tělesa ve vytápěném prostoru", IDC_FIP_PROTI_OKNU, &CTeleso::m_fip, 0.90},
      {115, "Opravný součinitel na umístění tělesa ve vytápěném prostoru", 0, &CTeleso::m_fip, 1.05},
  };
  StandardJob job;
  CTeleso* t = job.r201->m_Telesa.Array[0];
  Open();
  host.ShowAllColumns();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    t->*c.field = 1.05;
    Uloha.m_Data.m_Zmeneno = 0;
    CGrid& grid = host.radiators();
    grid.SetFocus();
    ASSERT_TRUE(grid.SetEditField(DesignHost::RowOf(grid, t), c.column, TRUE));
    PumpMessages();
    bool opened = false;
    ModalWatchdog watchdog(30000);
    ::PostMessageA(grid.m_hWnd, WM_KEYDOWN, VK_F4, 1);
    ::PostMessageA(grid.m_hWnd, WM_KEYUP, VK_F4, 0xC0000001);
    WhenModal(c.caption, [&](HWND dialog) {
      opened = true;
      if (c.control) Click(::GetDlgItem(dialog, c.control));
      else ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    PumpMessages();
    EXPECT_TRUE(opened);
    EXPECT_DOUBLE_EQ(c.expected, t->*c.field);
    if (c.control) {
      EXPECT_FALSE(grid.m_bEditModified) << "the choice was stored at once";
      EXPECT_DOUBLE_EQ(c.expected, host.Cell(t, c.column).realValue);
      EXPECT_EQ(1, Uloha.m_Data.m_Zmeneno);
    }
    grid.CancelEdit();
    PumpMessages();
  }
}

TEST_F(DesignPage, TheCalculatorIsAModalChildOfThePage) {
  StandardJob job;
  Open();
  HWND button = host.page().GetDlgItem(IDC_NAVRH_KALKULATOR)->m_hWnd;
  const RECT r = ChildRect(button);
  const LPARAM middle = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  HWND owner = nullptr;
  bool hostEnabled = true, opened = false;
  ModalWatchdog watchdog(30000);
  ::PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  ::PostMessageA(button, WM_LBUTTONUP, 0, middle);
  WhenModal("Výpočet Q nebo n", [&](HWND calculator) {
    opened = true;
    owner = ::GetWindow(calculator, GW_OWNER);
    hostEnabled = ::IsWindowEnabled(host.window()) != FALSE;
    ::PostMessageA(calculator, WM_COMMAND, IDCANCEL, 0);
  });
  PumpMessages();
  EXPECT_TRUE(opened);
  EXPECT_EQ(::GetAncestor(host.page().m_hWnd, GA_ROOT), owner) << "owned by the page's window";
  EXPECT_FALSE(hostEnabled) << "modal: the page's window waits";
  EXPECT_TRUE(::IsWindowEnabled(host.window()));
}

// ---- The splitter ---------------------------------------------------------------------------

TEST_F(DesignPage, TheSplitterShowsItsOwnCursor) {
  StandardJob job;
  Open();
  HINSTANCE module = AfxGetInstanceHandle();
  HCURSOR vertical = ::LoadCursorA(module, MAKEINTRESOURCEA(20196));
  HCURSOR horizontal = ::LoadCursorA(module, MAKEINTRESOURCEA(20197));
  ASSERT_NE(nullptr, vertical);
  ASSERT_NE(nullptr, horizontal);
  EXPECT_NE(vertical, horizontal);
  ICONINFO info = {};
  ASSERT_TRUE(::GetIconInfo(vertical, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(16u, info.xHotspot);
  EXPECT_EQ(16u, info.yHotspot);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  ::SetCursor(nullptr);
  HWND bar = host.page().m_Splitter.m_hWnd;
  ::SendMessageA(bar, WM_SETCURSOR, (WPARAM)bar, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(vertical, ::GetCursor());
}

// The program's settings kept under a registry key of this test's own, as a
// later run finds them: stored, forgotten (defaults) and read back.
class KeptSettings {
public:
  KeptSettings() : area_(HKEY_CURRENT_USER, std::string("Software\\") + kKey) {
    profile_.SetRegistryKey(kKey);
    profile_.SetProfileName("Kalden-VELUNA");
    previous_ = AfxGetAppProfile();
    AfxSetAppProfile(&profile_);
  }
  ~KeptSettings() {
    AfxSetAppProfile(previous_);
    g_Config.SetDefaults();
  }
  // The end of this run and the start of the next.
  void NextRun() {
    EXPECT_EQ(1, g_Config.Save());
    g_Config.SetDefaults();
    g_Config.Load();
  }
  static std::string Section(const char* name) {
    return std::string("Software\\") + kKey + "\\Kalden-VELUNA\\" + name;
  }
  static constexpr const char* kKey = "ZELMORA-VELUNA-DESIGNTEST";

private:
  regtest::Area area_;
  CWinAppProfile profile_;
  CWinAppProfile* previous_;
};

// The bar moved by the pointer in small steps until it stops (live mode:
// every step moves it by the pointer's distance from the press point).
void DragBar(HWND bar, int step) {
  const LPARAM press = MAKELPARAM(1, 5);
  ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, press);
  for (int i = 0; i < 400; i++) ::SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1 + step, 5));
  ::SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(1 + step, 5));
  PumpMessages();
}

TEST_F(DesignPage, TheDraggedSplitterComesBackWithinItsLimitsInALaterRun) {
  KeptSettings settings;
  StandardJob job;
  const struct Case {
    const char* name;
    int step;
    int back;  // where the bar's left edge comes back, page client pixels
  } cases[] = {{"far right", 10, 400}, {"far left", -1, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    const int width = g_PGdi.m_nAveCharWidth;
    ASSERT_GT(width, 0);
    host.Resize(1250, 500);  // room for the bar beyond its restored limit
    HWND bar = host.page().m_Splitter.m_hWnd;
    DragBar(bar, c.step);
    const RECT dragged = ChildRect(bar);
    if (c.step > 0) {
      EXPECT_GT(dragged.left, 400) << "the drag itself goes past the restored limit";
    } else {
      EXPECT_GE(dragged.left, 150);
    }
    host.Close();
    settings.NextRun();
    EXPECT_DOUBLE_EQ((double)(dragged.left / width), g_Config.SplitterX);
    Open();
    const RECT back = ChildRect(host.page().m_Splitter.m_hWnd);
    EXPECT_EQ(c.back, back.left);
    RECT grid = ChildRect(host.rooms().m_hWnd);
    EXPECT_LE(grid.right, back.left) << "the room list ends at the bar";
    host.Close();
  }
  // A stored 0 leaves the bar where the template puts it.
  g_Config.SplitterX = 0;
  settings.NextRun();
  Open();
  RECT t = {106, 0, 0, 0};
  host.page().MapDialogRect(&t);
  EXPECT_EQ(t.left, ChildRect(host.page().m_Splitter.m_hWnd).left);
}

TEST_F(DesignPage, TheQTpModeClickedIsStoredAndShownInALaterRun) {
  KeptSettings settings;
  StandardJob job;
  const struct Case {
    int radio;
    DWORD stored;
  } cases[] = {{IDC_NAVRH_QTP_NAHRADIT, 1}, {IDC_NAVRH_QTP_DOTAZ, 2}, {IDC_NAVRH_QTP_ZACHOVAT, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    Open();
    Click(host.page().GetDlgItem(c.radio)->m_hWnd);
    EXPECT_EQ(c.stored, g_Config.FillQTp);
    host.Close();
    settings.NextRun();
    const regtest::Value value = regtest::Read(HKEY_CURRENT_USER, KeptSettings::Section("Program"), "PlneniQTp");
    ASSERT_TRUE(value.found);
    EXPECT_EQ((DWORD)REG_DWORD, value.type);
    ASSERT_EQ(4u, value.bytes.size());
    EXPECT_EQ(c.stored, *reinterpret_cast<const DWORD*>(value.bytes.data()));
    Open();
    for (int radio : {IDC_NAVRH_QTP_ZACHOVAT, IDC_NAVRH_QTP_NAHRADIT, IDC_NAVRH_QTP_DOTAZ})
      EXPECT_EQ(radio == c.radio, IsChecked(host.page().GetDlgItem(radio)->m_hWnd)) << radio;
    host.Close();
  }
}

// ---- Stores mark the job changed -------------------------------------------------------------

TEST_F(DesignPage, EveryStoreMarksTheDimensioningChanged) {
  StandardJob job;
  CTeleso* t = job.r201->m_Telesa.Array[0];
  SetRadiator(t, 300, false);
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;  // the rebalance question: OK, not Yes
  const struct Case {
    int column;
    const char* typed;
    int marked;
  } cases[] = {{106, "450", 1}, {110, "12", 1},  {113, "0,9", 1}, {114, "0,95", 1}, {115, "1,1", 1},
               {118, "300", 1}, {119, "900", 1}, {132, "40", 1},  {106, "", 0}};
  for (const Case& c : cases) {
    Uloha.m_Data.m_Zmeneno = 0;
    if (c.column == 132) t->m_Priznaky &= ~CTeleso::FIX_QTP;
    TypeIntoCell(host.radiators(), t, c.column, c.typed);
    EXPECT_EQ(c.marked, Uloha.m_Data.m_Zmeneno) << c.column << " '" << c.typed << "'";
  }
}

// ---- Save and reopen -----------------------------------------------------------------------

TEST_F(DesignPage, TypedValuesComeBackAfterASaveAndReopen) {
  StandardJob job;
  CTeleso* a = job.r101->m_Telesa.Array[0];
  CTeleso* b = job.r101->m_Telesa.Array[1];
  CTeleso* c = job.r201->m_Telesa.Array[0];
  Uloha.m_Data.Update_vazby();  // the outputs as a read job has them
  Open();
  host.ShowAllColumns();
  MessageBoxRecorder boxes;
  boxes.Answer(IDYES);
  TypeIntoCell(host.radiators(), a, 119, "1400");
  TypeIntoCell(host.radiators(), a, 114, "0,87");
  TypeIntoCell(host.radiators(), b, 115, "0,9");
  TypeIntoCell(host.radiators(), c, 110, "18");
  TypeIntoCell(host.radiators(), c, 118, "250");
  TypeIntoCell(host.radiators(), a, 106, "400");  // Yes: b takes the rest of the room's need
  ASSERT_DOUBLE_EQ(600, b->m_QTp);
  // Every cell as "radiator/column: text".
  auto shown = [&]() {
    std::vector<std::string> cells;
    CGrid& grid = host.radiators();
    for (int row = 0; row < grid.GetItemCount(); row++)
      for (int i = 0; i < grid.m_Columns.Count; i++) {
        const int id = grid.m_Columns[i]->id;
        cells.push_back(host.Text(grid, row, 100) + "/" + std::to_string(id) + ": " + host.Text(grid, row, id));
      }
    return cells;
  };
  const std::vector<std::string> before = shown();
  host.Close();

  const std::string path = TempFolder("design_reopen") + "Navrh.KVX";
  ASSERT_EQ(1, ZapisUlohu(path.c_str(), &Uloha));
  ResetJob();
  ASSERT_EQ(1, CtiUlohu(path.c_str(), &Uloha));
  ASSERT_EQ(4, Uloha.m_Data.m_Skupiny.Count);
  Open();
  host.ShowAllColumns();
  const std::vector<std::string> after = shown();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(before[i], after[i]);
  EXPECT_EQ((std::vector<std::string>{"101-01", "101-02", "201-01"}), host.RadiatorRows());
}

}  // namespace
