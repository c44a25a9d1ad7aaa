// The job window as a document window of the frame, at 800 x 630: its
// system menu in the menu bar while it is maximised acts on it, it comes back
// whole from its icon by each road, the window menu names it and gives it
// back, and its job page is painted alike every time.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PageNavrhTeles.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "PrintEngine.h"
#include "SouborUlohy.h"
#include "Program.h"
#include "PageNavrhTelesRes.h"
#include "PrintDialogsRes.h"
#include "StrankyResource.h"
#include "jobcase.h"
#include "jobfixture.h"
#include "jobsupport.h"
#include "roadsupport.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace jobtest;
using namespace testsupport;

namespace {

HWND Holder() { return JobWindow() ? JobWindow()->m_pHolder->m_hWnd : nullptr; }

// The letter that chooses the item with the id in the menu (the one after '&').
char LetterOf(HMENU menu, UINT id) {
  char text[128] = "";
  ::GetMenuStringA(menu, id, text, sizeof(text), MF_BYCOMMAND);
  const char* amp = strchr(text, '&');
  return amp && amp[1] ? amp[1] : 0;
}

// The preview opened with the sections as they come, and closed again with
// its own close command.
void PreviewAndClose(CMainFrame* frame) {
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;  // no orientation question
  ActOnNext([](HWND w) { return !::GetDlgItem(w, 0xFFFF) && ::IsWindowEnabled(w); },
            [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDOK, 0); }, 2000, "sections");
  {
    ModalWatchdog watchdog(60000);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  }
  ASSERT_TRUE(PumpUntil([&] { return frame->m_pPreview != nullptr; }));
  PumpMessages();
  frame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
  PumpMessages();
  ASSERT_EQ(nullptr, frame->m_pPreview);
}

// The preview opened with the sections as they come; its document's text as
// the engine's text writer writes it (a table row's cells joined by TAB),
// one line each; the preview closed again.
std::vector<std::string> PreviewedLines(CMainFrame* frame) {
  g_Config.PageSetup.dmOrientation = DMORIENT_LANDSCAPE;
  ActOnNext([](HWND w) { return !::GetDlgItem(w, 0xFFFF) && ::IsWindowEnabled(w); },
            [](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDOK, 0); }, 2000, "sections");
  {
    ModalWatchdog watchdog(60000);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  }
  std::vector<std::string> lines;
  EXPECT_TRUE(PumpUntil([&] { return frame->m_pPreview != nullptr; }));
  if (!frame->m_pPreview || !frame->m_pDocument) return lines;
  const std::string path = TempFolder("jobdocument") + "preview.txt";
  EXPECT_TRUE(PSWriteTextA(frame->m_pDocument, path.c_str(), 1250, 0));
  frame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
  PumpMessages();
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The printed final calculation: name, count, base price and offer of
// each line, from the rows under its heading "Skupina" (three header lines,
// repeated after a page's end).
std::vector<std::string> PrintedCalculation(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].compare(0, 8, "Skupina\t") != 0) continue;
    for (size_t r = i + 3; r < lines.size(); ++r) {
      std::vector<std::string> cells;
      std::string cell;
      for (char c : lines[r] + "\t") {
        if (c != '\t') {
          cell += c;
        } else {
          cells.push_back(cell);
          cell.clear();
        }
      }
      if (cells.size() != 11) break;
      rows.push_back(cells[0] + " | " + cells[1] + " | " + cells[2] + " | " + cells[10]);
    }
  }
  return rows;
}

// Where the window lies in the parent's client area.
CRect PlaceIn(HWND parent, HWND window) {
  CRect r;
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(nullptr, parent, (POINT*)&r, 2);
  return r;
}

// What the designer sees of the job window: the tab control's and the
// current page's places and the job page's texts.
struct Seen {
  CRect tab, page;
  bool pageShown;
  std::vector<std::string> texts;
  bool operator==(const Seen& o) const {
    return tab == o.tab && page == o.page && pageShown == o.pageShown && texts == o.texts;
  }
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "tab " << s.tab.left << "," << s.tab.top << "-" << s.tab.right << "," << s.tab.bottom << ", page "
      << s.page.left << "," << s.page.top << "-" << s.page.right << "," << s.page.bottom
      << (s.pageShown ? " shown" : " hidden") << ", texts";
  for (const std::string& t : s.texts) out << " [" << t << "]";
  return out;
}

