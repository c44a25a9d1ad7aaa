// The print data: their registry values (read, kept when missing, written
// with their types), the job-data files "*.zak" (the written text, the
// reader's rules, damaged and missing files), and the dialog "Údaje o
// zakázce" driven from inside its modal loop: what its pages show, the hint
// of the first use, the footer checks, OK and Cancel.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "DlgUdajeProTisk.h"
#include "PrintDialogsRes.h"
#include "Program.h"
#include "Registry.h"
#include "UdajeProTisk.h"
#include "regtest.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

const char kCompany[] = "ZelmoraTiskTest";
const char kPrintKey[] = "Software\\ZelmoraTiskTest\\UdajeProTisk";
const char kPathKey[] = "Software\\ZelmoraTiskTest\\Path";

std::string FileText(const std::string& path) {
  std::vector<unsigned char> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end())));
}

// ---- Registry ----------------------------------------------------------------

// The test company's registry area, deleted before and after each test.
class PrintDataStore : public testing::Test {
protected:
  PrintDataStore() : area_(HKEY_CURRENT_USER, "Software\\ZelmoraTiskTest") {}
  regtest::Area area_;
};

TEST_F(PrintDataStore, ReadsWhatIsThereAndKeepsTheRest) {
  structUdajeProTisk udaje;
  EXPECT_STREQ("UdajeProTisk", udaje.Klic);
  EXPECT_EQ(1, udaje.index1);
  strcpy(udaje.Web, "www.stary.cz");
  // No key: nothing changes.
  EXPECT_EQ(0, CtiUdajeProTisk(kCompany, udaje));
  EXPECT_STREQ("www.stary.cz", udaje.Web);

  const std::string longName(80, 'x');
  regtest::WriteText(HKEY_CURRENT_USER, kPrintKey, "Zpracovatel", longName);
  regtest::WriteText(HKEY_CURRENT_USER, kPrintKey, "Telefon", "+420 123");
  DWORD two = 2;
  regtest::Write(HKEY_CURRENT_USER, kPrintKey, "index2", REG_DWORD, &two, sizeof(two));
  EXPECT_EQ(1, CtiUdajeProTisk(kCompany, udaje));
  EXPECT_EQ(std::string(55, 'x'), udaje.Zpracovatel);   // cut to the field
  EXPECT_STREQ("+420 123", udaje.Telefon);
  EXPECT_STREQ("www.stary.cz", udaje.Web);              // missing value kept
  EXPECT_EQ(1, udaje.index1);
  EXPECT_EQ(2, udaje.index2);
}

TEST_F(PrintDataStore, WritesTextsWithTheirZeroAndPositionsAsDwords) {
  structUdajeProTisk udaje;
  strcpy(udaje.Projektant, "Ing. Nový");
  strcpy(udaje.Email, "a@b.cz");
  udaje.index3 = 0;
  ZapisUdajeProTisk(kCompany, udaje);
  regtest::Value projektant = regtest::Read(HKEY_CURRENT_USER, kPrintKey, "Projektant");
  ASSERT_TRUE(projektant.found);
  EXPECT_EQ((DWORD)REG_SZ, projektant.type);
  EXPECT_EQ(std::string("Ing. Nov\xFD", 9) + '\0', std::string(projektant.bytes.begin(), projektant.bytes.end()));
  regtest::Value web = regtest::Read(HKEY_CURRENT_USER, kPrintKey, "Web");
  EXPECT_EQ(std::vector<unsigned char>{0}, web.bytes);
  regtest::Value index3 = regtest::Read(HKEY_CURRENT_USER, kPrintKey, "index3");
  EXPECT_EQ((DWORD)REG_DWORD, index3.type);
  EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 0}), index3.bytes);
  structUdajeProTisk back;
  ASSERT_EQ(1, CtiUdajeProTisk(kCompany, back));
  EXPECT_STREQ("a@b.cz", back.Email);
  EXPECT_EQ(0, back.index3);
  EXPECT_EQ(1, back.index1);
}

// The crash monitor reads the maker's key "Software\Zelmora\UdajeProTisk";
// without a company file the program writes the same key.
TEST_F(PrintDataStore, DefaultCompanyIsTheKeyTheMonitorReads) {
  EXPECT_STREQ("ZELMORA", (const char*)NazevRegistruTisku());
  CString key;
  CPRegistry::MakeKeyPath(NazevRegistruTisku(), UDAJE_PRO_TISK, "", key);
  EXPECT_EQ(0, _stricmp("Software\\Zelmora\\UdajeProTisk", key));
}

// ---- Job-data files ----------------------------------------------------------

