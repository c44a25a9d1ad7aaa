#include "DlgDokument.h"

#include "CallStack.h"
#include "PrintDialogsRes.h"
#include "UlohaVELUNA.h"
#include "trace.h"

static_assert((int)CDlg_Dokument::TISKNOUT_SKUPINU == (int)CProvozniSkupina::TISKNOUT, "one print mark of a group");

namespace {

typedef CUlohaVELUNA U;
typedef CDataKALV D;

// Budget box and its choice in the job.
const struct {
  int id;
  int choice;
} kRozpocet[] = {
    {IDC_DOK_TELESA, U::sestTelesa},
    {IDC_DOK_KONVEKTORY, U::sestKonvektory},
    {IDC_DOK_MRIZKY, U::sestMrizky},
    {IDC_DOK_DESKY, U::sestDesky},
    {IDC_DOK_MRIZKY_SAM, U::sestMrizkySamostatne},
    {IDC_DOK_DESKY_SAM, U::sestDeskySamostatne},
    {IDC_DOK_PRISLUSENSTVI, U::sestPrislusenstvi},
};

// Dimensioning boxes in the order OK reads them; group marks the thirteen
// choices that a job without groups clears and the two buttons set.
const struct {
  int id;
  int choice;
  bool group;
} kDimenzovani[] = {
    {IDC_DOK_SEZNAM_TELES, D::sestSeznamTeles1169, true},
    {IDC_DOK_ST_ZNACKA, D::sestObchodniZnacka1171, true},
    {IDC_DOK_ST_MODEL, D::sestModel1172, true},
    {IDC_DOK_ST_CENA, D::sestCena1177, true},
    {IDC_DOK_KUSOVNIK, D::sestKusovnik1168, true},
    {IDC_DOK_KU_NOVA, D::sestNovaStranka1180, false},
    {IDC_DOK_KU_MODEL, D::sestModel1179, true},
    {IDC_DOK_KU_CENA, D::sestCena1176, true},
    {IDC_DOK_ZAKAZKA_CELKEM, D::sestZakazkaCelkem1170, true},
    {IDC_DOK_ZC_NOVA, D::sestNovaStranka1181, false},
    {IDC_DOK_ZC_MODEL, D::sestModel1178, true},
    {IDC_DOK_ZC_CENA, D::sestCena1175, true},
    {IDC_DOK_SEZNAM_MISTNOSTI, D::sestSeznamMistnosti1173, true},
    {IDC_DOK_SM_NOVA, D::sestNovaStranka1182, false},
    {IDC_DOK_SM_MODEL, D::sestModel1174, true},
    {IDC_DOK_SM_UZIV, D::sestUzivCisloMistnosti1185, true},
};

// Controls disabled for a job without groups (the list itself stays).
const int kBezSkupin[] = {IDC_DOK_SEZNAM_TELES, IDC_DOK_ST_ZNACKA,   IDC_DOK_ST_MODEL, IDC_DOK_ST_CENA,
                          IDC_DOK_KUSOVNIK,     IDC_DOK_KU_NOVA,     IDC_DOK_KU_MODEL, IDC_DOK_KU_CENA,
                          IDC_DOK_ZAKAZKA_CELKEM, IDC_DOK_ZC_NOVA,   IDC_DOK_ZC_MODEL, IDC_DOK_ZC_CENA,
                          IDC_DOK_SEZNAM_MISTNOSTI, IDC_DOK_SM_NOVA, IDC_DOK_SM_UZIV, IDC_DOK_SM_MODEL,
                          IDC_DOK_SKUPINY_VSE,  IDC_DOK_DIM_VSE,     IDC_DOK_DIM_NIC};

// A section box and the new-page box that follows it.
const struct {
  int section, newPage, sectionChoice, newPageChoice;
} kSekce[] = {
    {IDC_DOK_KUSOVNIK, IDC_DOK_KU_NOVA, D::sestKusovnik1168, D::sestNovaStranka1180},
    {IDC_DOK_ZAKAZKA_CELKEM, IDC_DOK_ZC_NOVA, D::sestZakazkaCelkem1170, D::sestNovaStranka1181},
    {IDC_DOK_SEZNAM_MISTNOSTI, IDC_DOK_SM_NOVA, D::sestSeznamMistnosti1173, D::sestNovaStranka1182},
};

bool MaMrizku(TIdPtrArray<CPolozkaVELUNA>& polozky, BOOL (CPolozkaVELUNA::*linie)() const) {
  for (int i = 0; i < polozky.Count; ++i) {
    CPolozkaVELUNA* polozka = polozky.Array[i];
    if ((polozka->*linie)() && !polozka->m_KodMrizky.IsEmpty()) return true;
  }
  return false;
}

// The stored dimensioning choices and the groups' flags (their print mark).
// No group marked shows as every group chosen: so it counts.
std::vector<int> KeptChoices(const CDataKALV& data) {
  std::vector<int> kept;
  for (int i = 0; i < D::sestPocet; ++i)
    if (D::Sestava[i].Ukladany) kept.push_back(data.m_Sestava[i]);
  const int tisk = CDlg_Dokument::TISKNOUT_SKUPINU;
  int marked = 0;
  for (int i = 0; i < data.m_Skupiny.Count; ++i) marked |= data.m_Skupiny.Array[i]->m_Priznaky & tisk;
  for (int i = 0; i < data.m_Skupiny.Count; ++i) kept.push_back(data.m_Skupiny.Array[i]->m_Priznaky | (tisk & ~marked));
  return kept;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlg_Dokument, CDialog)
  ON_BN_CLICKED(IDC_DOK_ROZ_VSE, OnRozpocetVse)
  ON_BN_CLICKED(IDC_DOK_ROZ_NIC, OnRozpocetNic)
  ON_BN_CLICKED(IDC_DOK_DIM_VSE, OnDimenzovaniVse)
  ON_BN_CLICKED(IDC_DOK_DIM_NIC, OnDimenzovaniNic)
  ON_BN_CLICKED(IDC_DOK_SKUPINY_VSE, OnSkupinyVse)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DOK_KUSOVNIK, IDC_DOK_KUSOVNIK, OnSekce)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DOK_ZAKAZKA_CELKEM, IDC_DOK_ZAKAZKA_CELKEM, OnSekce)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DOK_SEZNAM_MISTNOSTI, IDC_DOK_SEZNAM_MISTNOSTI, OnSekce)
