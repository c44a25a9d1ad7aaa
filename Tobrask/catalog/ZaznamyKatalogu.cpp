// Stored records of the catalogue classes in every version that is read.
#include <string.h>

#include "CallStack.h"
#include "idfields.h"
#include "Znacka.h"

namespace tobrask {

// ---- CIDString (3705, version 0) ------------------------------------------

int CIDString::Store(CIdStream& stream) {
  return ulozeni::Zapis(stream).DlouhyText(Text).Vysledek();
}

int CIDString::Load(CIdStream& stream) {
  return ulozeni::Cteni(stream).DlouhyText(Text).Vysledek();
}

// ---- CTeleso (3704, versions 0 to 3; 3 written) ----------------------------

int CTeleso::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CTeleso::Store()");
  // The file holds no change mark; the object keeps it until its file is
  // saved (CZnacka::ZrusZmeny), so that a failed write loses none.
  const int32_t stored = Flags & ~(FLAG_CHANGED | FLAG_BIT31);
  ulozeni::Zapis out(stream);
  out.Vypln(g_PocetVyplne).Cislo(FlowKind).Cislo(ModelID).Cislo(RowID).Cislo(Number).Cislo(RadiatorID);
  out.KratkyText(ProductNumber).KratkyText(TOS).KratkyText(Valve).KratkyText(Date).KratkyText(Currency);
  out.Cislo(Sections).Cislo(QTn).Cislo(Reserved).Cislo(LT);
  out.Realne(V).Realne(SL).Realne(M).Realne(n).Realne(PhiN).Realne(FlowFactor).Realne(Price);
  out.Cislo(NSP).Cislo(PV).Cislo(stored).Cislo(CoefType).Realne(PressureLossCoef);
  out.Cislo(QTnc).Realne(nc);
  return out.Vysledek();
}

int CTeleso::LoadVersion(CIdStream& stream, int version) {
  ulozeni::Cteni in(stream);
  in.Vypln(g_PocetVyplne).Cislo(FlowKind).Cislo(ModelID).Cislo(RowID).Cislo(Number);
  if (version >= 1) in.Cislo(RadiatorID);
  in.KratkyText(ProductNumber, sizeof ProductNumber).KratkyText(TOS, sizeof TOS);
  in.KratkyText(Valve, sizeof Valve).KratkyText(Date, sizeof Date).KratkyText(Currency, sizeof Currency);
  in.Cislo(Sections).Cislo(QTn).Cislo(Reserved).Cislo(LT);
  in.Udaj(V).Udaj(SL).Udaj(M).Udaj(n).Udaj(PhiN).Udaj(FlowFactor).Udaj(Price);
  in.Cislo(NSP).Cislo(PV).Cislo(Flags).Cislo(CoefType).Udaj(PressureLossCoef);
  if (version >= 3) in.Cislo(QTnc).Udaj(nc);
  if (version == 0) RadiatorID = Number;
  // Older files knew no change marks: everything counts as highlighted.
  if (version <= 1) Flags = FLAG_HIGHLIGHTED;
  return in.Vysledek();
}

// A catalogue has thousands of radiators: each version's frame is a literal,
// pushed without formatting, and reads as the formatted one did.
int CTeleso::Load(CIdStream& stream) {
  CALL_STACK_MESSAGE("CTeleso::Load(0)");
  return LoadVersion(stream, 0);
}
int CTeleso::Load1(CIdStream& stream) {
  CALL_STACK_MESSAGE("CTeleso::Load(1)");
  return LoadVersion(stream, 1);
}
int CTeleso::Load2(CIdStream& stream) {
  CALL_STACK_MESSAGE("CTeleso::Load(2)");
  return LoadVersion(stream, 2);
}
int CTeleso::Load3(CIdStream& stream) {
  CALL_STACK_MESSAGE("CTeleso::Load(3)");
  return LoadVersion(stream, 3);
}

// ---- CRada (3703, versions 0 to 3; 3 written) -------------------------------