// Job data written to a file of a folder of its own and read back.
class JobDataFile : public testing::Test {
protected:
  static structUdajeZakazky Udaje(const char* archiv, const char* stavba, const char* misto, const char* investor,
                                  const char* datum, const char* poznamka) {
    structUdajeZakazky udaje;
    udaje.Archiv = archiv;
    udaje.Stavba = stavba;
    udaje.Misto = misto;
    udaje.Investor = investor;
    udaje.Datum = datum;
    udaje.Poznamka = poznamka;
    return udaje;
  }
  // Writes the data as "a.zak" in the folder; its path, empty when the
  // writer failed (the test fails then too).
  static std::string Write(const char* folder, const structUdajeZakazky& udaje) {
    const std::string path = TempFolder(folder) + "a.zak";
    CString reason;
    const int written = ZapisSouborZakazky(path.c_str(), udaje, reason);
    EXPECT_EQ(ZAK_OK, written) << (const char*)reason;
    return written == ZAK_OK ? path : std::string();
  }
  static bool Read(const std::string& path, structUdajeZakazky& back) {
    CString reason;
    return CtiSouborZakazky(path.c_str(), back, reason) == ZAK_OK;
  }
};

TEST_F(JobDataFile, WritesTheTextLineByLine) {
  const std::string path =
      Write("zakzapis", Udaje("A-12", "Dům", "Brno", "Novák", "1.2.2024", "první\r\ndruhá\r\ntřetí"));
  ASSERT_FALSE(path.empty());
  const std::string expected =
      "\xDA" "daje zak\xE1zky\r\n\r\n"
      "; \xDA" "daje zak\xE1zky - uvodni znacka souboru. Bez ni nebude soubor nacten\r\n\r\n"
      "; znak ';' uvozuje komentar, radek zacinajici znakem ';' nebude nacten\r\n\r\n"
      ";archiv\r\narchiv=A-12\r\n\r\n"
      ";stavba\r\nstavba=D\xF9m\r\n\r\n"
      ";misto\r\nmisto=Brno\r\n\r\n"
      ";investor\r\ninvestor=Nov\xE1k\r\n\r\n"
      ";datum\r\ndatum=1.2.2024\r\n\r\n"
      ";poznamka\r\npoznamka=prvn\xED\r\ndruh\xE1\r\nt\xF8" "et\xED\r\n";
  EXPECT_EQ(expected, FileText(path));
  structUdajeZakazky back;
  ASSERT_TRUE(Read(path, back));
  EXPECT_STREQ("A-12", back.Archiv);
  EXPECT_STREQ("Novák", back.Investor);
  EXPECT_STREQ("první\r\ndruhá\r\ntřetí", back.Poznamka);
}

// What the writer writes reads back the same: an "=" in a value, blanks at
// its ends and a lone CR (inside and at the end of a note's line).
TEST_F(JobDataFile, AValueWrittenReadsBackTheSame) {
  const structUdajeZakazky udaje =
      Udaje("A=B=C", "  Dům  ", "x\ry", "", "1.2.2024 ", "první\rsloupec\r\ndruhá \r\r\n\r\n konec ");
  const std::string path = Write("zakzpet", udaje);
  ASSERT_FALSE(path.empty());
  structUdajeZakazky back;
  ASSERT_TRUE(Read(path, back));
  EXPECT_STREQ(udaje.Archiv, back.Archiv);
  EXPECT_STREQ(udaje.Stavba, back.Stavba);
  EXPECT_STREQ(udaje.Misto, back.Misto);
  EXPECT_STREQ(udaje.Investor, back.Investor);
  EXPECT_STREQ(udaje.Datum, back.Datum);
  EXPECT_STREQ(udaje.Poznamka, back.Poznamka);
}

TEST_F(JobDataFile, ReaderRules) {
  const std::string folder = TempFolder("zakcteni");
  const std::string mark = "\xDA" "daje zak\xE1zky\r\n";
  const struct {
    const char* name;
    std::string text;
    int result;
    const char* stavba;
    const char* misto;
    const char* poznamka;
  } cases[] = {
      {"a second equals sign stays in the value", mark + "stavba=A=B\r\n", ZAK_OK, "A=B", "staré", ""},
      {"unknown keys, comments, blanks before the key", mark + "; stavba=X\r\ncislo=5\r\n\r\n  misto=Praha\r\n",
       ZAK_OK, "staré", "Praha", ""},
      {"blanks at the value's ends stay", mark + "misto= Praha  \r\n", ZAK_OK, "staré", " Praha  ", ""},
      {"blanks inside the key", mark + "misto =Praha\r\n", ZAK_OK, "staré", "staré", ""},
      {"keys match case", mark + "Stavba=X\r\n", ZAK_OK, "staré", "staré", ""},
      {"a line without equals", mark + "stavba\r\n", ZAK_OK, "", "staré", ""},
      {"the note takes every later line", mark + "poznamka=a\r\nstavba=X\r\n;c\r\n", ZAK_OK, "staré", "staré",
       "a\r\nstavba=X\r\n;c"},
      {"a trailing space after the mark", "\xDA" "daje zak\xE1zky \r\nstavba=X\r\n", ZAK_NENI_ZAK, "staré", "staré", ""},
      {"an empty file", "", ZAK_NENI_ZAK, "staré", "staré", ""},
  };
  for (const auto& c : cases) {
    const std::string path = folder + "t.zak";
    WriteText(path, c.text);
    structUdajeZakazky udaje;
    udaje.Stavba = udaje.Misto = "staré";
    CString reason;
    EXPECT_EQ(c.result, CtiSouborZakazky(path.c_str(), udaje, reason)) << c.name;
    EXPECT_STREQ(c.stavba, udaje.Stavba) << c.name;
    EXPECT_STREQ(c.misto, udaje.Misto) << c.name;
    EXPECT_STREQ(c.poznamka, udaje.Poznamka) << c.name;
  }
  structUdajeZakazky udaje;
  CString reason;
  EXPECT_EQ(ZAK_NELZE_OTEVRIT, CtiSouborZakazky((folder + "chybi.zak").c_str(), udaje, reason));
  EXPECT_STREQ("Soubor nebo složka neexistuje.", reason);
  EXPECT_EQ(ZAK_NELZE_OTEVRIT, CtiSouborZakazky(folder.c_str(), udaje, reason));
  EXPECT_STREQ("Na místě souboru je složka.", reason);
}

