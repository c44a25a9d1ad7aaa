// "Sestava dokumentu" on a real job: which boxes the job's data enable, the
// job without groups, the group list and its print bits, the section boxes
// that carry their new-page box, the select and clear buttons, OK and Cancel,
// and the choices through saving and reopening the job.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DlgDokument.h"
#include "PrintDialogsRes.h"
#include "SouborUlohy.h"
#include "UlohaVELUNA.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

typedef CUlohaVELUNA U;
typedef CDataKALV D;

CProvozniSkupina* Skupina(int cislo, char index, const char* nazev, int priznaky = 0) {
  CProvozniSkupina* s = new CProvozniSkupina;
  s->m_Cislo = cislo;
  s->m_Index = index;
  s->m_Nazev = nazev;
  s->m_Priznaky = priznaky;
  return s;
}

CPolozkaVELUNA* Konvektor(int cislo, const char* linie, const char* model, const char* kodMrizky) {
  CPolozkaVELUNA* p = new CPolozkaVELUNA;
  p->m_Cislo = cislo;
  p->m_Linie = linie;
  p->m_Model = model;
  p->m_KodMrizky = kodMrizky;
  return p;
}

// Opens the dialog on the program's job, runs the action inside its modal
// loop and answers with the key given (or the action ends it itself).
int Open(const std::function<void(CDlg_Dokument&)>& action, const char* shot = nullptr) {
  CDlg_Dokument dialog(nullptr);
  ModalWatchdog watchdog;
  PostTask([&] {
    ScreenshotOnFailure guard(dialog.m_hWnd, "dokument");
    if (shot) testsupport::SaveShotWhenAsked(dialog.m_hWnd, shot);
    action(dialog);
  });
  return (int)dialog.DoModal();
}

bool Checked(CDlg_Dokument& d, int id) { return IsChecked(::GetDlgItem(d.m_hWnd, id)); }
bool Enabled(CDlg_Dokument& d, int id) { return IsEnabled(::GetDlgItem(d.m_hWnd, id)); }
void ClickBox(CDlg_Dokument& d, int id) {
  Click(::GetDlgItem(d.m_hWnd, id));
  PumpMessages();
}
void End(CDlg_Dokument& d, int id) { d.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(d.m_hWnd, id)); }

std::vector<std::string> Entries(CDlg_Dokument& d, bool selectedOnly) {
  HWND list = ::GetDlgItem(d.m_hWnd, IDC_DOK_SKUPINY);
  std::vector<std::string> entries;
  int count = (int)::SendMessage(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    if (selectedOnly && ::SendMessage(list, LB_GETSEL, i, 0) <= 0) continue;
    char text[256] = {};
    ::SendMessage(list, LB_GETTEXT, i, (LPARAM)text);
    entries.push_back(text);
  }
  return entries;
}

class ReportSections : public testing::Test {
protected:
  void SetUp() override { Uloha.Reset(); }
  void TearDown() override { Uloha.Reset(); }
  // Radiator items, QUIRENT convectors with a grille and separate grilles;
  // no PERONDA panels and no accessories.
  void JobWithItems() {
    Uloha.m_Radiatory.Array.Add(Konvektor(1, "TAMIR", "T", ""));
    Uloha.m_Konvektory.Array.Add(Konvektor(2, "QUIRENT", "Q", "WZ-1"));
    Uloha.m_Konvektory.Array.Add(Konvektor(3, "PERONDA", "NVB", ""));
    Uloha.m_MrizkySamostatne.Array.Add(new CMrizka);
  }
  void Groups(int first, int second, int third) {
    Uloha.m_Data.m_Skupiny.Array.Add(Skupina(1, 0, "Kanceláře", first));
    Uloha.m_Data.m_Skupiny.Array.Add(Skupina(2, 0, "Sklady", second));
    Uloha.m_Data.m_Skupiny.Array.Add(Skupina(5, 'a', "Byty", third));
  }
};

