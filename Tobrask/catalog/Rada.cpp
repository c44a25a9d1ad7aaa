#include "Rada.h"

#include <string.h>

#include "CallStack.h"
#include "Model.h"
#include "strutil.h"

namespace tobrask {

void structModul::Reset() {
  memset(this, 0, sizeof *this);
  PhiN = 1.0;
}

CRada::CRada() : Radiators(5, 2, 1) {
  Clear();
  Modul.Reset();
}

CRada::CRada(const CRada& source) : CRoot(), Radiators(5, 2, 1) {
  Clear();
  Modul.Reset();
  *this = source;
}

CRada::~CRada() {}

// Everything but the generation parameters, which only the constructor resets.
void CRada::Clear() {
  ArchiveMark[0] = '\0';
  ModelID = RowID = 0;
  Name[0] = OldCatalogueNumber[0] = CatalogueNumber[0] = Date[0] = Source[0] = '\0';
  Valve[0] = EndOfProduction[0] = StartOfProduction[0] = LongText[0] = '\0';
  Note.Empty();
  H = B = b = h = hp = 0;
  n = 1.0;
  tw1n = tw2n = tDn = 0.0;
  for (int i = 0; i < 5; i++) AT[i] = ZT[i] = NENASTAVENO;
  RowCode = Norm = Measured = OrderNumber = GeomDimension = 0;
  Sectional = LGA = ProductionEnded = Changed = Highlighted = Favourite = 0;
  RadiatorCounter = 0;
  nc = 1.0;
  tw1c = 12.0;
  tw2c = 18.0;
  tDc = 26.0;
  Radiators.Array.DeleteAll();
  Model = nullptr;
  ErrorMark = 0;
}

CRada& CRada::operator=(const CRada& source) {
  CALL_STACK_MESSAGE("CRada::operator=()");
  if (this == &source) return *this;
  ModelID = source.ModelID;
  RowID = source.RowID;
  KopirujText(Name, source.Name);
  KopirujText(OldCatalogueNumber, source.OldCatalogueNumber);
  KopirujText(CatalogueNumber, source.CatalogueNumber);
  KopirujText(Date, source.Date);
  KopirujText(Source, source.Source);
  KopirujText(Valve, source.Valve);
  KopirujText(EndOfProduction, source.EndOfProduction);
  KopirujText(StartOfProduction, source.StartOfProduction);
  KopirujText(LongText, source.LongText);
  Note = source.Note;
  H = source.H;
  B = source.B;
  b = source.b;
  h = source.h;
  hp = source.hp;
  n = source.n;
  tw1n = source.tw1n;
  tw2n = source.tw2n;
  tDn = source.tDn;
  for (int i = 0; i < 5; i++) {
    AT[i] = source.AT[i];
    ZT[i] = source.ZT[i];
  }
  RowCode = source.RowCode;
  Norm = source.Norm;
  Measured = source.Measured;
  OrderNumber = source.OrderNumber;
  GeomDimension = source.GeomDimension;
  Sectional = source.Sectional;
  LGA = source.LGA;
  ProductionEnded = source.ProductionEnded;
  Changed = source.Changed;
  Highlighted = source.Highlighted;
  Favourite = source.Favourite;
  nc = source.nc;
  tw1c = source.tw1c;
  tw2c = source.tw2c;
  tDc = source.tDc;
  Model = source.Model;
  Radiators.Array.DeleteAll();
  for (int i = 0; i < source.Radiators.Count; i++) {
    const CTeleso* radiator = source.Radiators.Array[i];
    if (radiator == nullptr) continue;
    CTeleso* copy = new CTeleso(*radiator);
    copy->Row = this;
    if (Radiators.Array.Add(copy) < 0) delete copy;
  }
  return *this;
}

void CRada::NastavVazby() {
  for (int i = 0; i < Radiators.Count; i++) {
    CTeleso* radiator = Radiators.Array[i];
    if (radiator == nullptr) continue;
    radiator->Row = this;
    radiator->ModelID = ModelID;
    radiator->RowID = RowID;
  }
}

CTeleso* CRada::NajdiTelesoPodleID(int radiatorID) const {
  for (int i = 0; i < Radiators.Count; i++) {
    CTeleso* radiator = Radiators.Array[i];
    if (radiator != nullptr && radiator->RadiatorID == radiatorID) return radiator;
  }
  return nullptr;
}

CTeleso* CRada::NajdiTeleso(const char* productNumber) const {
  for (int i = 0; i < Radiators.Count; i++) {
    CTeleso* radiator = Radiators.Array[i];
    if (radiator != nullptr && StejnyText(radiator->ProductNumber, productNumber)) return radiator;
  }
  return nullptr;
}

int CRada::ObsahujeNSP() const {
  for (int i = 0; i < Radiators.Count; i++)
    if (Radiators.Array[i] != nullptr && Radiators.Array[i]->NSP) return 1;
  return 0;
}

int CRada::ObsahujePV() const {
  for (int i = 0; i < Radiators.Count; i++)
    if (Radiators.Array[i] != nullptr && Radiators.Array[i]->PV) return 1;
  return 0;
}

int CRada::JeKompletni() const {
  if (!(H > 0 && n > 0 && tw1n > 0 && tw2n > 0 && tDn > 0 && ErrorMark == 0)) return 0;
  for (int i = 0; i < Radiators.Count; i++)
    if (Radiators.Array[i] != nullptr && !Radiators.Array[i]->JeKompletni()) return 0;
  return 1;
}

void CRada::NastavDatum() { DnesniDatum(Date, sizeof Date); }

void CRada::OznacZmenu() {
  CALL_STACK_MESSAGE("CRada::OznacZmenu()");
  NastavDatum();
  Changed = Highlighted = 1;
  if (Model != nullptr) Model->OznacZmenu();
}

namespace {

// kind 0 add, 1 subtract, 2 multiply (whole result), 3 clear, 4 value per
// section (sectional rows only); other kinds only mark the radiators.
// Kinds 0 to 3 reach the priced radiators only.
bool UpravaZasahne(const CRada& row, const CTeleso* radiator, int kind) {
  if (radiator == nullptr || (kind == 4 && !row.Sectional)) return false;
  return !(kind >= 0 && kind <= 3) || (JeNastaveno(radiator->Price) && radiator->Price > 0);
}

double UpravenaCena(const CTeleso& radiator, int kind, double value) {
  switch (kind) {
    case 0: return radiator.Price + value;
    case 1: return radiator.Price - value;
    case 2: return RoundToInt(radiator.Price * value);
    case 3: return NENASTAVENO;
    case 4: return RoundToInt(value * radiator.Sections);
  }
  return radiator.Price;
}

}  // namespace

void CRada::UpravCeny(int kind, double value) {
  CALL_STACK_MESSAGE("CRada::UpravCeny(%d, %g)", kind, value);
  int reached = 0;
  for (int i = 0; i < Radiators.Count; i++) {
    CTeleso* radiator = Radiators.Array[i];
    if (!UpravaZasahne(*this, radiator, kind)) continue;
    radiator->Price = UpravenaCena(*radiator, kind, value);
    radiator->NastavDatum();
    radiator->Flags |= CTeleso::FLAG_CHANGED | CTeleso::FLAG_HIGHLIGHTED;
    reached++;
  }
  if (reached > 0) OznacZmenu();
}

void CRada::ZaporneCeny(int kind, double value, std::vector<CString>& names) const {
  for (int i = 0; i < Radiators.Count; i++) {
    const CTeleso* radiator = Radiators.Array[i];
    if (!UpravaZasahne(*this, radiator, kind)) continue;
    const double price = UpravenaCena(*radiator, kind, value);
    if (JeNastaveno(price) && price < 0) names.push_back(radiator->ProductNumber);
  }
}

void CRada::OdeberTeleso(CTeleso* radiator) {
  int index;
  if (Radiators.FindPtr(radiator, index)) Radiators.Array.Delete(index);
}

// The highest radiator ID, but at least count + 1 when the IDs lie below the
// count, so that a new radiator never takes an ID in use.
void CRada::PrepoctiPocitadloTeles() {
  int highest = 0;
  for (int i = 0; i < Radiators.Count; i++)
    if (Radiators.Array[i] != nullptr && Radiators.Array[i]->RadiatorID > highest)
      highest = Radiators.Array[i]->RadiatorID;
  RadiatorCounter = highest < Radiators.Count ? Radiators.Count + 1 : highest;
}

}  // namespace tobrask