// A file that cannot be written tells why, in Czech; a read-only file is
// refused (root under Wine could write it) and keeps its bytes and attribute.
TEST_F(JobDataFile, FailedWriteTellsTheReason) {
  const std::string folder = TempFolder("zakzapis");
  const std::string locked = folder + "zamceny.zak";
  WriteText(locked, "staré");
  ASSERT_TRUE(::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  const DWORD attributes = ::GetFileAttributesA(locked.c_str());
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {locked, "Soubor je určen pouze pro čtení."},
      {folder + "chybi\\nova.zak", "Soubor nebo složka neexistuje."},
  };
  structUdajeZakazky udaje;
  udaje.Stavba = "nová";
  for (const auto& c : cases) {
    CString reason;
    EXPECT_EQ(ZAK_NELZE_ZAPSAT, ZapisSouborZakazky(c.path.c_str(), udaje, reason)) << c.path;
    EXPECT_STREQ(c.reason, reason) << c.path;
  }
  EXPECT_EQ(attributes, ::GetFileAttributesA(locked.c_str()));
  ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  const std::vector<unsigned char> bytes = ReadFileBytes(locked);
  EXPECT_EQ("staré", std::string(bytes.begin(), bytes.end()));
}

// ---- A write killed part way -------------------------------------------------------

const char kKilledPath[] = "ZAK_KILLED_PATH";
const char kKilledAfter[] = "ZAK_KILLED_AFTER";
const DWORD kKilled = 78;

// The texts of one version: a note long enough that writing it takes most
// of the writer's time, so that a kill lands in the middle of a write.
structUdajeZakazky Version(int version) {
  std::string note;
  char line[64];
  for (int i = 0; i < 80000; ++i) {
    snprintf(line, sizeof line, "verze %d, řádek %d\r\n", version, i);
    note += line;
  }
  structUdajeZakazky udaje;
  udaje.Stavba.Format("verze %d", version);
  udaje.Poznamka = (note + "konec").c_str();
  return udaje;
}

// Writes the job-data file of ZAK_KILLED_PATH over and over, a new version
// each time, until a thread kills the program ZAK_KILLED_AFTER milliseconds
// after the first write.
TEST(JobDataFileChild, DISABLED_WritesUntilKilled) {
  char path[MAX_PATH] = "", after[16] = "";
  ::GetEnvironmentVariableA(kKilledPath, path, sizeof path);
  ::GetEnvironmentVariableA(kKilledAfter, after, sizeof after);
  for (int version = 1;; ++version) {
    CString reason;
    ASSERT_EQ(ZAK_OK, ZapisSouborZakazky(path, Version(version), reason)) << (const char*)reason;
    if (version == 1) KillSelfAfter((DWORD)atoi(after), kKilled);
  }
}

// Whenever the writing program dies, the file holds one complete version,
// and the next write leaves no temporary file beside it.
TEST_F(JobDataFile, AKilledWriteLeavesOneCompleteVersion) {
  const std::string folder = TempFolder("zakkilled");
  const std::string path = folder + "a.zak";
  ::SetEnvironmentVariableA(kKilledPath, path.c_str());
  for (const char* after : {"100", "400", "1000"}) {
    SCOPED_TRACE(after);
    ::SetEnvironmentVariableA(kKilledAfter, after);
    ASSERT_EQ(kKilled, RunSelf("JobDataFileChild.DISABLED_WritesUntilKilled"));
    structUdajeZakazky back;
    ASSERT_TRUE(Read(path, back));
    const int version = atoi((const char*)back.Stavba + strlen("verze "));
    ASSERT_EQ(0, strncmp(back.Stavba, "verze ", 6)) << (const char*)back.Stavba;
    EXPECT_TRUE(back.Poznamka == Version(version).Poznamka) << "the note of version " << version << " is whole";
    CString reason;
    ASSERT_EQ(ZAK_OK, ZapisSouborZakazky(path.c_str(), Version(0), reason));
    EXPECT_EQ(std::vector<std::string>{"a.zak"}, FilesIn(folder)) << "no temporary file after the next write";
  }
  ::SetEnvironmentVariableA(kKilledPath, nullptr);
  ::SetEnvironmentVariableA(kKilledAfter, nullptr);
}

// ---- The dialog ----------------------------------------------------------------

class PrintDataDialog : public testing::Test {
protected:
  PrintDataDialog() : area_(HKEY_CURRENT_USER, "Software\\ZelmoraTiskTest") {}