// Each budget box is enabled and checked exactly when its data exist; the
// panel box of a PERONDA convector without a grille code stays off.
TEST_F(ReportSections, BudgetBoxesFollowTheJobsData) {
  JobWithItems();
  Groups(1, 0, 0);
  const struct {
    int id;
    bool on;
  } boxes[] = {{IDC_DOK_TELESA, true},      {IDC_DOK_KONVEKTORY, true},  {IDC_DOK_MRIZKY, true},
               {IDC_DOK_DESKY, false},      {IDC_DOK_MRIZKY_SAM, true},  {IDC_DOK_DESKY_SAM, false},
               {IDC_DOK_PRISLUSENSTVI, false}};
  int quirent = -1, peronda = -1;
  EXPECT_EQ(IDCANCEL, Open([&](CDlg_Dokument& d) {
              quirent = d.MaMrizkyQUIRENT;
              peronda = d.MaDeskyPERONDA;
              for (const auto& b : boxes) {
                EXPECT_EQ(b.on, Enabled(d, b.id)) << b.id;
                EXPECT_EQ(b.on, Checked(d, b.id)) << b.id;
              }
              // Clearing all, then "Vybrat vše" checks only what has data.
              ClickBox(d, IDC_DOK_ROZ_NIC);
              for (const auto& b : boxes) EXPECT_FALSE(Checked(d, b.id)) << b.id;
              ClickBox(d, IDC_DOK_ROZ_VSE);
              for (const auto& b : boxes) EXPECT_EQ(b.on, Checked(d, b.id)) << b.id;
              PressKey(VK_ESCAPE);
            }, "dokument"));
  EXPECT_EQ(1, quirent);
  EXPECT_EQ(0, peronda);
}

TEST_F(ReportSections, AJobWithoutConvectorsHasNoConvectorBoxes) {
  Uloha.m_Radiatory.Array.Add(Konvektor(1, "TAMIR", "T", ""));
  Open([&](CDlg_Dokument& d) {
    for (int id : {IDC_DOK_KONVEKTORY, IDC_DOK_MRIZKY, IDC_DOK_DESKY, IDC_DOK_MRIZKY_SAM, IDC_DOK_DESKY_SAM}) {
      EXPECT_FALSE(Enabled(d, id)) << id;
      EXPECT_FALSE(Checked(d, id)) << id;
    }
    EXPECT_TRUE(Checked(d, IDC_DOK_TELESA));
    PressKey(VK_ESCAPE);
  });
}

// Without groups every dimensioning control but the empty list is disabled
// and the thirteen choices are cleared at once; Cancel keeps them cleared
// and the new-page choices keep their values.
TEST_F(ReportSections, AJobWithoutGroupsClearsTheDimensioningChoices) {
  Uloha.m_Data.m_Sestava[D::sestNovaStranka1180] = 1;
  EXPECT_EQ(IDCANCEL, Open([&](CDlg_Dokument& d) {
              for (int id : {IDC_DOK_SEZNAM_TELES, IDC_DOK_ST_ZNACKA, IDC_DOK_KUSOVNIK, IDC_DOK_KU_NOVA,
                             IDC_DOK_SM_UZIV, IDC_DOK_SM_MODEL, IDC_DOK_SKUPINY_VSE, IDC_DOK_DIM_VSE, IDC_DOK_DIM_NIC})
                EXPECT_FALSE(Enabled(d, id)) << id;
              EXPECT_TRUE(Enabled(d, IDC_DOK_SKUPINY));
              EXPECT_TRUE(Entries(d, false).empty());
              EXPECT_FALSE(Checked(d, IDC_DOK_SEZNAM_TELES));
              PressKey(VK_ESCAPE);
            }));
  for (int c : {D::sestSeznamTeles1169, D::sestObchodniZnacka1171, D::sestModel1172, D::sestCena1177,
                D::sestKusovnik1168, D::sestModel1179, D::sestCena1176, D::sestZakazkaCelkem1170, D::sestModel1178,
                D::sestCena1175, D::sestSeznamMistnosti1173, D::sestModel1174, D::sestUzivCisloMistnosti1185})
    EXPECT_EQ(0, Uloha.m_Data.m_Sestava[c]) << c;
  EXPECT_EQ(1, Uloha.m_Data.m_Sestava[D::sestNovaStranka1180]);
}

