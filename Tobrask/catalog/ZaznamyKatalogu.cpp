// Stored records of the catalogue classes in every version that is read.
#include <string.h>

#include "CallStack.h"
#include "PoleProudu.h"
#include "Znacka.h"

namespace tobrask {

// ---- CIDString (3705, version 0) ------------------------------------------

int CIDString::Store(CIdStream& stream) {
  return CZapisPoli(stream).Long(Text).Ok();
}

int CIDString::Load(CIdStream& stream) {
  return CCteniPoli(stream).Long(Text).Ok();
}

// ---- CTeleso (3704, versions 0 to 3; 3 written) ----------------------------

int CTeleso::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CTeleso::Store()");
  Flags &= ~(FLAG_CHANGED | FLAG_BIT31);
  CZapisPoli out(stream);
  out.Filler().I32(FlowKind).I32(ModelID).I32(RowID).I32(Number).I32(RadiatorID);
  out.Short(ProductNumber).Short(TOS).Short(Valve).Short(Date).Short(Currency);
  out.I32(Sections).I32(QTn).I32(Reserved).I32(LT);
  out.Dbl(V).Dbl(SL).Dbl(M).Dbl(n).Dbl(PhiN).Dbl(FlowFactor).Dbl(Price);
  out.I32(NSP).I32(PV).I32(Flags).I32(CoefType).Dbl(PressureLossCoef);
  out.I32(QTnc).Dbl(nc);
  return out.Ok();
}

int CTeleso::LoadVersion(CIdStream& stream, int version) {
  CALL_STACK_MESSAGE("CTeleso::Load(%d)", version);
  CCteniPoli in(stream);
  in.Filler().I32(FlowKind).I32(ModelID).I32(RowID).I32(Number);
  if (version >= 1) in.I32(RadiatorID);
  in.Short(ProductNumber, sizeof ProductNumber).Short(TOS, sizeof TOS);
  in.Short(Valve, sizeof Valve).Short(Date, sizeof Date).Short(Currency, sizeof Currency);
  in.I32(Sections).I32(QTn).I32(Reserved).I32(LT);
  in.Dbl(V).Dbl(SL).Dbl(M).Dbl(n).Dbl(PhiN).Dbl(FlowFactor).Dbl(Price);
  in.I32(NSP).I32(PV).I32(Flags).I32(CoefType).Dbl(PressureLossCoef);
  if (version >= 3) in.I32(QTnc).Dbl(nc);
  if (version == 0) RadiatorID = Number;
  // Older files knew no change marks: everything counts as highlighted.
  if (version <= 1) Flags = FLAG_HIGHLIGHTED;
  return in.Ok();
}

int CTeleso::Load(CIdStream& stream) { return LoadVersion(stream, 0); }
int CTeleso::Load1(CIdStream& stream) { return LoadVersion(stream, 1); }
int CTeleso::Load2(CIdStream& stream) { return LoadVersion(stream, 2); }
int CTeleso::Load3(CIdStream& stream) { return LoadVersion(stream, 3); }

// ---- CRada (3703, versions 0 to 3; 3 written) -------------------------------

int CRada::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CRada::Store()");
  Changed = 0;
  CZapisPoli out(stream);
  out.I32(ModelID).I32(RowID).Short(Name).Short(OldCatalogueNumber).Short(CatalogueNumber);
  out.Short(Date).Short(Source).Short(Valve).Short(EndOfProduction).Short(StartOfProduction);
  out.Long(LongText).Long(Note);
  out.I32(H).I32(B).I32(b).I32(h);
  out.Dbl(n).Dbl(tw1n).Dbl(tw2n).Dbl(tDn);
  for (double value : AT) out.Dbl(value);
  for (double value : ZT) out.Dbl(value);
  out.I32(hp).I32(RowCode).I32(Norm).I32(ProductionEnded).I32(Measured).I32(OrderNumber);
  out.I32(GeomDimension).I32(LGA).I32(Sectional).I32(Changed).I32(Highlighted);
  const structModul& m = Modul;
  out.Short(m.ProductNumberTemplate).Short(m.TOSTemplate);
  out.I32(m.UseV).I32(m.UseM).I32(m.UseQ).I32(m.UseS).I32(m.UseProductNumber).I32(m.UseTOS);
  out.I32(m.UseExponent).I32(m.UsePhi).I32(m.UseLengthAddition);
  out.I32(m.SectionWidth).I32(m.LengthStep).I32(m.SectionsMax).I32(m.SectionsMin);
  out.I32(m.LengthMax).I32(m.LengthMin).I32(m.LengthAddition);
  out.Dbl(m.Vmod).Dbl(m.Mmod).Dbl(m.Qmod).Dbl(m.Smod).Dbl(m.Spare).Dbl(m.PhiN);
  out.I32(RadiatorCounter).Dbl(nc).Dbl(tw1c).Dbl(tw2c).Dbl(tDc);
  out.Object(Radiators);
  return out.Ok();
}

