// The built catalogue library in a host, as the main program uses it: the
// host publishes its connector block, loads the library from its
// installation's common folder and binds the exports by name.
//
// The host runs as a copy of this program inside a fresh installation tree
// (its own company key, help file and sample catalogue), so the library's
// load and unload act on that tree only.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include <afxdllx.h>

#include "AppIdentity.h"
#include "CallStack.h"
#include "Connector.h"
#include "Dimenzovani.h"
#include "TobraskApi.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "boxcatcher.h"
#include "dimrecord.h"
#include "winsupport.h"

namespace {

using dimrecord::Request;
using tobrasktest::Bind;
using testsupport::StartsWith;
using tobrasktest::InstallRoot;

const char* const kCompany = "TobraskHostitel";
const std::string kCompanyKey = "Software\\TobraskHostitel";
const char* const kChildVariable = "TOBRASK_HOST_CHILD";
const char* const kFirstRunCompany = "TobraskPrvniSpusteni";

// --- The host side, in the copied program.

bool IsChild() { return getenv(kChildVariable) != nullptr; }

std::string WithPath(const char* format, const std::string& path) {
  char text[1024];
  snprintf(text, sizeof(text), format, path.c_str());
  return text;
}

TEST(HostChild, UsesTheLibraryThroughItsExports) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  CCallStack stack(0);
  CConnector connector(CConnector::roleCreate);
  testsupport::BoxCatcher boxes;
  const std::string root = InstallRoot();
  const std::string common = root + "Spolecne\\";
  HMODULE library = LoadLibraryA((root + "spolecne\\tobrask.dll").c_str());
  ASSERT_NE(nullptr, library);
  EXPECT_TRUE(boxes.Take().empty());

  for (const char* name : {"OtevriKatalog", "OtevriKatalogVELUNA", "NactiSoubor", "EditujKatalog", "DejPolozku",
                           "DejKontaktniUdaje", "DejNazevKatalogu", "Dej_GrafDok", "Firemni"})
    EXPECT_NE(nullptr, reinterpret_cast<void*>(GetProcAddress(library, name))) << name;

  // Price lists, as the main program loads them; the host deletes the records.
  auto nactiSoubor = Bind<NactiSouborFn>(library, "NactiSoubor");
  ASSERT_NE(nullptr, nactiSoubor);
  {
    CXZnacka list;
    const std::string path = common + "Rezududa_p\\Telesa\\VelunaTelesa.P80";
    ASSERT_NE(0, nactiSoubor(1, &list, path.c_str()));
    EXPECT_EQ(1003, list.m_CisloZnacky);
    EXPECT_EQ(path, std::string(list.m_Soubor));
    ASSERT_EQ(2, list.m_Modely.Count);
    const CXRada& row = *list.m_Modely[1]->m_Rady[0];
    EXPECT_EQ(10, row.m_KodTypu);
    EXPECT_EQ(300, row.m_H);
    EXPECT_STREQ("V-vložka", row.m_Telesa[0]->m_Ventil);
    EXPECT_EQ(400, row.m_Telesa[0]->m_LT);
    // A second read into the same object replaces its models.
    ASSERT_NE(0, nactiSoubor(1, &list, (common + "Rezududa_p\\Telesa\\VelunaKonvektory.P80").c_str()));
    EXPECT_EQ(1019, list.m_CisloZnacky);
    EXPECT_EQ(4, list.m_Modely.Count);
  }
  {
    CXZnacka untouched;
    EXPECT_EQ(0, nactiSoubor(1, &untouched, (common + "Rezududa_p\\Telesa\\Chybi.P80").c_str()));
    EXPECT_TRUE(boxes.Take().empty());
    const std::string damaged = common + "Rezududa_p\\Telesa\\Poskozeny.P80";
    ASSERT_EQ(0, nactiSoubor(1, &untouched, damaged.c_str()));
    EXPECT_EQ(std::vector<std::string>{WithPath("Chyba při ověřování souboru %s", damaged)}, boxes.Take());
    EXPECT_EQ(0, untouched.m_Modely.Count);
    EXPECT_EQ(0, untouched.m_CisloZnacky);
  }