int CRada::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CRada::Store()");
  ulozeni::Zapis out(stream);
  out.Cislo(ModelID).Cislo(RowID).KratkyText(Name).KratkyText(OldCatalogueNumber).KratkyText(CatalogueNumber);
  out.KratkyText(Date).KratkyText(Source).KratkyText(Valve).KratkyText(EndOfProduction).KratkyText(StartOfProduction);
  out.DlouhyText(LongText).DlouhyText(Note);
  out.Cislo(H).Cislo(B).Cislo(b).Cislo(h);
  out.Realne(n).Realne(tw1n).Realne(tw2n).Realne(tDn);
  for (double value : AT) out.Realne(value);
  for (double value : ZT) out.Realne(value);
  out.Cislo(hp).Cislo(RowCode).Cislo(Norm).Cislo(ProductionEnded).Cislo(Measured).Cislo(OrderNumber);
  out.Cislo(GeomDimension).Cislo(LGA).Cislo(Sectional).Cislo(0).Cislo(Highlighted);  // changed: as CTeleso
  const structModul& m = Modul;
  out.KratkyText(m.ProductNumberTemplate).KratkyText(m.TOSTemplate);
  out.Cislo(m.UseV).Cislo(m.UseM).Cislo(m.UseQ).Cislo(m.UseS).Cislo(m.UseProductNumber).Cislo(m.UseTOS);
  out.Cislo(m.UseExponent).Cislo(m.UsePhi).Cislo(m.UseLengthAddition);
  out.Cislo(m.SectionWidth).Cislo(m.LengthStep).Cislo(m.SectionsMax).Cislo(m.SectionsMin);
  out.Cislo(m.LengthMax).Cislo(m.LengthMin).Cislo(m.LengthAddition);
  out.Realne(m.Vmod).Realne(m.Mmod).Realne(m.Qmod).Realne(m.Smod).Realne(m.Spare).Realne(m.PhiN);
  out.Cislo(RadiatorCounter).Realne(nc).Realne(tw1c).Realne(tw2c).Realne(tDc);
  out.Objekt(Radiators);
  return out.Vysledek();
}

