// A row (type series) of a catalogue model.
#pragma once

#include <vector>

#include "Katalog.h"
#include "CatTeleso.h"

class CIdStream;
namespace ulozeni {
class Cteni;
}

namespace tobrask {

// A price adjustment's kinds: 0 add, 1 subtract, 2 multiply (whole result),
// 3 clear, 4 value per section (sectional rows only); other kinds only mark
// the radiators. Its value lies within the price range for an amount (0 to
// NEJVETSI_CENA), 0 to NEJVETSI_SOUCINITEL for a factor, and is not used
// when clearing. Every adjusted price must lie within the price range too:
// with both no step of an adjustment overflows, whatever price is stored.
bool HodnotaUpravyVRozsahu(int kind, double value);

// The editor's rules for generating a row's radiators. A module is one
// section of a sectional radiator, or one metre of another.
struct structModul {
  char ProductNumberTemplate[31];  // "##" sections, "###" length in cm
  char TOSTemplate[31];
  int32_t UseV, UseM, UseQ, UseS, UseProductNumber, UseTOS, UseExponent, UsePhi,
      UseLengthAddition;
  int32_t SectionWidth;            // c, mm
  int32_t LengthStep;              // dL, mm
  int32_t SectionsMax, SectionsMin;
  int32_t LengthMax, LengthMin;    // mm
  int32_t LengthAddition;          // mm
  double Vmod, Mmod, Qmod, Smod;   // dm³, kg, W, m² per module
  double Spare;                    // carried only
  double PhiN;

  void Reset();
};

class CRada : public CRoot {
public:
  char ArchiveMark[12];     // not stored, not copied
  int32_t ModelID;
  int32_t RowID;
  char Name[41];            // "Řada"; the key of NajdiRadu
  char OldCatalogueNumber[10];
  char CatalogueNumber[10];
  char Date[15];
  char Source[20];
  char Valve[10];
  char EndOfProduction[15];
  char StartOfProduction[15];
  char LongText[260];       // carried only
  CString Note;
  int32_t H, B, b, h, hp;   // mm
  double n, tw1n, tw2n, tDn;
  double AT[5];             // flow coefficients for DN10, 15, 20, 25, 32
  double ZT[5];             // resistance coefficients for DN10 ... DN32
  int32_t RowCode;          // index into KodyRad
  int32_t Norm;
  int32_t Measured;         // 0 "ND", 1 "DD"
  int32_t OrderNumber;      // "ČŘ"; favourites match by it
  int32_t GeomDimension;
  int32_t Sectional;
  int32_t LGA;
  int32_t ProductionEnded;
  int32_t Changed;
  int32_t Highlighted;
  int32_t Favourite;        // kept in the favourites file, not in the catalogue
  structModul Modul;
  int32_t RadiatorCounter;
  double nc, tw1c, tw2c, tDc;  // cooling mode
  TIdPtrArray<CTeleso> Radiators;
  CModel* Model;            // back-link, not owning
  int32_t ErrorMark;        // not stored, not copied

  CRada();
  CRada(const CRada& source);
  ~CRada() override;
  CRada& operator=(const CRada& source);
  WORD GetClassID() override { return 3703; }
  void Clear();

  void NastavVazby();
  CTeleso* NajdiTelesoPodleID(int radiatorID) const;
  CTeleso* NajdiTeleso(const char* productNumber) const;

  int ObsahujeNSP() const;
  int ObsahujePV() const;
  int JeKompletni() const;

  void NastavDatum();
  void OznacZmenu();
  // Changes nothing and answers false when CenyMimoRozsah names a radiator.
  bool UpravCeny(int kind, double value);
  // The product numbers of the radiators whose price the adjustment cannot
  // make a price within 0 .. NEJVETSI_CENA (each one it reaches when the value
  // is out of its range), appended to names.
  void CenyMimoRozsah(int kind, double value, std::vector<CString>& names) const;
  void OdeberTeleso(CTeleso* radiator);

  int Store(CIdStream& stream);
  int Load0(CIdStream& stream);
  int Load1(CIdStream& stream);
  int Load2(CIdStream& stream);
  int Load3(CIdStream& stream);
  int StoreObl(CIdStream& stream);
  int LoadObl(CIdStream& stream);

private:
  int LoadVersion(CIdStream& stream, int version);
  void LoadModul(ulozeni::Cteni& in, int version);
  void PrepoctiPocitadloTeles();
};

}  // namespace tobrask