Seen SeenNow() {
  CDlg_Main* window = JobWindow();
  HWND holder = Holder();
  HWND page = window->m_Tab.GetCurWindow() ? window->m_Tab.GetCurWindow()->m_hWnd : nullptr;
  Seen s;
  s.tab = PlaceIn(holder, window->m_Tab.m_hWnd);
  s.page = page ? PlaceIn(holder, page) : CRect();
  s.pageShown = page && ::IsWindowVisible(page);
  for (int id : {IDC_ZAK_POPIS, IDC_ZAK_PROJEKTANT, IDC_ZAK_ODBERATEL, IDC_ZAK_STAVBA})
    s.texts.push_back(GetText(PageField(id)));
  return s;
}

// The colour that most pixels of the rectangle have.
uint32_t MostOf(const Bitmap& b, const RECT& r) {
  std::map<uint32_t, int> counts;
  for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, b.height); ++y)
    for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, b.width); ++x) ++counts[b.At(x, y)];
  uint32_t most = 0;
  int best = -1;
  for (const auto& [colour, count] : counts)
    if (count > best) {
      best = count;
      most = colour;
    }
  return most;
}

BOOL CALLBACK AddLabel(HWND child, LPARAM labels) {
  char name[16] = "";
  ::GetClassNameA(child, name, sizeof(name));
  const LONG_PTR style = ::GetWindowLongPtrA(child, GWL_STYLE);
  if (lstrcmpiA(name, "Static") == 0 && ::IsWindowVisible(child) && (style & SS_TYPEMASK) <= SS_RIGHT &&
      ::GetWindowTextLengthA(child) > 0)
    reinterpret_cast<std::vector<HWND>*>(labels)->push_back(child);
  return TRUE;
}

// The job page's background and, label by label, the background each label
// shows, as the page is on the screen once it has painted what was due.
std::vector<std::string> PageColours() {
  HWND page = JobWindow()->m_Pages[0]->m_hWnd;
  ::RedrawWindow(GetMainFrame()->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  const Bitmap b = CaptureClientAsDrawn(page);
  CRect client;
  ::GetClientRect(page, &client);
  auto rgb = [](uint32_t c) {
    return std::to_string(c >> 16) + "," + std::to_string((c >> 8) & 0xFF) + "," + std::to_string(c & 0xFF);
  };
  std::vector<std::string> colours = {"page " + rgb(MostOf(b, client))};
  std::vector<HWND> labels;
  ::EnumChildWindows(page, AddLabel, reinterpret_cast<LPARAM>(&labels));
  for (HWND label : labels) colours.push_back(GetText(label) + " " + rgb(MostOf(b, PlaceIn(page, label))));
  return colours;
}

}  // namespace