  // Opens the dialog on the test company with the job's texts, runs the
  // action inside its modal loop.
  int Open(CDlg_UdajeProTisk& dialog, const std::function<void(CDlg_UdajeProTisk&)>& action,
          const char* shot = nullptr) {
    dialog.m_NazevRegistru = kCompany;
    ModalWatchdog watchdog;
    PostTask([&] {
      ScreenshotOnFailure guard(dialog.m_hWnd, "udajeprotisk");
      if (shot) testsupport::SaveShotWhenAsked(dialog.m_hWnd, shot);
      action(dialog);
    });
    return (int)dialog.DoModal();
  }
  static void Job(CDlg_UdajeProTisk& d) {
    CPage_UdajeZakazky& p = d.m_PageZakazky;
    p.m_Stavba = "Dům";
    p.m_Misto = "Brno";
    p.m_Odberatel = "Novák";
    p.m_Poznamka = "řádek 1\r\nřádek 2";
    p.m_Zakazka = "Dům 7.KVX";
  }
  static std::string Text(CWnd& page, int id) { return GetItemText(page.m_hWnd, id); }
  static void SetText(CWnd& page, int id, const char* text) { ::SetDlgItemTextA(page.m_hWnd, id, text); }
  static void ShowTab(CDlg_UdajeProTisk& d, int index) {
    d.m_Tab.SetCurSel(index);
    NMHDR header = {d.m_Tab.m_hWnd, (UINT_PTR)IDC_UDAJE_TAB, (UINT)TCN_SELCHANGE};
    d.SendMessage(WM_NOTIFY, IDC_UDAJE_TAB, (LPARAM)&header);
    PumpMessages();
  }
  static void Ok(CDlg_UdajeProTisk& d) {
    d.SendMessage(WM_COMMAND, IDOK);
    PumpMessages();
  }

  regtest::Area area_;
  MessageBoxRecorder boxes_;
};

// First use: the hint shows, the job page shows the job's texts, today's
// date and no processor; OK on the processor page creates the key, and the
// next opening shows no hint and the stored processor.
TEST_F(PrintDataDialog, FirstUseShowsTheHintAndOkStoresTheProcessor) {
  {
    CDlg_UdajeProTisk dialog(nullptr);
    Job(dialog);
    EXPECT_EQ(IDOK, Open(dialog, [&](CDlg_UdajeProTisk& d) {
                EXPECT_TRUE(IsVisible(::GetDlgItem(d.m_hWnd, IDC_UDAJE_HINT)));
                CPage_UdajeZakazky& p = d.m_PageZakazky;
                EXPECT_EQ("Dům", Text(p, IDC_UZ_STAVBA));
                EXPECT_EQ("Novák", Text(p, IDC_UZ_ZADAVATEL));
                EXPECT_EQ("Dům 7.KVX", Text(p, IDC_UZ_ZAKAZKA));
                EXPECT_EQ("řádek 1\r\nřádek 2", Text(p, IDC_UZ_POZNAMKA));
                EXPECT_FALSE(Text(p, IDC_UZ_DATUM).empty());
                EXPECT_FALSE(IsEnabled(::GetDlgItem(p.m_hWnd, IDC_UZ_ZAKAZKA)));
                ShowTab(d, 1);
                CPage_Zpracovatel& z = d.m_PageZpracovatel;
                SetText(z, IDC_ZP_ZPRACOVATEL, "Topení s.r.o.");
                SetText(z, IDC_ZP_PROJEKTANT, "Ing. Stálý");
                SetText(z, IDC_ZP_EMAIL, "a@b.cz");
                SetText(z, IDC_ZP_TELEFON, "  555 ");
                EXPECT_EQ("Tel.:   555 ", Text(z, IDC_ZP_NAHLED_VPRAVO));   // typing shows it untrimmed
                Ok(d);
              }, "udajeprotisk"));
  }
  EXPECT_EQ("Topení s.r.o.", regtest::Read(HKEY_CURRENT_USER, kPrintKey, "Zpracovatel").Text());
  EXPECT_EQ("Ing. Stálý", regtest::Read(HKEY_CURRENT_USER, kPrintKey, "Projektant").Text());
  EXPECT_EQ(4u, regtest::Read(HKEY_CURRENT_USER, kPrintKey, "index1").bytes.size());

  CDlg_UdajeProTisk dialog(nullptr);
  Open(dialog, [&](CDlg_UdajeProTisk& d) {
    EXPECT_FALSE(IsVisible(::GetDlgItem(d.m_hWnd, IDC_UDAJE_HINT)));
    CPage_UdajeZakazky& p = d.m_PageZakazky;
    EXPECT_EQ("Topení s.r.o.", Text(p, IDC_UZ_ZPRACOVATEL));
    EXPECT_EQ("Ing. Stálý", Text(p, IDC_UZ_PROJEKTANT));   // the stored designer fills an empty one
    EXPECT_EQ("  555 ", Text(p, IDC_UZ_TELEFON));
    ShowTab(d, 1);
    CPage_Zpracovatel& z = d.m_PageZpracovatel;
    EXPECT_EQ("Ing. Stálý", Text(z, IDC_ZP_NAHLED_VLEVO));
    EXPECT_EQ("Tel.: 555", Text(z, IDC_ZP_NAHLED_VPRAVO));
    testsupport::SaveShotWhenAsked(d.m_hWnd, "udajeprotisk_zpracovatel");
    d.PostMessage(WM_COMMAND, IDCANCEL);
  });
}

