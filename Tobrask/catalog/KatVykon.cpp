// Output of a catalogue radiator at the designer's temperatures, heating and
// cooling.
//
// The host runs with the invalid, divide-by-zero and overflow traps unmasked,
// and the row and radiator data come from catalogue files that may be
// damaged: comparisons use the quiet forms, every division and power is
// reached only with a usable divisor or base, and data that leave no
// meaningful output give NENASTAVENO instead of a trap.
#include <math.h>

#include "CallStack.h"
#include "CatTeleso.h"
#include "Rada.h"
#include "Dimenzovani.h"

namespace tobrask {

namespace {

// kg/h of water for 1 W and 1 K: 1.163 Wh/(kg·K).
const double MERNA_TEPLOTA_VODY = 1.163;

// (a / b)^e for positive a, b and e. False when the quotient or the power
// lies far beyond any real output (1e100), where it could also overflow.
bool MocninaPodilu(double a, double b, double e, double& vysledek) {
  // The usual case needs no logarithms: a quotient within 1e-30 to 1e30
  // (|ln| < 69.08) raised to an exponent below 3.3 stays below both limits.
  const double q = a / b;
  if (isless(fabs(e), 3.3) && isgreaterequal(q, 1e-30) && islessequal(q, 1e30)) {
    vysledek = pow(q, e);
    return true;
  }
  double ln = log(a) - log(b);
  if (isgreater(fabs(ln), 700.0)) return false;
  if (ln != 0.0 && isgreater(e, 230.0 / fabs(ln))) return false;
  vysledek = pow(a / b, e);
  return true;
}

// The radiators of one row share the design and nominal temperature
// differences and usually the exponent, and a search runs through them one
// after another: the last power per call site is kept, per thread.
struct PametMocniny {
  double a = NAN, b = NAN, e = NAN, v = 0.0;
  bool Spocti(double na, double nb, double ne, double& vysledek) {
    if (na == a && nb == b && ne == e) {
      vysledek = v;
      return true;
    }
    if (!MocninaPodilu(na, nb, ne, vysledek)) return false;
    a = na;
    b = nb;
    e = ne;
    v = vysledek;
    return true;
  }
};
thread_local PametMocniny g_PametVykonu, g_PametSpadu;

// m^e for a mass flow m ≥ 0.
bool MocninaPrutoku(double m, double e, double& vysledek) {
  if (m == 0.0) {
    vysledek = 0.0;
    return true;
  }
  return MocninaPodilu(m, 1.0, e, vysledek);
}

// Kinds 8 to 11: k x m^e.
struct MocninaHmotnosti { double k, e; };
const MocninaHmotnosti MOCNINY_HMOTNOSTI[] = {
    {0.386660542, 0.16453767}, {0.236669388, 0.252315271}, {0.38434, 0.16566}, {0.44641, 0.16155}};
const double EXPONENTY_SPADU[] = {0.0582, 0.111111, 0.02564};  // kinds 1 to 3

// The flow factor of a flow kind at mass flow m (kg/h). Kinds 1 to 3 raise the
// ratio of the row's nominal drop to the design drop; a row whose nominal flow
// is not above its return has no such ratio (false).
bool SoucinitelPrutoku(int kind, double m, double spadNominalni, double spad, double& ff) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
      return isgreater(spadNominalni, 0.0) &&
             g_PametSpadu.Spocti(spadNominalni, spad, EXPONENTY_SPADU[kind - 1], ff);
    case 4: ff = isgreater(m, 100.0) ? 1.0 : 0.95; return true;
    case 5: ff = isgreater(m, 60.0) ? 1.0 : 0.95; return true;
    case 6: ff = isgreater(m, 50.0) ? 1.0 : 0.95; return true;
    case 7: ff = (m - 50.0) * 0.0010067 + 0.94; return true;
    case 8:
    case 9:
    case 10:
    case 11: {
      const MocninaHmotnosti& pravidlo = MOCNINY_HMOTNOSTI[kind - 8];
      double p;
      if (!MocninaPrutoku(m, pravidlo.e, p)) return false;
      ff = pravidlo.k * p;
      return true;
    }
    case 12: ff = isgreater(m, 100.0) ? 1.0 : 0.85; return true;
    case 13: ff = isgreater(m, 100.0) ? 1.1 : 1.0; return true;
    default: ff = 1.0; return true;
  }
}

}  // namespace

double CTeleso::Dej_QTr(double tw1, double tw2, double ti, double factor) {
  // No call-stack frame: the search runs this for every radiator of a brand.
  if (Row == nullptr || !isgreater(Row->tw1n + Row->tw2n, 0.0)) return NENASTAVENO;
  if (!isgreater(tw1 - ti, 0.0) || !isgreater(tw1 - tw2, 0.0)) return NENASTAVENO;
  // A negative nominal output comes only from a damaged catalogue; its mass
  // flow would be negative too.
  if (QTn < 0) return NENASTAVENO;
  // With tw1 above ti and tw2, the mean difference is 0 only where the
  // logarithmic mean has no meaning: the return at or below the room.
  double dT = StredniRozdilLog(tw1, tw2, ti);
  if (dT == 0.0) return 0.0;
  double dTn = StredniRozdilAritm(Row->tw1n, Row->tw2n, Row->tDn);
  if (!isgreater(n, 0.0) || !isgreater(dTn, 0.0) || !isgreater(dT, 0.0)) return NENASTAVENO;
  double f;
  if (!g_PametVykonu.Spocti(dT, dTn, n, f)) return NENASTAVENO;
  double m = 0.0;
  if (FlowKind >= 4 && FlowKind <= 13) m = QTn * f / ((tw1 - tw2) * MERNA_TEPLOTA_VODY);
  double ff;
  if (!SoucinitelPrutoku(FlowKind, m, Row->tw1n - Row->tw2n, tw1 - tw2, ff)) return NENASTAVENO;
  FlowFactor = ff;
  return QTn * f * factor * PhiN * FlowFactor;
}

double CTeleso::Dej_QTrChlazeni(double tw1, double tw2, double ti, double factor) const {
  if (Row == nullptr || !isgreater(Row->tw1c + Row->tw2c, 0.0)) return NENASTAVENO;
  if (!isgreater(tw2 - tw1, 0.0)) return NENASTAVENO;
  double dT = StredniRozdilAritm(tw1, tw2, ti);
  double dTn = StredniRozdilAritm(Row->tw1c, Row->tw2c, Row->tDc);
  if (!isgreater(nc, 0.0)) return NENASTAVENO;
  // A row whose nominal cooling difference is 0 has no ratio; a negative
  // nominal output is a damaged radiator.
  if (!islessgreater(dTn, 0.0) || QTnc < 0) return NENASTAVENO;
  double f = 0.0;
  if (dT != 0.0 && !MocninaPodilu(fabs(dT), fabs(dTn), nc, f)) return NENASTAVENO;
  return QTnc * f * factor * PhiN * FlowFactor;
}

}  // namespace tobrask
