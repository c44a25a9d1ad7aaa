#include "Moznosti.h"

#include <stdio.h>

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Folders.h"
#include "MainFrm.h"
#include "MoznostiResource.h"
#include "Program.h"
#include "resource.h"
#include "strutil.h"
#include "trace.h"

namespace {

FolderChooserFn g_FolderChooser = &GetTargetDirectory;

void RestartAutoSaveTimer(unsigned int minutes) {
  if (CMainFrame* frame = GetMainFrame()) frame->StartAutoSaveTimer(minutes);
}
AutoSaveTimerFn g_AutoSaveTimer = &RestartAutoSaveTimer;

// A browse button, its edit field and the chooser's prompt.
struct FolderButton {
  int button;
  int field;
  const char* prompt;
};
const FolderButton kFolderButtons[] = {
  {IDC_ADR_ZAKAZKY_HLEDAT, IDC_ADR_ZAKAZKY, "Najdi adresář pro archiv zakázek"},
  {IDC_ADR_PDF_HLEDAT, IDC_ADR_PDF, "Najdi adresář pro archiv PDF"},
  {IDC_ADR_VX_HLEDAT, IDC_ADR_VX, "Najdi adresář pro archiv Vx"},
  {IDC_ADR_CENIKY_HLEDAT, IDC_ADR_CENIKY, "Najdi adresář pro ceníky"},
};

// The three pages without help lose the sheet's help flag.
void ClearHelpFlag(PROPSHEETPAGEA& page) { page.dwFlags &= ~PSP_HASHELP; }

}  // namespace

FolderChooserFn SetFolderChooser(FolderChooserFn chooser) {
  FolderChooserFn previous = g_FolderChooser;
  g_FolderChooser = chooser ? chooser : &GetTargetDirectory;
  return previous;
}

AutoSaveTimerFn SetAutoSaveTimerEntry(AutoSaveTimerFn entry) {
  AutoSaveTimerFn previous = g_AutoSaveTimer;
  g_AutoSaveTimer = entry ? entry : &RestartAutoSaveTimer;
  return previous;
}

// ---- Folders ---------------------------------------------------------------

CPPAdresare::CPPAdresare() : CPPropertyPage(IDD_PP_ADRESARE) { ClearHelpFlag(m_psp); }

// A folder typed without its backslash is stored as typed; it gains the
// backslash the next time the page is filled.
void CPPAdresare::Transfer(CTransfer* t) {
  AddBackslashInPlace(g_Config.JobsFolder);
  AddBackslashToString(g_Config.PdfFolder);
  AddBackslashInPlace(g_Config.V9Folder);
  AddBackslashInPlace(g_Config.PriceListFolder);
  t->TransferText(IDC_ADR_ZAKAZKY, g_Config.JobsFolder, MAX_PATH, TRUE);
  t->TransferString(IDC_ADR_PDF, g_Config.PdfFolder, MAX_PATH, TRUE);
  t->TransferText(IDC_ADR_VX, g_Config.V9Folder, MAX_PATH, TRUE);
  t->TransferText(IDC_ADR_CENIKY, g_Config.PriceListFolder, MAX_PATH, TRUE);
}

BEGIN_MESSAGE_MAP(CPPAdresare, CPPropertyPage)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ADR_ZAKAZKY_HLEDAT, IDC_ADR_ZAKAZKY_HLEDAT, OnBrowseButton)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ADR_PDF_HLEDAT, IDC_ADR_PDF_HLEDAT, OnBrowseButton)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ADR_VX_HLEDAT, IDC_ADR_VX_HLEDAT, OnBrowseButton)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ADR_CENIKY_HLEDAT, IDC_ADR_CENIKY_HLEDAT, OnBrowseButton)
END_MESSAGE_MAP()

void CPPAdresare::OnBrowseButton(UINT button) {
  for (const FolderButton& b : kFolderButtons)
    if ((int)button == b.button) Browse(b.field, b.prompt);
}

void CPPAdresare::Browse(int field, const char* prompt) {
  char start[MAX_PATH] = "";
  ::GetDlgItemTextA(m_hWnd, field, start, MAX_PATH - 1);
  char chosen[MAX_PATH] = "";
  if (!g_FolderChooser(m_hWnd, "Hledání", prompt, chosen, 0, start)) return;
  chosen[MAX_PATH - 1] = 0;
  AddBackslashInPlace(chosen);
  ::SetDlgItemTextA(m_hWnd, field, chosen);
}

// ---- Colours ---------------------------------------------------------------

CPP_Barvy::CPP_Barvy() : CPPropertyPage(IDD_PP_BARVY) { ClearHelpFlag(m_psp); }

void CPP_Barvy::Transfer(CTransfer* t) {
  t->TransferCheck(IDC_BARVY_JEDNOTKY, &g_Config.LabelColors.UnitsOn);
  t->TransferCheck(IDC_BARVY_VELICINY, &g_Config.LabelColors.QuantitiesOn);
  if (t->Direction == CTransfer::FromDialog) {
    g_Config.LabelColors.UnitColor = m_UnitSwatch.m_Color;
    g_Config.LabelColors.QuantityColor = m_QuantitySwatch.m_Color;
  } else {
    EnableButtons();
  }
}

