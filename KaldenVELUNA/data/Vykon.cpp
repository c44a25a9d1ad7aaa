// Real output of a placed radiator from its catalogue body, and the flow and
// temperature correction factors.
//
// Comparisons on values that come from a job or a price list use the quiet
// forms (isgreater, isless ...): a NaN must not raise the invalid-operation
// trap that the main program unmasks. Divisions are reached only with a
// non-zero divisor, powers only with a base that is not negative.
#include <math.h>

#include <initializer_list>

#include "CallStack.h"
#include "DataKALV.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "Teleso.h"
#include "strutil.h"
#include "trace.h"

namespace {

// Specific heat of water, Wh/(kg·K): W / (K × 1.163) gives kg/h.
const double MERNA_TEPELNA_KAPACITA = 1.163;

// base^exponent for base ≥ 0 and exponent > 0. A damaged job or price list
// can push the result beyond the double range and raise the overflow trap;
// results past 1e100 (or below 1e-100) are far beyond any output ratio or
// mass flow, and every caller ends in an int rounding that clamps anyway.
double Mocnina(double zaklad, double exponent) {
  if (zaklad == 0.0) return pow(zaklad, exponent);
  double rad = exponent * log(zaklad);
  if (isgreater(rad, 230.0)) return 1e100;
  if (isless(rad, -230.0)) return 0.0;
  return pow(zaklad, exponent);
}

enum StavRozdilu { TW1_POD_DT, NELZE_LOG, PLATNY, NENASTAVENE };

bool VsechnyNastaveny(std::initializer_list<double> hodnoty) {
  for (double hodnota : hodnoty)
    if (!JeNastaveno(hodnota)) return false;
  return true;
}

// Mean temperature difference of a radiator at its own design temperatures:
// logarithmic below a temperature ratio of 0.7, arithmetic above.
StavRozdilu StredniRozdil(double tw1, double dt, double ti, double& dT) {
  if (!VsechnyNastaveny({tw1, dt, ti})) return NENASTAVENE;
  if (!isgreater(tw1, dt)) return TW1_POD_DT;
  double tw2 = tw1 - dt;
  double c = 1.0;
  if (tw1 - ti != 0.0) c = (tw2 - ti) / (tw1 - ti);
  if (isless(c, 0.7)) {
    if (tw2 - ti == 0.0) return NELZE_LOG;
    double q = (tw1 - ti) / (tw2 - ti);
    if (!isgreater(q, 0.0)) return NELZE_LOG;
    dT = (tw1 - tw2) / log(q);
  } else {
    dT = (tw1 + tw2) / 2.0 - ti;
  }
  return PLATNY;
}

// Nominal difference of the body, always arithmetic.
double NominalniRozdil(const CKUTelesa& teleso) {
  return (teleso.m_tw1n + teleso.m_tw2n) / 2.0 - teleso.m_tDn;
}

// Output ratio (dT / dTn)^n; false when n, dTn or dT is not positive, or a
// nominal temperature is not set.
bool PomerVykonu(const CKUTelesa& teleso, double dT, double& r) {
  if (!VsechnyNastaveny({teleso.m_tw1n, teleso.m_tw2n, teleso.m_tDn})) return false;
  double dTn = NominalniRozdil(teleso);
  if (!isgreater(teleso.m_n, 0.0) || !isgreater(dTn, 0.0) || !isgreater(dT, 0.0)) return false;
  r = Mocnina(dT / dTn, teleso.m_n);
  return true;
}

bool VypocetVypnut() {
  CDataKALV* data = DejDataUlohy();
  return data != nullptr && (data->m_Vypocet & 1) != 0;
}

}  // namespace

