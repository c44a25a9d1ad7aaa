// The radiator-design page's exchange with the dimensioning dialog, played
// by a stand-in library in this program's test installation (it keeps every
// request whole and answers with records a fixture script laid out): the
// requests byte for byte, the browsed and the confirmed bodies in each QTp
// mode, the dialog's end, a foreign handle and a missing library.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "DialogyResource.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "designfixture.h"
#include "fptraps.h"
#include "Config.h"
#include "appprofile.h"
#include "regtest.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "tracetest.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;
using namespace design;

namespace {

const UINT WM_TEST_ANSWER = WM_APP + 1;  // to the stand-in: wParam 1 send flag 1, 2 post flag 2, 3 send flag 2
enum { SEND_BROWSED = 1, POST_CONFIRMED = 2, SEND_CONFIRMED = 3 };
const int COL_NUMBER = 100, COL_SPECIFICATION = 108;
const char* const kRadiatorList = "C:\\Ceniky\\VelunaTelesa.P80";
const char* const kConvectorList = "C:\\Ceniky\\VelunaKonvektory.P80";

std::string InstallRoot() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  for (int level = 0; level < 2; ++level) *strrchr(path, '\\') = 0;
  return path;
}
std::string Beside(const char* name) { return InstallRoot() + "\\spolecne\\" + name; }

// The records the stand-in received, in order.
std::vector<std::vector<unsigned char>> Requests() {
  const std::vector<unsigned char> all = ReadFileBytes(Beside("requests.bin"));
  std::vector<std::vector<unsigned char>> records;
  for (size_t at = 0; at + DIMENZOVANI_VELIKOST <= all.size(); at += DIMENZOVANI_VELIKOST)
    records.emplace_back(all.begin() + at, all.begin() + at + DIMENZOVANI_VELIKOST);
  return records;
}
std::vector<std::string> Calls() {
  const std::vector<unsigned char> bytes = ReadFileBytes(Beside("calls.txt"));
  std::vector<std::string> lines;
  std::string line;
  for (unsigned char c : bytes) {
    if (c == '\n') lines.push_back(line), line.clear();
    else line += (char)c;
  }
  return lines;
}

// The first differing offset, for a readable failure.
std::string FirstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); i++)
    if (a[i] != b[i]) return "offset " + std::to_string(i);
  return "none";
}

double Value(const std::string& field) { return field.empty() ? NENASTAVENO : D(field); }

class DimExchange : public FpTrapy {
protected:
  void SetUp() override {
    FpTrapy::SetUp();
    DeleteFileA(Beside("requests.bin").c_str());
    DeleteFileA(Beside("calls.txt").c_str());
    ASSERT_TRUE(CopyFileA(FixturePath("dimx_answers.bin").c_str(), Beside("answers.bin").c_str(), FALSE));
    strcpy(g_Config.PriceListFolder, "C:\\Ceniky\\VELUNA\\");
    g_Config.FillQTp = 0;
    g_XKTelesa.m_Soubor = kRadiatorList;
    g_XKKonvektory.m_Soubor = kConvectorList;
  }
  void TearDown() override {
    if (g_hDlgDimenzovani && IsWindow(g_hDlgDimenzovani)) DestroyWindow(g_hDlgDimenzovani);
    g_hDlgDimenzovani = nullptr;
    host.Close();
    ResetJob();
    FpTrapy::TearDown();
  }
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
  }
  void ClickKatalog() {
    Click(host.page().GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
    PumpMessages();
  }
  // The stand-in answers with the script's record index.
  void Answer(int how, int index) {
    ASSERT_TRUE(IsWindow(g_hDlgDimenzovani));
    SendMessage(g_hDlgDimenzovani, WM_TEST_ANSWER, how, index);
    PumpMessages();
  }
  void SelectRow(int row) { ASSERT_EQ(row, host.SelectRadiatorRow(row)); }
  CTeleso* Selected() { return host.page().m_pVybraneTeleso; }
  int SelectedRow() { return host.SelectedRadiatorRow(); }
  std::string Shown(const CTeleso* t, int column) {
    std::string text;
    host.Cell(t, column, &text);
    return text;
  }
  // A radiator on its own bill entry, fixed.
  CKUTelesa* Fix(CTeleso* t, int item) {
    CKUTelesa* e = new CKUTelesa;
    e->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
    strcpy(e->m_Klic.Katalog, "T");
    e->m_Klic.Model = 9;
    e->m_Klic.Polozka = item;
    sprintf(e->m_TOS, "Pevne %d", item);
    EXPECT_TRUE(Uloha.m_Data.m_KUZak.Zarad(e));
    t->m_Klic = e->m_Klic;
    t->m_KUTelesa = e;
    t->m_FixSpec = 1;
    return e;
  }
  static void ExpectKey(const CTeleso* t, const char* catalogue, int model, int row, int item) {
    EXPECT_EQ(KLIC_TELESA_CLASS_ID, t->m_Klic.ClassID);
    EXPECT_STREQ(catalogue, t->m_Klic.Katalog);
    EXPECT_EQ(model, t->m_Klic.Model);
    EXPECT_EQ(row, t->m_Klic.Typ);
    EXPECT_EQ(item, t->m_Klic.Polozka);
  }
  static void ExpectWithoutBody(const CTeleso* t) {
    EXPECT_EQ(nullptr, t->m_KUTelesa);
    EXPECT_TRUE(t->m_Klic.JePrazdny());
    EXPECT_EQ(0, t->m_Klic.ClassID);
    EXPECT_EQ(0, t->m_FixSpec);
    EXPECT_FALSE(t->m_Priznaky & CTeleso::DOCASNE_TELESO);
  }

  DesignHost host;
  ScreenshotOnFailure shot{nullptr, "design_dim"};
};

