// The main road through the program with the real catalogue library: the
// sample price lists loaded as the price-list page loads them, a room with
// two radiator places on the radiator-design page, "&Katalog" opening the
// manufacturer's dimensioning dialog of Tobrask.dll, a radiator chosen with
// the keys and fixed with Enter. Every record the page reads is compared
// field by field with the one tests/fixtures/gen_dimroad.py builds.
//
// The page runs in a copy of this program inside a fresh installation tree
// (its own company key): the program in <root>\Prog, the library in
// <root>\Spolecne where the binding looks for it, the lists in <root>\Ceniky.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "CallStack.h"
#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "Connector.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "PageNavrhTeles.h"
#include "PageNavrhTelesRes.h"
#include "Program.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "designfixture.h"
#include "dimrecord.h"
#include "fptraps.h"
#include "hostprocess.h"
#include "regtest.h"
#include "roomsfixture.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "winsupport.h"

using namespace testsupport;
using namespace rooms;
using namespace design;

namespace {

const char* const kCompany = "TobraskDimRoad";
const std::string kCompanyKey = "Software\\TobraskDimRoad";
const char* const kChildVariable = "DESIGN_VELUNA_CHILD";
const char* const kFolder = "C:\\Ceniky\\VELUNA\\";  // the request's folder, as gen_dimexchange.py has it
enum { IDC_GRID = 25488, IDC_BRAND = 25478, IDC_MODEL = 25479, IDC_TYPE = 25560 };
// The row of the sample radiator list the designer picks from.
const int kModel = 1, kRow = 32;

bool IsChild() { return getenv(kChildVariable) != nullptr; }
std::string PriceList(const char* name) { return tobrasktest::InstallRoot() + "Ceniky\\" + name; }

// --- What the page reads: every WM_DIMENZOVANI_DATA it gets, copied before it runs.

struct Read {
  bool posted;
  const structDimenzovani* address;
  structDimenzovani record;
};
std::vector<Read> g_read;
HWND g_page = nullptr;
LPARAM g_dispatching = 0;  // a posted record on its way to the page

void Keep(bool posted, LPARAM lParam) {
  Read r = {posted, reinterpret_cast<const structDimenzovani*>(lParam), {}};
  if (lParam) memcpy(static_cast<void*>(&r.record), reinterpret_cast<const void*>(lParam), DIMENZOVANI_VELIKOST);
  g_read.push_back(r);
}

LRESULT CALLBACK OnGetMessage(int code, WPARAM removal, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && removal == PM_REMOVE && msg->hwnd == g_page && msg->message == WM_DIMENZOVANI_DATA) {
    Keep(true, msg->lParam);
    g_dispatching = msg->lParam;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && msg->hwnd == g_page && msg->message == WM_DIMENZOVANI_DATA) {
    if (g_dispatching && msg->lParam == g_dispatching) g_dispatching = 0;  // the posted one, kept already
    else Keep(false, msg->lParam);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<Read> Take() {
  std::vector<Read> taken;
  taken.swap(g_read);
  return taken;
}

// The expected answers of a place, one per radiator of the row.
std::vector<structDimenzovani> Expected(int place) {
  const std::vector<unsigned char> bytes = ReadFileBytes(FixturePath(("dimroad_odpovedi_" + std::to_string(place) + ".bin").c_str()));
  std::vector<structDimenzovani> all;
  for (size_t at = 0; at + DIMENZOVANI_VELIKOST <= bytes.size(); at += DIMENZOVANI_VELIKOST) {
    structDimenzovani record;
    memcpy(static_cast<void*>(&record), bytes.data() + at, DIMENZOVANI_VELIKOST);
    all.push_back(record);
  }
  return all;
}

// Each read record is a radiator of the row, equal field by field to its expected record.
void ExpectRecords(const std::vector<Read>& read, const std::vector<structDimenzovani>& expected, int flags) {
  for (const Read& r : read) {
    SCOPED_TRACE(r.record.CisloVyrobku);
    EXPECT_EQ(flags, r.record.Priznaky);
    ASSERT_EQ(kModel, r.record.IdModelu);
    ASSERT_EQ(kRow, r.record.IdRady);
    ASSERT_TRUE(r.record.IdTelesa >= 1 && r.record.IdTelesa <= (int)expected.size());
    dimrecord::ExpectSameFields(expected[r.record.IdTelesa - 1], r.record, flags);
  }
}

std::string ComboText(HWND dialog, int id) {
  char text[300] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void KeyTo(HWND control, UINT vk) {
  SetFocus(control);
  PressKey(vk);
  PumpMessages();
}

class VelunaRoad : public FpTrapy {
protected:
  void SetUp() override {
    if (!IsChild()) GTEST_SKIP() << "runs as the program copy only";
    FpTrapy::SetUp();
    HostProcess();
    strcpy(g_Config.PriceListFolder, kFolder);
    g_Config.FillQTp = 0;
    g_read.clear();
    getHook_ = SetWindowsHookExA(WH_GETMESSAGE, &OnGetMessage, nullptr, GetCurrentThreadId());
    sentHook_ = SetWindowsHookExA(WH_CALLWNDPROC, &OnSent, nullptr, GetCurrentThreadId());
  }
  void TearDown() override {
    if (!IsChild()) return;
    if (g_hDlgDimenzovani && IsWindow(g_hDlgDimenzovani)) DestroyWindow(g_hDlgDimenzovani);
    g_hDlgDimenzovani = nullptr;
    host.Close();
    UnhookWindowsHookEx(getHook_);
    UnhookWindowsHookEx(sentHook_);
    g_page = nullptr;
    TobraskKatalog_Uvolni();
    ResetJob();
    FpTrapy::TearDown();
  }
  // The room of gen_dimroad.py with its places; the second has a fixed body.
  void MakeJob() {
    ResetJob();
    const auto places = NactiTabulku("dimroad_mista.csv");
    ASSERT_EQ(2u, places.size());
    CProvozniSkupina* group = AddGroup(1, 0, "Byt", true);
    CMistnost* room = AddRoom(group, "101", "Obývací pokoj", 2);
    room->m_Q = D(places[0][1]);
    room->m_Qv = NENASTAVENO;
    room->m_Pp = D(places[0][2]);
    room->m_ti = D(places[0][3]);
    for (int i = 0; i < 2; i++) {
      const auto& p = places[i];
      CTeleso* t = room->m_Telesa.Array[i];
      t->m_tw1 = D(p[4]);
      t->m_dt = D(p[5]);
      t->m_QTp = D(p[6]);
      t->m_fi0 = D(p[7]);
      t->m_fix = D(p[8]);
      t->m_fip = D(p[9]);
      t->m_LTz = NENASTAVENO;
      t->m_DruhaDelka = NENASTAVENO;
      radiators.push_back(t);
    }
    CKUTelesa* old = new CKUTelesa;
    old->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
    strcpy(old->m_Klic.Katalog, "T");
    old->m_Klic.Model = 2;
    old->m_Klic.Typ = 5;
    old->m_Klic.Polozka = 7;
    strcpy(old->m_TOS, "Ventil 10/300/400");
    ASSERT_TRUE(Uloha.m_Data.m_KUZak.Zarad(old));
    radiators[1]->m_Klic = old->m_Klic;
    radiators[1]->m_KUTelesa = old;
    radiators[1]->m_FixSpec = 1;
  }
  void Open() {
    ASSERT_TRUE(host.Open());
    shot.SetWindow(host.window());
    g_page = host.page().m_hWnd;
  }
  void SelectRow(int row) { ASSERT_EQ(row, host.SelectRadiatorRow(row)); }
  int SelectedRow() { return host.SelectedRadiatorRow(); }
  // From the top of the dialog's grid down until the page was shown the product.
  static void MoveTo(HWND grid, const char* product) {
    KeyTo(grid, VK_HOME);
    for (int i = 0; i < 30; i++) {
      if (!g_read.empty() && strcmp(g_read.back().record.CisloVyrobku, product) == 0) return;
      KeyTo(grid, VK_DOWN);
    }
    ADD_FAILURE() << product << " never reached the page";
  }
  static void ExpectFixed(const CTeleso* t, int item, const char* tos) {
    EXPECT_EQ(1, t->m_FixSpec);
    EXPECT_FALSE(t->m_Priznaky & CTeleso::DOCASNE_TELESO);
    EXPECT_EQ(KLIC_TELESA_CLASS_ID, t->m_Klic.ClassID);
    EXPECT_STREQ("T", t->m_Klic.Katalog);
    EXPECT_EQ(kModel, t->m_Klic.Model);
    EXPECT_EQ(kRow, t->m_Klic.Typ);
    EXPECT_EQ(item, t->m_Klic.Polozka);
    ASSERT_NE(nullptr, t->m_KUTelesa);
    EXPECT_STREQ(tos, t->m_KUTelesa->m_TOS);
    // The bill's own entry, by the key the radiator holds.
    EXPECT_EQ(t->m_KUTelesa, Uloha.m_Data.m_KUZak.NajdiTeleso(t->m_Klic, tos));
  }

  DesignHost host;
  std::vector<CTeleso*> radiators;
  HHOOK getHook_ = nullptr, sentHook_ = nullptr;
  ScreenshotOnFailure shot{nullptr, "design_veluna"};
};

// What the question hook does while the fixed-place question is up.
HWND g_dialogGrid = nullptr;
std::vector<std::string> g_questions;
int MoveWhileAsking(HWND, const char* text, const char* caption, UINT) {
  g_questions.push_back(std::string(caption) + "|" + text);
  KeyTo(g_dialogGrid, VK_DOWN);
  return IDYES;
}

TEST_F(VelunaRoad, AChoiceByKeysIsFixedWithTheRecordTheDialogGave) {
  ModalWatchdog watchdog(120000);
  ASSERT_NE(0, NactiCenik(g_XKTelesa, PriceList("VelunaTelesa.P80").c_str(), CISLO_ZNACKY_TELESA));
  ASSERT_NE(0, NactiCenik(g_XKKonvektory, PriceList("VelunaKonvektory.P80").c_str(), CISLO_ZNACKY_KONVEKTORY));
  MakeJob();
  Open();
  SelectRow(0);
  Click(host.page().GetDlgItem(IDC_NAVRH_KATALOG)->m_hWnd);
  PumpMessages();
  const HWND dialog = g_hDlgDimenzovani;
  ASSERT_TRUE(dialog && IsWindow(dialog));
  ScreenshotOnFailure dialogShot(dialog, "design_veluna_dialog");
  const HWND grid = GetDlgItem(dialog, IDC_GRID);
  // The first opening: with nothing stored a price list is chosen (which
  // one, the dimensioning dialog's own tests hold).
  EXPECT_NE("", ComboText(dialog, IDC_BRAND));
  EXPECT_EQ(2, SendDlgItemMessageA(dialog, IDC_BRAND, CB_GETCOUNT, 0, 0));
  Take();

  // Brand, model and row by the keyboard and the combo's list.
  HWND brand = GetDlgItem(dialog, IDC_BRAND);
  KeyTo(brand, VK_HOME);
  KeyTo(brand, VK_DOWN);
  ASSERT_EQ("VELUNA radiátory", ComboText(dialog, IDC_BRAND));
  HWND model = GetDlgItem(dialog, IDC_MODEL);
  KeyTo(model, VK_HOME);
  for (int i = 0; i < 5 && ComboText(dialog, IDC_MODEL) != "TAMIR Kompakt"; i++) KeyTo(model, VK_DOWN);
  ASSERT_EQ("TAMIR Kompakt", ComboText(dialog, IDC_MODEL));
  HWND type = GetDlgItem(dialog, IDC_TYPE);
  ASSERT_GE(SendMessageA(type, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"Kompakt 22/600"), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TYPE, CBN_SELENDOK), (LPARAM)type);
  PumpMessages();
  Take();

  // The grid by the keys: each radiator the page is shown is the builder's record.
  const std::vector<structDimenzovani> first = Expected(1), second = Expected(2);
  ASSERT_EQ(27u, first.size());
  MoveTo(grid, "VK-22-600-1200");
  std::vector<Read> read = Take();
  ASSERT_FALSE(read.empty());
  for (const Read& r : read) EXPECT_FALSE(r.posted);
  ExpectRecords(read, first, DIM_HLEDEJ);
  EXPECT_TRUE(radiators[0]->m_Priznaky & CTeleso::DOCASNE_TELESO) << "shown tentatively";

  // Enter: the posted final answer fixes the first place; the page moves on
  // and asks for the second, whose answer leaves that fixed place alone.
  KeyTo(grid, VK_RETURN);
  PumpFor(200);
  read = Take();
  ASSERT_GE(read.size(), 1u);
  EXPECT_TRUE(read[0].posted);
  ExpectRecords({read[0]}, first, DIM_POTVRZENO);
  EXPECT_STREQ("VK-22-600-1200", read[0].record.CisloVyrobku);
  ExpectFixed(radiators[0], 9, "Kompakt 22/600/1200");
  EXPECT_EQ(1, SelectedRow());
  EXPECT_EQ(radiators[1], host.page().m_pVybraneTeleso);
  ExpectRecords(std::vector<Read>(read.begin() + 1, read.end()), second, DIM_HLEDEJ);
  EXPECT_EQ(2, radiators[1]->m_KUTelesa->m_Klic.Model) << "browsing leaves a fixed place alone";
  EXPECT_EQ(1, Uloha.m_Data.m_Zmeneno);

  // The second place: a choice and Enter; the selection moves in the dialog
  // before the page reads the posted answer, and again while the program
  // asks whether to change the fixed body. The body chosen with Enter is fixed.
  MoveTo(grid, "VK-22-600-1000");
  ExpectRecords(Take(), second, DIM_HLEDEJ);
  g_dialogGrid = grid;
  g_questions.clear();
  MessageBoxHook previous = SetMessageBoxHook(&MoveWhileAsking);
  SetFocus(grid);
  PostMessageA(grid, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageA(grid, WM_KEYUP, VK_RETURN, 0xC01C0001);
  ASSERT_TRUE(PumpUntilQueued(g_page, WM_DIMENZOVANI_DATA));
  SendMessageA(grid, WM_KEYDOWN, VK_DOWN, 0x01500001);
  SendMessageA(grid, WM_KEYUP, VK_DOWN, 0xC1500001);
  PumpFor(200);
  SetMessageBoxHook(previous);
  ASSERT_EQ(std::vector<std::string>{"Dotaz|Změnit specifikaci fixovaného tělesa?"}, g_questions);
  read = Take();
  ASSERT_EQ(3u, read.size()) << "the moved selection, the final answer, the selection moved again";
  EXPECT_FALSE(read[0].posted);
  EXPECT_STREQ("VK-22-600-1100", read[0].record.CisloVyrobku);
  EXPECT_TRUE(read[1].posted);
  EXPECT_STREQ("VK-22-600-1000", read[1].record.CisloVyrobku);
  ExpectRecords({read[1]}, second, DIM_POTVRZENO);
  EXPECT_FALSE(read[2].posted);
  EXPECT_STREQ("VK-22-600-1200", read[2].record.CisloVyrobku);
  ExpectRecords({read[0], read[2]}, second, DIM_HLEDEJ);
  ExpectFixed(radiators[1], 7, "Kompakt 22/600/1000");
  // The posted record is as it was sent, though the dialog answered since.
  EXPECT_EQ(0, memcmp(read[1].address, &read[1].record, DIMENZOVANI_VELIKOST));
  ExpectFixed(radiators[0], 9, "Kompakt 22/600/1200");

  // The close box ends the dialog; the page forgets it, the places stay fixed.
  SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpUntil([&] { return !IsWindow(dialog); }, 20000);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(nullptr, g_hDlgDimenzovani);
  ExpectFixed(radiators[0], 9, "Kompakt 22/600/1200");
  ExpectFixed(radiators[1], 7, "Kompakt 22/600/1000");
}

// --- The test side: builds the installation and runs the program copy.

TEST(DesignVeluna, RunsInAnInstallation) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("dimroad_install", kCompany);
  ASSERT_FALSE(tobrasktest::InstallForDialog(install, tobrasktest::WindowsPath(LIBRARY_PATH), kCompanyKey).empty());
  const std::string program = tobrasktest::CopySelf(install, "design_veluna_host.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, RunTestProgram(program, "VelunaRoad.*", kChildVariable, "1", 240000));
}

}  // namespace
