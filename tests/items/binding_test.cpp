// The catalogue library binding in a host as the main program is one: each
// case runs a copy of this program inside a fresh installation tree, so the
// binding finds (or misses) the library two levels above the program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "CallStack.h"
#include "Ceniky.h"
#include "Connector.h"
#include "TobraskApi.h"
#include "TobraskKatalog.h"
#include "hostprocess.h"
#include "regtest.h"
#include "testsupport.h"
#include "tobrask_helpers.h"
#include "boxcatcher.h"
#include "dimrecord.h"

namespace {

using dimrecord::Request;

const char* const kCompany = "ItemsHostitel";
const std::string kCompanyKey = "Software\\ItemsHostitel";
const char* const kChildVariable = "ITEMS_HOST_CHILD";

// --- The host side, in the copied program.

bool IsChild() { return getenv(kChildVariable) != nullptr; }

// Two levels above this program, without the trailing separator.
std::string InstallRoot() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  for (int level = 0; level < 2; ++level) *strrchr(path, '\\') = 0;
  return path;
}

std::string LibraryPath() { return InstallRoot() + "\\spolecne\\tobrask.dll"; }
std::string PriceList(const char* name) { return InstallRoot() + "\\Ceniky\\" + name; }

// What a host process has before it calls the binding: its call stack and
// the connector block that the library looks for.
class HostChild : public ::testing::Test {
protected:
  void SetUp() override {
    if (!IsChild()) GTEST_SKIP() << "runs as the host copy only";
  }
  // Leaves a mark in the installation, so the test side knows the case ran.
  void TearDown() override {
    TobraskKatalog_Uvolni();
    if (IsChild())
      tobrasktest::Write(InstallRoot() + "\\ran_" + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                         {1});
  }
  int hostProcess = (testsupport::HostProcess(), 0);
  testsupport::MessageBoxRecorder boxes;
  testsupport::BoxCatcher libraryBoxes;

  void ExpectBox(const std::string& text) {
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(text, boxes.Boxes()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes.Boxes()[0].flags & MB_ICONMASK);
  }
};

HWND const kOldDialog = reinterpret_cast<HWND>(0x1234);

TEST_F(HostChild, MissingLibraryIsReportedOnEveryCallAndLoadedOnceInPlace) {
  const std::string loadMessage = "Spuštění\n" + LibraryPath() + "\nbylo neuspěšné.";
  CXZnacka list;
  EXPECT_EQ(0, TobraskKatalog_NactiSoubor(&list, PriceList("VelunaTelesa.P80").c_str()));
  ExpectBox(loadMessage);
  EXPECT_EQ(nullptr, g_hTobrask);

  g_hDlgDimenzovani = kOldDialog;
  HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, window);
  TobraskKatalog_KAL(CWnd::FromHandle(window), "a.p80", "b.p80", nullptr);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ(loadMessage, boxes.Boxes()[1].text);
  EXPECT_EQ("Chyba", boxes.Boxes()[1].caption);
  EXPECT_EQ(kOldDialog, g_hDlgDimenzovani);
  DestroyWindow(window);

  // Once the file is in place the next call loads it.
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), LibraryPath().c_str(), FALSE));
  EXPECT_NE(0, TobraskKatalog_NactiSoubor(&list, PriceList("VelunaTelesa.P80").c_str()));
  EXPECT_EQ(1003, list.m_CisloZnacky);
  EXPECT_NE(nullptr, g_hTobrask);
  EXPECT_EQ(2u, boxes.Boxes().size());
}

TEST_F(HostChild, MissingExportsAreReported) {
  CXZnacka list;
  EXPECT_EQ(0, TobraskKatalog_NactiSoubor(&list, PriceList("VelunaTelesa.P80").c_str()));
  ExpectBox("Funkce GetProcAddress-TobraskKatalog-NactiSoubor nebyla úspěšná");
  EXPECT_NE(nullptr, g_hTobrask) << "the library itself loaded";

  g_hDlgDimenzovani = kOldDialog;
  TobraskKatalog_KAL(nullptr, "a.p80", "b.p80", nullptr);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("Funkce GetProcAddress-TobraskKatalog-OtevriKatalog nebyla úspěšná", boxes.Boxes()[1].text);
  EXPECT_EQ(kOldDialog, g_hDlgDimenzovani);
}