// ---- Requests -----------------------------------------------------------------------------

// One room per fixture case, each with its radiator; the first "&Katalog"
// opens the dialog with the first request, each further selection sends the
// next one, and the search record follows for the first radiator.
TEST_F(DimExchange, RequestsAndTheSearchEqualTheScriptsRecords) {
  ResetJob();
  CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
  const auto cases = NactiTabulku("dimx_requests.csv");
  ASSERT_EQ(3u, cases.size());
  std::vector<CTeleso*> radiators;
  for (size_t i = 0; i < cases.size(); i++) {
    const auto& c = cases[i];
    CMistnost* room = AddRoom(group, ("10" + std::to_string(i + 1)).c_str(), c[0].c_str(), 1);
    room->m_Q = D(c[1]);
    room->m_Qv = Value(c[2]);
    room->m_SpinacQv = 1;
    room->m_Pp = D(c[3]);
    room->m_ti = D(c[4]);
    CTeleso* t = room->m_Telesa.Array[0];
    t->m_ti = 15.0;  // the request takes the room's temperature, not this one
    t->m_tw1 = D(c[5]);
    t->m_dt = D(c[6]);
    t->m_LTz = Value(c[7]);
    t->m_DruhaDelka = Value(c[8]);
    t->m_QTp = Value(c[9]);
    t->m_fi0 = D(c[10]);
    t->m_fix = D(c[11]);
    t->m_fip = D(c[12]);
    ASSERT_EQ(std::string(g_Config.PriceListFolder), c[13]);
    radiators.push_back(t);
  }
  Open();
  SelectRow(0);
  ClickKatalog();
  ASSERT_TRUE(IsWindow(g_hDlgDimenzovani));
  EXPECT_EQ(std::vector<std::string>{std::string("2|") + kRadiatorList + "|" + kConvectorList}, Calls());
  SelectRow(1);
  PressKey(VK_DOWN);
  ASSERT_EQ(3u, Requests().size()) << "the two selections sent their requests to the open dialog";
  for (size_t i = 0; i < cases.size(); i++) {
    const auto expected = ReadFileBytes(FixturePath(("dimx_request_" + cases[i][0] + ".bin").c_str()));
    EXPECT_EQ(expected, Requests()[i]) << cases[i][0] << ": first difference at " << FirstDifference(expected, Requests()[i]);
  }
  EXPECT_EQ(1u, Calls().size()) << "the open dialog is not opened again";

  const auto s = NactiTabulku("dimx_search.csv").at(0);
  CKUTelesa* entry = new CKUTelesa;
  entry->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  strcpy(entry->m_Klic.Katalog, s[0].c_str());
  entry->m_Klic.Model = atoi(s[1].c_str());
  entry->m_Klic.Typ = atoi(s[2].c_str());
  entry->m_Klic.Polozka = atoi(s[3].c_str());
  strcpy(entry->m_TOS, s[4].c_str());
  strcpy(entry->m_Znacka, s[5].c_str());
  strcpy(entry->m_Model, s[6].c_str());
  strcpy(entry->m_Rada, s[7].c_str());
  strcpy(entry->m_VyrobniCislo, s[8].c_str());
  entry->m_Vyska = D(s[9]);
  entry->m_Delka = D(s[10]);
  entry->m_RadaB = atoi(s[11].c_str());
  ASSERT_TRUE(Uloha.m_Data.m_KUZak.Zarad(entry));
  radiators[0]->m_KUTelesa = entry;
  radiators[0]->m_Klic = entry->m_Klic;
  SelectRow(0);
  const size_t before = Requests().size();
  host.page().HledejSpecifikaci();
  PumpMessages();
  ASSERT_EQ(before + 1, Requests().size());
  const auto search = ReadFileBytes(FixturePath("dimx_search.bin"));
  EXPECT_EQ(search, Requests().back()) << "first difference at " << FirstDifference(search, Requests().back());
}