BOOL CPP_Barvy::OnInitDialog() {
  CPPropertyPage::OnInitDialog();
  m_QuantitySwatch.SubclassDlgItem(IDC_BARVY_VELICINY_BARVA, this);
  m_UnitSwatch.SubclassDlgItem(IDC_BARVY_JEDNOTKY_BARVA, this);
  m_QuantitySwatch.InitBitmap(g_Config.LabelColors.QuantityColor);
  m_UnitSwatch.InitBitmap(g_Config.LabelColors.UnitColor);
  return TRUE;
}

void CPP_Barvy::EnableButtons() {
  CALL_STACK_MESSAGE("CPP_Barvy::EnableButtons()");
  EnableItem(IDC_BARVY_JEDNOTKY_BARVA, ::IsDlgButtonChecked(m_hWnd, IDC_BARVY_JEDNOTKY) == BST_CHECKED);
  EnableItem(IDC_BARVY_VELICINY_BARVA, ::IsDlgButtonChecked(m_hWnd, IDC_BARVY_VELICINY) == BST_CHECKED);
}

BEGIN_MESSAGE_MAP(CPP_Barvy, CPPropertyPage)
  ON_BN_CLICKED(IDC_BARVY_JEDNOTKY, EnableButtons)
  ON_BN_CLICKED(IDC_BARVY_VELICINY, EnableButtons)
  ON_BN_CLICKED(IDC_BARVY_VELICINY_BARVA, OnQuantityColor)
  ON_BN_CLICKED(IDC_BARVY_JEDNOTKY_BARVA, OnUnitColor)
END_MESSAGE_MAP()

// The colour dialog edits the configuration's custom colours in place: a
// colour defined there stays even when the sheet is cancelled.
void CPP_Barvy::OnColorButton(CPBmpButton& swatch) {
  CALL_STACK_MESSAGE("CPP_Barvy::OnColorButton()");
  CColorDialog dialog(swatch.m_Color, CC_RGBINIT, this);
  dialog.m_cc.lpCustColors = g_Config.CustomColors;
  if (dialog.DoModal() == IDOK) swatch.SetColor(dialog.GetColor());
}

// ---- Default temperatures --------------------------------------------------

CPP_Vychozi::CPP_Vychozi() : CPPropertyPage(IDD_PP_VYCHOZI) { ClearHelpFlag(m_psp); }

// ---- Autosave interval -----------------------------------------------------

CPP_AutoSave::CPP_AutoSave() : CPPropertyPage(IDD_PP_AUTOSAVE) {}

BOOL CPP_AutoSave::OnInitDialog() {
  CPPropertyPage::OnInitDialog();
  ::SendDlgItemMessageA(m_hWnd, IDC_AUTOSAVE_SPIN, UDM_SETRANGE32, 0, 99);
  return TRUE;
}

// OK restarts timer 1 with the new interval at once (0 stops it). A number
// above the spin's range is kept as typed; one beyond a day, or a text that
// is no whole number, is refused with the range's box (Validate, before the
// page is left or applied).
void CPP_AutoSave::Transfer(CTransfer* t) {
  int interval = (int)g_Config.AutoSaveInterval;
  t->TransferInt(IDC_AUTOSAVE_INTERVAL, &interval, TRUE, 0, MAX_AUTOSAVE_MINUTES);
  if (t->Direction != CTransfer::FromDialog || t->Failed()) return;
  g_AutoSaveTimer(interval);
  g_Config.AutoSaveInterval = interval;
}

void CPP_AutoSave::Validate(CTransfer* t) {
  int interval = 0;
  t->TransferInt(IDC_AUTOSAVE_INTERVAL, &interval, FALSE, 0, MAX_AUTOSAVE_MINUTES);
}

// ---- The sheet -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPS_Moznosti, CPropertySheet)

BEGIN_MESSAGE_MAP(CPS_Moznosti, CPropertySheet)
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_NEXT_TAB, OnNextTab)
END_MESSAGE_MAP()

CPS_Moznosti::CPS_Moznosti(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {
  CALL_STACK_MESSAGE("CPS_Moznosti::CPS_Moznosti(%s, , 0x%X)", caption ? caption : "", firstPage);
  AddPage(&m_Adresare);
  AddPage(&m_Barvy);
  AddPage(&m_Vychozi);
  AddPage(&m_AutoSave);
}

CPS_Moznosti::~CPS_Moznosti() {}

BOOL CPS_Moznosti::OnInitDialog() {
  BOOL result = CPropertySheet::OnInitDialog();
  SetIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)), TRUE);
  return result;
}

// The application asks a window before it takes Ctrl+Tab; answering 0 lets
// the key reach the sheet, which switches its own pages.
LRESULT CPS_Moznosti::OnNextTab(WPARAM, LPARAM) { return 0; }

BOOL CPS_Moznosti::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "Moznosti.html");
  return TRUE;
}
