#include "CatTeleso.h"

#include "CallStack.h"
#include "Rada.h"

namespace tobrask {

CTeleso::CTeleso() { Clear(); }

CTeleso::CTeleso(const CTeleso& source) : CRoot() {
  Clear();
  *this = source;
}

void CTeleso::Clear() {
  FlowKind = ModelID = RowID = Number = RadiatorID = 0;
  ProductNumber[0] = TOS[0] = Valve[0] = Date[0] = Currency[0] = '\0';
  Sections = QTn = Reserved = LT = 0;
  V = SL = M = 0.0;
  n = PhiN = 1.0;
  Price = 0.0;
  FlowFactor = 1.0;
  NSP = PV = Flags = CoefType = 0;
  PressureLossCoef = NENASTAVENO;
  QTnc = 0;
  nc = 1.0;
  SourceFile.Empty();
  Row = nullptr;
  PriceAddition = 0.0;
  ErrorMark = 0;
}

CTeleso& CTeleso::operator=(const CTeleso& source) {
  if (this == &source) return *this;
  FlowKind = source.FlowKind;
  ModelID = source.ModelID;
  RowID = source.RowID;
  Number = source.Number;
  RadiatorID = source.RadiatorID;
  KopirujText(ProductNumber, source.ProductNumber);
  KopirujText(TOS, source.TOS);
  KopirujText(Valve, source.Valve);
  KopirujText(Date, source.Date);
  KopirujText(Currency, source.Currency);
  Sections = source.Sections;
  QTn = source.QTn;
  Reserved = source.Reserved;
  LT = source.LT;
  V = source.V;
  SL = source.SL;
  M = source.M;
  n = source.n;
  PhiN = source.PhiN;
  Price = source.Price;
  FlowFactor = source.FlowFactor;
  NSP = source.NSP;
  PV = source.PV;
  Flags = source.Flags;
  CoefType = source.CoefType;
  PressureLossCoef = source.PressureLossCoef;
  QTnc = source.QTnc;
  nc = source.nc;
  SourceFile = source.SourceFile;
  Row = source.Row;
  PriceAddition = source.PriceAddition;
  return *this;
}

int CTeleso::JeKompletni() const {
  return QTn > 0 && LT > 0 && n > 0 && PhiN > 0 && ErrorMark == 0;
}

void CTeleso::NastavDatum() { DnesniDatum(Date, sizeof Date); }

void CTeleso::OznacZmenu() {
  CALL_STACK_MESSAGE("CTeleso::OznacZmenu()");
  NastavDatum();
  Flags |= FLAG_CHANGED | FLAG_HIGHLIGHTED;
  if (Row != nullptr) Row->OznacZmenu();
}

}  // namespace tobrask