// ---- Browsed bodies (flag 1) --------------------------------------------------------------------

TEST_F(DimExchange, BrowsedBodiesShowTentativelyAndLeaveTheRestAlone) {
  StandardJob job;
  CTeleso* first = job.r101->m_Telesa.Array[0];
  CTeleso* second = job.r101->m_Telesa.Array[1];
  const auto answers = NactiTabulku("dimx_answers.csv");
  Open();
  host.ShowAllColumns();
  SelectRow(0);
  ClickKatalog();
  TraceRecords trace;
  CKUZak& bill = Uloha.m_Data.m_KUZak;

  for (int index : {0, 2, 0}) {
    const auto& a = answers[index];
    Answer(SEND_BROWSED, index);
    ExpectKey(first, a[1].c_str(), atoi(a[2].c_str()), atoi(a[3].c_str()), atoi(a[4].c_str()));
    ASSERT_NE(nullptr, first->m_KUTelesa);
    EXPECT_EQ(a[5], first->m_KUTelesa->m_TOS);
    EXPECT_TRUE(first->m_Priznaky & CTeleso::DOCASNE_TELESO);
    EXPECT_EQ(0, first->m_FixSpec);
    EXPECT_EQ(a[5], Shown(first, COL_SPECIFICATION));
    EXPECT_TRUE(trace.Has(TRACE_KIND_INFO, a[6])) << a[6];
    EXPECT_EQ(first, Selected()) << "the selection stays";
  }
  EXPECT_EQ(2, bill.m_Telesa.Count) << "a body browsed again is found in the bill";
  EXPECT_EQ(1u, Requests().size()) << "browsing sends no request";
  EXPECT_EQ(0, Uloha.m_Data.m_Zmeneno);

  // A fixed radiator ignores browsing; its bill gains the entry all the same.
  SelectRow(1);
  CKUTelesa* fixed = Fix(second, 1);
  Answer(SEND_BROWSED, 1);
  EXPECT_EQ(fixed, second->m_KUTelesa);
  EXPECT_FALSE(second->m_Priznaky & CTeleso::DOCASNE_TELESO);
  EXPECT_EQ(4, bill.m_Telesa.Count);

  // A non-zero wParam, a null record or no selected radiator change nothing.
  structDimenzovani record;
  memcpy(static_cast<void*>(&record), ReadFileBytes(FixturePath("dimx_answers.bin")).data() + DIMENZOVANI_VELIKOST, sizeof(record));
  SelectRow(0);
  const structKlicTelesa before = first->m_Klic;
  CWnd& page = host.page();
  page.SendMessage(WM_DIMENZOVANI_DATA, 1, (LPARAM)&record);
  page.SendMessage(WM_DIMENZOVANI_DATA, 0, 0);
  host.page().ClearGrid_Te();
  ASSERT_EQ(nullptr, Selected());
  page.SendMessage(WM_DIMENZOVANI_DATA, 0, (LPARAM)&record);
  EXPECT_EQ(before.Polozka, first->m_Klic.Polozka);
  EXPECT_EQ(4, bill.m_Telesa.Count);
}