namespace {

// Versions 0 and 1 kept the generation parameters as one 152-byte block.
const int MODUL_V1_SIZE = 152;

int32_t BlockInt(const unsigned char* block, int offset) {
  int32_t value;
  memcpy(&value, block + offset, sizeof value);
  return value;
}

double BlockDouble(const unsigned char* block, int offset) {
  double value;
  memcpy(&value, block + offset, sizeof value);
  return value;
}

void ModulFromBlock(structModul& m, const unsigned char* block) {
  KopirujText(m.ProductNumberTemplate, reinterpret_cast<const char*>(block), 31);
  KopirujText(m.TOSTemplate, reinterpret_cast<const char*>(block + 31), 31);
  int32_t* flags[9] = {&m.UseV,           &m.UseM,   &m.UseQ,        &m.UseS,
                       &m.UseProductNumber, &m.UseTOS, &m.UseExponent, &m.UsePhi,
                       &m.UseLengthAddition};
  for (int i = 0; i < 9; i++) *flags[i] = BlockInt(block, 64 + 4 * i);
  int32_t* sizes[7] = {&m.SectionWidth, &m.LengthStep, &m.SectionsMax,   &m.SectionsMin,
                       &m.LengthMax,    &m.LengthMin,  &m.LengthAddition};
  for (int i = 0; i < 7; i++) *sizes[i] = BlockInt(block, 100 + 4 * i);
  m.Vmod = BlockDouble(block, 128);
  m.Mmod = BlockDouble(block, 136);
  m.Qmod = BlockDouble(block, 144);
}

}  // namespace

void CRada::LoadModul(CCteniPoli& in, int version) {
  structModul& m = Modul;
  if (version <= 1) {
    unsigned char block[MODUL_V1_SIZE];
    if (in.Bytes(block, sizeof block).Ok()) ModulFromBlock(m, block);
    return;
  }
  in.Short(m.ProductNumberTemplate, 31).Short(m.TOSTemplate, 31);
  in.I32(m.UseV).I32(m.UseM).I32(m.UseQ).I32(m.UseS).I32(m.UseProductNumber).I32(m.UseTOS);
  in.I32(m.UseExponent).I32(m.UsePhi);
  if (version >= 3) in.I32(m.UseLengthAddition);
  int32_t* sizes[6] = {&m.SectionWidth, &m.LengthStep, &m.SectionsMax,
                       &m.SectionsMin,  &m.LengthMax,  &m.LengthMin};
  for (int32_t* size : sizes) in.I32(*size);
  if (version >= 3) in.I32(m.LengthAddition);
  in.Dbl(m.Vmod).Dbl(m.Mmod).Dbl(m.Qmod).Dbl(m.Smod).Dbl(m.Spare).Dbl(m.PhiN);
  // Version 2 files may carry garbage in these sizes.
  if (version == 2)
    for (int32_t* size : sizes)
      if (*size > 10000 || *size < -10000) *size = 0;
}

int CRada::LoadVersion(CIdStream& stream, int version) {
  CALL_STACK_MESSAGE("CRada::Load(%d)", version);
  CCteniPoli in(stream);
  in.I32(ModelID).I32(RowID).Short(Name, sizeof Name);
  in.Short(OldCatalogueNumber, sizeof OldCatalogueNumber);
  in.Short(CatalogueNumber, sizeof CatalogueNumber).Short(Date, sizeof Date);
  in.Short(Source, sizeof Source).Short(Valve, sizeof Valve);
  in.Short(EndOfProduction, sizeof EndOfProduction);
  in.Short(StartOfProduction, sizeof StartOfProduction);
  in.Long(LongText, sizeof LongText).Long(Note);
  in.I32(H).I32(B).I32(b).I32(h);
  in.Dbl(n).Dbl(tw1n).Dbl(tw2n).Dbl(tDn);
  for (double& value : AT) in.Dbl(value);
  for (double& value : ZT) in.Dbl(value);
  in.I32(hp).I32(RowCode).I32(Norm).I32(ProductionEnded).I32(Measured).I32(OrderNumber);
  in.I32(GeomDimension).I32(LGA).I32(Sectional).I32(Changed).I32(Highlighted);
  LoadModul(in, version);
  if (version >= 1) in.I32(RadiatorCounter);
  if (version >= 2) in.Dbl(nc).Dbl(tw1c).Dbl(tw2c).Dbl(tDc);
  in.Object(Radiators);
  PrepoctiPocitadloTeles();
  return in.Ok();
}

int CRada::Load0(CIdStream& stream) { return LoadVersion(stream, 0); }
int CRada::Load1(CIdStream& stream) { return LoadVersion(stream, 1); }
int CRada::Load2(CIdStream& stream) { return LoadVersion(stream, 2); }
int CRada::Load3(CIdStream& stream) { return LoadVersion(stream, 3); }

// ---- CModel (3702, versions 0 to 2; 2 written) -----------------------------

