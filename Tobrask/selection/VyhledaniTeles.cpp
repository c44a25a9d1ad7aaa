/*
 * Turns one request into a list of radiators with their outputs and one preselected index.
 * VyhledejTelesa works out the output window, the target and the optional length window, puts them
 * into Okna, and passes that to ZRady when the working row has radiators, otherwise to ZModelu.
 * Both apply the same restriction test and share Porovnej, but differ in what they list and when
 * they preselect.
 */
#include "VyhledaniTeles.h"

#include <math.h>

#include "Model.h"

namespace tobrask {

namespace {

struct Okna {
  const structHledani& h;
  double lo, hi, cil;
  bool delka;
  int od, do_;

  double Vykon(CTeleso& t) const {
    return h.Chlazeni ? t.Dej_QTrChlazeni(h.tw1, h.tw2, h.ti, h.Fi) : t.Dej_QTr(h.tw1, h.tw2, h.ti, h.Fi);
  }
  // Quiet comparisons: a radiator without output is simply outside.
  bool VOkne(double q) const { return islessequal(lo, q) && islessequal(q, hi); }
  bool VDelce(const CTeleso& t) const { return delka && t.LT >= od && t.LT <= do_; }
  double Vzdalenost(double q) const { return fabs(cil - q); }
};

// Nearest to the target, the first of equal distances; a distance that is not
// a number never wins.
void Porovnej(const Okna& o, int index, double q, int& best, double& bestDistance) {
  const double d = o.Vzdalenost(q);
  if (isless(d, bestDistance)) {
    best = index;
    bestDistance = d;
  }
}

void ZModelu(const Okna& o, CModel& model, structVysledekHledani& out) {
  const structHledani& h = o.h;
  double bestDistance = HUGE_VAL;
  for (int r = 0; r < model.Rows.Count; r++) {
    CRada* row = model.Rows.Array[r];
    if (row == nullptr) continue;
    if (h.FiltrVysky != INT_MAX && row->H != h.FiltrVysky) continue;
    if (h.FiltrHloubky != INT_MAX && row->B != h.FiltrHloubky) continue;
    for (int i = 0; i < row->Radiators.Count; i++) {
      CTeleso* t = row->Radiators.Array[i];
      if (t == nullptr || VynechatOmezenim(*t, h.Omezeni)) continue;
      const double q = o.Vykon(*t);
      const bool inWindow = o.VOkne(q);
      const bool inLength = o.VDelce(*t);
      if (o.delka && h.SpinacLT && !inLength) continue;
      if (h.SpinacQTp && !inWindow && !h.Vse) continue;
      // Decides only when both switches and Vse are off and a length filter is set: then a fitting
      // length or a fitting output is enough.
      if (!(h.Vse || h.FiltrDelky == INT_MAX || h.SpinacLT || h.SpinacQTp || inLength || inWindow)) continue;
      out.Seznam.push_back({t, q});
      // Only an output inside the window can be preselected, so a filled list may still leave
      // Predvyber at -1.
      if (inWindow) Porovnej(o, static_cast<int>(out.Seznam.size()) - 1, q, out.Predvyber, bestDistance);
    }
  }
}

void ZRady(const Okna& o, CRada& row, structVysledekHledani& out) {
  const structHledani& h = o.h;
  double bestDistance = HUGE_VAL, anyDistance = HUGE_VAL;
  int any = -1;
  for (int i = 0; i < row.Radiators.Count; i++) {
    CTeleso* t = row.Radiators.Array[i];
    if (t == nullptr || VynechatOmezenim(*t, h.Omezeni)) continue;
    const double q = o.Vykon(*t);
    out.Seznam.push_back({t, q});
    const int index = static_cast<int>(out.Seznam.size()) - 1;
    Porovnej(o, index, q, any, anyDistance);
    // Vse waives the output window here, but not the length switch.
    const bool fits = (h.Vse || o.VOkne(q)) && (!(h.SpinacLT && o.delka) || o.VDelce(*t));
    if (fits) Porovnej(o, index, q, out.Predvyber, bestDistance);
  }
  // When nothing fits, the nearest radiator of the row is taken; with an empty list the index
  // stays -1.
  if (out.Predvyber < 0) out.Predvyber = any;
}

}  // namespace

int VynechatOmezenim(const CTeleso& radiator, int restriction) {
  switch (restriction) {
    case OMEZENI_SP: return radiator.NSP != 0;
    case OMEZENI_PV: return radiator.PV != 0;
    case OMEZENI_SP_PV: return radiator.NSP != 0 || radiator.PV != 0;
    default: return 0;
  }
}

void VyhledejTelesa(const structHledani& h, CModel& model, CRada& row, structVysledekHledani& out) {
  // Keeps the list's storage: a search follows every change of a combo.
  out.Seznam.clear();
  out.Predvyber = -1;
  Okna o{h, h.VykonMin / 100.0 * h.QTp, h.VykonMax / 100.0 * h.QTp, double(h.QTp), false, 0, 0};
  // Keeps the target within the window: at QTp 1000 and 50 to 80 % it drops to 800.
  if (o.lo > o.cil)
    o.cil = o.lo;
  else if (o.hi < o.cil)
    o.cil = o.hi;
  // The wanted length goes before the length filter: Delka 1000 with a filter of 800 gives 850 to
  // 1050 mm at the default tolerances.
  const int base = h.Delka >= 1 ? h.Delka : h.FiltrDelky != INT_MAX ? h.FiltrDelky : 0;
  if (h.Delka >= 1 || h.FiltrDelky != INT_MAX) {
    o.delka = true;
    o.od = base - h.TolerancePod;
    o.do_ = base + h.ToleranceNad;
  }
  out.Dolni = o.lo;
  out.Horni = o.hi;
  out.Cil = o.cil;
  out.KriteriumDelky = o.delka;
  out.DelkaOd = o.od;
  out.DelkaDo = o.do_;
  if (row.Radiators.Count > 0)
    ZRady(o, row, out);
  else
    ZModelu(o, model, out);
}

}  // namespace tobrask