// ---- Confirmed bodies (flag 2) ------------------------------------------------------------------

struct ConfirmCase {
  const char* name;
  int mode;           // the QTp choice mode
  bool fixedSpec;     // the radiator has a fixed body already
  int fixedAnswer;    // answer to "change the fixed body?"
  bool fixQTp;        // the radiator has FixQTp
  int qtpAnswer;      // mode 1: answer to the FixQTp question; mode 2: the choice with OK, -1 Cancel
  int how;            // posted or sent
  bool bodyChanges, qtpReplaced;
  int boxes;          // questions asked
};

const ConfirmCase kConfirmCases[] = {
    {"zachovat", 0, false, 0, false, 0, POST_CONFIRMED, true, false, 0},
    {"zachovat_fixovane_ano", 0, true, IDYES, false, 0, SEND_CONFIRMED, true, false, 1},
    {"zachovat_fixovane_ne", 0, true, IDNO, true, 0, POST_CONFIRMED, false, false, 1},
    {"nahradit_bez_fixqtp", 1, false, 0, false, 0, POST_CONFIRMED, true, true, 0},
    {"nahradit_fixqtp_ano", 1, false, 0, true, IDYES, SEND_CONFIRMED, true, true, 1},
    {"nahradit_fixqtp_ne", 1, false, 0, true, IDNO, POST_CONFIRMED, true, false, 1},
    {"nahradit_fixovane_ne", 1, true, IDNO, false, 0, SEND_CONFIRMED, false, false, 1},
    {"dotaz_qtr", 2, false, 0, false, 1, SEND_CONFIRMED, true, true, 0},
    {"dotaz_zachovat", 2, false, 0, true, 0, SEND_CONFIRMED, true, false, 0},
    {"dotaz_zrusit", 2, false, 0, false, -1, SEND_CONFIRMED, true, false, 0},
};

// Answers the QTp dialog from inside its modal loop: a choice and OK, or Cancel.
void AnswerQTpDialog(int choice) {
  PostTask([choice] {
    HWND dialog = GetActiveWindow();
    if (choice >= 0) Click(::GetDlgItem(dialog, choice == 0 ? IDC_VOLBA1 : IDC_VOLBA2));
    SendMessage(dialog, WM_COMMAND, choice >= 0 ? IDOK : IDCANCEL, 0);
  });
}

unsigned StoredQTpChoice() {
  unsigned value = 99;
  CPConfigTransfer(CPConfigTransfer::READ).TransferUInt("Program", "DotazQTp", value);
  return value;
}

class Confirmed : public DimExchange, public ::testing::WithParamInterface<ConfirmCase> {
protected:
  Confirmed() : area_(HKEY_CURRENT_USER, "Software\\ZTest_DimX") {
    profile_.SetRegistryKey("ZTest_DimX");
    profile_.SetProfileName("Kalden-VELUNA");
    previous_ = AfxGetAppProfile();
    AfxSetAppProfile(&profile_);
  }
  ~Confirmed() override { AfxSetAppProfile(previous_); }
  regtest::Area area_;
  CWinAppProfile profile_;
  CWinAppProfile* previous_;
};

