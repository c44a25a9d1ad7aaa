#include "MaleDotazy.h"

#include "CallStack.h"
#include "Config.h"
#include "DialogyResource.h"
#include "Nenastaveno.h"
#include "TextNumbers.h"

namespace {
const double NEJVETSI_PRIRUSTEK = 1000000;
const char CONFIG_SECTION[] = "Program";
const char CONFIG_DOTAZ_QTP[] = "DotazQTp";
}  // namespace

// --- CDlg_DotazQTp

CDlg_DotazQTp::CDlg_DotazQTp(CWnd* parent) : CDialog(IDD_DOTAZ_QTP, parent), m_nVolba(0) {
  unsigned int stored = 0;
  CPConfigTransfer(CPConfigTransfer::READ).TransferUInt(CONFIG_SECTION, CONFIG_DOTAZ_QTP, stored);
  // A stored value other than the two choices opens with none checked.
  m_nVolba = stored <= 1 ? static_cast<int>(stored) : -1;
}

void CDlg_DotazQTp::DoDataExchange(CDataExchange* dx) {
  CALL_STACK_MESSAGE("CDlg_DotazQTp::DoDataExchange()");
  CDialog::DoDataExchange(dx);
  DDX_Radio(dx, IDC_VOLBA1, m_nVolba);
  // Only OK saves; the choice is remembered for the next confirmation.
  if (dx->m_bSaveAndValidate && m_nVolba >= 0) {
    unsigned int stored = static_cast<unsigned int>(m_nVolba);
    CPConfigTransfer(CPConfigTransfer::WRITE).TransferUInt(CONFIG_SECTION, CONFIG_DOTAZ_QTP, stored);
  }
}

// --- CDlg_DuplMi2

CDlg_DuplMi2::CDlg_DuplMi2(CWnd* parent) : CDialog(IDD_DUPL_MI2, parent), m_nPrirustek(0) {}

// The increment renumbers rooms: within a million either way, a room
// number plus the increment stays a whole number. Any other text is refused
// with the box that names the range.
void CDlg_DuplMi2::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) {
    ::SetDlgItemInt(m_hWnd, IDC_HODNOTA, static_cast<UINT>(m_nPrirustek), TRUE);
    return;
  }
  CString text;
  DDX_Text(dx, IDC_HODNOTA, text);
  text.Trim();
  int complete = 0;
  const double value = text.IsEmpty() ? NENASTAVENO : StrToDouble(text, &complete);
  if (complete && value >= -NEJVETSI_PRIRUSTEK && value <= NEJVETSI_PRIRUSTEK && value == (int)value) {
    m_nPrirustek = (int)value;
    return;
  }
  AfxMessageBox("Přírůstek smí být celé číslo od -1 000 000 do 1 000 000.", MB_ICONEXCLAMATION);
  dx->Fail();
}

// --- CDlg_PocetTeles

CDlg_PocetTeles::CDlg_PocetTeles(CWnd* parent) : CDialog(IDD_POCET_TELES, parent), m_nPocet(2) {}

void CDlg_PocetTeles::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_HODNOTA, m_nPocet);
  DDV_MinMaxInt(dx, m_nPocet, 1, 100);
}

// --- CDlg_Zmena_Fi

IMPLEMENT_DYNAMIC(CDlg_Zmena_Fi, CDialog)

CDlg_Zmena_Fi::CDlg_Zmena_Fi(CWnd* parent) : CDialog(IDD_ZMENA_FI, parent), m_nVolba(0) {}

CDlg_Zmena_Fi::~CDlg_Zmena_Fi() = default;

void CDlg_Zmena_Fi::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Radio(dx, IDC_VOLBA1, m_nVolba);
}