END_MESSAGE_MAP()

CDlg_Dokument::CDlg_Dokument(CWnd* parent)
    : CDialog(IDD_DOKUMENT, parent), MaMrizkyQUIRENT(0), MaDeskyPERONDA(0), m_Uloha(Uloha) {}

BOOL CDlg_Dokument::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Dokument::OnInitDialog()");
  CDialog::OnInitDialog();
  MaMrizkyQUIRENT = MaMrizku(m_Uloha.m_Konvektory, &CPolozkaVELUNA::JeQUIRENT);
  MaDeskyPERONDA = MaMrizku(m_Uloha.m_Konvektory, &CPolozkaVELUNA::JePERONDA);
  RozpocetZDat();
  for (const auto& box : kRozpocet) GetDlgItem(box.id)->EnableWindow(m_Uloha.m_Sestava[box.choice] != 0);
  if (m_Uloha.m_Data.m_Skupiny.Count == 0) {
    NastavDimenzovani(0);
    for (int id : kBezSkupin) GetDlgItem(id)->EnableWindow(FALSE);
  }
  UkazVolby();
  m_Kept = KeptChoices(m_Uloha.m_Data);
  return TRUE;
}

void CDlg_Dokument::RozpocetZDat() {
  int* s = m_Uloha.m_Sestava;
  s[U::sestTelesa] = m_Uloha.m_Radiatory.Count > 0;
  s[U::sestKonvektory] = m_Uloha.m_Konvektory.Count > 0;
  s[U::sestMrizky] = MaMrizkyQUIRENT;
  s[U::sestDesky] = MaDeskyPERONDA;
  s[U::sestMrizkySamostatne] = m_Uloha.m_MrizkySamostatne.Count > 0;
  s[U::sestDeskySamostatne] = m_Uloha.m_DeskySamostatne.Count > 0;
  s[U::sestPrislusenstvi] = m_Uloha.m_Prislusenstvi.Count > 0;
}

void CDlg_Dokument::NastavDimenzovani(int value) {
  for (const auto& box : kDimenzovani)
    if (box.group) m_Uloha.m_Data.m_Sestava[box.choice] = value;
}

