/*
 * Builds the test data for a page with two grids and drives that page through real windows. Two
 * global catalogue trees are filled with models, rows and bodies, and job items pointing into them
 * by key are added to the global Uloha. A small host dialog then opens the page on its second tab,
 * and helpers read cells, type values or pick list entries as grid edits. The trees, Uloha,
 * g_Config and g_CenikMrizek are shared by the whole process, so the test class resets job and
 * trees on both sides of a test.
 */
#include "velunafixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "CenikMrizek.h"
#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "GridConfiguration.h"
#include "PageVelunaRes.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "gdi.h"
#include "resource.h"
#include "roomsfixture.h"
#include "transfer.h"

using namespace testsupport;

namespace veluna {

const char* const kRadiatorList = "C:\\ceniky\\velunatelesa.p80";
const char* const kConvectorList = "C:\\ceniky\\velunakonvektory.p80";

namespace {

CXKModel* Model(CXKZnacka& tree, int number, const char* line, const char* type, int kind) {
  CXKModel* m = new CXKModel();
  m->m_CisloModelu = number;
  m->m_Nazev = line;
  m->m_Typ = type;
  m->m_Druh = kind;
  tree.m_Modely.Add(m);
  return m;
}

// Copies the model's number into the row, so the model needs its final number first. Body passes
// the row's number, id, type code, name and depth on in the same way.
CXKRada* Row(CXKModel* model, int id, int typeCode, const char* name, int height, int depth) {
  CXKRada* r = new CXKRada();
  r->m_CisloModelu = model->m_CisloModelu;
  r->m_IdRady = id;
  r->m_KodTypu = typeCode;
  r->m_Nazev = name;
  r->m_H = height;
  r->m_B = depth;
  // Convector rows carry the code that marks the convector catalogue in a key.
  char code[8];
  sprintf(code, "%d", typeCode);
  // Kind 0 with type 22 gives "22", while kind 4 gives "PK" whatever its type.
  r->m_Kod = model->m_Druh >= 3 ? "PK" : code;
  model->m_Rady.Add(r);
  return r;
}

// The height is given per body because it can differ from the row's: "Kompakt 22" has 600 but
// holds a body of 300. Without a spec one is put together from the row name and sizes.
void Body(CXKRada* row, int id, int height, int length, double price, const char* spec = nullptr) {
  CXKTeleso* t = new CXKTeleso();
  t->m_CisloModelu = row->m_CisloModelu;
  t->m_IdRady = row->m_IdRady;
  t->m_IdTelesa = id;
  t->m_H = height;
  t->m_B = row->m_B;
  t->m_NazevRady = row->m_Nazev;
  t->m_LT = length;
  t->m_Cena = price;
  t->m_KodTypu = row->m_KodTypu;
  t->m_QTn = length;  // a distinct output per body
  char text[64];
  sprintf(text, "VK-%d-%d-%d", row->m_KodTypu, height, length);
  t->m_CisloVyrobku = text;
  if (spec) t->m_Specifikace = spec;
  else {
    // The first body of "Kompakt 22" gets "Kompakt 22/600/1000". The cast is needed because
    // sprintf's variable arguments are not converted to a C string by themselves.
    sprintf(text, "%s/%d/%d", (const char*)row->m_Nazev, height, length);
    t->m_Specifikace = text;
  }
  row->m_Telesa.Add(t);
}

}  // namespace

void EmptyTrees() {
  for (CXKZnacka* tree : {&g_XKTelesa, &g_XKKonvektory}) {
    tree->m_Modely.DeleteAll();
    tree->m_Soubor.Empty();
  }
}

// Starts from empty trees, so a repeated call does not pile up models. NastavVazby comes last for
// each tree, once its models, rows and bodies are all in place.
void BuildTrees() {
  EmptyTrees();
  g_XKTelesa.m_CisloZnacky = CISLO_ZNACKY_TELESA;
  g_XKTelesa.m_Soubor = kRadiatorList;
  g_XKTelesa.m_Nazev = "VELUNA radiátory";
  CXKModel* tamir = Model(g_XKTelesa, 3, "TAMIR", "Kompakt", 0);
  CXKRada* k22 = Row(tamir, 1, 22, "Kompakt 22", 600, 100);
  Body(k22, 1, 600, 1000, 3000);
  Body(k22, 2, 600, 1200, 3500);
  Body(k22, 3, 300, 1000, 2000);
  Body(Row(tamir, 2, 11, "Kompakt 11", 600, 60), 1, 600, 1000, 2200);
  Body(Row(Model(g_XKTelesa, 5, "OMBRETA", "Trubka", 6), 1, 0, "Trubka 500", 500, 40), 1, 500, 600, 4000);
  g_XKTelesa.NastavVazby();

  g_XKKonvektory.m_CisloZnacky = CISLO_ZNACKY_KONVEKTORY;
  g_XKKonvektory.m_Soubor = kConvectorList;
  g_XKKonvektory.m_Nazev = "VELUNA konvektory";
  CXKModel* quirent = Model(g_XKKonvektory, 1, "QUIRENT", "Podlahový", 4);
  quirent->m_Klasifikace[3] = 1;  // classification 5: the regulation "E"
  CXKRada* q = Row(quirent, 1, 0, "Podlahový 110", 110, 260);
  Body(q, 1, 110, 1250, 9000, "QPK-110-260-1250");
  Body(q, 2, 110, 1500, 10000, "QPK-110-260-1500");
  Body(Row(Model(g_XKKonvektory, 2, "TIBERON", "Podlahový", 4), 1, 4, "Tiberon 4", 110, 260), 1, 110, 1000, 8000);
  Body(Row(Model(g_XKKonvektory, 4, "ZENTARO", "Ventil", 3), 1, 0, "Ventil 600", 600, 100), 1, 600, 800, 5000,
       "ZV-SP-600-800");
  g_XKKonvektory.NastavVazby();
}

// The item goes into the job's list and the returned pointer is for filling in further fields; the
// caller must not delete it. The key is not checked against the trees.
CPolozkaVELUNA* AddItem(bool convector, int model, int row, int body, int height, int length, int depth) {
  CPolozkaVELUNA* p = new CPolozkaVELUNA;
  TIdPtrArray<CPolozkaVELUNA>& list = convector ? Uloha.m_Konvektory : Uloha.m_Radiatory;
  list.Array.Add(p);
  // The two bases keep radiator and convector numbers apart, as long as there are fewer than 1000
  // radiators.
  p->m_Cislo = (convector ? 2000 : 1000) + list.Count;
  p->m_Klic.Model = model;
  p->m_Klic.Typ = row;
  p->m_Klic.Polozka = body;
  p->m_Vyska = height;
  p->m_Delka = length;
  p->m_Hloubka = depth;
  return p;
}

// ---- The host ----------------------------------------------------------------------------

VelunaHost::VelunaHost() : host_(IDD_ROOMS_HOST), tabs_(FALSE), text_() {}

// Stops at the first window that cannot be made; Close copes with such a half-open host.
bool VelunaHost::Open() {
  rooms::PrepareProcess();
  g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA1_1)->Empty();
  g_Config.GridLayoutOf(CConfigVELUNA::GRID_VELUNA1_2)->Empty();
  if (!host_.Create(IDD_ROOMS_HOST) || !tabs_.SubclassDlgItem(IDC_HOST_TABS, &host_)) return false;
  RECT area = {0, 0, 640, 480};
  host_.SetWindowPos(nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  tabs_.MoveWindow(0, 0, area.right - 10, area.bottom - 30);
  blank_ = std::make_unique<CPTabCtrlPage>(IDD_BLANK_PAGE, &host_, FALSE);
  page_ = std::make_unique<CPage_Veluna>(&host_);
  if (!blank_->Create(IDD_BLANK_PAGE, &host_) || !page_->Create(IDD_PAGE_VELUNA, &host_)) return false;
  page_->SetFrameWindow(&host_);
  tabs_.AddPage(0, "Zakázka", blank_.get(), -1, 0);
  tabs_.AddPage(1, "Radiátory", page_.get(), -1, 0);
  host_.ShowWindow(SW_SHOW);
  PumpMessages();
  RECT r;
  tabs_.SendMessage(TCM_GETITEMRECT, 1, (LPARAM)&r);
  // A click is used because selecting a tab by TCM_SETCURSEL sends no TCN_SELCHANGE, so the page
  // change would not run as it does for a user.
  ClickAt(tabs_.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PumpMessages();
  // Both grids must exist, since radiators() and convectors() dereference them unchecked.
  return tabs_.GetCurSel() == 1 && page_->m_pGrid_Tel && page_->m_pGrid_Kon;
}

// The windows go first and the page objects after them, because MFC still delivers the last
// messages to those objects. A second call does nothing harmful: the handle is null and the
// pointers are empty by then, which matters as TearDown and the destructor both call it.
void VelunaHost::Close() {
  if (host_.m_hWnd) host_.DestroyWindow();
  PumpMessages();
  page_.reset();
  blank_.reset();
}

void VelunaHost::Show() {
  page_->TransferData(CTransfer::ToDialog);
  PumpMessages();
}

int VelunaHost::RowOf(CGrid& grid, const void* data) {
  int row = -1;
  return grid.FindItem(data, &row) ? row : -1;
}

// Numbers come in the grid's current row order; every row must carry a CPolozkaVELUNA as its data.
std::vector<int> VelunaHost::Numbers(CGrid& grid) {
  std::vector<int> numbers;
  for (int row = 0; row < grid.GetItemCount(); row++) {
    void* data = nullptr;
    grid.GetItemData(row, &data);
    numbers.push_back(static_cast<CPolozkaVELUNA*>(data)->m_Cislo);
  }
  return numbers;
}

structGridItemInfo VelunaHost::Cell(CGrid& grid, const void* item, int columnId, std::string* text) {
  structGridNotify record = {};
  // Cleared first, so a cell that writes no text reads as empty and not as the cell read before.
  text_[0] = 0;
  grid.ReadCellText(record, RowOf(grid, item), grid.FindRegisteredColumn(columnId), text_);
  if (text) *text = text_;
  // The text buffer is shared by all reads, so the returned record must not keep a pointer into
  // it; the text is handed out as a copy.
  record.item.text = nullptr;
  return record.item;
}

std::string VelunaHost::Text(CGrid& grid, const void* item, int columnId) {
  std::string text;
  Cell(grid, item, columnId, &text);
  return text;
}

void VelunaHost::ShowAllColumns(CGrid& grid) {
  const int view = grid.AddView("Vše", 0);
  for (int i = 0; i < grid.m_Columns.Count; i++) grid.AddViewColumn(view, grid.m_Columns[i]->id, 5);
  grid.SetActiveView(view);
  grid.Refresh();
  PumpMessages();
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The text must be shorter
// than GRID_TEXT_SIZE, as it is copied unchecked.
void VelunaHost::Type(CGrid& grid, const void* item, int columnId, const std::string& text) {
  const int row = RowOf(grid, item);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(grid.SetEditField(row, columnId, TRUE)) << columnId;
  structGridItemInfo value;
  char buffer[GRID_TEXT_SIZE];
  strcpy(buffer, text.c_str());
  value.text = buffer;
  value.textSize = sizeof(buffer);
  // Integer columns get the number beside the text: "1200" gives 1200. Empty text is marked as no
  // value, because atoi would turn it into an ordinary 0.
  if (grid.FindRegisteredColumn(columnId)->type == GRDT_INT) {
    value.intValue = atoi(text.c_str());
    value.noValue = text.empty();
  }
  grid.SetEditFieldValue(&value);
  grid.SetEditModified();
  grid.EndEditField();
  PumpMessages();
}

// Fills the page's list with this single entry instead of the page's own choices, so the test
// decides both text and data. SendSel2Grid then carries the selection to the cell opened above.
void VelunaHost::Pick(CGrid& grid, const void* item, int columnId, const std::string& text, DWORD_PTR data) {
  const int row = RowOf(grid, item);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(grid.SetEditField(row, columnId, TRUE)) << columnId;
  CGridCombo& list = page_->m_List;
  if (list.m_hWnd) list.DestroyWindow();
  ASSERT_TRUE(list.Create(0, CRect(0, 0, 100, 100), CWnd::FromHandle(::GetDesktopWindow()), IDC_VELUNA_SEZNAM,
                          &grid, &g_PGdi));
  list.pGrid = &grid;
  const int entry = list.AddString(text.c_str());
  list.SetItemData(entry, data);
  list.SetCurSel(entry);
  list.nValueKind = grid.FindRegisteredColumn(columnId)->type == GRDT_INT ? 1 : 0;
  list.SendSel2Grid();
  // The list window may already be gone after the selection was sent, hence the check.
  if (list.m_hWnd) list.DestroyWindow();
  PumpMessages();
}

// CB_GETLBTEXT takes no buffer size, so entries must be shorter than MAX_PATH. An unknown control
// id gives an empty result.
std::vector<std::string> VelunaHost::ComboEntries(int id) {
  std::vector<std::string> entries;
  const int count = (int)page_->SendDlgItemMessage(id, CB_GETCOUNT);
  for (int i = 0; i < count; i++) {
    char text[MAX_PATH] = "";
    page_->SendDlgItemMessage(id, CB_GETLBTEXT, i, (LPARAM)text);
    entries.push_back(text);
  }
  return entries;
}

std::string VelunaHost::ComboText(int id) {
  char text[MAX_PATH] = "";
  page_->GetDlgItemText(id, text, sizeof(text));
  return text;
}

void WriteGrilleList(const std::string& path) {
  std::string text = "cenik_mrizky_VELUNA\r\nverze;1\r\nOrientace;Sirka;M-Kod;Material";
  // This loop and the price loop below must make equally many columns, now 23 each. Length 120 is
  // the fifth and so meets the fifth price, 1400.
  for (int length = 80; length <= 300; length += 10) text += ";" + std::to_string(length);
  text += "\r\nR;26;41;Ocel";
  for (int price = 1000; price <= 3200; price += 100) text += ";" + std::to_string(price);
  text += "\r\n";
  WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// ---- The test class -----------------------------------------------------------------------

void VelunaPage::SetUp() {
  FpTrapy::SetUp();
  Uloha.Reset();
  folder = TempFolder("veluna");
  // One byte of content is enough for these, as only their names serve the tests; the mixed case
  // and the unrelated names are part of the data.
  for (const char* name : {"Cenik_Telesa_2026.P80", "Konvektory_a_TELESA.p80", "VelunaKonvektory.P80", "Jine.p80",
                           "poznamky.csv"})
    WriteFileBytes(folder + name, {'x'});
  for (const char* name : {"Mrizky_2026.csv", "Mrizky_2025.CSV"}) WriteGrilleList(folder + name);
  strcpy(g_Config.PriceListFolder, folder.c_str());
  BuildTrees();
  // The loaded lists are those of the fixture folder, so the page reads nothing.
  g_XKTelesa.m_Soubor = (folder + "konvektory_a_telesa.p80").c_str();
  // Both names must be set after BuildTrees, which puts the constant paths there. They are in
  // lower case unlike the files written above, so they match only when case is ignored.
  g_XKKonvektory.m_Soubor = (folder + "velunakonvektory.p80").c_str();
  g_CenikMrizek.m_Radky.DeleteAll();
  g_CenikMrizek.m_Soubor.Empty();
}

// The host closes first, while the job items and catalogue trees its grids refer to still exist.
void VelunaPage::TearDown() {
  host.Close();
  Uloha.Reset();
  rooms::ResetJob();
  EmptyTrees();
  FpTrapy::TearDown();
}

}  // namespace veluna