// The warranty and the three pressures and temperature stand twice in the
// record; the reader keeps the second reading.
int CModel::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CModel::Store()");
  Changed = 0;
  CZapisPoli out(stream);
  out.Filler().I32(ModelID).Short(BrandLabel).Short(Name).Short(CatalogueNumber).Short(Date);
  out.Long(Note).Dbl(TestOverpressure).Dbl(WorkingOverpressure).Dbl(WorkingTemperature);
  out.I32(Warranty).I32(OrderNumber).I32(Warranty);
  for (int32_t value : Classification) out.I32(value);
  for (int32_t value : Connection) out.I32(value);
  out.Dbl(TestOverpressure).Dbl(WorkingOverpressure).Dbl(WorkingTemperature);
  out.I32(ElectricInsert).I32(MountingSet).I32(Changed).I32(Highlighted);
  out.I32(RowCounter).I32(Cooling);
  out.Object(Pictures).Object(Rows);
  return out.Ok();
}

int CModel::LoadVersion(CIdStream& stream, int version) {
  CALL_STACK_MESSAGE("CModel::Load(%d)", version);
  CCteniPoli in(stream);
  in.Filler().I32(ModelID).Short(BrandLabel, sizeof BrandLabel).Short(Name, sizeof Name);
  in.Short(CatalogueNumber, sizeof CatalogueNumber).Short(Date, sizeof Date).Long(Note);
  in.Dbl(TestOverpressure).Dbl(WorkingOverpressure).Dbl(WorkingTemperature);
  in.I32(Warranty).I32(OrderNumber).I32(Warranty);
  for (int32_t& value : Classification) in.I32(value);
  for (int32_t& value : Connection) in.I32(value);
  in.Dbl(TestOverpressure).Dbl(WorkingOverpressure).Dbl(WorkingTemperature);
  in.I32(ElectricInsert).I32(MountingSet).I32(Changed).I32(Highlighted);
  if (version >= 1) in.I32(RowCounter);
  if (version >= 2) in.I32(Cooling);
  in.Object(Pictures).Object(Rows);
  if (version == 0) {
    RowCounter = 0;
    for (int i = 0; i < Rows.Count; i++)
      if (Rows.Array[i] != nullptr && Rows.Array[i]->RowID > RowCounter)
        RowCounter = Rows.Array[i]->RowID;
  }
  if (version <= 1) Cooling = 0;
  return in.Ok();
}

int CModel::Load0(CIdStream& stream) { return LoadVersion(stream, 0); }
int CModel::Load1(CIdStream& stream) { return LoadVersion(stream, 1); }
int CModel::Load2(CIdStream& stream) { return LoadVersion(stream, 2); }

// ---- CZnacka (3701, versions 0 to 2 and 80; 2 written, 80 in format 8) -----

int CZnacka::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CZnacka::Store()");
  KopirujText(NameField, "TOBRA003");
  Complete = JeKompletni();
  Cooling = MaChlazeni();
  CZapisPoli out(stream);
  out.I32(ID).Raw(NameField, sizeof NameField).Raw(VersionText, sizeof VersionText);
  out.Short(BrandName).I32(BrandNumber).I32(Complete);
  out.Long(TransferText).Long(DocumentationText).Long(Note);
  out.I32(ModelCounter).I32(Cooling).Filler().Object(Models);
  return out.Ok();
}

// Fields 1 to 9 in every version, 10 and 11 as the version has them.
int CZnacka::LoadHeader(CIdStream& stream, int version, int withCounters) {
  CCteniPoli in(stream);
  in.I32(ID).Raw(NameField, sizeof NameField).Raw(VersionText, sizeof VersionText);
  in.Short(BrandName, sizeof BrandName).I32(BrandNumber).I32(Complete);
  in.Long(TransferText).Long(DocumentationText).Long(Note);
  if (withCounters && version >= 1) in.I32(ModelCounter);
  if (withCounters && version >= 2) in.I32(Cooling);
  Favourites = 0;
  if (version <= 1) Cooling = 0;
  return in.Ok();
}

int CZnacka::LoadVersion(CIdStream& stream, int version) {
  CALL_STACK_MESSAGE("CZnacka::Load(%d)", version);
  CCteniPoli in(stream);
  int ok = LoadHeader(stream, version, 1);
  if (ok) in.Filler().Object(Models);
  if (version == 0) {
    ModelCounter = 0;
    for (int i = 0; i < Models.Count; i++)
      if (Models.Array[i] != nullptr && Models.Array[i]->ModelID > ModelCounter)
        ModelCounter = Models.Array[i]->ModelID;
  }
  NastavVazby();
  return ok && in.Ok();
}

int CZnacka::Load0(CIdStream& stream) { return LoadVersion(stream, 0); }
int CZnacka::Load1(CIdStream& stream) { return LoadVersion(stream, 1); }
int CZnacka::Load2(CIdStream& stream) { return LoadVersion(stream, 2); }
int CZnacka::LoadInfo0(CIdStream& stream) { return LoadHeader(stream, 0, 0); }
int CZnacka::LoadInfo(CIdStream& stream) { return LoadHeader(stream, 2, 1); }

}  // namespace tobrask
