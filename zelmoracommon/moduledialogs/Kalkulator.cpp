#include "Kalkulator.h"

#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "Dimenzovani.h"
#include "KalkulatorResource.h"
#include "ModulDialogu.h"
#include "TextNumbers.h"
#include "pdialog.h"
#include "strutil.h"

// --- Computation

namespace {
// ln of the largest output an int field can show.
const double LN_NEJVETSI_VYKON = 21.487562597;  // ln(2147483647)
}  // namespace

BOOL structVypocetQn::PlatneVstupy(double zadanaHodnota) const {
  // Quiet comparisons: the exponent is typed and may be NaN.
  if (!(Qn > 0 && tw1n > 0 && dtn > 0 && tin > 0 && isgreater(zadanaHodnota, 0.0))) return FALSE;
  if (!(tw1 > 0 && dt > 0 && ti > 0)) return FALSE;
  return Rezim != REZIM_TOPENI || (tw1n > dtn && tw1 > dt);
}

BOOL structVypocetQn::PomerRozdilu(double* pomer) const {
  double dT;
  if (Rezim == REZIM_TOPENI) {
    // 0 where the logarithmic mean has no meaning: then no result below.
    dT = StredniRozdilLog(tw1, tw1 - dt, ti);
  } else {
    // Cooling water warms up, so tw1 < tw2 and the mean is arithmetic.
    const double tw2 = tw1 + dt;
    if (tw2 > ti) return FALSE;
    dT = StredniRozdilAritm(tw1, tw2, ti);
  }
  const double tw2n = Rezim == REZIM_TOPENI ? tw1n - dtn : tw1n + dtn;
  if (Rezim == REZIM_TOPENI ? tin > tw2n : tw2n > tin) return FALSE;
  const double dTn = StredniRozdilAritm(tw1n, tw2n, tin);
  if (!((dTn > 0 && dT > 0) || (dTn < 0 && dT < 0))) return FALSE;
  *pomer = dT / dTn;
  return TRUE;
}

BOOL structVypocetQn::SpoctiQ() {
  CALL_STACK_MESSAGE("structVypocetQn::SpoctiQ()");
  double pomer;
  if (!PlatneVstupy(n) || !PomerRozdilu(&pomer)) return FALSE;
  // A typed exponent can be huge: the power is taken only when the output
  // fits an int, and a vanishing one is 0 without a power that overflows.
  const double lnPomer = log(pomer);
  if (lnPomer > 0 && n > (LN_NEJVETSI_VYKON - log(Qn)) / lnPomer) return FALSE;
  const double vykon = (lnPomer < 0 && n > 1000.0 / -lnPomer) ? 0.0 : Qn * pow(pomer, n);
  Q = RoundToInt(vykon);
  return TRUE;
}

BOOL structVypocetQn::SpoctiN() {
  CALL_STACK_MESSAGE("structVypocetQn::SpoctiN()");
  double pomer;
  if (!PlatneVstupy(Q) || !PomerRozdilu(&pomer)) return FALSE;
  const double lnPomer = log(pomer);
  if (lnPomer == 0.0) return FALSE;  // the same mean difference at both conditions
  n = log(Q / Qn) / lnPomer;
  return TRUE;
}

double PrectiExponent(const char* text) {
  double value = 0.0;
  return ReadTypedNumber(text, &value) == NUMBER_READ ? value : 0.0;
}

int PrectiCeleCislo(const char* text) {
  int value = 0;
  return ReadTypedInt(text, &value) == NUMBER_READ ? value : 0;
}

// --- Dialog

IMPLEMENT_DYNAMIC(CDlg_Vypocet_Q_n, CDialog)

BEGIN_MESSAGE_MAP(CDlg_Vypocet_Q_n, CDialog)
  ON_BN_CLICKED(IDC_VQN_POCITAT_Q, OnPocitatQ)
  ON_BN_CLICKED(IDC_VQN_POCITAT_N, OnPocitatN)
  ON_BN_CLICKED(IDC_VQN_TOPENI, OnTopeni)
  ON_BN_CLICKED(IDC_VQN_CHLAZENI, OnChlazeni)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_VQN_TW1, IDC_VQN_DT, OnOpustenePole)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_VQN_VYSLEDNE_Q, IDC_VQN_TW1N, OnOpustenePole)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_VQN_N, IDC_VQN_N, OnOpustenePole)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_VQN_TI, IDC_VQN_TIN, OnOpustenePole)
END_MESSAGE_MAP()

CDlg_Vypocet_Q_n::CDlg_Vypocet_Q_n(CWnd* parent) : CDialog(g_ModulDialogu.SablonaVypocetQn, parent) {}

CDlg_Vypocet_Q_n::~CDlg_Vypocet_Q_n() = default;

