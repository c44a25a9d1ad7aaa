// "Výpočet Q nebo n": a radiator's output at other operating conditions from
// its rated output and exponent, or the exponent from two outputs; for
// heating and for cooling. It touches nothing of the job. The program and the
// catalogue library each compile it with their own template (ModulDialogu.h).
#pragma once

#include <afxwin.h>

enum { REZIM_TOPENI = 0, REZIM_CHLAZENI = 1 };

// The calculator's values: rated conditions, exponent, operating conditions.
struct structVypocetQn {
  double Qn = 0;     // rated output, W
  double tw1n = 75;  // rated flow temperature, °C
  double dtn = 10;   // rated temperature drop, K
  double tin = 20;   // rated room temperature, °C
  double n = 1.3;    // exponent
  double Q = 0;      // output at the operating conditions, W
  double tw1 = 75;   // operating flow temperature, °C
  double dt = 10;    // operating temperature drop, K
  double ti = 20;    // operating room temperature, °C
  int Rezim = REZIM_TOPENI;

  // Q from the other values, rounded to a whole watt; FALSE (Q unchanged)
  // when the values give no result.
  BOOL SpoctiQ();
  // n from the other values; FALSE (n unchanged) when they give no result.
  BOOL SpoctiN();

private:
  // zadanaHodnota: n when Q is computed, Q when n is computed.
  BOOL PlatneVstupy(double zadanaHodnota) const;
  // Operating and rated mean temperature differences of the same sign.
  BOOL PomerRozdilu(double* pomer) const;
};

// The n field's number, its whole text read by ReadTypedNumber; 0, which
// gives no result, for any text that is not one number in the readable range.
double PrectiExponent(const char* text);

// A field's whole number, its whole text read by ReadTypedInt ("1 000" is a
// thousand); 0, which gives no result, for any text that is not one whole
// number within the int range.
int PrectiCeleCislo(const char* text);

class CDlg_Vypocet_Q_n : public CDialog {
  DECLARE_DYNAMIC(CDlg_Vypocet_Q_n)
public:
  explicit CDlg_Vypocet_Q_n(CWnd* parent);
  ~CDlg_Vypocet_Q_n() override;

  BOOL OnInitDialog() override;

  void VypocitejQ();
  void VypocitejN();

  structVypocetQn m_Hodnoty;

protected:
  DECLARE_MESSAGE_MAP()

private:
  void OnPocitatQ();
  void OnPocitatN();
  void OnTopeni();
  void OnChlazeni();
  void OnOpustenePole(UINT id);
  void NastavVychozi(const char* tw1, const char* dt, const char* ti);
  void NastavVysledek(int id, BOOL vysledek);
  int PrectiCele(int id) const;
  void PrectiPodminky();
};