TEST_P(Confirmed, FixesTheBodyByModeAndMovesToTheNextRadiator) {
  const ConfirmCase& c = GetParam();
  StandardJob job;
  CTeleso* t = job.r101->m_Telesa.Array[0];
  CTeleso* next = job.r101->m_Telesa.Array[1];
  t->m_QTp = 345.0;
  next->m_QTp = 678.0;
  if (c.fixQTp) t->m_Priznaky |= CTeleso::FIX_QTP;
  CKUTelesa* old = c.fixedSpec ? Fix(t, 77) : nullptr;
  g_Config.FillQTp = c.mode;
  Open();
  SelectRow(0);
  ClickKatalog();
  MessageBoxRecorder boxes;
  if (c.fixedSpec) boxes.Answer(c.fixedAnswer);
  if (c.mode == 1 && c.fixQTp) boxes.Answer(c.qtpAnswer);
  ModalWatchdog watchdog;
  if (c.mode == 2 && c.bodyChanges) AnswerQTpDialog(c.qtpAnswer);
  const size_t requestsBefore = Requests().size();
  Answer(c.how, 0);

  ASSERT_EQ((size_t)c.boxes, boxes.Boxes().size());
  if (c.fixedSpec) {
    EXPECT_EQ("Změnit specifikaci fixovaného tělesa?", boxes.Boxes()[0].text);
    EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
    EXPECT_EQ((UINT)(MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION), boxes.Boxes()[0].flags);
  } else if (c.boxes > 0) {
    EXPECT_EQ("Nahradit stávající fixovanou hodnotu QTp novou hodnotou QTr?", boxes.Boxes()[0].text);
    EXPECT_EQ("Dotaz", boxes.Boxes()[0].caption);
  }
  if (c.bodyChanges) {
    ExpectKey(t, "T", 2, 22, 5);
    EXPECT_STREQ("VK 22-600/1000", t->m_KUTelesa->m_TOS);
    EXPECT_EQ(1, t->m_FixSpec);
    EXPECT_FALSE(t->m_Priznaky & CTeleso::DOCASNE_TELESO);
  } else {
    EXPECT_EQ(old, t->m_KUTelesa);
    EXPECT_EQ(77, t->m_Klic.Polozka);
  }
  if (c.qtpReplaced) {
    EXPECT_GT(t->m_QTp, 0.0);
    EXPECT_EQ((double)t->Dej_QTr(), t->m_QTp);
    EXPECT_TRUE(t->m_Priznaky & CTeleso::FIX_QTP);
  } else {
    EXPECT_EQ(345.0, t->m_QTp);
    EXPECT_EQ(c.fixQTp, (t->m_Priznaky & CTeleso::FIX_QTP) != 0);
  }
  if (c.mode == 2) {
    EXPECT_EQ(c.qtpAnswer >= 0 ? (unsigned)c.qtpAnswer : 99u, StoredQTpChoice()) << "the choice remembered with OK";
  }
  // The selection moves on, and the next radiator's request reaches the dialog.
  EXPECT_EQ(next, Selected());
  EXPECT_EQ(1, SelectedRow());
  ASSERT_EQ(requestsBefore + 1, Requests().size());
  int qtp = 0;
  memcpy(&qtp, Requests().back().data() + 60, 4);
  EXPECT_EQ(678, qtp);
  EXPECT_EQ(1, Uloha.m_Data.m_Zmeneno);
}