  // The data queries.
  CString name = "x";
  EXPECT_EQ(0, Bind<DejNazevKataloguFn>(library, "DejNazevKatalogu")(&name));
  EXPECT_STREQ("Otopná tělesa", name);
  EXPECT_EQ(0, Bind<FiremniFn>(library, "Firemni")());
  structEdice edition = {1, EDICE_VLASTNI, nullptr};
  CString contact = "VelunaTelesa.P80";
  EXPECT_EQ(1, Bind<DejKontaktniUdajeFn>(library, "DejKontaktniUdaje")(&contact, &edition));
  EXPECT_STREQ("Vzorová data", contact);
  auto dejPolozku = Bind<DejPolozkuFn>(library, "DejPolozku");
  structDimenzovani record = Request(0);
  strcpy(record.Soubor, "VelunaTelesa.P80");
  strcpy(record.CisloVyrobku, "VV-33-900-3000");
  EXPECT_EQ(0, dejPolozku(0, &record, &edition));  // no dimensioning dialog is open
  ASSERT_EQ(1, dejPolozku(1, &record, &edition));
  EXPECT_EQ(3000.0, record.LT);
  EXPECT_EQ(900.0, record.H);
  EXPECT_STREQ("ZENTARO Ventil", record.Model);
  const char* folder = common.c_str();
  EXPECT_EQ(1, Bind<Dej_GrafDokFn>(library, "Dej_GrafDok")(&folder, [](CString*) {}));
  EXPECT_TRUE(boxes.Take().empty());

  // The dialog exports check what they are given; a request of flags 9 opens
  // no manufacturer's dialog (tested in tests/dimdialog), but the call still
  // sets the format flag.
  auto otevriVELUNA = Bind<OtevriKatalogVELUNAFn>(library, "OtevriKatalogVELUNA");
  const uint32_t display[10] = {};
  structDimenzovani wrong = Request(1);
  wrong.Verze = 2;
  EXPECT_EQ(0, otevriVELUNA(2, "a.P80", "b.P80", &wrong, display, nullptr, nullptr, &edition));
  EXPECT_EQ(std::vector<std::string>{"Nesprávná verze EXE nebo DLL "}, boxes.Take());
  structDimenzovani request = Request(9);
  EXPECT_EQ(0, otevriVELUNA(2, "a.P80", "b.P80", &request, display, nullptr, nullptr, &edition));
  // The format flag outlives each call: NactiSoubor with flags 0 leaves format 7,
  // in which a format-8 catalogue cannot be read, and OtevriKatalogVELUNA sets 8.
  CXZnacka scratch;
  EXPECT_EQ(0, nactiSoubor(0, &scratch, (common + "Rezududa_p\\Telesa\\VelunaTelesa.P80").c_str()));
  structDimenzovani again = Request(0);
  strcpy(again.Soubor, "VelunaTelesa.P80");
  strcpy(again.CisloVyrobku, "VK-10-300-400");
  EXPECT_EQ(0, dejPolozku(1, &again, nullptr));
  EXPECT_EQ(0, otevriVELUNA(1, "a.P80", "b.P80", &request, display, nullptr, nullptr, &edition));
  EXPECT_EQ(1, dejPolozku(1, &again, nullptr));
  EXPECT_TRUE(boxes.Take().empty());