// The entries: "%3d", the letter, a TAB and the name; marked groups are
// selected, and none marked selects all. OK stores the selection as bit 0.
TEST_F(ReportSections, GroupListSelectsMarkedGroupsAndOkStoresTheBits) {
  const struct {
    int marks[3];
    std::vector<std::string> selected;
  } cases[] = {
      {{0, 0, 0}, {"  1\tKanceláře", "  2\tSklady", "  5a\tByty"}},
      {{0, 1, 0}, {"  2\tSklady"}},
      {{0, 0x3, 0x2}, {"  2\tSklady"}},   // bit 1 (the pages' own mark) does not count
  };
  for (const auto& c : cases) {
    Uloha.Reset();
    Groups(c.marks[0], c.marks[1], c.marks[2]);
    std::vector<std::string> selected;
    Open([&](CDlg_Dokument& d) {
      selected = Entries(d, true);
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(c.selected, selected);
  }
  // Only the third selected at OK: its bit is set, the others' cleared, other bits kept.
  EXPECT_EQ(IDOK, Open([&](CDlg_Dokument& d) {
              HWND list = ::GetDlgItem(d.m_hWnd, IDC_DOK_SKUPINY);
              ::SendMessage(list, LB_SETSEL, FALSE, -1);
              ::SendMessage(list, LB_SETSEL, TRUE, 2);
              End(d, IDOK);
            }));
  EXPECT_EQ(0x0, Uloha.m_Data.m_Skupiny.Array[0]->m_Priznaky);
  EXPECT_EQ(0x2, Uloha.m_Data.m_Skupiny.Array[1]->m_Priznaky);
  EXPECT_EQ(0x3, Uloha.m_Data.m_Skupiny.Array[2]->m_Priznaky);
  // "Vybrat vše" of the list.
  Open([&](CDlg_Dokument& d) {
    ClickBox(d, IDC_DOK_SKUPINY_VSE);
    EXPECT_EQ(3u, Entries(d, true).size());
    PressKey(VK_ESCAPE);
  });
}

// A section box carries its new-page box; the buttons set and clear the
// thirteen choices and leave the new-page boxes alone; Cancel changes
// nothing the boxes showed.
TEST_F(ReportSections, SectionBoxesAndButtons) {
  Groups(1, 1, 1);
  EXPECT_EQ(IDCANCEL, Open([&](CDlg_Dokument& d) {
              const int sections[][2] = {{IDC_DOK_KUSOVNIK, IDC_DOK_KU_NOVA},
                                         {IDC_DOK_ZAKAZKA_CELKEM, IDC_DOK_ZC_NOVA},
                                         {IDC_DOK_SEZNAM_MISTNOSTI, IDC_DOK_SM_NOVA}};
              for (const auto& s : sections) {
                EXPECT_TRUE(Checked(d, s[0]));
                EXPECT_FALSE(Checked(d, s[1]));
                ClickBox(d, s[0]);   // off: the new-page box stays off
                EXPECT_FALSE(Checked(d, s[0]));
                EXPECT_FALSE(Checked(d, s[1]));
                ClickBox(d, s[0]);   // on: the new-page box comes on
                EXPECT_TRUE(Checked(d, s[0]));
                EXPECT_TRUE(Checked(d, s[1]));
                ClickBox(d, s[0]);   // off again clears it
                EXPECT_FALSE(Checked(d, s[1]));
              }
              ClickBox(d, IDC_DOK_KUSOVNIK);   // on, with its new page
              ClickBox(d, IDC_DOK_ZC_NOVA);    // only toggles: the buttons show the choices again
              ClickBox(d, IDC_DOK_DIM_NIC);
              EXPECT_FALSE(Checked(d, IDC_DOK_KUSOVNIK));
              for (int id : {IDC_DOK_SEZNAM_TELES, IDC_DOK_ST_CENA, IDC_DOK_KU_MODEL, IDC_DOK_SM_UZIV, IDC_DOK_SM_MODEL})
                EXPECT_FALSE(Checked(d, id)) << id;
              EXPECT_TRUE(Checked(d, IDC_DOK_KU_NOVA));
              ClickBox(d, IDC_DOK_DIM_VSE);
              for (int id : {IDC_DOK_SEZNAM_TELES, IDC_DOK_ST_CENA, IDC_DOK_KU_MODEL, IDC_DOK_SM_UZIV, IDC_DOK_SM_MODEL})
                EXPECT_TRUE(Checked(d, id)) << id;
              EXPECT_TRUE(Checked(d, IDC_DOK_KU_NOVA));
              EXPECT_FALSE(Checked(d, IDC_DOK_ZC_NOVA));
              PressKey(VK_ESCAPE);
            }));
}

// OK reads every box and always turns on the temperature and coverage
// columns; the stored choices survive saving and reopening the job, the
// others come back with their reset values, the group bits with the groups.
TEST_F(ReportSections, ChoicesSurviveSavingAndReopeningTheJob) {
  Groups(0, 1, 0);
  EXPECT_EQ(IDOK, Open([&](CDlg_Dokument& d) {
              ClickBox(d, IDC_DOK_ST_ZNACKA);   // stored, off
              ClickBox(d, IDC_DOK_KU_CENA);     // stored, off
              ClickBox(d, IDC_DOK_SM_MODEL);    // stored, off
              ClickBox(d, IDC_DOK_KU_MODEL);    // not stored, off
              ClickBox(d, IDC_DOK_SM_UZIV);     // not stored, on
              ClickBox(d, IDC_DOK_ZC_NOVA);     // not stored, on
              End(d, IDOK);
            }));
  int* s = Uloha.m_Data.m_Sestava;
  EXPECT_EQ(0, s[D::sestObchodniZnacka1171]);
  EXPECT_EQ(0, s[D::sestModel1179]);
  EXPECT_EQ(1, s[D::sestUzivCisloMistnosti1185]);
  EXPECT_EQ(1, s[D::sestNovaStranka1181]);
  for (int c : {D::sestPotvrzeno1, D::sestPotvrzeno2, D::sestPotvrzeno3}) EXPECT_EQ(1, s[c]) << c;

  const std::string path = TempFolder("sestava") + "sestava.KVX";
  ASSERT_EQ(1, ZapisUlohu(path.c_str(), &Uloha));
  Uloha.Reset();
  ASSERT_EQ(1, CtiUlohu(path.c_str(), &Uloha));
  const struct {
    int choice, value;
  } after[] = {
      {D::sestObchodniZnacka1171, 0}, {D::sestCena1176, 0},         {D::sestModel1174, 0},
      {D::sestSeznamTeles1169, 1},    {D::sestModel1179, 1},        {D::sestUzivCisloMistnosti1185, 0},
      {D::sestNovaStranka1181, 0},    {D::sestPotvrzeno1, 0},
  };
  for (const auto& a : after) EXPECT_EQ(a.value, Uloha.m_Data.m_Sestava[a.choice]) << a.choice;
  ASSERT_EQ(3, Uloha.m_Data.m_Skupiny.Count);
  EXPECT_EQ(0, Uloha.m_Data.m_Skupiny.Array[0]->m_Priznaky & 1);
  EXPECT_EQ(1, Uloha.m_Data.m_Skupiny.Array[1]->m_Priznaky & 1);
}

}  // namespace
