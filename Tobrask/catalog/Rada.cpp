#include "Rada.h"

#include <string.h>

#include "CallStack.h"
#include "Model.h"
#include "Money.h"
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

bool HodnotaUpravyVRozsahu(int kind, double value) {
  double highest;
  switch (kind) {
    case 0:
    case 1:
    case 4: highest = NEJVETSI_CENA; break;
    case 2: highest = NEJVETSI_SOUCINITEL; break;
    default: return true;  // clearing and the other kinds use no value
  }
  return JeKonecne(value) && value >= 0 && value <= highest && !BlizNuleNezVelicina(value);
}

namespace {

// Kinds 0 to 3 reach the priced radiators only, kind 4 the sectional rows only.
bool UpravaZasahne(const CRada& row, const CTeleso* radiator, int kind) {
  if (radiator == nullptr || (kind == 4 && !row.Sectional)) return false;
  return !(kind >= 0 && kind <= 3) || (JeNastaveno(radiator->Price) && radiator->Price > 0);
}

// A whole price from a product, rounded from its decimal value as money is
// (checked against the range before, so nothing overflows, and after, where
// a decimal half rounds up past its end).
bool CelaCena(double product, double* price) {
  if (!(product > -0.5 && product < NEJVETSI_CENA + 0.5)) return false;
  const double whole = RoundMoney(product);
  if (!(whole >= 0 && whole <= NEJVETSI_CENA)) return false;
  *price = whole;
  return true;
}

// The price the adjustment gives a reached radiator; false when it would
// lie outside 0 .. NEJVETSI_CENA or the value outside its kind's range. A
// product is compared with the range before it is formed, so nothing
// overflows whatever price the radiator holds.
bool UpravenaCena(const CTeleso& radiator, int kind, double value, double* price) {
  if (!HodnotaUpravyVRozsahu(kind, value)) return false;
  double result;
  switch (kind) {
    case 0: result = radiator.Price + value; break;
    case 1: result = radiator.Price - value; break;
    case 2:
      if (value > 0 && radiator.Price >= (NEJVETSI_CENA + 0.5) / value) return false;
      return CelaCena(radiator.Price * value, price);
    case 3: *price = NENASTAVENO; return true;
    case 4: return CelaCena(value * radiator.Sections, price);
    default: *price = radiator.Price; return true;
  }
  if (!(result >= 0 && result <= NEJVETSI_CENA)) return false;
  *price = result;
  return true;
}

}  // namespace

bool CRada::UpravCeny(int kind, double value) {
  CALL_STACK_MESSAGE("CRada::UpravCeny(%d, %g)", kind, value);
  std::vector<CString> outside;
  CenyMimoRozsah(kind, value, outside);
  if (!outside.empty()) return false;
  int reached = 0;
  for (int i = 0; i < Radiators.Count; i++) {
    CTeleso* radiator = Radiators.Array[i];
    if (!UpravaZasahne(*this, radiator, kind)) continue;
    UpravenaCena(*radiator, kind, value, &radiator->Price);
    radiator->NastavDatum();
    radiator->Flags |= CTeleso::FLAG_CHANGED | CTeleso::FLAG_HIGHLIGHTED;
    reached++;
  }
  if (reached > 0) OznacZmenu();
  return true;
}

void CRada::CenyMimoRozsah(int kind, double value, std::vector<CString>& names) const {
  for (int i = 0; i < Radiators.Count; i++) {
    const CTeleso* radiator = Radiators.Array[i];
    double price;
    if (UpravaZasahne(*this, radiator, kind) && !UpravenaCena(*radiator, kind, value, &price))
      names.push_back(radiator->ProductNumber);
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