  auto otevri = Bind<OtevriKatalogFn>(library, "OtevriKatalog");
  // Requests without a search, stock or show flag open no dialog (the dialog
  // itself is tested in tests/dimdialog); the edition is taken all the same.
  for (int flags : {0x2, 0x10}) {
    structDimenzovani refused = Request(flags);
    EXPECT_EQ(0, otevri(1, &refused, display, nullptr, nullptr, &edition));
  }
  // A refused request changes no state: this edition would choose format 7.
  structEdice format7 = {0, EDICE_VLASTNI, nullptr};
  wrong = Request(1);
  wrong.Velikost = 879;
  EXPECT_EQ(0, otevri(1, &wrong, display, nullptr, nullptr, &format7));
  EXPECT_EQ(std::vector<std::string>{"Nesprávná verze EXE nebo DLL "}, boxes.Take());
  EXPECT_EQ(0, Bind<EditujKatalogFn>(library, "EditujKatalog")(0, display, nullptr, nullptr, &edition, nullptr));
  EXPECT_EQ(std::vector<std::string>{"Adresa funkce CallWithCallStack nemuze byt NULL"}, boxes.Take());

  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_TRUE(boxes.Take().empty());
}

DWORD WINAPI NoThread(void*) { return 0; }

// The editor runs modally: closed with Storno as soon as it shows (polled
// from its own modal loop); *seen tells that it showed.
void CloseEditorWhenShown(bool* seen) {
  testsupport::ActOnNext([](HWND w) { return GetDlgItem(w, 25450) && GetDlgItem(w, 25453); },
                         [seen](HWND editor) {
                           *seen = true;
                           PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
                         },
                         4000);
}

int32_t StoredInt(const std::string& key, const char* name) {
  regtest::Value value = regtest::Read(HKEY_CURRENT_USER, key, name);
  return value.found && value.bytes.size() == 4 ? *reinterpret_cast<const int32_t*>(value.bytes.data()) : -99;
}

// The editor runs modally in a manufacturer's edition, titled with its
// company; a host routine that never runs the worker leaves it without data
// but not hanging. A dialog that ran on the host's thread keeps nothing of
// the library: FreeLibrary unloads it and closes its hold on the connector
// block, so the host can make a new block and load the library again.
TEST(HostChild, EditorRunsAndTheLibraryUnloadsAfterIt) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  CCallStack stack(0);
  const std::string path = InstallRoot() + "spolecne\\tobrask.dll";
  {
    CConnector connector(CConnector::roleCreate);
    structVyrobce maker = {"VEL", "TobraskVyrobce", 4};
    structEdice edition = {0, EDICE_VYROBCE_7, &maker};
    const uint32_t display[10] = {};
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(nullptr, module);
    bool shown = false;
    CloseEditorWhenShown(&shown);
    EXPECT_EQ(0, Bind<EditujKatalogFn>(module, "EditujKatalog")(0, display, nullptr, nullptr, &edition, &NoThread));
    EXPECT_TRUE(shown);
    EXPECT_EQ(EDICE_VYROBCE_7, edition.Druh);
    ASSERT_TRUE(FreeLibrary(module));
    EXPECT_EQ(nullptr, GetModuleHandleA(path.c_str())) << "the library stayed loaded";
  }
  // A library that stayed would hold the block: this would end the process.
  CConnector again(CConnector::roleCreate);
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, module);
  CString name;
  EXPECT_EQ(0, Bind<DejNazevKataloguFn>(module, "DejNazevKatalogu")(&name));
  EXPECT_STREQ("Otopná tělesa", name);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(nullptr, GetModuleHandleA(path.c_str()));
}

