#include "Model.h"

#include "CallStack.h"
#include "Znacka.h"

namespace tobrask {

WORD CIDString::ClassID = 3705;

CModel::CModel() : Rows(5, 2, 1), Pictures(3, 1, 1) { Clear(); }

CModel::CModel(const CModel& source) : CRoot(), Rows(5, 2, 1), Pictures(3, 1, 1) {
  Clear();
  *this = source;
}

CModel::~CModel() {}

void CModel::Clear() {
  ModelID = 0;
  BrandLabel[0] = Name[0] = CatalogueNumber[0] = Date[0] = '\0';
  Note.Empty();
  OrderNumber = Warranty = 0;
  for (int i = 0; i < 5; i++) Classification[i] = 0;
  for (int i = 0; i < 3; i++) Connection[i] = 0;
  TestOverpressure = WorkingOverpressure = WorkingTemperature = 0.0;
  ElectricInsert = MountingSet = Cooling = Changed = Highlighted = 0;
  RowCounter = 0;
  Rows.Array.DeleteAll();
  Pictures.Array.DeleteAll();
  Brand = nullptr;
}

CModel& CModel::operator=(const CModel& source) {
  CALL_STACK_MESSAGE("CModel::operator=()");
  if (this == &source) return *this;
  ModelID = source.ModelID;
  KopirujText(BrandLabel, source.BrandLabel);
  KopirujText(Name, source.Name);
  KopirujText(CatalogueNumber, source.CatalogueNumber);
  KopirujText(Date, source.Date);
  Note = source.Note;
  OrderNumber = source.OrderNumber;
  Warranty = source.Warranty;
  for (int i = 0; i < 5; i++) Classification[i] = source.Classification[i];
  for (int i = 0; i < 3; i++) Connection[i] = source.Connection[i];
  TestOverpressure = source.TestOverpressure;
  WorkingOverpressure = source.WorkingOverpressure;
  WorkingTemperature = source.WorkingTemperature;
  ElectricInsert = source.ElectricInsert;
  MountingSet = source.MountingSet;
  Cooling = source.Cooling;
  Changed = source.Changed;
  Highlighted = source.Highlighted;
  Brand = source.Brand;

  Pictures.Array.DeleteAll();
  for (int i = 0; i < source.Pictures.Count; i++) {
    if (source.Pictures.Array[i] == nullptr) continue;
    CIDString* copy = new CIDString(*source.Pictures.Array[i]);
    if (Pictures.Array.Add(copy) < 0) delete copy;
  }

  RowCounter = 0;
  Rows.Array.DeleteAll();
  for (int i = 0; i < source.Rows.Count; i++) {
    if (source.Rows.Array[i] == nullptr) continue;
    CRada* copy = new CRada(*source.Rows.Array[i]);
    copy->Model = this;
    if (!g_ZachovatCisla) copy->RowID = ++RowCounter;
    if (Rows.Array.Add(copy) < 0) delete copy;
  }
  return *this;
}

void CModel::NastavVazby() {
  for (int i = 0; i < Rows.Count; i++) {
    CRada* row = Rows.Array[i];
    if (row == nullptr) continue;
    row->ModelID = ModelID;
    row->Model = this;
    row->NastavVazby();
  }
}

CRada* CModel::NajdiRaduPodlePoradi(int orderNumber) const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr && Rows.Array[i]->OrderNumber == orderNumber) return Rows.Array[i];
  return nullptr;
}

CRada* CModel::NajdiRadu(const char* name) const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr && StejnyText(Rows.Array[i]->Name, name)) return Rows.Array[i];
  return nullptr;
}

CRada* CModel::NajdiRaduPodleID(int rowID) const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr && Rows.Array[i]->RowID == rowID) return Rows.Array[i];
  return nullptr;
}

int CModel::MaOblibene() const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr && Rows.Array[i]->Favourite) return 1;
  return 0;
}

int CModel::MaRaduB0() const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr && Rows.Array[i]->B < 1) return 1;
  return 0;
}

int CModel::JeKompletni() const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr && !Rows.Array[i]->JeKompletni()) return 0;
  return 1;
}

void CModel::NastavDatum() { DnesniDatum(Date, sizeof Date); }

void CModel::OznacZmenu() {
  NastavDatum();
  Changed = Highlighted = 1;
}

void CModel::PridejKOblibenym() {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr) Rows.Array[i]->Favourite = 1;
  if (Brand != nullptr) Brand->Favourites = 1;
  Changed = 1;
}

void CModel::OdeberZOblibenych() {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr) Rows.Array[i]->Favourite = 0;
  if (Brand != nullptr) Brand->Favourites = Brand->MaOblibene();
  Changed = 1;
}

bool CModel::UpravCeny(int kind, double value) {
  std::vector<CString> outside;
  CenyMimoRozsah(kind, value, outside);
  if (!outside.empty()) return false;
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr) Rows.Array[i]->UpravCeny(kind, value);
  return true;
}

void CModel::CenyMimoRozsah(int kind, double value, std::vector<CString>& names) const {
  for (int i = 0; i < Rows.Count; i++)
    if (Rows.Array[i] != nullptr) Rows.Array[i]->CenyMimoRozsah(kind, value, names);
}

void CModel::OdeberRadu(CRada* row) {
  int index;
  if (Rows.FindPtr(row, index)) Rows.Array.Delete(index);
}

}  // namespace tobrask
