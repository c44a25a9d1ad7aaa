/*
 * Builds three synthetic brands from small tables and formulas, and checks that bigger radiators
 * get bigger figures. Each Vytvor function fills in the brand's heading, adds its models and ends
 * with NastavVazby. A model is built from the top down: PridejModel, PridejRadu and PridejTeleso
 * each put a new object into its parent's array and return it, and the callers go on filling it
 * through that pointer. The figures come from VelicinaDesky and VelicinaKonvektoru, which scale
 * reference values by height, length and, for convectors, depth. KontrolaRustu needs a finished
 * brand, since it compares radiators through their Row and Model links.
 */
#include "VzorovyKatalog.h"
#include "VzorovyObrazky.h"

#include <math.h>
#include <stdio.h>

#include <vector>

using namespace tobrask;

namespace vzorek {

namespace {

// Nominal conditions of every row: 75/65/20 °C.
void NastavJmenovite(CRada& row) {
  row.tw1n = 75.0;
  row.tw2n = 65.0;
  row.tDn = 20.0;
}

// Rounds to the nearest multiple of step, halves upwards: 2.456 with step 0.01 becomes 246 steps,
// so 2.46. The step must not be zero.
double Zaokrouhli(double value, double step) { return floor(value / step + 0.5) * step; }

CModel* PridejModel(CZnacka& brand, int id, const char* name, const char* catalogueNumber) {
  CModel* model = new CModel;
  model->ModelID = id;
  model->OrderNumber = id;
  KopirujText(model->BrandLabel, "VELUNA");
  KopirujText(model->Name, name);
  KopirujText(model->CatalogueNumber, catalogueNumber);
  KopirujText(model->Date, "1.1.2026");
  model->Warranty = 10;
  model->TestOverpressure = 1.3;
  model->WorkingOverpressure = 1.0;
  model->WorkingTemperature = 110.0;
  model->MountingSet = 1;
  brand.Models.Array.Add(model);
  // The counter takes the ID just added, so models have to be added in rising order of ID for it
  // to remain the highest one.
  brand.ModelCounter = id;
  return model;
}

CRada* PridejRadu(CModel& model, const char* name, int rowCode, int H, int B) {
  CRada* row = new CRada;
  row->RowID = ++model.RowCounter;
  // Model 1 numbers its rows 101, 102 and so on. The numbers stay distinct between models while a
  // model has fewer than 100 rows; the largest here has 42.
  row->OrderNumber = model.OrderNumber * 100 + row->RowID;
  KopirujText(row->Name, name);
  KopirujText(row->Date, "1.1.2026");
  KopirujText(row->Source, "vzorová data");
  row->RowCode = rowCode;
  row->H = H;
  row->B = B;
  row->GeomDimension = H;
  NastavJmenovite(*row);
  model.Rows.Array.Add(row);
  return row;
}

// Sizes per metre of length; a radiator of length L gets L / 1000 of them.
struct Velicina {
  int QTn;       // W at the row's nominal temperatures
  double V;      // water, litres
  double M;      // kg
  double SL;     // m²
  double price;  // Kč
};

// Stores the sizes unchanged, because both size functions have already multiplied them by the
// length. The counter belongs to the row, so a RadiatorID identifies a radiator only together with
// its row.
CTeleso* PridejTeleso(CRada& row, int LT, const Velicina& size, double n, const char* product,
                      const char* tos) {
  CTeleso* radiator = new CTeleso;
  radiator->Number = radiator->RadiatorID = ++row.RadiatorCounter;
  radiator->LT = LT;
  radiator->QTn = size.QTn;
  radiator->V = size.V;
  radiator->M = size.M;
  radiator->SL = size.SL;
  radiator->Price = size.price;
  radiator->n = n;
  KopirujText(radiator->ProductNumber, product);
  KopirujText(radiator->TOS, tos);
  KopirujText(radiator->Currency, "Kč");
  KopirujText(radiator->Date, "1.1.2026");
  row.Radiators.Array.Add(radiator);
  return radiator;
}

// ---- Panel radiators ---------------------------------------------------------

struct TypDesky {
  int type;        // 10, 11, 20, 21, 22, 33
  int rowCode;     // index into KodyRad
  int q600;        // W/m at 600 mm height
  double n;
  int depth;       // mm
  double v600;     // l/m at 600 mm
  double m600;     // kg/m at 600 mm
  double s600;     // m²/m at 600 mm
  double basePrice;
  double pricePerM2;  // Kč per m² of front
};

// The order matters: the cooling model takes its values from index 4 and the unfinished model from
// index 0, so a new type inserted before them would change those models too.
const TypDesky TYPY_DESEK[] = {
    {10, 0, 600, 1.30, 47, 2.5, 13.0, 1.2, 600, 2000},
    {11, 1, 950, 1.31, 61, 2.6, 17.0, 2.4, 700, 2500},
    {20, 3, 1050, 1.31, 64, 5.0, 23.0, 2.4, 900, 3200},
    {21, 4, 1300, 1.32, 78, 5.1, 27.0, 3.6, 1000, 3600},
    {22, 5, 1600, 1.33, 100, 5.2, 32.0, 4.8, 1100, 4000},
    {33, 9, 2300, 1.34, 155, 7.8, 46.0, 7.2, 1600, 5600},
};
const int VYSKY_DESEK[] = {300, 400, 500, 600, 700, 800, 900};

// Scales the 600 mm, one-metre reference values. Output follows the height ratio to the power 0.9,
// so it grows more slowly than height, while volume, mass and surface grow in proportion. Type 22
// at 600 x 1000 mm gives 1600 W, 5.2 l, 32 kg and a price of 1100 + 4000 * 0.6 = 3500; at 300 mm
// the output is 857 W, slightly more than half.
Velicina VelicinaDesky(const TypDesky& t, int H, int LT) {
  const double heightRatio = H / 600.0, metres = LT / 1000.0;
  Velicina size;
  size.QTn = int(floor(t.q600 * pow(heightRatio, 0.9) * metres + 0.5));
  size.V = Zaokrouhli(t.v600 * heightRatio * metres, 0.01);
  size.M = Zaokrouhli(t.m600 * heightRatio * metres, 0.1);
  size.SL = Zaokrouhli(t.s600 * heightRatio * metres, 0.001);
  size.price = floor(t.basePrice + t.pricePerM2 * (H / 1000.0) * metres + 0.5);
  return size;
}

// Makes one row for each pair of type and height, 6 * 7 = 42, and 27 lengths in each, so 1134
// radiators. withValve switches the classification, the connections, the valve text and the second
// letter of the product number: VK-22-600-1000 without a valve, VV-22-600-1000 with one.
void PridejDeskovyModel(CZnacka& brand, int id, const char* name, const char* prefix,
                        int withValve) {
  CModel* model = PridejModel(brand, id, name, withValve ? "VR-V" : "VR-K");
  model->Classification[0] = 0;  // "deskové profil"
  model->Classification[1] = withValve ? 1 : 0;
  model->Classification[2] = 0;  // "nástěnné"
  model->Connection[0] = withValve ? 4 : 0;
  model->Connection[1] = withValve ? 1 : 0;
  model->Connection[2] = withValve ? 7 : 1;
  for (const TypDesky& t : TYPY_DESEK) {
    for (int H : VYSKY_DESEK) {
      char rowName[41];
      snprintf(rowName, sizeof rowName, "%s %d/%d", prefix, t.type, H);
      CRada* row = PridejRadu(*model, rowName, t.rowCode, H, t.depth);
      row->n = t.n;
      row->b = 30;
      row->h = H - 50;
      row->hp = 100;
      row->Norm = 0;
      if (withValve) KopirujText(row->Valve, "V-vložka");
      for (int LT = 400; LT <= 3000; LT += 100) {
        char product[31], tos[31];
        snprintf(product, sizeof product, "V%s-%d-%d-%d", withValve ? "V" : "K", t.type, H, LT);
        snprintf(tos, sizeof tos, "%s %d/%d/%d", prefix, t.type, H, LT);
        CTeleso* radiator = PridejTeleso(*row, LT, VelicinaDesky(t, H, LT), t.n, product, tos);
        if (withValve) KopirujText(radiator->Valve, "V-vložka");
        // Marks for the selection's restriction: made to order, and not offered.
        radiator->NSP = !withValve && t.type == 33 && LT >= 2600;
        // This meets three lengths, 2800 to 3000 mm, in the 900 mm row of each type: 18 radiators.
        // The mark above meets five lengths in the seven rows of type 33: 35 radiators.
        radiator->PV = withValve && H == 900 && LT >= 2800;
      }
    }
  }
}

// ---- Convectors ----------------------------------------------------------------

struct RadaKonvektoru {
  int H;          // mm
  int B;          // mm; a floor convector's depth is its grille width
  int flowKind;   // 0, or a mass-flow dependent kind 4 to 13
};

// Filled by position in VytvorKonvektory, so a field added or moved here has to be matched in that
// table.
struct ModelKonvektoru {
  int id;
  const char* name;     // the product line first
  const char* prefix;   // product numbers and row names
  int rowCode;          // KOD_RADY_PK floor, KOD_RADY_KO wall
  int classification;   // "podl. konvektor" or "konvektor"
  double qRef;          // W/m at the reference size
  int hRef, bRef;
  double n;
  double basePrice, pricePerM;
  std::vector<RadaKonvektoru> rows;
};

Velicina VelicinaKonvektoru(const ModelKonvektoru& k, const RadaKonvektoru& r, int LT) {
  const double metres = LT / 1000.0;
  // The casts prevent integer division, which would turn 90 / 110 into 0 and wipe out the output.
  // The reference sizes must not be zero.
  const double heightRatio = double(r.H) / k.hRef, depthRatio = double(r.B) / k.bRef;
  Velicina size;
  size.QTn = int(floor(k.qRef * pow(heightRatio, 0.6) * pow(depthRatio, 0.8) * metres + 0.5));
  size.V = Zaokrouhli(0.9 * depthRatio * (0.5 + 0.5 * heightRatio) * metres, 0.01);
  // The 2 kg do not depend on the size. The first floor model at its reference size of 110 x 260
  // mm and 1000 mm length weighs 8 + 2 = 10 kg, gives 350 W and costs 2500 + 3000 = 5500.
  size.M = Zaokrouhli(8.0 * heightRatio * depthRatio * metres + 2.0, 0.1);
  size.SL = Zaokrouhli(1.5 * heightRatio * depthRatio * metres, 0.001);
  size.price = floor(k.basePrice + k.pricePerM * heightRatio * depthRatio * metres + 0.5);
  return size;
}

void PridejKonvektory(CZnacka& brand, const ModelKonvektoru& k) {
  CModel* model = PridejModel(brand, k.id, k.name, k.prefix);
  model->Classification[0] = k.classification;
  model->Classification[2] = k.rowCode == KOD_RADY_PK ? 4 : 0;  // "podlaha" or "nástěnné"
  for (const RadaKonvektoru& r : k.rows) {
    char rowName[41];
    snprintf(rowName, sizeof rowName, "%s %d/%d", k.prefix, r.B, r.H);
    CRada* row = PridejRadu(*model, rowName, k.rowCode, r.H, r.B);
    row->n = k.n;
    for (int LT = 800; LT <= 3000; LT += 100) {
      char product[31], tos[31];
      // Depth comes before height in these names, the reverse of the arguments to PridejRadu:
      // QP-260-110-1000 is 260 mm deep and 110 mm high.
      snprintf(product, sizeof product, "%s-%d-%d-%d", k.prefix, r.B, r.H, LT);
      snprintf(tos, sizeof tos, "%s %d/%d/%d", k.prefix, r.B, r.H, LT);
      CTeleso* convector = PridejTeleso(*row, LT, VelicinaKonvektoru(k, r, LT), k.n, product, tos);
      convector->FlowKind = r.flowKind;
    }
  }
}

// ---- Cooling and an unfinished model ------------------------------------------------

// Ceiling cooling panels: one row per height, cooling output a quarter of
// the heating output, nominal cooling conditions 16/18/26 °C.
void PridejChladiciModel(CZnacka& brand, int id) {
  CModel* model = PridejModel(brand, id, "ORVALO Chlazení", "VR-CH");
  model->Cooling = 1;
  // The brand is marked as well as the model.
  brand.Cooling = 1;
  const TypDesky& t = TYPY_DESEK[4];  // type 22
  for (int H : {400, 600}) {
    char rowName[41];
    snprintf(rowName, sizeof rowName, "Orvalo %d", H);
    CRada* row = PridejRadu(*model, rowName, t.rowCode, H, t.depth);
    row->n = t.n;
    row->nc = 1.0;
    row->tw1c = 16.0;
    row->tw2c = 18.0;
    row->tDc = 26.0;
    for (int LT = 600; LT <= 2000; LT += 200) {
      char product[31], tos[31];
      snprintf(product, sizeof product, "VO-%d-%d", H, LT);
      snprintf(tos, sizeof tos, "Orvalo %d/%d", H, LT);
      CTeleso* radiator = PridejTeleso(*row, LT, VelicinaDesky(t, H, LT), t.n, product, tos);
      // Integer division drops the fraction: a 400 x 600 mm panel has 666 W of heating and so 166
      // W of cooling. QTn is read back from the radiator, so this has to follow PridejTeleso.
      radiator->QTnc = radiator->QTn / 4;
      radiator->nc = 1.0;
    }
  }
}

// A model still being entered: its second row has no exponent yet, so the
// model is incomplete and the dialogs refuse it.
void PridejNeuplnyModel(CZnacka& brand, int id) {
  CModel* model = PridejModel(brand, id, "KORDIS Návrh", "VR-N");
  const TypDesky& t = TYPY_DESEK[0];  // type 10
  for (int H : {500, 700}) {
    char rowName[41];
    snprintf(rowName, sizeof rowName, "Kordis %d", H);
    CRada* row = PridejRadu(*model, rowName, t.rowCode, H, t.depth);
    // The 700 mm row gets the zero exponent, while its radiators below still receive the exponent
    // of type 10. Filling in the row's value would make the model complete and defeat its purpose.
    row->n = H == 500 ? t.n : 0.0;
    for (int LT = 600; LT <= 1400; LT += 400) {
      char product[31], tos[31];
      snprintf(product, sizeof product, "VN-%d-%d", H, LT);
      snprintf(tos, sizeof tos, "Kordis %d/%d", H, LT);
      PridejTeleso(*row, LT, VelicinaDesky(t, H, LT), t.n, product, tos);
    }
  }
}

void VyplnZnacku(CZnacka& brand, int number, const char* name) {
  brand.ID = number;
  brand.BrandNumber = number;
  KopirujText(brand.VersionText, "Vzorový ceník 2026 (nejde o skutečná data)");
  KopirujText(brand.BrandName, name);
  // Asterisks separate the fields, and KontaktZPoznamky would answer the second one, "Vzorová
  // data".
  brand.Note = "VELUNA*Vzorová data*info@veluna.invalid";
}

}  // namespace

void VytvorRadiatory(CZnacka& brand) {
  VyplnZnacku(brand, CISLO_ZNACKY_RADIATORY, "VELUNA radiátory");
  PridejDeskovyModel(brand, 1, "TAMIR Kompakt", "Kompakt", 0);
  PridejDeskovyModel(brand, 2, "ZENTARO Ventil", "Ventil", 1);
  PripojObrazky(brand);
  // The functions that add rows and radiators do not set the Row and Model links that Mensi reads,
  // so this comes last, when every object is in place.
  brand.NastavVazby();
}

void VytvorVyber(CZnacka& brand) {
  VyplnZnacku(brand, CISLO_ZNACKY_VYBER, "VELUNA výběr");
  PridejChladiciModel(brand, 1);
  PridejNeuplnyModel(brand, 2);
  brand.NastavVazby();
}

void VytvorKonvektory(CZnacka& brand) {
  VyplnZnacku(brand, CISLO_ZNACKY_KONVEKTORY, "VELUNA konvektory");
  // The inner lists give height, depth and flow kind. Within a model the kinds may differ from row
  // to row, and PridejKonvektory copies a row's kind to each of its radiators.
  const ModelKonvektoru models[] = {
      {1, "QUIRENT Podlahový", "QP", KOD_RADY_PK, 4, 350, 110, 260, 1.45, 2500, 3000,
       {{90, 200, 0}, {90, 260, 0}, {110, 200, 0}, {110, 260, 0}, {110, 320, 0}, {140, 260, 0},
        {140, 320, 0}}},
      {2, "TIBERON Podlahový", "TP", KOD_RADY_PK, 4, 450, 110, 260, 1.55, 3000, 3600,
       {{110, 260, 4}, {110, 320, 7}, {140, 320, 8}, {180, 320, 12}}},
      {3, "MAGNOLT Nástěnný", "MN", KOD_RADY_KO, 3, 900, 400, 150, 1.40, 1800, 2200,
       {{300, 100, 0}, {300, 150, 0}, {400, 150, 0}, {500, 150, 0}, {500, 200, 5}}},
      {4, "PERONDA NVB", "PN", KOD_RADY_KO, 3, 700, 300, 120, 1.50, 1500, 2000,
       {{200, 120, 0}, {300, 120, 0}, {300, 180, 0}}},
  };
  for (const ModelKonvektoru& k : models) PridejKonvektory(brand, k);
  brand.NastavVazby();
}

namespace {

// A partial order within one model and row code: no dimension may be larger and at least one must
// be smaller. Rows of 90 x 260 and 110 x 200 mm are therefore not comparable in either direction,
// and a radiator is never smaller than itself.
bool Mensi(const CTeleso& a, const CTeleso& b) {
  const CRada& ra = *a.Row;
  const CRada& rb = *b.Row;
  return ra.RowCode == rb.RowCode && ra.Model == rb.Model && ra.H <= rb.H && ra.B <= rb.B &&
         a.LT <= b.LT && (ra.H < rb.H || ra.B < rb.B || a.LT < b.LT);
}

// All five figures must rise strictly, so two values that rounding has made equal count as a
// violation.
bool Roste(const CTeleso& a, const CTeleso& b) {
  return a.QTn < b.QTn && a.V < b.V && a.M < b.M && a.SL < b.SL && a.Price < b.Price;
}

}  // namespace

// Tests every ordered pair, which for the 2268 panel radiators means about five million
// comparisons. Mensi holds in at most one direction, so no pair is counted twice.
int KontrolaRustu(const CZnacka& brand, CString* report) {
  std::vector<const CTeleso*> all;
  for (int i = 0; i < brand.Models.Count; i++)
    for (int j = 0; j < brand.Models.Array[i]->Rows.Count; j++) {
      const CRada* row = brand.Models.Array[i]->Rows.Array[j];
      for (int k = 0; k < row->Radiators.Count; k++) all.push_back(row->Radiators.Array[k]);
    }
  int violations = 0;
  for (const CTeleso* a : all)
    for (const CTeleso* b : all) {
      if (!Mensi(*a, *b) || Roste(*a, *b)) continue;
      // The increment stands first, so counting goes on after the fifth violation and also without
      // a report. Lines are appended, and earlier text in the report stays.
      if (++violations <= 5 && report != nullptr)
        report->AppendFormat("%s (%d W) is not below %s (%d W)\n", a->ProductNumber, a->QTn,
                             b->ProductNumber, b->QTn);
    }
  return violations;
}

}  // namespace vzorek
