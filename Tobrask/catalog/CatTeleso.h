// A catalogue radiator: one item of a row. Not the job's placed radiator.
#pragma once

#include "Katalog.h"

class CIdStream;
struct structDimenzovani;

namespace tobrask {

class CTeleso : public CRoot {
public:
  enum { FLAG_CHANGED = 0x1, FLAG_HIGHLIGHTED = 0x2, FLAG_BIT31 = int32_t(0x80000000u) };

  int32_t FlowKind;         // "Kód M", 0 to 13
  int32_t ModelID;
  int32_t RowID;
  int32_t Number;           // "ČT": position in the row
  int32_t RadiatorID;       // "IDT"
  char ProductNumber[31];   // the key of NajdiTeleso
  char TOS[31];
  char Valve[16];
  char Date[15];
  char Currency[5];
  int32_t Sections;         // "PČ"
  int32_t QTn;              // W at the row's nominal temperatures
  int32_t Reserved;         // carried only
  int32_t LT;               // mm
  double V;                 // water volume
  double SL;                // surface
  double M;                 // mass
  double n;
  double PhiN;              // section factor
  double Price;
  double FlowFactor;        // last result of the flow rule, kept in the file
  int32_t NSP;              // not in stock
  int32_t PV;               // not offered by the selection
  int32_t Flags;            // bit 0 changed, bit 1 highlighted
  int32_t CoefType;         // index into TypySoucinitele
  double PressureLossCoef;
  int32_t QTnc;             // cooling output, W
  double nc;
  CString SourceFile;       // stock-list radiators only; not stored
  CRada* Row;               // back-link, not owning
  double PriceAddition;     // not stored
  int32_t ErrorMark;        // not stored, not copied

  CTeleso();
  CTeleso(const CTeleso& source);
  CTeleso& operator=(const CTeleso& source);
  WORD GetClassID() override { return 3704; }
  void Clear();

  int JeKompletni() const;
  void NastavDatum();
  void OznacZmenu();

  // Real output in W at the designer's temperatures and the product of the
  // correction factors; NENASTAVENO when it cannot be computed. Dej_QTr also
  // stores the flow factor it used.
  double Dej_QTr(double tw1, double tw2, double ti, double factor);
  double Dej_QTrChlazeni(double tw1, double tw2, double ti, double factor) const;
  // Writes this linked radiator and its output into a host's request record.
  void NaplnZaznam(structDimenzovani* record, const char* path);

  int Store(CIdStream& stream);
  int Load(CIdStream& stream);   // version 0
  int Load1(CIdStream& stream);
  int Load2(CIdStream& stream);
  int Load3(CIdStream& stream);

private:
  int LoadVersion(CIdStream& stream, int version);
};

}  // namespace tobrask