BOOL CDlg_Vypocet_Q_n::OnInitDialog() {
  CALL_STACK_MESSAGE("CDlg_Vypocet_Q_n::OnInitDialog()");
  CDialog::OnInitDialog();
  CheckRadioButton(IDC_VQN_POCITAT_Q, IDC_VQN_POCITAT_N, IDC_VQN_POCITAT_Q);
  CheckRadioButton(IDC_VQN_TOPENI, IDC_VQN_CHLAZENI, IDC_VQN_TOPENI);
  NastavVysledek(IDC_VQN_VYSLEDNE_Q, TRUE);
  SetDlgItemText(IDC_VQN_QN, "");
  NastavVychozi("75", "10", "20");
  return TRUE;
}

// The result field is read-only, without tab stop and empty; the field of the
// other computation is editable.
void CDlg_Vypocet_Q_n::NastavVysledek(int id, BOOL vysledek) {
  SetDialogItemReadOnly(m_hWnd, id, !vysledek, TRUE);
}

void CDlg_Vypocet_Q_n::NastavVychozi(const char* tw1, const char* dt, const char* ti) {
  SetDlgItemText(IDC_VQN_TW1N, tw1);
  SetDlgItemText(IDC_VQN_TW1, tw1);
  SetDlgItemText(IDC_VQN_DTN, dt);
  SetDlgItemText(IDC_VQN_DT, dt);
  SetDlgItemText(IDC_VQN_TIN, ti);
  SetDlgItemText(IDC_VQN_TI, ti);
  SetDlgItemText(IDC_VQN_N, "1,3");
}

void CDlg_Vypocet_Q_n::OnPocitatQ() {
  NastavVysledek(IDC_VQN_VYSLEDNE_Q, TRUE);
  NastavVysledek(IDC_VQN_N, FALSE);
}

void CDlg_Vypocet_Q_n::OnPocitatN() {
  NastavVysledek(IDC_VQN_N, TRUE);
  NastavVysledek(IDC_VQN_VYSLEDNE_Q, FALSE);
}

void CDlg_Vypocet_Q_n::OnTopeni() {
  m_Hodnoty.Rezim = REZIM_TOPENI;
  NastavVychozi("75", "10", "20");
}

void CDlg_Vypocet_Q_n::OnChlazeni() {
  m_Hodnoty.Rezim = REZIM_CHLAZENI;
  NastavVychozi("8", "6", "26");
}

// Leaving a field recomputes the result the switch asks for.
void CDlg_Vypocet_Q_n::OnOpustenePole(UINT) {
  if (IsDlgButtonChecked(IDC_VQN_POCITAT_N))
    VypocitejN();
  else
    VypocitejQ();
}

// The whole text of a field: a number is never read from the start of a cut.
int CDlg_Vypocet_Q_n::PrectiCele(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return PrectiCeleCislo(text);
}

void CDlg_Vypocet_Q_n::PrectiPodminky() {
  m_Hodnoty.Qn = PrectiCele(IDC_VQN_QN);
  m_Hodnoty.tw1n = PrectiCele(IDC_VQN_TW1N);
  m_Hodnoty.dtn = PrectiCele(IDC_VQN_DTN);
  m_Hodnoty.tin = PrectiCele(IDC_VQN_TIN);
  m_Hodnoty.tw1 = PrectiCele(IDC_VQN_TW1);
  m_Hodnoty.dt = PrectiCele(IDC_VQN_DT);
  m_Hodnoty.ti = PrectiCele(IDC_VQN_TI);
}

void CDlg_Vypocet_Q_n::VypocitejQ() {
  CALL_STACK_MESSAGE("CDlg_Vypocet_Q_n::VypocitejQ()");
  SetDlgItemText(IDC_VQN_VYSLEDNE_Q, "");
  CString text;
  GetDlgItemText(IDC_VQN_N, text);
  m_Hodnoty.n = PrectiExponent(text);
  PrectiPodminky();
  if (!m_Hodnoty.SpoctiQ()) return;
  CString vysledek;
  vysledek.Format("%.0f", m_Hodnoty.Q);
  SetDlgItemText(IDC_VQN_VYSLEDNE_Q, vysledek);
}

void CDlg_Vypocet_Q_n::VypocitejN() {
  CALL_STACK_MESSAGE("CDlg_Vypocet_Q_n::VypocitejN()");
  SetDlgItemText(IDC_VQN_N, "");
  m_Hodnoty.n = 0;
  PrectiPodminky();
  m_Hodnoty.Q = PrectiCele(IDC_VQN_VYSLEDNE_Q);
  if (!m_Hodnoty.SpoctiN()) return;
  char text[64];
  if (StrPrintf(text, sizeof(text), "%.3f", m_Hodnoty.n) >= 0) SetDlgItemText(IDC_VQN_N, text);
}