TEST_F(HostChild, PriceListsFillTheTwoTrees) {
  const std::string radiators = PriceList("VelunaTelesa.P80");
  const std::string convectors = PriceList("VelunaKonvektory.P80");
  ASSERT_EQ(1, NactiCenik(g_XKTelesa, radiators.c_str(), CISLO_ZNACKY_TELESA));
  const HINSTANCE loaded = g_hTobrask;
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(radiators, std::string(g_XKTelesa.m_Soubor));
  EXPECT_STREQ("VELUNA radiátory", g_XKTelesa.m_Nazev);
  ASSERT_EQ(2, g_XKTelesa.m_Modely.Count);
  const CXKModel& tamir = *g_XKTelesa.m_Modely[0];
  EXPECT_STREQ("TAMIR", tamir.m_Nazev);
  EXPECT_STREQ("Kompakt", tamir.m_Typ);
  EXPECT_TRUE(tamir.JeRadiator());
  // One row per panel type: the seven heights of each type are merged.
  ASSERT_EQ(6, tamir.m_Rady.Count);
  CXKModel* ventil = g_XKTelesa.NajdiModel(2);
  ASSERT_NE(nullptr, ventil);
  EXPECT_STREQ("ZENTARO", ventil->m_Nazev);
  CXKRada* type22 = ventil->NajdiRaduPodleTypu(22);
  ASSERT_NE(nullptr, type22);
  EXPECT_EQ(7 * 27, type22->m_Telesa.Count);
  const CXKTeleso* radiator = ventil->NajdiTelesoPodleTypu(22, 600, 1200);
  ASSERT_NE(nullptr, radiator);
  EXPECT_STREQ("VV-22-600-1200", radiator->m_CisloVyrobku);
  EXPECT_STREQ("Ventil 22/600/1200", radiator->m_Specifikace);
  EXPECT_STREQ("V-vložka", radiator->m_Ventil);
  EXPECT_STREQ("Kč", radiator->m_Mena);
  EXPECT_EQ(100, radiator->m_B);
  // Sample rules for type 22 at 600 mm: 1600 W/m × 1.2 m; 1100 Kč + 4000 Kč × 0.72 m² of front.
  EXPECT_EQ(1920, radiator->m_QTn);
  EXPECT_DOUBLE_EQ(3980.0, radiator->m_Cena);
  EXPECT_EQ(&g_XKTelesa, radiator->m_Rada->m_Model->m_Znacka);
  EXPECT_EQ(radiator, g_XKTelesa.NajdiTeleso(radiator->m_CisloModelu, radiator->m_IdRady, radiator->m_IdTelesa));

  ASSERT_EQ(1, NactiCenik(g_XKKonvektory, convectors.c_str(), CISLO_ZNACKY_KONVEKTORY));
  EXPECT_EQ(loaded, g_hTobrask) << "both functions share one load";
  EXPECT_EQ(convectors, std::string(g_XKKonvektory.m_Soubor));
  ASSERT_EQ(4, g_XKKonvektory.m_Modely.Count);
  const CXKModel& quirent = *g_XKKonvektory.m_Modely[0];
  EXPECT_STREQ("QUIRENT", quirent.m_Nazev);
  EXPECT_STREQ("Podlahový", quirent.m_Typ);
  EXPECT_FALSE(quirent.JeRadiator());
  ASSERT_EQ(1, quirent.m_Rady.Count);  // every "PK" row in one
  EXPECT_STREQ("PK", quirent.m_Rady[0]->m_Kod);
  const CXKTeleso* convector = g_XKKonvektory.m_Modely[0]->NajdiTelesoPodleRozmeru(110, 260, 1200);
  ASSERT_NE(nullptr, convector);
  EXPECT_STREQ("QP-260-110-1200", convector->m_CisloVyrobku);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(libraryBoxes.Take().empty());

  // A convector list offered as the radiator list, a damaged and a missing
  // file: no tree changes.
  const CXKModel* firstModel = g_XKTelesa.m_Modely[0];
  const std::string damaged = PriceList("Poskozeny.P80");
  EXPECT_EQ(0, NactiCenik(g_XKTelesa, convectors.c_str(), CISLO_ZNACKY_TELESA));
  EXPECT_TRUE(libraryBoxes.Take().empty());
  EXPECT_EQ(0, NactiCenik(g_XKTelesa, damaged.c_str(), CISLO_ZNACKY_TELESA));
  EXPECT_EQ(std::vector<std::string>{"Chyba při ověřování souboru " + damaged}, libraryBoxes.Take());
  EXPECT_EQ(0, NactiCenik(g_XKTelesa, PriceList("Chybi.P80").c_str(), CISLO_ZNACKY_TELESA));
  EXPECT_EQ(1003, g_XKTelesa.m_CisloZnacky);
  EXPECT_EQ(radiators, std::string(g_XKTelesa.m_Soubor));
  EXPECT_EQ(firstModel, g_XKTelesa.m_Modely[0]);
  EXPECT_EQ(1019, g_XKKonvektory.m_CisloZnacky);
  EXPECT_EQ(4, g_XKKonvektory.m_Modely.Count);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HostChild, RequestsReachTheLibraryAndItsAnswerIsStored) {
  const std::string folder = InstallRoot() + "\\Ceniky\\";
  g_TobraskBloky.Ceniky = folder.c_str();
  const std::string radiators = PriceList("VelunaTelesa.P80"), convectors = PriceList("VelunaKonvektory.P80");

  // The default request is written over a cleared record: nothing of an
  // earlier request stays, and the defaults of a fresh record hold.
  g_Dimenzovani.Hloubka = 33;
  g_Dimenzovani.Priznaky = 8;
  g_Dimenzovani.SoucinitelClanku = 0.0;
  g_Dimenzovani.tw1c = 0.0;
  strcpy(g_Dimenzovani.Specifikace, "stará");
  g_hDlgDimenzovani = kOldDialog;
  TobraskKatalog_KAL(nullptr, radiators.c_str(), convectors.c_str(), nullptr);
  ASSERT_TRUE(IsWindow(g_hDlgDimenzovani)) << "the library opened its dimensioning dialog";
  DestroyWindow(g_hDlgDimenzovani);
  EXPECT_EQ(880, g_Dimenzovani.Velikost);
  EXPECT_EQ(1, g_Dimenzovani.Verze);
  EXPECT_EQ(1, g_Dimenzovani.Priznaky);
  EXPECT_EQ(0.98, g_Dimenzovani.Fi);
  EXPECT_EQ(0, g_Dimenzovani.Delka);
  EXPECT_EQ(200, g_Dimenzovani.Delka_min);
  EXPECT_EQ(200, g_Dimenzovani.Delka_max);
  EXPECT_EQ(20.0, g_Dimenzovani.ti);
  EXPECT_EQ(75.0, g_Dimenzovani.tw1);
  EXPECT_EQ(60.0, g_Dimenzovani.tw2);
  EXPECT_EQ(1050, g_Dimenzovani.QTp);
  EXPECT_EQ(1050, g_Dimenzovani.QMu);
  EXPECT_EQ(100, g_Dimenzovani.Vykon_min);
  EXPECT_EQ(115, g_Dimenzovani.Vykon_max);
  EXPECT_EQ(folder, g_Dimenzovani.Soubor);
  EXPECT_EQ(0, g_Dimenzovani.Hloubka);
  EXPECT_EQ(1.0, g_Dimenzovani.SoucinitelClanku);
  EXPECT_EQ(12.0, g_Dimenzovani.tw1c);
  EXPECT_STREQ("", g_Dimenzovani.Specifikace);

  // A caller's record of another layout version is refused by the library.
  structDimenzovani wrong = Request(1);
  wrong.Verze = 2;
  g_hDlgDimenzovani = kOldDialog;
  TobraskKatalog_KAL(nullptr, radiators.c_str(), convectors.c_str(), &wrong);
  EXPECT_EQ(std::vector<std::string>{"Nesprávná verze EXE nebo DLL "}, libraryBoxes.Take());
  EXPECT_EQ(nullptr, g_hDlgDimenzovani);

  structDimenzovani own = Request(1);
  own.ti = 20.0;
  own.tw1 = 75.0;
  own.tw2 = 60.0;
  own.QTp = 1000;
  own.Fi = 1.0;
  TobraskKatalog_KAL(nullptr, radiators.c_str(), convectors.c_str(), &own);
  ASSERT_TRUE(IsWindow(g_hDlgDimenzovani));
  DestroyWindow(g_hDlgDimenzovani);
  EXPECT_TRUE(libraryBoxes.Take().empty());
  EXPECT_TRUE(boxes.Boxes().empty());

  // A freed library is loaded again by the next call.
  TobraskKatalog_Uvolni();
  EXPECT_EQ(nullptr, g_hTobrask);
  CXZnacka list;
  EXPECT_NE(0, TobraskKatalog_NactiSoubor(&list, radiators.c_str()));
  EXPECT_NE(nullptr, g_hTobrask);
}

