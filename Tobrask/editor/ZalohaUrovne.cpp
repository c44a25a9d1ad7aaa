// The kept values of a level dialog's objects (see ZalohaUrovne.h).
#include "ZalohaUrovne.h"

#include <memory>

#include "Model.h"
#include "Rada.h"
#include "Znacka.h"

namespace tobrask {

struct CZalohaUrovne::structRada {
  CRada* Rada = nullptr;
  std::unique_ptr<CRada> Hodnoty;                  // its own values, no radiators
  std::vector<CTeleso*> Telesa;                    // its radiators, in list order
  std::vector<std::unique_ptr<CTeleso>> HodnotyTeles;
};

struct CZalohaUrovne::structModel {
  CModel* Model = nullptr;
  std::unique_ptr<CModel> Hodnoty;  // its own values, no rows
  std::vector<structRada> Rady;
};

namespace {

// Runs body with the list's items set aside (an array that owns nothing
// holds them meanwhile): an assignment then copies the object's own values,
// and its children stay the same objects.
template <class T, class F> void Stranou(TIdPtrArray<T>& list, F body) {
  // Until the second swap the list looks empty to everything body calls, so body must not count on
  // finding children in it. Swapping moves the whole array, which keeps the children's order and
  // addresses.
  TIndirectArray<T> aside(1, 1, 0);
  aside.Swap(list.Array);
  body();
  aside.Swap(list.Array);
}

// Every value, those the assignment leaves out included.
void KopirujTeleso(CTeleso& to, const CTeleso& from) {
  to = from;
  to.ErrorMark = from.ErrorMark;
}

void KopirujRadu(CRada& to, CRada& from) {
  // Both sides are emptied, not just one: children left in the source could be copied, and
  // children left in the target could be replaced.
  Stranou(to.Radiators, [&] { Stranou(from.Radiators, [&] { to = from; }); });
  KopirujText(to.ArchiveMark, from.ArchiveMark);
  to.Modul = from.Modul;
  to.RadiatorCounter = from.RadiatorCounter;
  to.ErrorMark = from.ErrorMark;
}

void KopirujModel(CModel& to, CModel& from) {
  Stranou(to.Rows, [&] { Stranou(from.Rows, [&] { to = from; }); });
  to.RowCounter = from.RowCounter;
}

CZalohaUrovne::structRada Rada(CRada& row) {
  CZalohaUrovne::structRada kept;
  kept.Rada = &row;
  kept.Hodnoty.reset(new CRada);
  KopirujRadu(*kept.Hodnoty, row);
  for (int i = 0; i < row.Radiators.Count; i++) {
    CTeleso* radiator = row.Radiators.Array[i];
    kept.Telesa.push_back(radiator);
    // A null radiator still gets a default CTeleso here, so index i means the same radiator in
    // Telesa and in HodnotyTeles.
    kept.HodnotyTeles.emplace_back(new CTeleso);
    if (radiator) KopirujTeleso(*kept.HodnotyTeles.back(), *radiator);
  }
  return kept;
}

CZalohaUrovne::structModel Model(CModel& model) {
  CZalohaUrovne::structModel kept;
  kept.Model = &model;
  kept.Hodnoty.reset(new CModel);
  KopirujModel(*kept.Hodnoty, model);
  for (int i = 0; i < model.Rows.Count; i++)
    if (CRada* row = model.Rows.Array[i]) kept.Rady.push_back(Rada(*row));
  return kept;
}

// Compares addresses in order, not values: an edited radiator counts as unchanged, a reordered or
// replaced one does not. The kept pointers are only compared, never followed, since they may lead
// to deleted objects.
bool SeznamZustal(const CZalohaUrovne::structRada& kept) {
  const CRada& row = *kept.Rada;
  if (row.Radiators.Count != (int)kept.Telesa.size()) return false;
  for (int i = 0; i < row.Radiators.Count; i++)
    if (row.Radiators.Array[i] != kept.Telesa[i]) return false;
  return true;
}

void ObnovRadu(CZalohaUrovne::structRada& kept) {
  CRada& row = *kept.Rada;
  KopirujRadu(row, *kept.Hodnoty);
  // Only this test allows the kept pointers to be followed: it shows that they are still the ones
  // in the row's list.
  if (SeznamZustal(kept)) {
    for (size_t i = 0; i < kept.Telesa.size(); i++)
      if (kept.Telesa[i]) KopirujTeleso(*kept.Telesa[i], *kept.HodnotyTeles[i]);
    return;
  }
  // With 3 radiators kept and 5 now listed, the list is emptied and 3 are built from HodnotyTeles.
  // Telesa is refilled with the new addresses, so that a second Obnov finds them in the list and
  // copies in place.
  row.Radiators.Array.DeleteAll();
  kept.Telesa.clear();
  for (const std::unique_ptr<CTeleso>& values : kept.HodnotyTeles) {
    CTeleso* radiator = new CTeleso;
    KopirujTeleso(*radiator, *values);
    radiator->Row = &row;
    // A negative index means the list did not take the radiator, so it is freed here. The null
    // pushed below keeps both vectors in step.
    if (row.Radiators.Array.Add(radiator) < 0) {
      delete radiator;
      radiator = nullptr;
    }
    kept.Telesa.push_back(radiator);
  }
}

}  // namespace

// Defined here because the vectors' element types are complete only in this file.
CZalohaUrovne::CZalohaUrovne() {}
CZalohaUrovne::~CZalohaUrovne() {}

void CZalohaUrovne::Zalohuj(CZnacka* brand) {
  m_Modely.clear();
  m_Rady.clear();
  if (!brand) return;
  for (int i = 0; i < brand->Models.Count; i++)
    if (CModel* model = brand->Models.Array[i]) m_Modely.push_back(Model(*model));
}

void CZalohaUrovne::Zalohuj(CModel* model) {
  if (model && model->Brand) return Zalohuj(model->Brand);
  m_Modely.clear();
  m_Rady.clear();
  if (model) m_Modely.push_back(Model(*model));
}

void CZalohaUrovne::Zalohuj(CRada* row) {
  if (row && row->Model) return Zalohuj(row->Model);
  m_Modely.clear();
  m_Rady.clear();
  if (row) m_Rady.push_back(Rada(*row));
}

bool CZalohaUrovne::NahradiTelesa() const {
  for (const structRada& row : m_Rady)
    if (!SeznamZustal(row)) return true;
  for (const structModel& model : m_Modely)
    for (const structRada& row : model.Rady)
      if (!SeznamZustal(row)) return true;
  return false;
}

// Models and rows are reached through their kept addresses without a test, so they must still
// exist; only radiators may have been replaced.
void CZalohaUrovne::Obnov() {
  for (structModel& model : m_Modely) {
    KopirujModel(*model.Model, *model.Hodnoty);
    for (structRada& row : model.Rady) ObnovRadu(row);
  }
  for (structRada& row : m_Rady) ObnovRadu(row);
}

}  // namespace tobrask