TEST(HostChild, ManufacturersEditionWorksUnderItsOwnCompanyKey) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  CCallStack stack(0);
  CConnector connector(CConnector::roleCreate);
  testsupport::BoxCatcher boxes;
  const std::string makerKey = "Software\\TobraskVyrobce";
  const std::string catalogue = makerKey + "\\TobraskKatalog\\Katalog";
  regtest::Area area(HKEY_CURRENT_USER, makerKey);
  const DWORD on = 1;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, catalogue, "Oblibene", REG_DWORD, &on, 4));
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, catalogue, "Vyber", REG_DWORD, &on, 4));
  structVyrobce maker = {"VEL", "TobraskVyrobce", 4};
  structEdice edition = {0, EDICE_VYROBCE_7, &maker};
  const uint32_t display[10] = {};
  const std::string library = InstallRoot() + "spolecne\\tobrask.dll";

  HMODULE module = nullptr;
  // The dimensioning export switches favourites and their adding off, also
  // for a request it does not take (without one it would run the choice dialog).
  module = LoadLibraryA(library.c_str());
  ASSERT_NE(nullptr, module);
  structDimenzovani refused = {};
  refused.Velikost = DIMENZOVANI_VELIKOST;
  refused.Verze = DIMENZOVANI_VERZE;
  refused.Priznaky = 0x2;
  EXPECT_EQ(0, Bind<OtevriKatalogFn>(module, "OtevriKatalog")(1, &refused, display, nullptr, nullptr, &edition));
  ASSERT_TRUE(FreeLibrary(module));
  EXPECT_EQ(0, StoredInt(catalogue, "Oblibene"));
  EXPECT_EQ(0, StoredInt(catalogue, "Vyber"));
  EXPECT_TRUE(boxes.Take().empty());
}

// The library starts as an extension module of its host: the grid's window
// class is registered for the library, its resources are found by the host's
// search while it is loaded, and a start that cannot join the host's chain
// fails the load without touching the stored settings.
TEST(HostChild, StartsTheGridAndJoinsTheHostsResourceChain) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  CCallStack stack(0);
  CConnector connector(CConnector::roleCreate);
  testsupport::BoxCatcher boxes;
  const std::string path = InstallRoot() + "spolecne\\tobrask.dll";
  const char* const holderIcon = MAKEINTRESOURCEA(15000);
  EXPECT_EQ(AfxGetInstanceHandle(), AfxFindResourceHandle(holderIcon, (const char*)RT_GROUP_ICON));

  HMODULE library = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, library);
  WNDCLASSEXA grid = {sizeof(grid)};
  EXPECT_TRUE(GetClassInfoExA(library, "GridClass", &grid));
  EXPECT_EQ((UINT)(CS_OWNDC | CS_DBLCLKS), grid.style);
  EXPECT_FALSE(GetClassInfoExA(AfxGetInstanceHandle(), "GridClass", &grid));
  EXPECT_EQ(library, AfxFindResourceHandle(holderIcon, (const char*)RT_GROUP_ICON));
  // The dialogs' templates, the grids' local menu and the name dialog's strings
  // are the library's and found through the same search, only while it is loaded.
  struct Resource { int id; const char* type; };
  const Resource resources[] = {{20841, (const char*)RT_DIALOG}, {20849, (const char*)RT_DIALOG},
                                {20850, (const char*)RT_DIALOG}, {20843, (const char*)RT_DIALOG},
                                {25550, (const char*)RT_DIALOG}, {20770, (const char*)RT_MENU},
                                {26854 / 16 + 1, (const char*)RT_STRING}, {26922 / 16 + 1, (const char*)RT_STRING}};
  for (const Resource& r : resources)
    EXPECT_EQ(library, AfxFindResourceHandle(MAKEINTRESOURCEA(r.id), r.type)) << r.id;
  HMENU menu = LoadMenuA(AfxFindResourceHandle(MAKEINTRESOURCEA(20770), (const char*)RT_MENU), MAKEINTRESOURCEA(20770));
  ASSERT_NE(nullptr, menu);
  HMENU popup = GetSubMenu(menu, 0);
  const std::vector<std::pair<UINT, std::string>> entries = {
      {45990, "&Nový\tCtrl+Ins"}, {45992, "&Odstranit\tCtrl+Del"}, {45991, "Ot&evřít"}, {45993, "&Duplikovat"},
      {45996, "&Rozšířený seznam"}, {45994, "&Import"}, {45995, "E&xport"}};
  ASSERT_EQ((int)entries.size(), GetMenuItemCount(popup));
  for (int i = 0; i < (int)entries.size(); ++i) {
    char text[64] = "";
    GetMenuStringA(popup, i, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(entries[i].first, GetMenuItemID(popup, i)) << i;
    EXPECT_EQ(entries[i].second, text) << i;
  }
  DestroyMenu(menu);
  const std::vector<std::pair<UINT, std::string>> strings = {
      {26854, "Nastavení"}, {26855, "Einstellungen"}, {26856, "Setting"}, {26857, "?"},
      {26922, "Název"},     {26923, "Name"},          {26924, "Title"},   {26925, "?"}};
  for (const auto& string : strings) EXPECT_STREQ(string.second.c_str(), AfxLoadString(string.first)) << string.first;
  EXPECT_TRUE(FreeLibrary(library));
  HINSTANCE after = AfxFindResourceHandle(holderIcon, (const char*)RT_GROUP_ICON);
  EXPECT_EQ(AfxGetInstanceHandle(), after);
  EXPECT_EQ(nullptr, FindResourceA(after, holderIcon, (const char*)RT_GROUP_ICON));
  EXPECT_EQ(nullptr, FindResourceA(AfxFindResourceHandle(MAKEINTRESOURCEA(20770), (const char*)RT_MENU),
                                   MAKEINTRESOURCEA(20770), (const char*)RT_MENU));

  // A full chain: the start fails, and so does the load. The settings were
  // never loaded, so none are written: "P80" stays, not the default "P70".
  const std::string catalogue = kCompanyKey + "\\TobraskKatalog\\Katalog";
  ASSERT_TRUE(regtest::WriteText(HKEY_CURRENT_USER, catalogue, "Ext", "P80"));
  AFX_EXTENSION_MODULE host = {};
  ASSERT_TRUE(AfxInitExtensionModule(host, GetModuleHandleA(nullptr)));
  std::vector<CDynLinkLibrary*> fillers;
  while (fillers.size() < 64) {
    fillers.push_back(new CDynLinkLibrary(host));
    if (!fillers.back()->IsJoined()) break;
  }
  EXPECT_EQ(nullptr, LoadLibraryA(path.c_str()));
  EXPECT_EQ("P80", regtest::Read(HKEY_CURRENT_USER, catalogue, "Ext").Text());
  for (CDynLinkLibrary* filler : fillers) delete filler;
  library = LoadLibraryA(path.c_str());
  EXPECT_NE(nullptr, library);
  if (library) FreeLibrary(library);
  EXPECT_TRUE(boxes.Take().empty());
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM out) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char title[256] = "";
  GetWindowTextA(window, title, sizeof title);
  if (process == GetCurrentProcessId() && IsWindowVisible(window))
    reinterpret_cast<std::vector<std::string>*>(out)->push_back(title);
  return TRUE;
}