INSTANTIATE_TEST_SUITE_P(Modes, Confirmed, ::testing::ValuesIn(kConfirmCases),
                         [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// On the last row the selection stays and nothing more is asked of the dialog.
TEST_F(DimExchange, ConfirmedOnTheLastRowKeepsTheSelection) {
  StandardJob job;
  CTeleso* last = job.r201->m_Telesa.Array[0];
  Open();
  const int lastRow = host.radiators().GetItemCount() - 1;
  SelectRow(lastRow);
  ASSERT_EQ(last, Selected());
  ClickKatalog();
  Answer(POST_CONFIRMED, 2);
  ExpectKey(last, "K", 3, 1, 2);
  EXPECT_EQ(1, last->m_FixSpec);
  EXPECT_EQ(lastRow, SelectedRow());
  EXPECT_EQ(last, Selected());
  EXPECT_EQ(1u, Requests().size());
  EXPECT_EQ("QP-260-110-1200", Shown(last, COL_SPECIFICATION));
}

// ---- The dialog's end ------------------------------------------------------------------------

// Tentative bodies go from every radiator of the job, listed or not; fixed
// ones stay, and so do the bill's entries; the next "&Katalog" opens anew.
TEST_F(DimExchange, ClosingTheDialogDropsEveryTentativeBody) {
  StandardJob job;
  CTeleso* browsed = job.r101->m_Telesa.Array[0];
  CTeleso* confirmed = job.r101->m_Telesa.Array[1];
  CTeleso* unlisted = job.r301->m_Telesa.Array[0];
  Open();
  SelectRow(0);
  ClickKatalog();
  Answer(SEND_BROWSED, 0);
  ASSERT_TRUE(browsed->m_Priznaky & CTeleso::DOCASNE_TELESO);
  SelectRow(1);
  ASSERT_EQ(confirmed, Selected());
  Answer(SEND_CONFIRMED, 2);
  ExpectKey(confirmed, "K", 3, 1, 2);
  // A body browsed for a radiator before the list was refilled without it.
  unlisted->m_KUTelesa = confirmed->m_KUTelesa;
  unlisted->m_Klic = confirmed->m_Klic;
  unlisted->m_Priznaky |= CTeleso::DOCASNE_TELESO;
  const int entries = Uloha.m_Data.m_KUZak.m_Telesa.Count;

  // Another window's end is not the dialog's.
  host.page().SendMessage(WM_DIMENZOVANI_KONEC, (WPARAM)host.window(), 0);
  EXPECT_TRUE(browsed->m_Priznaky & CTeleso::DOCASNE_TELESO);

  HWND dialog = g_hDlgDimenzovani;
  SetForegroundWindow(dialog);
  SetFocus(dialog);
  PressKey(VK_ESCAPE);
  ASSERT_FALSE(IsWindow(dialog));
  EXPECT_EQ(nullptr, g_hDlgDimenzovani) << "the closed dialog's handle is forgotten";
  ExpectWithoutBody(browsed);
  ExpectWithoutBody(unlisted);
  EXPECT_EQ(1, confirmed->m_FixSpec);
  ExpectKey(confirmed, "K", 3, 1, 2);
  EXPECT_EQ(entries, Uloha.m_Data.m_KUZak.m_Telesa.Count);
  EXPECT_EQ("", Shown(browsed, COL_SPECIFICATION));

  SelectRow(0);
  ClickKatalog();
  EXPECT_EQ(2u, Calls().size());
  EXPECT_TRUE(IsWindow(g_hDlgDimenzovani));
}

// A handle that another process's window now has gets no record address:
// the request opens the dialog of this process instead.
TEST_F(DimExchange, ARequestGoesOnlyToTheDialogOfThisProcess) {
  StandardJob job;
  HWND foreign = GetDesktopWindow();
  DWORD pid = 0;
  GetWindowThreadProcessId(foreign, &pid);
  ASSERT_NE(GetCurrentProcessId(), pid);
  g_hDlgDimenzovani = foreign;
  Open();
  SelectRow(0);
  ClickKatalog();
  EXPECT_EQ(1u, Calls().size());
  EXPECT_NE(foreign, g_hDlgDimenzovani);
  EXPECT_TRUE(IsWindow(g_hDlgDimenzovani));
}

// A missing library gives the binding's message and no dialog; once it is
// there, the next "&Katalog" opens the dialog.
TEST_F(DimExchange, AMissingLibraryIsReportedAndTheNextKatalogTriesAgain) {
  StandardJob job;
  TobraskKatalog_Uvolni();
  const std::string library = Beside("tobrask.dll"), away = Beside("tobrask.away");
  ASSERT_TRUE(MoveFileExA(library.c_str(), away.c_str(), MOVEFILE_REPLACE_EXISTING));
  Open();
  SelectRow(0);
  MessageBoxRecorder boxes;
  ClickKatalog();
  MoveFileExA(away.c_str(), library.c_str(), MOVEFILE_REPLACE_EXISTING);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Spuštění\n" + library + "\nbylo neuspěšné.", boxes.Boxes()[0].text);
  EXPECT_EQ("Chyba", boxes.Boxes()[0].caption);
  EXPECT_EQ(nullptr, g_hDlgDimenzovani);
  EXPECT_TRUE(Calls().empty());

  ClickKatalog();
  EXPECT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(1u, Calls().size());
  EXPECT_TRUE(IsWindow(g_hDlgDimenzovani));
}

}  // namespace
