// Writing a catalogue radiator and its output into the host's request record.
// The record crosses into another module: every text stays within its field
// and the fields not listed here keep what the caller put there.
#include "CallStack.h"
#include "CatTeleso.h"
#include "Model.h"
#include "Dimenzovani.h"
#include "Znacka.h"

namespace tobrask {

namespace {

// Field widths as the host's table gives them; some of the record's buffers
// are wider than the text they carry.
const int DELKA_SPECIFIKACE = 31;
const int DELKA_NAZVU_TYPU = 6;
const int DELKA_VENTILU = 16;

void ZapisIdentitu(const CTeleso& teleso, structDimenzovani& z, const char* path) {
  const CRada* row = teleso.Row;
  const CModel* model = row != nullptr ? row->Model : nullptr;
  const CZnacka* brand = model != nullptr ? model->Brand : nullptr;
  if (brand != nullptr) {
    z.CisloZnacky = brand->BrandNumber;
    KopirujText(z.Znacka, brand->BrandName);
  }
  if (model != nullptr) KopirujText(z.Model, model->Name);
  if (row != nullptr) {
    KopirujText(z.Rada, row->Name);
    KopirujText(z.Kod, KodTabulky(KodyRad, row->RowCode));
  }
  z.IdModelu = teleso.ModelID;
  z.IdRady = teleso.RowID;
  z.IdTelesa = teleso.RadiatorID;
  KopirujText(z.Specifikace, teleso.TOS, DELKA_SPECIFIKACE);
  KopirujText(z.Mena, teleso.Currency);
  KopirujText(z.CisloVyrobku, teleso.ProductNumber);
  KopirujText(z.NazevTypuSoucinitele, KodTabulky(TypySoucinitele, teleso.CoefType), DELKA_NAZVU_TYPU);
  // A radiator of the stock list comes from a catalogue file of its own.
  KopirujText(z.Soubor, teleso.SourceFile.IsEmpty() ? path : static_cast<const char*>(teleso.SourceFile));
  KopirujText(z.Ventil, teleso.Valve, DELKA_VENTILU);
}

void ZapisUdaje(const CTeleso& teleso, structDimenzovani& z) {
  z.Objem = teleso.V;
  z.Plocha = teleso.SL;
  z.LT = teleso.LT;
  z.Hmotnost = teleso.M;
  z.SoucinitelClanku = teleso.PhiN;
  z.n = teleso.n;
  z.SoucinitelPrutoku = teleso.FlowFactor;
  z.KodPrutoku = teleso.FlowKind;
  z.TypSoucinitele = teleso.CoefType;
  z.SoucinitelZtraty = teleso.PressureLossCoef;
  z.QTn = teleso.QTn;
  z.Cena = teleso.Price;
  z.PocetClanku = teleso.Sections;
  z.QTnc = teleso.QTnc;
  z.nc = teleso.nc;
  const CRada* row = teleso.Row;
  if (row == nullptr) return;
  z.H = row->H;
  z.tw1n = row->tw1n;
  z.tw2n = row->tw2n;
  z.tDn = row->tDn;
  for (int i = 0; i < 5; i++) {
    z.AT[i] = row->AT[i];
    z.ZT[i] = row->ZT[i];
  }
  z.GeomRozmer = row->GeomDimension;
  z.Hloubka = row->B;
  z.tw1c = row->tw1c;
  z.tw2c = row->tw2c;
  z.tDc = row->tDc;
}

}  // namespace

void CTeleso::NaplnZaznam(structDimenzovani* record, const char* path) {
  CALL_STACK_MESSAGE("CTeleso::NaplnZaznam(%s)", path != nullptr ? path : "");
  if (record == nullptr) return;
  structDimenzovani& z = *record;
  ZapisIdentitu(*this, z, path);
  // This computation refreshes the flow factor that the data fields carry.
  // The caller's temperatures and factor may come from damaged settings:
  // they count as the readers read them, so that no formula traps.
  const double tw1 = SmysluplneNeboNenastaveno(z.tw1), tw2 = SmysluplneNeboNenastaveno(z.tw2);
  const double ti = SmysluplneNeboNenastaveno(z.ti), fi = SmysluplneNeboNenastaveno(z.Fi);
  const double qtp = SmysluplneNeboNenastaveno(z.QTp);
  bool chlazeni = (z.Priznaky & DIM_CHLAZENI) != 0;
  z.QTr = chlazeni ? Dej_QTrChlazeni(tw1, tw2, ti, fi) : Dej_QTr(tw1, tw2, ti, fi);
  z.dT = chlazeni ? StredniRozdilAritm(tw1, tw2, ti) : StredniRozdilLog(tw1, tw2, ti);
  if (JeNastaveno(z.QTr) && qtp > 0) z.Pokryti = z.QTr / qtp * 100.0;
  ZapisUdaje(*this, z);
}

}  // namespace tobrask