// A default request takes at most 259 characters of the price-list folder.
TEST_F(HostChild, DefaultRequestBoundsTheFolder) {
  const std::string longFolder(400, 'x');
  g_TobraskBloky.Ceniky = longFolder.c_str();
  memset(g_Dimenzovani.Soubor, 'y', sizeof(g_Dimenzovani.Soubor));
  TobraskKatalog_KAL(nullptr, "", "", nullptr);
  EXPECT_EQ(std::string(259, 'x'), g_Dimenzovani.Soubor);
  // The dialog opened without a readable price list; freeing the library
  // closes it first, so none of its code is left running.
  const HWND dialog = g_hDlgDimenzovani;
  EXPECT_TRUE(IsWindow(dialog));
  TobraskKatalog_Uvolni();
  EXPECT_FALSE(IsWindow(dialog));
}

// --- The test side: builds an installation and runs the host copy in it.

struct HostInstall {
  explicit HostInstall(const char* name) : install(name, kCompany) {
    const std::string prices = install.root + "Ceniky";
    tobrasktest::MakeFolders(prices);
    for (const char* list : {"VelunaTelesa.P80", "VelunaKonvektory.P80"})
      CopyFileA(tobrasktest::SamplePath(list).c_str(), (prices + "\\" + list).c_str(), FALSE);
    tobrasktest::Write(prices + "\\Poskozeny.P80", std::vector<unsigned char>(10, 0));
    tobrasktest::InstallHelpAndDocuments(install, kCompanyKey);
    program = tobrasktest::CopySelf(install, "items_host.exe");
  }