// The windows this process shows, with their titles.
std::vector<std::string> VisibleWindows() {
  std::vector<std::string> titles;
  EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&titles));
  return titles;
}

// A programming error in a host: the library's grids have no dialog parent
// and the host no main window. Opening the column chooser from a grid's
// header menu tells the developer in a box that the host sees and answers;
// the chooser opens all the same and goes with its dialog, and the library
// still unloads.
TEST(HostChild, ColumnChooserWithoutADialogParentShowsTheDeveloperBox) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  CCallStack stack(0);
  CConnector connector(CConnector::roleCreate);
  const std::string path = InstallRoot() + "spolecne\\tobrask.dll";
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, module);
  structVyrobce maker = {"VEL", "TobraskVyrobce", 4};
  structEdice edition = {0, EDICE_VYROBCE_7, &maker};
  const uint32_t display[10] = {};
  std::vector<std::string> boxes;
  bool chooserShown = false;
  testsupport::ActOnNext(
      [](HWND w) { return GetDlgItem(w, 25450) && GetDlgItem(w, 25453); },
      [&](HWND editor) {
        HWND grid = GetDlgItem(editor, 25450);
        testsupport::ChooseInNextMenu(grid, 'v', [&, editor] {
          // The chooser (its list is control 10051) opens once the box is
          // answered; then the editor closes.
          testsupport::AnswerNextBox(IDOK, [&](const std::string& text) { boxes.push_back(text); }, {25450, 10051});
          testsupport::ActOnNext([](HWND w) { return GetDlgItem(w, 10051) != nullptr; },
                                 [&, editor](HWND) {
                                   chooserShown = true;
                                   PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
                                 },
                                 4000, "the column chooser");
        });
        // A right click on the first column's header opens the header menu.
        PostMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
        PostMessageA(grid, WM_RBUTTONUP, 0, MAKELPARAM(10, 5));
      },
      4000, "the editor");
  {
    // Bounds the editor's modal loop should the chooser never come.
    testsupport::ModalWatchdog watchdog(testsupport::kNeverMs);
    EXPECT_EQ(0, Bind<EditujKatalogFn>(module, "EditujKatalog")(0, display, nullptr, nullptr, &edition, &NoThread));
  }
  EXPECT_EQ(std::vector<std::string>{"Je potreba zavolat SetGridDialogParent"}, boxes);
  EXPECT_TRUE(chooserShown);
  EXPECT_TRUE(VisibleWindows().empty()) << "the chooser went with its grid";
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(nullptr, GetModuleHandleA(path.c_str()));
}