// The job page and its labels in one colour, as the page first showed them,
// after each road that paints it again.
TEST_F(Job, JobPageAndItsLabelsArePaintedAlikeEveryTime) {
  ASSERT_NE(nullptr, OpenSized(false, SAMPLE_JOB));
  ScreenshotOnFailure shot(frame->m_hWnd, "job_page_colours");
  const std::vector<std::string> first = PageColours();
  ASSERT_GT(first.size(), 5u);
  const std::string page = first[0].substr(5);
  for (const std::string& label : first) EXPECT_EQ(page, label.substr(label.rfind(' ') + 1)) << label;
  const struct {
    const char* road;
    std::function<void()> walk;
  } roads[] = {
      {"another tab and back", [] { e2e::ClickTab(e2e::TAB_ITEMS); e2e::ClickTab(e2e::TAB_JOB); }},
      {"the preview", [] { PreviewAndClose(GetMainFrame()); }},
      {"maximised and restored",
       [] {
         GetMainFrame()->MDIMaximize(JobWindow()->m_pHolder);
         PumpMessages();
         GetMainFrame()->MDIRestore(JobWindow()->m_pHolder);
         PumpMessages();
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    r.walk();
    ASSERT_NE(nullptr, JobWindow());
    EXPECT_EQ(Lines(first), Lines(PageColours()));
    SaveScreenshotAs(frame->m_hWnd, (std::string("job_page_after_") + r.road + ".png").c_str());
  }
}

// Maximised, the job window's system menu sits at the start of the menu bar:
// each of its commands acts on the job window, and the program goes on.
TEST_F(Job, SystemMenuOfTheMaximisedJobWindowActsOnIt) {
  const std::string path = WriteJob(Folder("Okno") + "Sklad.KVX", {"Sklad", "Novák"});
  const struct {
    UINT command;
    const char* what;
  } cases[] = {{SC_MINIMIZE, "Minimalizovat"}, {SC_RESTORE, "Obnovit"}, {SC_CLOSE, "Zavřít"}};
  ScreenshotOnFailure shot(frame->m_hWnd, "job_system_menu");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    if (frame->IsIconic()) frame->ShowWindow(SW_RESTORE);
    CDlg_Main* window = OpenSized(false, path.c_str());
    ASSERT_NE(nullptr, window);
    TypeText(PageField(IDC_ZAK_STAVBA), "#");  // an edit, so that closing asks
    const HWND holder = Holder();
    frame->MDIMaximize(window->m_pHolder);
    PumpMessages();
    ASSERT_TRUE(::IsZoomed(holder));
    HMENU system = ::GetSystemMenu(holder, FALSE);
    ASSERT_EQ(system, ::GetSubMenu(::GetMenu(frame->m_hWnd), 0));
    const char letter = LetterOf(system, c.command);
    ASSERT_NE(0, letter);
    MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    frame->SetForegroundWindow();
    ChooseInNextMenu(frame->m_hWnd, letter);
    ASSERT_TRUE(ClickMenuBarAt(frame->m_hWnd, 0));
    PumpMessages();
    ASSERT_TRUE(::IsWindow(frame->m_hWnd)) << "the program ended";
    EXPECT_FALSE(frame->IsIconic()) << "the program was minimised";
    if (c.command == SC_CLOSE) {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ("Mají se změny provedené v souboru " + path + " uložit?", boxes.Boxes()[0].text);
      EXPECT_EQ(nullptr, JobWindow());
      continue;
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    ASSERT_NE(nullptr, JobWindow());
    EXPECT_EQ(c.command == SC_MINIMIZE, ::IsIconic(holder) != FALSE);
    EXPECT_FALSE(::IsZoomed(holder));
    CloseWithoutSaving();
  }
}

// Minimised and given back by each road, the job window shows its tabs and
// page as before with the job's texts. The window menu lists it by its job.
TEST_F(Job, MinimisedJobWindowComesBackWholeByEveryRoad) {
  const std::string path =
      WriteJob(Folder("Okno") + "Dílna.KVX", {"Dílna", "Novák", "Stavby s.r.o.", "Hala 3"});
  CDlg_Main* window = OpenSized(false, path.c_str());
  ASSERT_NE(nullptr, window);
  const HWND holder = Holder();
  const Seen before = SeenNow();
  ASSERT_EQ("Dílna", before.texts[0]);
  ASSERT_TRUE(before.pageShown);
  ScreenshotOnFailure shot(frame->m_hWnd, "job_minimised");
  for (const char* road : {"double click", "restore button", "Okno"}) {
    SCOPED_TRACE(road);
    ::SendMessageA(holder, WM_SYSCOMMAND, SC_MINIMIZE, 0);  // its minimise button
    PumpMessages();
    ASSERT_TRUE(::IsIconic(holder));
    const std::string way = road;
    if (way == "double click") {
      CRect r;
      ::GetWindowRect(holder, &r);
      ::SendMessageA(holder, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(r.left + 8, r.top + 4));
    } else if (way == "restore button") {
      ::SendMessageA(holder, WM_SYSCOMMAND, SC_RESTORE, 0);
    } else {
      // The window menu lists the job window by its job, and choosing it
      // gives the window back.
      HMENU bar = ::GetMenu(frame->m_hWnd);
      HMENU windows = nullptr;
      for (int i = 0; i < ::GetMenuItemCount(bar) && !windows; ++i) {
        HMENU popup = ::GetSubMenu(bar, i);
        char text[64] = "";
        ::GetMenuStringA(bar, i, text, sizeof(text), MF_BYPOSITION);
        if (std::string(text) == "&Okno") windows = popup;
      }
      ASSERT_NE(nullptr, windows);
      const UINT id = (UINT)::GetWindowLongPtrA(holder, GWLP_ID);
      char text[MAX_PATH + 8] = "";
      ::GetMenuStringA(windows, id, text, sizeof(text), MF_BYCOMMAND);
      EXPECT_EQ("&1 " + path, text);
      e2e::MenuCommand(frame->m_hWnd, 'O', '1');
    }
    PumpMessages();
    EXPECT_FALSE(::IsIconic(holder));
    EXPECT_EQ(before, SeenNow());
    SaveScreenshotAs(frame->m_hWnd, ("job_restored_" + way + ".png").c_str());
  }
}

// "Návrh těles" at 800 x 630: the warning of wrongly designed temperature
// drops has the room for its whole text, and its button stands beside it.
TEST_F(Job, AtTheSmallestFrameTheDesignWarningShowsWhole) {
  ASSERT_NE(nullptr, OpenSized(false, SAMPLE_JOB));
  e2e::ClickTab(e2e::TAB_DESIGN);
  CWnd& page = e2e::PageOf<CPage_NavrhTeles1>(e2e::TAB_DESIGN);
  HWND warning = ::GetDlgItem(page.m_hWnd, IDC_NAVRH_VAROVANI);
  HWND button = ::GetDlgItem(page.m_hWnd, IDC_NAVRH_VYSVETLENI);
  ASSERT_TRUE(warning && button);
  CRect client;
  ::GetClientRect(warning, &client);
  const std::string text = GetText(warning);
  HDC dc = ::GetDC(warning);
  HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(warning, WM_GETFONT, 0, 0));
  RECT needed = client;
  ::DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::ReleaseDC(warning, dc);
  EXPECT_LE(needed.right - needed.left, client.Width()) << text;
  EXPECT_LE(needed.bottom - needed.top, client.Height()) << text;
  const CRect label = PlaceIn(page.m_hWnd, warning), dots = PlaceIn(page.m_hWnd, button);
  EXPECT_LE(label.right, dots.left) << "the button covers the warning's end";
  const CRect catalogue = PlaceIn(page.m_hWnd, ::GetDlgItem(page.m_hWnd, IDC_NAVRH_KATALOG));
  EXPECT_LE(dots.right, catalogue.left) << "the button runs into \"Katalog\"";
}

// "Sumarizace" shown, then on "Radiátory" an item's count changed (as the
// page stores it; a typed one would also price the row anew from the price
// lists, which this job has none of), the preview, a row deleted on the
// page, the preview again: each printed calculation is the items' as they
// are then, though the summary was not shown again. By hand: TAMIR 4 x 2 800
// and 2 x 1 000 with the first count 1 are 3 pieces, 4 800; without the
// second row 1 piece, 2 800; the accessories 2 x 450 = 900.
TEST_F(Job, PreviewedCalculationFollowsTheItemsAfterTheSummaryWasShown) {
  const std::string path = Folder("Rozpocet") + "Tamir.KVX";
  {
    CUlohaVELUNA job;
    job.m_Popis = "Tamir";
    jobfixture::AppendItem(job.m_Radiatory, "TAMIR", 1001, 4, 2800);
    jobfixture::AppendItem(job.m_Radiatory, "TAMIR", 1002, 2, 1000);
    CPrislusenstvi* valve = new CPrislusenstvi;
    valve->m_Cislo = 4001;
    valve->m_Nazev = "Ventil";
    valve->m_Pocet = 2;
    valve->m_Cena = 450;
    job.m_Prislusenstvi.Array.Add(valve);
    ASSERT_EQ(1, ZapisUlohu(path.c_str(), &job)) << path;
  }
  ASSERT_NE(nullptr, OpenSized(false, path.c_str()));
  ScreenshotOnFailure shot(frame->m_hWnd, "previewed_calculation");
  e2e::ClickTab(e2e::TAB_SUMMARY);
  e2e::ClickTab(e2e::TAB_ITEMS);
  CPage_Veluna& items = e2e::PageOf<CPage_Veluna>(e2e::TAB_ITEMS);
  CGrid& radiators = *items.m_pGrid_Tel;
  Uloha.m_Radiatory.Array[0]->m_Pocet = 1;
  EXPECT_EQ((std::vector<std::string>{"TAMIR | 3 | 4 800 | 4 800", "Příslušenství | 2 | 900 | 900",
                                      "Součty | 5 | 5 700 | 5 700"}),
            PrintedCalculation(PreviewedLines(frame)));
  e2e::ClickCell(radiators, 1, 12);
  {
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    items.OdstranPolozku(CPage_Veluna::GRID_TEL);
  }
  ASSERT_EQ(1, Uloha.m_Radiatory.Count);
  EXPECT_EQ((std::vector<std::string>{"TAMIR | 1 | 2 800 | 2 800", "Příslušenství | 2 | 900 | 900",
                                      "Součty | 3 | 3 700 | 3 700"}),
            PrintedCalculation(PreviewedLines(frame)));
}