// A footer position needs its field: the first empty one is reported and
// focused and the dialog stays open; position 0 needs nothing.
TEST_F(PrintDataDialog, FooterPositionsNeedTheirFields) {
  const struct {
    int list, index, field;
    const char* message;
  } cases[] = {
      {IDC_ZP_VPRAVO, 1, IDC_ZP_TELEFON, "Údaj \"Telefon\" je třeba zadat."},
      {IDC_ZP_VLEVO, 2, IDC_ZP_ZPRACOVATEL, "Údaj \"Zpracovatel\" je třeba zadat."},
      {IDC_ZP_UPROSTRED, 2, IDC_ZP_WEB, "Údaj \"Web\" je třeba zadat."},
  };
  for (const auto& c : cases) {
    CDlg_UdajeProTisk dialog(nullptr);
    const size_t before = boxes_.Boxes().size();
    EXPECT_EQ(IDCANCEL, Open(dialog, [&](CDlg_UdajeProTisk& d) {
                ShowTab(d, 1);
                CPage_Zpracovatel& z = d.m_PageZpracovatel;
                // Every position shows nothing but the one under test.
                for (int list : {IDC_ZP_VLEVO, IDC_ZP_UPROSTRED, IDC_ZP_VPRAVO})
                  z.SendDlgItemMessage(list, CB_SETCURSEL, list == c.list ? c.index : 0);
                SetText(z, c.field, "  ");
                Ok(d);
                EXPECT_TRUE(::IsWindow(d.m_hWnd)) << c.message;
                EXPECT_EQ(::GetDlgItem(z.m_hWnd, c.field), Focus()) << c.message;
                z.SendDlgItemMessage(c.list, CB_SETCURSEL, 0);
                Ok(d);   // position 0: passes
              }) == IDOK ? IDCANCEL : -1);
    ASSERT_EQ(before + 1, boxes_.Boxes().size()) << c.message;
    EXPECT_EQ(c.message, boxes_.Boxes()[before].text);
    EXPECT_EQ("Chyba", boxes_.Boxes()[before].caption);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONERROR), boxes_.Boxes()[before].flags);
  }
}

// OK takes the job page's texts (the date without spaces) and stores the
// designer as "Projektant_zakazka"; Cancel takes and stores nothing.
TEST_F(PrintDataDialog, OkTakesTheJobTextsCancelDoesNot) {
  for (int answer : {IDCANCEL, IDOK}) {
    CDlg_UdajeProTisk dialog(nullptr);
    Job(dialog);
    EXPECT_EQ(answer, Open(dialog, [&](CDlg_UdajeProTisk& d) {
                CPage_UdajeZakazky& p = d.m_PageZakazky;
                SetText(p, IDC_UZ_DATUM, "1. 2. 2024");
                SetText(p, IDC_UZ_STAVBA, "Škola");
                SetText(p, IDC_UZ_PROJEKTANT, "Ing. Jiný");
                if (answer == IDOK)
                  Ok(d);
                else
                  d.PostMessage(WM_COMMAND, IDCANCEL);
              }));
    CPage_UdajeZakazky& p = dialog.m_PageZakazky;
    EXPECT_STREQ(answer == IDOK ? "Škola" : "Dům", p.m_Stavba);
    EXPECT_STREQ(answer == IDOK ? "1.2.2024" : "", answer == IDOK ? p.m_Datum : CString(""));
    EXPECT_EQ(answer == IDOK ? "Ing. Jiný" : "",
              regtest::Read(HKEY_CURRENT_USER, kPrintKey, "Projektant_zakazka").Text());
  }
}

