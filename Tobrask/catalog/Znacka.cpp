/*
 * Holds one brand as a tree of models, their rows and the rows' radiators, and answers searches
 * and yes/no questions by walking that tree in list order. A lookup returns the first match or
 * null, and null models and rows are passed over. Copying gives the new brand models of its own,
 * with their Brand pointers set to it. The brand's own Cooling and Favourites flags decide only
 * while the model list is empty; otherwise the models are asked.
 */
#include "Znacka.h"

#include "CallStack.h"

namespace tobrask {

CZnacka::CZnacka() : Models(5, 2, 1) { Clear(); }

CZnacka::CZnacka(const CZnacka& source) : CRoot(), Models(5, 2, 1) {
  // The assignment leaves FileTitle and EditorMark alone, so they get their empty and 0 start
  // values from here.
  Clear();
  *this = source;
}

CZnacka::~CZnacka() {}

void CZnacka::Clear() {
  ID = BrandNumber = 0;
  NameField[0] = VersionText[0] = BrandName[0] = '\0';
  FileTitle.Empty();
  TransferText.Empty();
  DocumentationText.Empty();
  Note.Empty();
  Complete = Favourites = ModelCounter = Cooling = 0;
  Models.Array.DeleteAll();
  EditorMark = 0;
}

CZnacka& CZnacka::operator=(const CZnacka& source) {
  CALL_STACK_MESSAGE("CZnacka::operator=()");
  // The models are deleted below before the source's are read, so assigning a brand to itself
  // would lose them.
  if (this == &source) return *this;
  KopirujText(NameField, source.NameField);
  KopirujText(VersionText, source.VersionText);
  KopirujText(BrandName, source.BrandName);
  TransferText = source.TransferText;
  DocumentationText = source.DocumentationText;
  Note = source.Note;
  ID = source.ID;
  BrandNumber = source.BrandNumber;
  Complete = source.Complete;
  Favourites = source.Favourites;
  // With models in the source this is 1 as soon as one of them cools, whatever the source's own
  // flag says.
  Cooling = source.MaChlazeni();

  ModelCounter = 0;
  Models.Array.DeleteAll();
  for (int i = 0; i < source.Models.Count; i++) {
    // Null entries are not carried over, so a model can sit at a lower position in the copy than
    // in the source.
    if (source.Models.Array[i] == nullptr) continue;
    CModel* copy = new CModel(*source.Models.Array[i]);
    copy->Brand = this;
    // Models with IDs 4, 7 and 9 become 1, 2 and 3 in the copy, unless g_ZachovatCisla is set.
    if (!g_ZachovatCisla) copy->ModelID = ++ModelCounter;
    // A negative result means the list did not take the copy, which then has no other owner and
    // must be freed here.
    if (Models.Array.Add(copy) < 0) delete copy;
  }
  return *this;
}

void CZnacka::NastavVazby() {
  for (int i = 0; i < Models.Count; i++) {
    CModel* model = Models.Array[i];
    if (model == nullptr) continue;
    // Brand points at this very object, so it has to be set again when the models come to belong
    // to a brand at another address.
    model->Brand = this;
    model->NastavVazby();
  }
}

CModel* CZnacka::NajdiModelPodlePoradi(int orderNumber) const {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr && Models.Array[i]->OrderNumber == orderNumber)
      return Models.Array[i];
  return nullptr;
}

CModel* CZnacka::NajdiModel(const char* name) const {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr && StejnyText(Models.Array[i]->Name, name))
      return Models.Array[i];
  return nullptr;
}

CRada* CZnacka::NajdiRadu(const char* name) const {
  for (int i = 0; i < Models.Count; i++) {
    CRada* row = Models.Array[i] != nullptr ? Models.Array[i]->NajdiRadu(name) : nullptr;
    if (row != nullptr) return row;
  }
  return nullptr;
}

CTeleso* CZnacka::NajdiTeleso(const char* productNumber) const {
  for (int i = 0; i < Models.Count; i++) {
    const CModel* model = Models.Array[i];
    if (model == nullptr) continue;
    for (int j = 0; j < model->Rows.Count; j++) {
      CRada* row = model->Rows.Array[j];
      // If two rows carry the same product number, the row of the earlier model wins, and within a
      // model the earlier row.
      CTeleso* radiator = row != nullptr ? row->NajdiTeleso(productNumber) : nullptr;
      if (radiator != nullptr) return radiator;
    }
  }
  return nullptr;
}

