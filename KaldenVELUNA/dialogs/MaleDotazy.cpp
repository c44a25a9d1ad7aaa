#include "MaleDotazy.h"

#include <stdlib.h>

#include "CallStack.h"
#include "Config.h"
#include "DialogyResource.h"
#include "Program.h"
#include "TextNumbers.h"

namespace {
const int NEJVETSI_PRIRUSTEK = 1000000;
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
  // An empty field shifts nothing.
  char text[64] = "";
  GetDlgItemText(IDC_HODNOTA, text, sizeof text);
  int prirustek = 0;
  const NumberRead read = ReadTypedInt(text, &prirustek);
  if (read == NUMBER_EMPTY || (read == NUMBER_READ && abs(prirustek) <= NEJVETSI_PRIRUSTEK)) {
    m_nPrirustek = prirustek;
    return;
  }
  PMessageBox(m_hWnd,
              EditionText("Přírůstek smí být celé číslo od -1 000 000 do 1 000 000.",
                          "Prírastok smie byť celé číslo od -1 000 000 do 1 000 000."),
              "Chyba", MB_OK | MB_ICONERROR);
  dx->PrepareEditCtrl(IDC_HODNOTA);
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