void CDlg_Dokument::UkazVolby() {
  for (const auto& box : kRozpocet) CheckDlgButton(box.id, m_Uloha.m_Sestava[box.choice] ? BST_CHECKED : BST_UNCHECKED);
  for (const auto& box : kDimenzovani)
    CheckDlgButton(box.id, m_Uloha.m_Data.m_Sestava[box.choice] ? BST_CHECKED : BST_UNCHECKED);
}

void CDlg_Dokument::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  if (dx->m_bSaveAndValidate)
    SaveGroups();
  else
    LoadGroups();
}

void CDlg_Dokument::LoadGroups() {
  CListBox* list = (CListBox*)GetDlgItem(IDC_DOK_SKUPINY);
  list->ResetContent();
  TIdPtrArray<CProvozniSkupina>& skupiny = m_Uloha.m_Data.m_Skupiny;
  bool anySelected = false;
  for (int i = 0; i < skupiny.Count; ++i) {
    CProvozniSkupina* skupina = skupiny.Array[i];
    CString text;
    text.Format("%3d", skupina->m_Cislo);
    if (skupina->m_Index) text += skupina->m_Index;
    text += "\t" + skupina->m_Nazev;
    int index = list->AddString(text);
    if (index < 0) continue;
    list->SetItemData(index, (DWORD_PTR)skupina);
    if (skupina->m_Priznaky & TISKNOUT_SKUPINU) {
      list->SetSel(index, TRUE);
      anySelected = true;
    }
  }
  if (!anySelected && list->GetCount() > 0) list->SetSel(-1, TRUE);
}

void CDlg_Dokument::SaveGroups() {
  CListBox* list = (CListBox*)GetDlgItem(IDC_DOK_SKUPINY);
  for (int i = 0; i < list->GetCount(); ++i) {
    CProvozniSkupina* skupina = (CProvozniSkupina*)list->GetItemData(i);
    if (!skupina) continue;
    if (list->GetSel(i) > 0)
      skupina->m_Priznaky |= TISKNOUT_SKUPINU;
    else
      skupina->m_Priznaky &= ~TISKNOUT_SKUPINU;
  }
}

void CDlg_Dokument::OnRozpocetVse() {
  RozpocetZDat();
  UkazVolby();
}

void CDlg_Dokument::OnRozpocetNic() {
  for (const auto& box : kRozpocet) m_Uloha.m_Sestava[box.choice] = 0;
  UkazVolby();
}

void CDlg_Dokument::OnDimenzovaniVse() {
  NastavDimenzovani(1);
  UkazVolby();
}

void CDlg_Dokument::OnDimenzovaniNic() {
  NastavDimenzovani(0);
  UkazVolby();
}

void CDlg_Dokument::OnSkupinyVse() {
  CListBox* list = (CListBox*)GetDlgItem(IDC_DOK_SKUPINY);
  if (list->GetCount() > 0) list->SetSel(-1, TRUE);
}

// A dimensioning section's box: its new-page box and both choices follow it.
void CDlg_Dokument::OnSekce(UINT id) {
  for (const auto& s : kSekce) {
    if ((int)id != s.section) continue;
    int on = IsDlgButtonChecked(s.section) == BST_CHECKED;
    m_Uloha.m_Data.m_Sestava[s.sectionChoice] = on;
    m_Uloha.m_Data.m_Sestava[s.newPageChoice] = on;
    CheckDlgButton(s.newPage, on ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CDlg_Dokument::OnOK() {
  CALL_STACK_MESSAGE("CDlg_Dokument::OnOK()");
  for (const auto& box : kRozpocet) m_Uloha.m_Sestava[box.choice] = IsDlgButtonChecked(box.id) == BST_CHECKED;
  for (const auto& box : kDimenzovani)
    m_Uloha.m_Data.m_Sestava[box.choice] = IsDlgButtonChecked(box.id) == BST_CHECKED;
  m_Uloha.m_Data.m_Sestava[D::sestPotvrzeno1] = 1;
  m_Uloha.m_Data.m_Sestava[D::sestPotvrzeno2] = 1;
  m_Uloha.m_Data.m_Sestava[D::sestPotvrzeno3] = 1;
  CDialog::OnOK();
  MarkKeptChanges();
}

// The section boxes and the buttons set the choices at once: they stay.
void CDlg_Dokument::OnCancel() {
  CDialog::OnCancel();
  MarkKeptChanges();
}

void CDlg_Dokument::MarkKeptChanges() {
  if (KeptChoices(m_Uloha.m_Data) != m_Kept) m_Uloha.m_Data.m_Zmeneno = 1;
}