  DWORD Run(const char* filter) const {
    return testsupport::RunTestProgram(program, filter, kChildVariable, "1", 120000);
  }

  bool Ran(const char* name) const {
    return GetFileAttributesA((install.root + "ran_" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  tobrasktest::Install install;
  std::string program;
};

class CatalogueBinding : public ::testing::Test {
protected:
  void SetUp() override {
    if (IsChild()) GTEST_SKIP();
  }
  regtest::Area user{HKEY_CURRENT_USER, kCompanyKey};
};

TEST_F(CatalogueBinding, ReportsAMissingLibraryAndLoadsItOnceInPlace) {
  HostInstall host("items_missing");
  EXPECT_EQ(0u, host.Run("HostChild.MissingLibrary*"));
  EXPECT_TRUE(host.Ran("MissingLibraryIsReportedOnEveryCallAndLoadedOnceInPlace"));
}

TEST_F(CatalogueBinding, ReportsMissingExports) {
  HostInstall host("items_noexports");
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(EMPTY_LIBRARY_PATH).c_str(), host.install.LibraryPath().c_str(),
                        FALSE));
  EXPECT_EQ(0u, host.Run("HostChild.MissingExports*"));
  EXPECT_TRUE(host.Ran("MissingExportsAreReported"));
}

TEST_F(CatalogueBinding, ReadsPriceListsAndPassesRequests) {
  HostInstall host("items_library");
  ASSERT_TRUE(CopyFileA(tobrasktest::WindowsPath(LIBRARY_PATH).c_str(), host.install.LibraryPath().c_str(), FALSE));
  EXPECT_EQ(0u, host.Run("HostChild.PriceLists*:HostChild.Requests*:HostChild.DefaultRequest*"));
  for (const char* name :
       {"PriceListsFillTheTwoTrees", "RequestsReachTheLibraryAndItsAnswerIsStored", "DefaultRequestBoundsTheFolder"})
    EXPECT_TRUE(host.Ran(name)) << name;
}

}  // namespace