double CKUTelesa::DejSoucinitelPrutoku(double r, double tw1, double tw2) {
  CALL_STACK_MESSAGE("CKUTelesa::DejSoucinitelPrutoku(%f, %f, %f)", r, tw1, tw2);
  m_SoucinitelPrutoku = 1.0;
  double spadNominalni = m_tw1n - m_tw2n;
  double spad = tw1 - tw2;
  if (!isgreater(spadNominalni, 0.0) || !isgreater(spad, 0.0)) return 1.0;
  double m = 0.0;  // kg/h
  if (m_DruhPrutoku >= 4 && m_DruhPrutoku <= 12) m = (m_QTn * r) / (spad * MERNA_TEPELNA_KAPACITA);
  // A body with a negative output (damaged price list) has no mass flow to
  // raise to a power: it keeps the neutral factor.
  if (m_DruhPrutoku >= 8 && m_DruhPrutoku <= 11 && !isgreaterequal(m, 0.0)) return 1.0;
  double fk;
  switch (m_DruhPrutoku) {
    case 1: fk = Mocnina(spadNominalni / spad, 0.0582); break;
    case 2: fk = Mocnina(spadNominalni / spad, 0.111111); break;
    case 3: fk = Mocnina(spadNominalni / spad, 0.02564); break;
    case 4: fk = isgreater(m, 100.0) ? 1.0 : 0.95; break;
    case 5: fk = isgreater(m, 60.0) ? 1.0 : 0.95; break;
    case 6: fk = isgreater(m, 50.0) ? 1.0 : 0.95; break;
    case 7: fk = (m - 50.0) * 0.0010067 + 0.94; break;
    case 8: fk = 0.386660542 * Mocnina(m, 0.16453767); break;
    case 9: fk = 0.236669388 * Mocnina(m, 0.252315271); break;
    case 10: fk = 0.38434 * Mocnina(m, 0.16566); break;
    case 11: fk = 0.44641 * Mocnina(m, 0.16155); break;
    case 12: fk = isgreater(m, 100.0) ? 1.0 : 0.85; break;
    default: fk = 1.0; break;
  }
  m_SoucinitelPrutoku = fk;
  return fk;
}

int CTeleso::Dej_QTr() {
  CALL_STACK_MESSAGE("KAL2 CTeleso::Dej_QTr(), Cislo telesa %s", static_cast<const char*>(m_Cislo));
  if (VypocetVypnut() || m_Mistnost == nullptr) return 0;
  double dT;
  if (StredniRozdil(m_tw1, m_dt, m_Mistnost->m_ti, dT) != PLATNY) return 0;
  if (m_KUTelesa == nullptr) {
    if (!m_Klic.JePrazdny())
      TRACE_E("Neurceny radiator. Soubor " << m_Klic.Katalog << " model=" << m_Klic.Model
                                           << " typ=" << m_Klic.Typ << " polozka=" << m_Klic.Polozka);
    return 0;
  }
  CKUTelesa& teleso = *m_KUTelesa;
  // A nominal output that is not positive (damaged price list) gives no output.
  if (!isgreater(teleso.m_QTn, 0.0)) return 0;
  double r;
  if (!PomerVykonu(teleso, dT, r)) return 0;
  // Without every factor there is no output to give.
  if (!VsechnyNastaveny({teleso.m_fin, m_fi0, m_fix, m_fip})) return 0;
  double fk = teleso.DejSoucinitelPrutoku(r, m_tw1, m_tw1 - m_dt);
  double QTr = teleso.m_QTn * (fk * (teleso.m_fin * m_fi0 * m_fix * m_fip) * r);
  return QTr == QTr ? RoundToInt(QTr) : 0;
}

double CTeleso::DejOpravnySoucinitelTeplot() {
  CALL_STACK_MESSAGE("KAL2 CTeleso::DejOpravnySoucinitelTeplot()");
  if (VypocetVypnut() || m_Mistnost == nullptr) return 1.0;
  double dT;
  switch (StredniRozdil(m_tw1, m_dt, m_Mistnost->m_ti, dT)) {
    case TW1_POD_DT:
    case NENASTAVENE: return 1.0;
    case NELZE_LOG: return 0.0;
    case PLATNY: break;
  }
  double r;
  if (m_KUTelesa == nullptr || !PomerVykonu(*m_KUTelesa, dT, r)) return 1.0;
  return r;
}

BOOL CTeleso::PlatneTeploty() {
  CALL_STACK_MESSAGE("KAL2 CTeleso::PlatneTeploty()");
  if (VypocetVypnut()) return TRUE;
  if (m_Mistnost == nullptr || !VsechnyNastaveny({m_tw1, m_dt, m_Mistnost->m_ti})) return FALSE;
  return isgreaterequal(m_tw1 - m_dt, m_Mistnost->m_ti + 1.0) ? TRUE : FALSE;
}