namespace {

// Versions 0 and 1 kept the generation parameters as one 152-byte block.
const int MODUL_V1_SIZE = 152;

int32_t BlockInt(const unsigned char* block, int offset) {
  int32_t value;
  memcpy(&value, block + offset, sizeof value);
  return value;
}

// Read as the later versions read the same fields (ulozeni::Cteni::Udaj):
// a NaN or an infinity is not set.
double BlockDouble(const unsigned char* block, int offset) {
  return SmysluplneNeboNenastaveno(RealneZBajtu(block + offset));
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

void CRada::LoadModul(ulozeni::Cteni& in, int version) {
  structModul& m = Modul;
  if (version <= 1) {
    unsigned char block[MODUL_V1_SIZE];
    if (in.Bajty(block, sizeof block).Vysledek()) ModulFromBlock(m, block);
    return;
  }
  in.KratkyText(m.ProductNumberTemplate, 31).KratkyText(m.TOSTemplate, 31);
  in.Cislo(m.UseV).Cislo(m.UseM).Cislo(m.UseQ).Cislo(m.UseS).Cislo(m.UseProductNumber).Cislo(m.UseTOS);
  in.Cislo(m.UseExponent).Cislo(m.UsePhi);
  if (version >= 3) in.Cislo(m.UseLengthAddition);
  int32_t* sizes[6] = {&m.SectionWidth, &m.LengthStep, &m.SectionsMax,
                       &m.SectionsMin,  &m.LengthMax,  &m.LengthMin};
  for (int32_t* size : sizes) in.Cislo(*size);
  if (version >= 3) in.Cislo(m.LengthAddition);
  in.Udaj(m.Vmod).Udaj(m.Mmod).Udaj(m.Qmod).Udaj(m.Smod).Udaj(m.Spare).Udaj(m.PhiN);
  // Version 2 files may carry garbage in these sizes.
  if (version == 2)
    for (int32_t* size : sizes)
      if (*size > 10000 || *size < -10000) *size = 0;
}

int CRada::LoadVersion(CIdStream& stream, int version) {
  ulozeni::Cteni in(stream);
  in.Cislo(ModelID).Cislo(RowID).KratkyText(Name, sizeof Name);
  in.KratkyText(OldCatalogueNumber, sizeof OldCatalogueNumber);
  in.KratkyText(CatalogueNumber, sizeof CatalogueNumber).KratkyText(Date, sizeof Date);
  in.KratkyText(Source, sizeof Source).KratkyText(Valve, sizeof Valve);
  in.KratkyText(EndOfProduction, sizeof EndOfProduction);
  in.KratkyText(StartOfProduction, sizeof StartOfProduction);
  in.DlouhyText(LongText, sizeof LongText).DlouhyText(Note);
  in.Cislo(H).Cislo(B).Cislo(b).Cislo(h);
  in.Udaj(n).Udaj(tw1n).Udaj(tw2n).Udaj(tDn);
  for (double& value : AT) in.Udaj(value);
  for (double& value : ZT) in.Udaj(value);
  in.Cislo(hp).Cislo(RowCode).Cislo(Norm).Cislo(ProductionEnded).Cislo(Measured).Cislo(OrderNumber);
  in.Cislo(GeomDimension).Cislo(LGA).Cislo(Sectional).Cislo(Changed).Cislo(Highlighted);
  LoadModul(in, version);
  if (version >= 1) in.Cislo(RadiatorCounter);
  if (version >= 2) in.Udaj(nc).Udaj(tw1c).Udaj(tw2c).Udaj(tDc);
  in.Objekt(Radiators);
  PrepoctiPocitadloTeles();
  return in.Vysledek();
}

int CRada::Load0(CIdStream& stream) {
  CALL_STACK_MESSAGE("CRada::Load(0)");
  return LoadVersion(stream, 0);
}
int CRada::Load1(CIdStream& stream) {
  CALL_STACK_MESSAGE("CRada::Load(1)");
  return LoadVersion(stream, 1);
}
int CRada::Load2(CIdStream& stream) {
  CALL_STACK_MESSAGE("CRada::Load(2)");
  return LoadVersion(stream, 2);
}
int CRada::Load3(CIdStream& stream) {
  CALL_STACK_MESSAGE("CRada::Load(3)");
  return LoadVersion(stream, 3);
}

// ---- CModel (3702, versions 0 to 2; 2 written) -----------------------------

// The warranty and the three pressures and temperature stand twice in the
// record; the reader keeps the second reading.
int CModel::Store(CIdStream& stream) {
  CALL_STACK_MESSAGE("CModel::Store()");
  ulozeni::Zapis out(stream);
  out.Vypln(g_PocetVyplne).Cislo(ModelID).KratkyText(BrandLabel).KratkyText(Name).KratkyText(CatalogueNumber).KratkyText(Date);
  out.DlouhyText(Note).Realne(TestOverpressure).Realne(WorkingOverpressure).Realne(WorkingTemperature);
  out.Cislo(Warranty).Cislo(OrderNumber).Cislo(Warranty);
  for (int32_t value : Classification) out.Cislo(value);
  for (int32_t value : Connection) out.Cislo(value);
  out.Realne(TestOverpressure).Realne(WorkingOverpressure).Realne(WorkingTemperature);
  out.Cislo(ElectricInsert).Cislo(MountingSet).Cislo(0).Cislo(Highlighted);  // changed: as CTeleso
  out.Cislo(RowCounter).Cislo(Cooling);
  out.Objekt(Pictures).Objekt(Rows);
  return out.Vysledek();
}

int CModel::LoadVersion(CIdStream& stream, int version) {
  CALL_STACK_MESSAGE("CModel::Load(%d)", version);
  ulozeni::Cteni in(stream);
  in.Vypln(g_PocetVyplne).Cislo(ModelID).KratkyText(BrandLabel, sizeof BrandLabel).KratkyText(Name, sizeof Name);
  in.KratkyText(CatalogueNumber, sizeof CatalogueNumber).KratkyText(Date, sizeof Date).DlouhyText(Note);
  in.Udaj(TestOverpressure).Udaj(WorkingOverpressure).Udaj(WorkingTemperature);
  in.Cislo(Warranty).Cislo(OrderNumber).Cislo(Warranty);
  for (int32_t& value : Classification) in.Cislo(value);
  for (int32_t& value : Connection) in.Cislo(value);
  in.Udaj(TestOverpressure).Udaj(WorkingOverpressure).Udaj(WorkingTemperature);
  in.Cislo(ElectricInsert).Cislo(MountingSet).Cislo(Changed).Cislo(Highlighted);
  if (version >= 1) in.Cislo(RowCounter);
  if (version >= 2) in.Cislo(Cooling);
  in.Objekt(Pictures).Objekt(Rows);
  if (version == 0) {
    RowCounter = 0;
    for (int i = 0; i < Rows.Count; i++)
      if (Rows.Array[i] != nullptr && Rows.Array[i]->RowID > RowCounter)
        RowCounter = Rows.Array[i]->RowID;
  }
  if (version <= 1) Cooling = 0;
  return in.Vysledek();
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
  ulozeni::Zapis out(stream);
  out.Cislo(ID).PevnyText(NameField, sizeof NameField).PevnyText(VersionText, sizeof VersionText);
  out.KratkyText(BrandName).Cislo(BrandNumber).Cislo(Complete);
  out.DlouhyText(TransferText).DlouhyText(DocumentationText).DlouhyText(Note);
  out.Cislo(ModelCounter).Cislo(Cooling).Vypln(g_PocetVyplne).Objekt(Models);
  return out.Vysledek();
}

// Fields 1 to 9 in every version, 10 and 11 as the version has them.
int CZnacka::LoadHeader(CIdStream& stream, int version, int withCounters) {
  ulozeni::Cteni in(stream);
  in.Cislo(ID).PevnyText(NameField, sizeof NameField).PevnyText(VersionText, sizeof VersionText);
  in.KratkyText(BrandName, sizeof BrandName).Cislo(BrandNumber).Cislo(Complete);
  in.DlouhyText(TransferText).DlouhyText(DocumentationText).DlouhyText(Note);
  if (withCounters && version >= 1) in.Cislo(ModelCounter);
  if (withCounters && version >= 2) in.Cislo(Cooling);
  Favourites = 0;
  if (version <= 1) Cooling = 0;
  return in.Vysledek();
}

int CZnacka::LoadVersion(CIdStream& stream, int version) {
  CALL_STACK_MESSAGE("CZnacka::Load(%d)", version);
  ulozeni::Cteni in(stream);
  int ok = LoadHeader(stream, version, 1);
  if (ok) in.Vypln(g_PocetVyplne).Objekt(Models);
  if (version == 0) {
    ModelCounter = 0;
    for (int i = 0; i < Models.Count; i++)
      if (Models.Array[i] != nullptr && Models.Array[i]->ModelID > ModelCounter)
        ModelCounter = Models.Array[i]->ModelID;
  }
  NastavVazby();
  return ok && in.Vysledek();
}

int CZnacka::Load0(CIdStream& stream) { return LoadVersion(stream, 0); }
int CZnacka::Load1(CIdStream& stream) { return LoadVersion(stream, 1); }
int CZnacka::Load2(CIdStream& stream) { return LoadVersion(stream, 2); }
int CZnacka::LoadInfo0(CIdStream& stream) { return LoadHeader(stream, 0, 0); }
int CZnacka::LoadInfo(CIdStream& stream) { return LoadHeader(stream, 2, 1); }

}  // namespace tobrask