// Compares the IDs the radiators hold themselves, not those of their parents.
CTeleso* CZnacka::NajdiTelesoPodleID(int modelID, int rowID, int radiatorID) const {
  for (int i = 0; i < Models.Count; i++) {
    const CModel* model = Models.Array[i];
    if (model == nullptr) continue;
    for (int j = 0; j < model->Rows.Count; j++) {
      const CRada* row = model->Rows.Array[j];
      if (row == nullptr) continue;
      for (int k = 0; k < row->Radiators.Count; k++) {
        CTeleso* radiator = row->Radiators.Array[k];
        if (radiator != nullptr && radiator->ModelID == modelID && radiator->RowID == rowID &&
            radiator->RadiatorID == radiatorID)
          return radiator;
      }
    }
  }
  return nullptr;
}

// Adds up list lengths without looking at the entries, so a null radiator entry counts too: rows
// of 12 and 8 entries give 20.
int CZnacka::PocetTeles() const {
  int count = 0;
  for (int i = 0; i < Models.Count; i++) {
    const CModel* model = Models.Array[i];
    if (model == nullptr) continue;
    for (int j = 0; j < model->Rows.Count; j++)
      if (model->Rows.Array[j] != nullptr) count += model->Rows.Array[j]->Radiators.Count;
  }
  return count;
}

// A brand without models in memory, as after reading just the header, has only its own flag to go
// by.
int CZnacka::MaChlazeni() const {
  if (Models.Count == 0) return Cooling ? 1 : 0;
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr && Models.Array[i]->Cooling) return 1;
  return 0;
}

int CZnacka::MaOblibene() const {
  if (Models.Count == 0) return Favourites ? 1 : 0;
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr && Models.Array[i]->MaOblibene()) return 1;
  return 0;
}

// Looks at the models' marks alone: a changed row or radiator shows up here only if its model is
// marked as well.
int CZnacka::JeZmenena() const {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr && Models.Array[i]->Changed) return 1;
  return 0;
}

void CZnacka::ZrusZmeny() {
  for (int i = 0; i < Models.Count; i++) {
    CModel* model = Models.Array[i];
    if (model == nullptr) continue;
    model->Changed = 0;
    for (int j = 0; j < model->Rows.Count; j++) {
      CRada* row = model->Rows.Array[j];
      if (row == nullptr) continue;
      row->Changed = 0;
      // Only the two named bits are cleared; the radiator's other flags keep their values.
      for (int k = 0; k < row->Radiators.Count; k++)
        if (row->Radiators.Array[k] != nullptr)
          row->Radiators.Array[k]->Flags &= ~(CTeleso::FLAG_CHANGED | CTeleso::FLAG_BIT31);
    }
  }
}

// One incomplete model is enough for 0, and a brand without models counts as complete. The
// Complete field is not consulted.
int CZnacka::JeKompletni() const {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr && !Models.Array[i]->JeKompletni()) return 0;
  return 1;
}

void CZnacka::PridejKOblibenym() {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr) Models.Array[i]->PridejKOblibenym();
  // MaOblibene reads this flag when the brand has no models, so it is set even if the loop found
  // nothing to mark.
  Favourites = 1;
}

void CZnacka::OdeberZOblibenych() {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr) Models.Array[i]->OdeberZOblibenych();
  Favourites = 0;
}

// Only order numbers match models and rows; IDs and names may have changed
// since the favourites file was written.
void CZnacka::PrevezmiOblibene(const CZnacka& scratch) {
  CALL_STACK_MESSAGE("CZnacka::PrevezmiOblibene()");
  for (int i = 0; i < scratch.Models.Count; i++) {
    const CModel* marked = scratch.Models.Array[i];
    CModel* model = marked != nullptr ? NajdiModelPodlePoradi(marked->OrderNumber) : nullptr;
    if (model == nullptr) continue;
    for (int j = 0; j < marked->Rows.Count; j++) {
      const CRada* markedRow = marked->Rows.Array[j];
      CRada* row = markedRow != nullptr ? model->NajdiRaduPodlePoradi(markedRow->OrderNumber)
                                        : nullptr;
      // The value is copied either way, so a row unmarked in scratch is unmarked here too. Rows
      // without a counterpart keep their mark.
      if (row != nullptr) row->Favourite = markedRow->Favourite;
    }
  }
  Favourites = Models.Count == 0 ? scratch.Favourites : MaOblibene();
}

bool CZnacka::UpravCeny(int kind, double value) {
  std::vector<CString> outside;
  CenyMimoRozsah(kind, value, outside);
  // The first pass only collects names; a single one ends the call here, before the second pass
  // has altered any model's prices.
  if (!outside.empty()) return false;
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr) Models.Array[i]->UpravCeny(kind, value);
  return true;
}

void CZnacka::CenyMimoRozsah(int kind, double value, std::vector<CString>& names) const {
  for (int i = 0; i < Models.Count; i++)
    if (Models.Array[i] != nullptr) Models.Array[i]->CenyMimoRozsah(kind, value, names);
}

void CZnacka::OdeberModel(CModel* model) {
  int index;
  if (Models.FindPtr(model, index)) Models.Array.Delete(index);
}

}  // namespace tobrask