// Typing stops at what each text is kept in: the job's texts at what the job
// takes of them wherever they are typed (a printout with less room lays them
// out itself), the archive and date at their job-data file fields, the
// processor's at the fields of the print data record (a processor of 56
// characters was cut to 55 when stored). What OK stores is exactly what the
// field showed.
TEST_F(PrintDataDialog, TypingStopsAtWhatEachTextIsKeptIn) {
  struct Case {
    int page, id;
    size_t kept;
    std::function<std::string(CDlg_UdajeProTisk&)> stored;
  };
  auto job = [](CString CPage_UdajeZakazky::*member) {
    return [member](CDlg_UdajeProTisk& d) { return std::string(d.m_PageZakazky.*member); };
  };
  auto registry = [](const char* value) {
    return [value](CDlg_UdajeProTisk&) { return regtest::Read(HKEY_CURRENT_USER, kPrintKey, value).Text(); };
  };
  const Case cases[] = {
      {0, IDC_UZ_ARCHIV, 127, job(&CPage_UdajeZakazky::m_Archiv)},
      {0, IDC_UZ_STAVBA, 254, job(&CPage_UdajeZakazky::m_Stavba)},
      {0, IDC_UZ_MISTO, 254, job(&CPage_UdajeZakazky::m_Misto)},
      {0, IDC_UZ_ZADAVATEL, 254, job(&CPage_UdajeZakazky::m_Odberatel)},
      {0, IDC_UZ_PROJEKTANT, 254, job(&CPage_UdajeZakazky::m_Projektant)},
      {0, IDC_UZ_DATUM, 80, job(&CPage_UdajeZakazky::m_Datum)},
      {0, IDC_UZ_POZNAMKA, 254, job(&CPage_UdajeZakazky::m_Poznamka)},
      {1, IDC_ZP_ZPRACOVATEL, 55, registry("Zpracovatel")},
      {1, IDC_ZP_PROJEKTANT, 55, registry("Projektant")},
      {1, IDC_ZP_EMAIL, 55, registry("Email")},
      {1, IDC_ZP_TELEFON, 55, registry("Telefon")},
      {1, IDC_ZP_WEB, 70, registry("Web")},
  };
  // OK takes the page on top: one opening a page.
  for (int page : {0, 1}) {
    CDlg_UdajeProTisk dialog(nullptr);
    Job(dialog);
    std::vector<const Case*> typed;
    std::vector<std::string> shown;
    EXPECT_EQ(IDOK, Open(dialog, [&](CDlg_UdajeProTisk& d) {
                ShowTab(d, page);
                CWnd& on = page ? (CWnd&)d.m_PageZpracovatel : (CWnd&)d.m_PageZakazky;
                for (const Case& c : cases) {
                  if (c.page != page) continue;
                  // Keys typed at the end of a text one short of the limit:
                  // a few keys, not hundreds, each case within the watchdog.
                  const std::string start = "1" + std::string(c.kept - 2, 'x');
                  HWND edit = ::GetDlgItem(on.m_hWnd, c.id);
                  SetText(on, c.id, start.c_str());
                  ::SetFocus(edit);
                  ::SendMessageA(edit, EM_SETSEL, start.size(), start.size());
                  TypeText(edit, std::string(5, 'x'));
                  typed.push_back(&c);
                  shown.push_back(Text(on, c.id));
                }
                Ok(d);
              }));
    for (size_t i = 0; i < typed.size(); i++) {
      SCOPED_TRACE(typed[i]->id);
      EXPECT_EQ("1" + std::string(typed[i]->kept - 1, 'x'), shown[i]);
      EXPECT_EQ(shown[i], typed[i]->stored(dialog));
    }
  }
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The user's short date format for a scope, as the regional settings set it.
class ShortDateFormat {
public:
  explicit ShortDateFormat(const char* format) {
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, old_, sizeof old_);
    set_ = ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, format) != FALSE;
  }
  ~ShortDateFormat() {
    if (set_) ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, old_);
  }
  bool Set() const { return set_; }

private:
  char old_[81] = "";
  bool set_ = false;
};

// An empty date becomes today's short date whole, blanks and all (a Czech
// "17. 12. 2026" has 12 characters; the field took 10 and the job kept
// "17.12.20", another year), and OK keeps it without its blanks.
TEST_F(PrintDataDialog, AnEmptyDateIsTodaysShortDateWholeAndKeepsItsYear) {
  ShortDateFormat format("dd. MM. yyyy");
  ASSERT_TRUE(format.Set());
  char today[81] = "";
  ASSERT_GT(::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, today, sizeof today), 0);
  ASSERT_EQ(12u, strlen(today)) << today;
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  char kept[32];
  snprintf(kept, sizeof kept, "%02d.%02d.%d", now.wDay, now.wMonth, now.wYear);
  CDlg_UdajeProTisk dialog(nullptr);
  Job(dialog);
  std::string shown;
  EXPECT_EQ(IDOK, Open(dialog, [&](CDlg_UdajeProTisk& d) {
              shown = Text(d.m_PageZakazky, IDC_UZ_DATUM);
              Ok(d);
            }));
  EXPECT_EQ(today, shown);
  EXPECT_STREQ(kept, dialog.m_PageZakazky.m_Datum);
}

