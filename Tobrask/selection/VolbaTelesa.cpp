/*
 * Carries the choice dialog from a brand down to a search result. Choosing a brand refills the
 * models, choosing a model copies its rows into the working model and refills the types, and
 * choosing a type yields one working row, a height or depth filter, or neither. Vyhledej then
 * hands that state to VyhledejVyber. The handlers first drop the old result, because it points at
 * radiators of the working model or row that they are about to clear.
 */
#include "VolbaTelesa.h"

#include <math.h>
#include <stdio.h>

#include <set>

#include "CallStack.h"
#include "Model.h"

namespace tobrask {

void VyhledejVyber(const structHledaniVyberu& h, CModel& model, CRada& row, structVysledekHledani& out) {
  out.Seznam.clear();
  out.Predvyber = -1;
  out.Dolni = h.VykonMin / 100.0 * h.QTp;
  out.Horni = h.VykonMax / 100.0 * h.QTp;
  out.Cil = h.QTp;
  // The target is pulled into the window: at QTp 1000 and 105 to 115 % it becomes 1050, the lower
  // edge.
  if (out.Dolni > out.Cil)
    out.Cil = out.Dolni;
  else if (out.Horni < out.Cil)
    out.Cil = out.Horni;
  // The window exists whatever the switch: the grid marks lengths within it.
  out.KriteriumDelky = true;
  out.DelkaOd = h.Delka - h.TolerancePod;
  out.DelkaDo = h.Delka + h.ToleranceNad;
  double bestDistance = HUGE_VAL;
  auto list = [&](CTeleso* t, double q) {
    out.Seznam.push_back({t, q});
    // Quiet: an output that is not a number never wins.
    const double d = fabs(out.Cil - q);
    if (isless(d, bestDistance)) {
      bestDistance = d;
      out.Predvyber = static_cast<int>(out.Seznam.size()) - 1;
    }
  };
  // A chosen row is listed whole: the window, the length rule and the filters do not apply, so the
  // preselection can lie outside the window.
  if (row.Radiators.Count > 0) {
    for (int i = 0; i < row.Radiators.Count; i++) {
      CTeleso* t = row.Radiators.Array[i];
      if (t && !VynechatOmezenim(*t, h.Omezeni)) list(t, t->Dej_QTr(h.tw1, h.tw2, h.ti, h.Fi));
    }
    return;
  }
  for (int r = 0; r < model.Rows.Count; r++) {
    CRada* source = model.Rows.Array[r];
    // Zero switches a filter off here, whereas VyhledejTelesa uses INT_MAX for that.
    if (!source || (h.FiltrVysky && source->H != h.FiltrVysky) || (h.FiltrHloubky && source->B != h.FiltrHloubky))
      continue;
    for (int i = 0; i < source->Radiators.Count; i++) {
      CTeleso* t = source->Radiators.Array[i];
      if (!t || VynechatOmezenim(*t, h.Omezeni)) continue;
      const double q = t->Dej_QTr(h.tw1, h.tw2, h.ti, h.Fi);
      const bool inWindow = islessequal(out.Dolni, q) && islessequal(q, out.Horni);
      bool listed = inWindow;
      // Without the switch only the output counts. With 980 to 1150 W and 850 to 1050 mm, a 900 mm
      // radiator giving 700 W is listed when either test is enough, but not when RezimA asks for
      // both.
      if (h.SpinacDelky) {
        const bool inLength = t->LT >= out.DelkaOd && t->LT <= out.DelkaDo;
        listed = h.RezimA ? inLength && inWindow : inLength || inWindow;
      }
      if (listed) list(t, q);
    }
  }
}

void CVolbaTelesa::Zapomen() {
  Jadro.Vysledek = structVysledekHledani();
  Jadro.VybraneTeleso = nullptr;
}

// No cooling or favourites filter in this dialog.
void CVolbaTelesa::FillComboZnacka() {
  Jadro.PracovniZnacka.Clear();
  Jadro.ComboZnacka.Vyprazdni();
  for (int i = 0; i < Jadro.Znacky.Count; i++) {
    CZnacka* brand = Jadro.Znacky[i];
    // The item data is the brand's pointer, so a pointer met twice gives one entry, while two
    // brands of the same name both appear.
    if (brand && Jadro.ComboZnacka.Najdi(reinterpret_cast<INT_PTR>(brand)) < 0)
      Jadro.ComboZnacka.Pridej(brand->BrandName, reinterpret_cast<INT_PTR>(brand));
  }
}

void CVolbaTelesa::FillComboModel(const char* vse) {
  Jadro.PracovniModel.Clear();
  CSeznamVolby& list = Jadro.ComboModel;
  list.Vyprazdni();
  const CZnacka& brand = Jadro.PracovniZnacka;
  for (int i = 0; i < brand.Models.Count; i++) {
    CModel* model = brand.Models.Array[i];
    if (!model) continue;
    CString text = model->JeKompletni() ? CString() : CString("?? ");
    text += model->Name;
    // The search goes past equal order numbers, so those models keep the brand's order: 20, 10, 10
    // becomes 10, 10, 20 with the second 10 after the first.
    int at = 0;
    while (at < list.Pocet() && reinterpret_cast<CModel*>(list.Data(at))->OrderNumber <= model->OrderNumber) at++;
    list.Vloz(at, text, reinterpret_cast<INT_PTR>(model));
  }
  // This entry goes in last because the loop above reads each item's data as a model pointer,
  // which VSE is not.
  list.Vloz(0, vse, CVyberKatalogu::VSE);
}

void CVolbaTelesa::FillComboRada(const char* vse) {
  Jadro.PracovniRada.Clear();
  CSeznamVolby& list = Jadro.ComboRada;
  list.Vyprazdni();
  const CModel& model = Jadro.PracovniModel;
  std::set<int> depths, heights;
  for (int i = 0; i < model.Rows.Count; i++) {
    CRada* row = model.Rows.Array[i];
    if (!row) continue;
    CString text = row->Name;
    if (row->ObsahujePV()) text += " · PV";
    if (row->ObsahujeNSP()) text += " · NSP";
    // The data is the row's index in the working model, since in a sorted list the position does
    // not give it.
    list.Pridej(text, i);
    if (row->B > 1) depths.insert(row->B);
    if (row->H > 1) heights.insert(row->H);
  }
  // The combo is sorted; the dimension entries are inserted after "Vše".
  list.Vloz(0, vse, CVyberKatalogu::VSE);
  int at = 1;
  char text[32];
  for (int depth : depths) {
    snprintf(text, sizeof text, "B = %d", depth);
    list.Vloz(at++, text, DataHloubky(depth));
  }
  for (int height : heights) {
    snprintf(text, sizeof text, "H = %d", height);
    list.Vloz(at++, text, DataVysky(height));
  }
}

void CVolbaTelesa::VyberZnacku(const char* vse) {
  CALL_STACK_MESSAGE("CVolbaTelesa::VyberZnacku()");
  Zapomen();
  Jadro.NactiVybranouZnacku();
  // The file name of the answers: the catalogue file's name without extension.
  const CZnacka* listed = reinterpret_cast<const CZnacka*>(Jadro.ComboZnacka.VybranaData(0));
  if (listed) Jadro.PracovniZnacka.FileTitle = listed->FileTitle;
  FillComboModel(vse);
  Jadro.ComboModel.Vyber = 0;
  VyberModel(vse);
}

void CVolbaTelesa::VyberModel(const char* vse) {
  CALL_STACK_MESSAGE("CVolbaTelesa::VyberModel()");
  Zapomen();
  CModel& working = Jadro.PracovniModel;
  working.Clear();
  const INT_PTR data = Jadro.ComboModel.VybranaData(0);
  CModel* model = data == CVyberKatalogu::VSE ? nullptr : reinterpret_cast<CModel*>(data);
  if (data == CVyberKatalogu::VSE) {
    const CZnacka& brand = Jadro.PracovniZnacka;
    for (int m = 0; m < brand.Models.Count; m++) {
      const CModel* source = brand.Models.Array[m];
      for (int r = 0; source && r < source->Rows.Count; r++)
        if (source->Rows.Array[r]) working.Rows.Array.Add(new CRada(*source->Rows.Array[r]));
    }
  } else if (model && model->JeKompletni()) {
    working = *model;
  } else {
    if (model)
      PMessageBox(Jadro.Okno, "Některá řada nebo těleso tohoto modelu má neůplné zadání.", AfxGetAppTitle(), MB_OK);
    Jadro.PracovniRada.Clear();
    Jadro.ComboRada.Vyprazdni();
    return;
  }
  working.NastavVazby();
  FillComboRada(vse);
  Jadro.ComboRada.Vyber = 0;
  VyberRadu();
}

void CVolbaTelesa::VyberRadu() {
  Zapomen();
  CRada& working = Jadro.PracovniRada;
  working.Clear();
  FiltrVysky = FiltrHloubky = 0;
  const INT_PTR data = Jadro.ComboRada.VybranaData(CVyberKatalogu::VSE);
  const CModel& model = Jadro.PracovniModel;
  // VSE must leave before the decoding: INT_MAX is above DataVysky(0) and would be read as height
  // 22767. The empty working row then lets the search go through the whole model.
  if (data == CVyberKatalogu::VSE) return;
  // Heights are tested first because their codes also exceed 65536. Height 600 is stored as 10600
  // * 65536 and comes back as 600; depth 100 is stored as 100 * 65536; smaller values are row
  // indexes.
  if (data >= DataVysky(0)) {
    FiltrVysky = static_cast<int>(data / 65536) - 10000;
  } else if (data >= 65536) {
    FiltrHloubky = static_cast<int>(data / 65536);
  } else if (data >= 0 && data < model.Rows.Count && model.Rows.Array[data]) {
    working = *model.Rows.Array[data];
    working.Model = &Jadro.PracovniModel;
    working.NastavVazby();
  }
}

void CVolbaTelesa::Vyhledej(const structHledaniVyberu& request) {
  CALL_STACK_MESSAGE("CVolbaTelesa::Vyhledej()");
  Zapomen();
  structHledaniVyberu h = request;
  // The filters from the type list replace whatever the request carried.
  h.FiltrVysky = FiltrVysky;
  h.FiltrHloubky = FiltrHloubky;
  VyhledejVyber(h, Jadro.PracovniModel, Jadro.PracovniRada, Jadro.Vysledek);
  // Without a preselection the pointer stays null, as Zapomen left it.
  if (Jadro.Vysledek.Predvyber >= 0) Jadro.VybraneTeleso = Jadro.Vysledek.Seznam[Jadro.Vysledek.Predvyber].Teleso;
}

}  // namespace tobrask
