#include <gtest/gtest.h>

#include "catalog_helpers.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "KatalogSoubor.h"
#include "idstream.h"
#include "testsupport.h"

using namespace tobrask;

namespace cattest {

void Build(CZnacka& brand, const std::vector<ModelSpec>& models) {
  for (const ModelSpec& m : models) {
    CModel* model = new CModel;
    model->ModelID = m.id;
    model->OrderNumber = m.order;
    KopirujText(model->Name, m.name);
    for (const RowSpec& r : m.rows) {
      CRada* row = new CRada;
      row->RowID = r.id;
      row->OrderNumber = r.order;
      KopirujText(row->Name, r.name);
      row->H = 600;
      row->tw1n = 75;
      row->tw2n = 65;
      row->tDn = 20;
      for (int i = 1; i <= 2; i++) {
        CTeleso* radiator = new CTeleso;
        radiator->RadiatorID = radiator->Number = i;
        snprintf(radiator->ProductNumber, sizeof radiator->ProductNumber, "%s-%d-%d", m.name,
                 r.order, i);
        radiator->QTn = 500 * i;
        radiator->LT = 500 * i;
        radiator->Price = 1000.0 * i;
        row->Radiators.Array.Add(radiator);
      }
      model->Rows.Array.Add(row);
    }
    brand.Models.Array.Add(model);
  }
  brand.NastavVazby();
}

namespace {

#define SAME(field)                                                                        \
  if (!Equal(a.field, b.field))                                                            \
    return ::testing::AssertionFailure() << where << #field << " differs: " << Text(a.field) \
                                         << " / " << Text(b.field);

bool Equal(int32_t a, int32_t b) { return a == b; }
bool Equal(double a, double b) { return a == b || (isnan(a) && isnan(b)); }
bool Equal(const char* a, const char* b) { return strcmp(a, b) == 0; }
bool Equal(const CString& a, const CString& b) { return a == b; }
std::string Text(int32_t v) { return std::to_string(v); }
std::string Text(double v) { return std::to_string(v); }
std::string Text(const char* v) { return v; }
std::string Text(const CString& v) { return v.GetString(); }

::testing::AssertionResult SameRadiator(const CTeleso& a, const CTeleso& b, const std::string& where) {
  SAME(FlowKind) SAME(ModelID) SAME(RowID) SAME(Number) SAME(RadiatorID) SAME(ProductNumber)
  SAME(TOS) SAME(Valve) SAME(Date) SAME(Currency) SAME(Sections) SAME(QTn) SAME(Reserved)
  SAME(LT) SAME(V) SAME(SL) SAME(M) SAME(n) SAME(PhiN) SAME(Price) SAME(FlowFactor) SAME(NSP)
  SAME(PV) SAME(Flags) SAME(CoefType) SAME(PressureLossCoef) SAME(QTnc) SAME(nc)
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRow(const CRada& a, const CRada& b, const std::string& where) {
  SAME(ModelID) SAME(RowID) SAME(Name) SAME(OldCatalogueNumber) SAME(CatalogueNumber)
  SAME(Date) SAME(Source) SAME(Valve) SAME(EndOfProduction) SAME(StartOfProduction)
  SAME(LongText) SAME(Note) SAME(H) SAME(B) SAME(b) SAME(h) SAME(hp) SAME(n) SAME(tw1n)
  SAME(tw2n) SAME(tDn) SAME(RowCode) SAME(Norm) SAME(Measured) SAME(OrderNumber)
  SAME(GeomDimension) SAME(Sectional) SAME(LGA) SAME(ProductionEnded) SAME(Changed)
  SAME(Highlighted) SAME(RadiatorCounter) SAME(nc) SAME(tw1c) SAME(tw2c) SAME(tDc)
  for (int i = 0; i < 5; i++) { SAME(AT[i]) SAME(ZT[i]) }
  SAME(Modul.ProductNumberTemplate) SAME(Modul.TOSTemplate) SAME(Modul.UseV) SAME(Modul.UsePhi)
  SAME(Modul.UseLengthAddition) SAME(Modul.SectionWidth) SAME(Modul.LengthAddition)
  SAME(Modul.Vmod) SAME(Modul.Smod) SAME(Modul.Spare) SAME(Modul.PhiN)
  SAME(Radiators.Count)
  for (int i = 0; i < a.Radiators.Count; i++) {
    auto r = SameRadiator(*a.Radiators.Array[i], *b.Radiators.Array[i],
                          where + "radiator " + std::to_string(i) + ": ");
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameModel(const CModel& a, const CModel& b, const std::string& where) {
  SAME(ModelID) SAME(BrandLabel) SAME(Name) SAME(CatalogueNumber) SAME(Date) SAME(Note)
  SAME(OrderNumber) SAME(Warranty) SAME(TestOverpressure) SAME(WorkingOverpressure)
  SAME(WorkingTemperature) SAME(ElectricInsert) SAME(MountingSet) SAME(Cooling) SAME(Changed)
  SAME(Highlighted) SAME(RowCounter) SAME(Rows.Count) SAME(Pictures.Count)
  for (int i = 0; i < 5; i++) SAME(Classification[i])
  for (int i = 0; i < 3; i++) SAME(Connection[i])
  for (int i = 0; i < a.Pictures.Count; i++) SAME(Pictures.Array[i]->Text)
  for (int i = 0; i < a.Rows.Count; i++) {
    auto r = SameRow(*a.Rows.Array[i], *b.Rows.Array[i], where + "row " + std::to_string(i) + ": ");
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult SameStored(const CZnacka& a, const CZnacka& b) {
  const std::string where = "brand: ";
  SAME(ID) SAME(BrandNumber) SAME(NameField) SAME(VersionText) SAME(BrandName)
  SAME(TransferText) SAME(DocumentationText) SAME(Note) SAME(Complete) SAME(ModelCounter)
  SAME(Cooling) SAME(Models.Count)
  for (int i = 0; i < a.Models.Count; i++) {
    auto r = SameModel(*a.Models.Array[i], *b.Models.Array[i], "model " + std::to_string(i) + ": ");
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

std::vector<std::string> FavouriteRows(const CZnacka& brand) {
  std::vector<std::string> rows;
  for (int i = 0; i < brand.Models.Count; i++)
    for (int j = 0; j < brand.Models.Array[i]->Rows.Count; j++) {
      const CRada* row = brand.Models.Array[i]->Rows.Array[j];
      if (row->Favourite)
        rows.push_back(std::to_string(brand.Models.Array[i]->OrderNumber) + "/" +
                       std::to_string(row->OrderNumber));
    }
  return rows;
}

std::vector<unsigned char> WrittenBytes(CZnacka& brand, const std::string& path) {
  CIdStream stream;
  EXPECT_TRUE(UlozKatalog(stream, path.c_str(), brand)) << stream.GetStatusText();
  return testsupport::ReadFileBytes(path);
}

FormatScope::FormatScope(int format8, int filler)
    : savedFormat(g_FormatKatalogu), savedFiller(g_PocetVyplne) {
  g_FormatKatalogu = format8;
  g_PocetVyplne = filler;
}

FormatScope::~FormatScope() {
  g_FormatKatalogu = savedFormat;
  g_PocetVyplne = savedFiller;
}

}  // namespace cattest