// Loading a job-data file fills the edits only; a file of another kind is
// refused with its message; saving writes the edits' texts; without a
// documents folder both buttons are off.
TEST_F(PrintDataDialog, JobDataFilesThroughTheJobPage) {
  const std::string folder = TempFolder("zakdialog");
  std::string documents = folder.substr(0, folder.size() - 1);
  regtest::WriteText(HKEY_CURRENT_USER, kPathKey, "DOCUMENTS", documents);
  WriteText(folder + "dobry.zak", "\xDA" "daje zak\xE1zky\r\nstavba=Nemocnice\r\ndatum=3.4.2025\r\npoznamka=a\r\nb\r\n");
  WriteText(folder + "jiny.zak", "Jiný soubor\r\nstavba=X\r\n");
  CDlg_UdajeProTisk dialog(nullptr);
  Job(dialog);
  EXPECT_EQ(IDOK, Open(dialog, [&](CDlg_UdajeProTisk& d) {
              CPage_UdajeZakazky& p = d.m_PageZakazky;
              EXPECT_EQ(documents + "\\DlgZakazka_txt\\", (const char*)p.m_SlozkaDat);
              EXPECT_TRUE(IsEnabled(::GetDlgItem(p.m_hWnd, IDC_UZ_OTEVRIT)));
              EXPECT_EQ(1, p.NactiSouborZakazky((folder + "dobry.zak").c_str()));
              EXPECT_EQ("Nemocnice", Text(p, IDC_UZ_STAVBA));
              EXPECT_EQ("a\r\nb", Text(p, IDC_UZ_POZNAMKA));
              EXPECT_EQ("Brno", Text(p, IDC_UZ_MISTO));   // not in the file
              EXPECT_STREQ("Dům", p.m_Stavba);            // members wait for the transfer
              EXPECT_EQ(0, p.NactiSouborZakazky((folder + "jiny.zak").c_str()));
              EXPECT_EQ(0, p.NactiSouborZakazky((folder + "chybi.zak").c_str()));
              EXPECT_EQ("Nemocnice", Text(p, IDC_UZ_STAVBA));
              EXPECT_EQ(1, p.UlozSouborZakazky((folder + "ulozeny.zak").c_str()));
              EXPECT_EQ(0, p.UlozSouborZakazky((folder + "chybi\\x.zak").c_str()));
              Ok(d);
            }));
  EXPECT_STREQ("Nemocnice", dialog.m_PageZakazky.m_Stavba);
  ASSERT_EQ(3u, boxes_.Boxes().size());
  EXPECT_EQ("Otevřený soubor není souborem Údaje zakázky", boxes_.Boxes()[0].text);
  EXPECT_EQ(0u, boxes_.Boxes()[1].text.find("Vstupni soubor " + folder + "chybi.zak se nepodarilo otevrit protoze :\n "));
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + folder + "chybi\\x.zak\nSoubor nebo složka neexistuje.",
            boxes_.Boxes()[2].text);
  structUdajeZakazky saved;
  CString reason;
  ASSERT_EQ(ZAK_OK, CtiSouborZakazky((folder + "ulozeny.zak").c_str(), saved, reason));
  EXPECT_STREQ("Nemocnice", saved.Stavba);
  EXPECT_STREQ("Brno", saved.Misto);
  EXPECT_STREQ("3.4.2025", saved.Datum);

  regtest::Area noPath(HKEY_CURRENT_USER, kPathKey);
  CDlg_UdajeProTisk plain(nullptr);
  Open(plain, [&](CDlg_UdajeProTisk& d) {
    EXPECT_FALSE(IsEnabled(::GetDlgItem(d.m_PageZakazky.m_hWnd, IDC_UZ_OTEVRIT)));
    EXPECT_FALSE(IsEnabled(::GetDlgItem(d.m_PageZakazky.m_hWnd, IDC_UZ_ULOZIT)));
    d.PostMessage(WM_COMMAND, IDCANCEL);
  });
}

// "Uložit jako..." onto a disk that fills up: the old file keeps its bytes,
// no temporary file stays and the box says that the file was not saved and
// why; once there is room, the same save goes through.
TEST_F(PrintDataDialog, ASaveOntoAFullDiskKeepsTheOldFileAndSaysWhy) {
  std::string skipped;
  const WriteFailurePlace place = PrepareWriteFailure(LITTLE_ROOM, "plný.zak", "zakfull", 0, skipped);
  if (place.folder.empty()) GTEST_SKIP() << "no" << skipped;
  const std::string path = place.folder + "plný.zak";
  // More than the one block the old file frees when it is cut.
  const std::string note(12000, 'n');
  CDlg_UdajeProTisk dialog(nullptr);
  Job(dialog);
  int saved = -1, savedWithRoom = -1;
  std::vector<unsigned char> left;
  std::vector<std::string> files;
  Open(dialog, [&](CDlg_UdajeProTisk& d) {
    CPage_UdajeZakazky& p = d.m_PageZakazky;
    SetText(p, IDC_UZ_POZNAMKA, note.c_str());
    saved = p.UlozSouborZakazky(path.c_str());
    left = ReadFileBytes(path);
    files = FilesIn(place.folder);
    ::DeleteFileA(place.filler.c_str());
    savedWithRoom = p.UlozSouborZakazky(path.c_str());
    d.PostMessage(WM_COMMAND, IDCANCEL);
  });
  EXPECT_EQ(0, saved);
  EXPECT_EQ("old", std::string(left.begin(), left.end()));
  EXPECT_EQ((std::vector<std::string>{"filler.bin", "plný.zak"}), files);
  ASSERT_EQ(1u, boxes_.Boxes().size());
  EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path +
                "\nNa disku není dost volného místa: disk nebo kvóta uživatele na něm je zaplněna.",
            boxes_.Boxes()[0].text);
  EXPECT_EQ("Chyba", boxes_.Boxes()[0].caption);
  EXPECT_EQ(1, savedWithRoom);
  structUdajeZakazky back;
  CString reason;
  ASSERT_EQ(ZAK_OK, CtiSouborZakazky(path.c_str(), back, reason));
  EXPECT_EQ(note, (const char*)back.Poznamka);
  EXPECT_EQ(std::vector<std::string>{"plný.zak"}, FilesIn(place.folder));
}

