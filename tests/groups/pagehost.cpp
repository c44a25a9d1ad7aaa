/*
 * Puts the page under test into a real dialog, builds the data of the shared job it shows, and
 * drives the windows and keys a test needs. The builders write straight into the global job, so
 * EmptyJob has to clear what an earlier test left. Waits are queued before the step that opens a
 * window; a timer then runs their actions from inside whatever message loop that step enters.
 */
#include "pagehost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Grid.h"
#include "UlohaVELUNA.h"
#include "winsupport.h"

using namespace testsupport;

CPageHost::CPageHost() : CPDialog(IDD_PAGE_HOST, nullptr) {
  // Static, so registration runs once per process; later hosts check the stored result again.
  static const bool registered = CGrid::RegisterClass(AfxGetInstanceHandle()) && CGrid::RegisterPhysicalUnits();
  EXPECT_TRUE(registered);
}

CPageHost::~CPageHost() { Close(); }

bool CPageHost::Open() {
  if (!Create(IDD_PAGE_HOST)) return false;
  page = new CPage_ProvSkup(this);
  if (!page->Create(CPage_ProvSkup::IDD, this)) return false;
  page->SetJobWindow(nullptr, this);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  ::MoveWindow(page->m_hWnd, 0, 0, client.right, client.bottom, TRUE);
  ::ShowWindow(page->m_hWnd, SW_SHOW);
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::SetForegroundWindow(m_hWnd);
  page->UpdateContents();
  if (page->m_pGrid) ::SetFocus(page->m_pGrid->m_hWnd);
  PumpMessages();
  return page->m_pGrid != nullptr;
}

// Works after a half-finished Open too: the page may exist without a window. Clearing the pointer
// makes the second call, from the destructor, harmless.
void CPageHost::Close() {
  if (page) {
    if (page->m_hWnd) page->DestroyWindow();
    delete page;
    page = nullptr;
  }
  if (m_hWnd) DestroyWindow();
}

void CPageHost::UpdateContents() {
  // Counted even when refillPages is off, so a test can see the request without the refill.
  ++updates;
  if (page && refillPages) page->UpdateContents();
}

CDataKALV& Job() { return Uloha.m_Data; }

void EmptyJob() { Job().Reset(); }

CProvozniSkupina* AddGroup(int number, char letter, bool ticked) {
  CProvozniSkupina* group = new CProvozniSkupina;
  group->m_Cislo = number;
  group->m_Index = letter;
  if (ticked) group->m_Priznaky |= CProvozniSkupina::VYBRANA;
  EXPECT_GE(Job().m_Skupiny.Add(group), 0);
  return group;
}

CMistnost* AddRoom(CProvozniSkupina* group, const char* number) {
  CMistnost* room = new CMistnost;
  room->m_Cislo = number;
  room->m_Skupina = group;
  EXPECT_GE(group->m_Mistnosti.Add(room), 0);
  return room;
}

CTeleso* AddRadiator(CMistnost* room, double fi0, double fix, double fip, CKUTelesa* entry) {
  CTeleso* radiator = new CTeleso;
  radiator->m_fi0 = fi0;
  radiator->m_fix = fix;
  radiator->m_fip = fip;
  radiator->m_Mistnost = room;
  radiator->m_KUTelesa = entry;
  room->m_Telesa.Array.Add(radiator);
  radiator->m_Cislo = room->DejCisloTelesa(radiator);
  return radiator;
}

CKUTelesa* AddEntry(const char* currency, double volume, double mass, double area, double price) {
  CKUTelesa* entry = new CKUTelesa;
  // Named from the count before adding: with two entries present the new one is "VK 3".
  snprintf(entry->m_TOS, sizeof(entry->m_TOS), "VK %d", Job().m_KUZak.m_Telesa.Count + 1);
  snprintf(entry->m_Mena, sizeof(entry->m_Mena), "%s", currency);
  entry->m_Objem = volume;
  entry->m_Hmotnost = mass;
  entry->m_Plocha = area;
  entry->m_Cena = price;
  Job().m_KUZak.m_Telesa.Array.Add(entry);
  return entry;
}

CVytapejiciMistnost* AddLink(CMistnost* room, const char* number, int group, char letter) {
  CVytapejiciMistnost* link = new CVytapejiciMistnost;
  link->m_Cislo = number;
  // The group is given by number and letter, not by pointer, so a link can name a group the job
  // does not have.
  link->m_CisloSkupiny = group;
  link->m_IndexSkupiny = letter;
  link->m_Podil = 10;
  room->m_Vazby.Array.Add(link);
  return link;
}

namespace {

// Pending waits, polled by one thread timer: its messages reach the callback
// through whatever loop runs (a dialog's, a menu's or the test's own pump).
struct Wait {
  std::function<HWND()> find;
  std::function<void(HWND)> action;
  std::string name;
};
std::vector<Wait> g_waits;
UINT_PTR g_waitTimer = 0;
const UINT_PTR kWaitTimer = 0x5A17;

// Modal loops pass on only messages of windows: the timer has one of its own.
HWND WaitWindow() {
  static HWND window = ::CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return window;
}

// Runs at most one action per tick, for the earliest queued wait whose window exists and is
// visible.
void CALLBACK PollWaits(HWND, UINT, UINT_PTR, DWORD) {

  for (size_t i = 0; i < g_waits.size(); ++i) {
    HWND window = g_waits[i].find();
    if (!window || !::IsWindowVisible(window)) continue;
    // Taken out of the queue before its action runs: the action may add waits or enter a modal
    // loop that calls this function again.
    Wait wait = std::move(g_waits[i]);
    g_waits.erase(g_waits.begin() + i);
    if (g_waits.empty() && g_waitTimer) {
      ::KillTimer(WaitWindow(), kWaitTimer);
      g_waitTimer = 0;
    }
    wait.action(window);
    return;
  }
}

}  // namespace

void WhenFound(const std::string& name, std::function<HWND()> find, std::function<void(HWND)> action) {
  g_waits.push_back(Wait{std::move(find), std::move(action), name});
  if (!g_waitTimer) g_waitTimer = ::SetTimer(WaitWindow(), kWaitTimer, 20, &PollWaits);
}

void WhenShown(const char* caption, std::function<void(HWND)> action) {
  // A copy, as the search runs on later ticks, when the caller's caption may be gone.
  const std::string text = caption;
  WhenFound(text, [text] { return ::FindWindowA(nullptr, text.c_str()); }, std::move(action));
}

// Every wait still queued fails the test, and none is carried into the next one.
void ForgetWaits() {
  for (const Wait& wait : g_waits) ADD_FAILURE() << "never came: " << wait.name;
  g_waits.clear();
  if (g_waitTimer) ::KillTimer(WaitWindow(), kWaitTimer);
  g_waitTimer = 0;
}

void PostKey(HWND target, UINT vk, UINT modifiers) {
  // Must outlive the pump below, so that the modifiers are still held when the posted keys are
  // handled.
  KeyboardState held(modifiers);
  ::PostMessageA(target, WM_KEYDOWN, vk, 1);
  ::PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
  PumpMessages();
}