// An installation without a help file, in a user account without a documents
// folder: loading the library shows nothing and asks nothing (its entry point
// runs under the loader's lock); the data exports do not ask either; the first
// dialog export asks the first-run question once, reports the missing help
// file, and then works in the documents folder just chosen.
TEST(FirstRunChild, LoadAsksNothingTheFirstDialogExportAsks) {
  if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  CCallStack stack(0);
  CConnector connector(CConnector::roleCreate);
  testsupport::BoxCatcher boxes;
  const std::string root = InstallRoot();
  const std::string pathKey = std::string("Software\\") + kFirstRunCompany + "\\Path";
  HMODULE library = LoadLibraryA((root + "spolecne\\tobrask.dll").c_str());
  ASSERT_NE(nullptr, library);
  EXPECT_TRUE(boxes.Take().empty());
  EXPECT_TRUE(VisibleWindows().empty());
  EXPECT_FALSE(regtest::Read(HKEY_CURRENT_USER, pathKey, "DOCUMENTS").found);

  structEdice edition = {1, EDICE_VLASTNI, nullptr};
  structDimenzovani record = Request(0);
  strcpy(record.Soubor, "Vlastni.M80");
  strcpy(record.CisloVyrobku, "VV-33-900-3000");
  EXPECT_EQ(0, Bind<DejPolozkuFn>(library, "DejPolozku")(1, &record, &edition));
  CString contact = "Vlastni.M80";
  EXPECT_EQ(0, Bind<DejKontaktniUdajeFn>(library, "DejKontaktniUdaje")(&contact, &edition));
  EXPECT_TRUE(boxes.Take().empty());

  auto otevri = Bind<OtevriKatalogFn>(library, "OtevriKatalog");
  const uint32_t display[10] = {};
  structDimenzovani request = Request(0x2);
  EXPECT_EQ(0, otevri(1, &request, display, nullptr, nullptr, &edition));
  std::vector<std::string> shown = boxes.Take();
  ASSERT_EQ(2u, shown.size());
  EXPECT_TRUE(StartsWith(shown[0], "Toto je první spuštění programů ZELMORA")) << shown[0];
  EXPECT_TRUE(StartsWith(shown[1], "Soubor s nápovědou\n")) << shown[1];
  EXPECT_NE(std::string::npos, shown[1].find("\\spolecne\\Help\\Rezududa.CHM\nnebyl nalezen.")) << shown[1];

  // The proposed folder was taken; the user's catalogues are read from it.
  const std::string documents = regtest::Read(HKEY_CURRENT_USER, pathKey, "DOCUMENTS").Text();
  ASSERT_FALSE(documents.empty());
  const std::string own = documents + "\\Rezududa_M\\Telesa\\";
  ASSERT_TRUE(CopyFileA(tobrasktest::SamplePath("VelunaTelesa.P80").c_str(), (own + "Vlastni.M80").c_str(), FALSE));
  EXPECT_EQ(1, Bind<DejPolozkuFn>(library, "DejPolozku")(1, &record, &edition));
  EXPECT_STREQ("ZENTARO Ventil", record.Model);

  // Asked once only.
  EXPECT_EQ(0, otevri(1, &request, display, nullptr, nullptr, &edition));
  EXPECT_TRUE(boxes.Take().empty());
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_TRUE(boxes.Take().empty());
  DeleteFileA((own + "Vlastni.M80").c_str());
  RemoveDirectoryA(own.c_str());
  RemoveDirectoryA((documents + "\\Rezududa_M").c_str());
  RemoveDirectoryA(documents.c_str());
}