// A save whose temporary file cannot be made (a read-only file at the path,
// a disk that takes no file) says that the file was not saved and why; the
// old file keeps its bytes and no temporary file stays.
TEST_F(PrintDataDialog, ASaveThatCannotBeginSaysTheFileWasNotSavedAndWhy) {
  const struct {
    WriteFailureTarget target;
    const char* reason;
  } cases[] = {
      {READ_ONLY_FILE, "Soubor je určen pouze pro čtení."},
      {READ_ONLY_FOLDER, "Přístup k souboru byl odepřen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::string skipped;
    const WriteFailurePlace place = PrepareWriteFailure(c.target, "zamčený.zak", "zakreadonly", 0, skipped);
    if (place.folder.empty()) continue;
    const std::string path = place.folder + "zamčený.zak";
    const size_t before = boxes_.Boxes().size();
    CDlg_UdajeProTisk dialog(nullptr);
    Job(dialog);
    int saved = -1;
    Open(dialog, [&](CDlg_UdajeProTisk& d) {
      saved = d.m_PageZakazky.UlozSouborZakazky(path.c_str());
      d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(0, saved);
    ASSERT_EQ(before + 1, boxes_.Boxes().size());
    EXPECT_EQ("Nepodařilo se uložit soubor:\n" + path + "\n" + c.reason, boxes_.Boxes()[before].text);
    EXPECT_EQ("Chyba", boxes_.Boxes()[before].caption);
    if (place.existing) {
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      const std::vector<unsigned char> left = ReadFileBytes(path);
      EXPECT_EQ("old", std::string(left.begin(), left.end()));
      EXPECT_EQ(std::vector<std::string>{"zamčený.zak"}, FilesIn(place.folder));
    }
  }
}

// F1 opens the help file of the page on top, also when a page's control has
// the focus; a missing file is reported and opens nothing.
std::vector<std::string> g_helpPaths;
HWND WINAPI RecordHelp(HWND, const char* path, UINT command, DWORD_PTR) {
  if (command == 0) g_helpPaths.push_back(path ? path : "");
  return nullptr;
}

TEST_F(PrintDataDialog, F1OpensTheHelpFileOfThePageOnTop) {
  HtmlHelpFn previous = SetHtmlHelpEntry(RecordHelp);
  g_helpPaths.clear();
  std::vector<std::string> missing;
  // F1 as the system delivers it: WM_HELP to the focused window, which
  // passes it up its parents until one takes it.
  auto f1 = [](HWND focus) {
    HELPINFO info = {sizeof(info), HELPINFO_WINDOW, ::GetDlgCtrlID(focus), focus, 0, {0, 0}};
    ::SendMessageA(focus, WM_HELP, 0, (LPARAM)&info);
    PumpMessages();
  };
  auto helpFromPage = [&](CDlg_UdajeProTisk& d, int tab, CWnd& page, int control) {
    ShowTab(d, tab);
    f1(::GetDlgItem(page.m_hWnd, control));
  };
  for (int round = 0; round < 2; ++round) {
    CDlg_UdajeProTisk dialog(nullptr);
    Open(dialog, [&](CDlg_UdajeProTisk& d) {
      helpFromPage(d, 0, d.m_PageZakazky, IDC_UZ_STAVBA);
      helpFromPage(d, 1, d.m_PageZpracovatel, IDC_ZP_EMAIL);
      f1(d.m_Tab.m_hWnd);   // from the dialog's own tab row
      d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    if (round == 1) break;
    // No help files yet: each F1 names the file it looked for.
    ASSERT_EQ(3u, boxes_.Boxes().size());
    EXPECT_TRUE(g_helpPaths.empty());
    for (const auto& box : boxes_.Boxes()) {
      const size_t first = box.text.find('\n'), last = box.text.rfind('\n');
      ASSERT_NE(first, last) << box.text;
      EXPECT_EQ("Soubor s nápovědou", box.text.substr(0, first));
      EXPECT_EQ("nebyl nalezen.", box.text.substr(last + 1));
      missing.push_back(box.text.substr(first + 1, last - first - 1));
    }
    for (const std::string& path : missing) {
      const std::string folder = path.substr(0, path.rfind('\\'));
      ::CreateDirectoryA(folder.substr(0, folder.rfind('\\')).c_str(), nullptr);
      ::CreateDirectoryA(folder.c_str(), nullptr);
      WriteText(path, "help");
    }
  }
  for (const std::string& path : missing) ::DeleteFileA(path.c_str());
  SetHtmlHelpEntry(previous);
  ASSERT_EQ(3u, missing.size());
  EXPECT_NE(std::string::npos, missing[0].find("Zakazka"));
  EXPECT_NE(std::string::npos, missing[1].find("Zpracovatel"));
  EXPECT_EQ(missing[1], missing[2]);
  EXPECT_EQ(missing, g_helpPaths);
  EXPECT_EQ(3u, boxes_.Boxes().size());   // no more boxes once the files are there
}

}  // namespace
