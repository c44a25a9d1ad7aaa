// The job's bill of radiator bodies: one entry per catalogue body that the
// job's radiators use, rebuilt while the job is open and never written with it.
#pragma once

#include "KlicTelesa.h"
#include "Root.h"

struct structDimenzovani;
class CIdStream;
class CTelesoV9;
class CXKTeleso;

enum {
  VERZE_KUZAK = 0,
  VERZE_KU_TELESA = 1  // version 0 is still read
};

// Registration with the object stream of the job file's full mode, so that a
// stream holding a bill can be read; the job writer never writes one.
int RegisterBillClasses(CIdStream& stream);
int RegisterKUTelesa(CIdStream& stream);

// One body of the bill: a copy of a catalogue radiator with its row, model
// and brand data, and of the dimensioning request it answered.
class CKUTelesa : public CRoot {
public:
  enum { ClassID = 14811 };

  CKUTelesa();
  ~CKUTelesa() override;
  WORD GetClassID() override { return ClassID; }

  void Reset();
  CKUTelesa* NastavZDimenzovani(const structDimenzovani& zaznam);
  CKUTelesa* NastavZKatalogu(const CXKTeleso* teleso);
  CKUTelesa* NastavZV9(const CTelesoV9* teleso);
  double DejSoucinitelPrutoku(double r, double tw1, double tw2);

  // Object stream: factory, Store and the Loads of both versions.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  // Order of the print tables' sorted copy.
  bool operator==(const CKUTelesa& other) const;
  bool operator>(const CKUTelesa& other) const;

  structKlicTelesa m_Klic;
  char m_TOS[31];              // type designation
  int m_PozQTp;                // request's required output, W
  int m_PozCisla[2];
  double m_Poz_tw1, m_Poz_tw2, m_Poz_ti;
  double m_PozHodnota;
  int m_PozCisla2[4];
  double m_PozSoucinitel;      // product of the designer's correction factors
  double m_PozVykon;           // output at the request's temperatures, W
  double m_Pokryti;            // % of the request's QTp
  double m_Objem;              // m³
  double m_Plocha;             // m²
  double m_Delka;              // m
  double m_Vyska;              // m
  double m_Hmotnost;           // kg
  double m_PozStredniRozdil;   // K
  double m_fin;                // section factor φn
  double m_n;                  // exponent
  double m_SoucinitelPrutoku;  // result of the last flow correction
  int m_DruhPrutoku;           // flow-correction rule 0 to 12
  int m_TypSoucinitele;
  double m_SoucinitelZtraty;   // pressure-loss coefficient
  char m_NazevTypuSoucinitele[6];
  double m_tw1n, m_tw2n, m_tDn;
  double m_QTn;                // W
  double m_Cena;               // one piece
  double m_AT[5];              // AT10, AT15, AT20, AT25, AT32
  double m_ZT[5];              // ZT10 ... ZT32
  int m_Clanky;                // sections
  char m_Mena[5];
  char m_Znacka[51];
  char m_Model[41];
  char m_Rada[27];
  char m_VyrobniCislo[31];
  char m_KodRady[4];           // "PK" and "KO" mark convector rows
  char m_Ventil[16];
  int m_RozmerRady;
  int m_RadaB;
  int m_Kusy;                  // radiators using the entry; counted, not stored
  int m_CeleCislo;
  char m_NazevSkupiny[51];     // selection setting chosen in the dimensioning dialog
  int m_CisloSkupiny;
  int m_CeleCislo3;
  double m_Hodnota;
  int m_CeleCislo4;
};

class CKUZak : public CRoot {
public:
  enum { ClassID = 14800 };

  CKUZak();
  ~CKUZak() override;
  WORD GetClassID() override { return ClassID; }

  void Reset();
  int Zarad(CKUTelesa* teleso);
  // Exchanges the whole bill with another.
  void Vymen(CKUZak& jiny);
  CKUTelesa* NajdiPodleKlice(const structKlicTelesa& klic);
  CKUTelesa* NajdiTeleso(const structKlicTelesa& klic, const char* tos);
  void KopirujPouzita(TIdPtrArray<CKUTelesa>& cil);

  // Object stream: factory, Store and the Load of the stored version.
  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  int m_Zmeneno;
  int m_Hodnota;
  TIdPtrArray<CKUTelesa> m_Telesa;  // in the order of adding, owning
};