// --- The test side: builds the installation and runs the host copy.

DWORD RunHostCopy(const std::string& program) {
  return testsupport::RunTestProgram(program, "HostChild.*", kChildVariable, "1", 120000);
}

TEST(TobraskLibrary, LoadsInAHostAndServesItsExports) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, kCompanyKey);
  tobrasktest::Install install("host_install", kCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  for (const char* name : {"VelunaTelesa.P80", "VelunaKonvektory.P80"})
    install.Copy(tobrasktest::SamplePath(name), "Rezududa_p\\Telesa", name);
  tobrasktest::Write(install.common + "Rezududa_p\\Telesa\\Poskozeny.P80", std::vector<unsigned char>(10, 0));
  const std::string documents = tobrasktest::InstallHelpAndDocuments(install, kCompanyKey);
  ASSERT_FALSE(documents.empty());
  const std::string settings = kCompanyKey + "\\TobraskKatalog\\";
  const DWORD landscape = 1;
  ASSERT_TRUE(regtest::Write(HKEY_CURRENT_USER, settings + "Vyber", "Na sirku", REG_DWORD, &landscape, 4));

  const std::string program = tobrasktest::CopySelf(install, "tobrask_host.exe");
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(0u, RunHostCopy(program));

  // Loading made the user's catalogue folder; unloading wrote the settings.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((documents + "\\Rezududa_M\\Telesa").c_str()));
  regtest::Value qtp = regtest::Read(HKEY_CURRENT_USER, settings + "Vyber", "QTp");
  ASSERT_TRUE(qtp.found);
  EXPECT_EQ(1500, *reinterpret_cast<const int32_t*>(qtp.bytes.data()));
  EXPECT_EQ(5 * 1124u, regtest::Read(HKEY_CURRENT_USER, settings + "Nastaveni_vyberu", "Nastaveni").bytes.size());
  // The edition record of the maker's own edition with selector 1 chose format 8.
  EXPECT_EQ("P80", regtest::Read(HKEY_CURRENT_USER, settings + "Katalog", "Ext").Text());
  // OtevriKatalog chose the landscape template from the loaded settings.
  regtest::Value dialog = regtest::Read(HKEY_CURRENT_USER, settings + "Nastavení mřížek", "KALDlg");
  ASSERT_TRUE(dialog.found);
  EXPECT_EQ(20849, *reinterpret_cast<const int32_t*>(dialog.bytes.data()));
}

TEST(TobraskLibrary, AsksAtTheFirstDialogNotAtLoad) {
  if (IsChild()) GTEST_SKIP();
  regtest::Area user(HKEY_CURRENT_USER, std::string("Software\\") + kFirstRunCompany);
  tobrasktest::Install install("host_firstrun", kFirstRunCompany);
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), install.LibraryPath().c_str(), FALSE));
  const std::string program = tobrasktest::CopySelf(install, "tobrask_firstrun.exe");
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(0u, testsupport::RunTestProgram(program, "FirstRunChild.*", kChildVariable, "1", 120000));
}

}  // namespace
