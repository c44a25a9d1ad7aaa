// Job files of the older program version (*.V9): their own classes, read
// only. The import converts them into the job's dimensioning data with
// CDataKALV::operator=(CDataV9&).
//
// Texts are char buffers of the older record's size: a longer short text is
// cut by the stream, so every limit below is the longest text kept whole.
#pragma once

#include <afx.h>

#include "Prenosy.h"
#include "Root.h"

class CIdStream;
class CDataKALV;

enum {
  VERZE_POLE_V9 = 10,
  VERZE_DATA_V9 = 1,              // version 0 is still read
  VERZE_PROVOZNI_SKUPINY_V9 = 0,
  VERZE_MISTNOSTI_V9 = 5,         // versions 0 to 4 are still read
  VERZE_VYTAPEJICI_MISTNOSTI_V9 = 2,
  VERZE_OKNA_V9 = 11,
  VERZE_TELESA_V9 = 19            // versions 10 to 18 are still read
};

// 1 when every registration succeeded; each runs only after the previous one did.
int RegisterV9Classes(CIdStream& stream);

// Reads the older file and, only when the whole file was read, replaces the
// job's dimensioning data with its conversion; 1 on success. A failure is
// shown with the stream's texts and leaves the data as they were.
int ImportujV9(const char* cesta, CDataKALV* data);

class COknoV9 : public CRoot {
public:
  enum { ClassID = 1096 };

  COknoV9();
  WORD GetClassID() override { return ClassID; }
  void Reset();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load11(CRoot* objekt, CIdStream* stream);
  static int Load10(CRoot* objekt, CIdStream* stream);

  char m_Nazev[7];
  double m_Hodnota[5];  // in the order of the current window's values
};

class CVytapejiciMistnostV9 : public CRoot {
public:
  enum { ClassID = 14730 };

  CVytapejiciMistnostV9();
  WORD GetClassID() override { return ClassID; }
  void Reset();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load2(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  char m_Cislo[8];
  double m_Qdjm;
  int m_Podil;          // %; versions 0 and 1 get it from their room
  int m_CisloSkupiny;   // −1: the group of the room holding the link
  char m_IndexSkupiny;
};

// An older radiator: the placed radiator together with a copy of its body.
class CTelesoV9 : public CRoot {
public:
  enum { ClassID = 1067 };

  CTelesoV9();
  WORD GetClassID() override { return ClassID; }
  void Reset();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load19(CRoot* objekt, CIdStream* stream);
  static int Load18(CRoot* objekt, CIdStream* stream);
  static int Load17(CRoot* objekt, CIdStream* stream);
  static int Load16(CRoot* objekt, CIdStream* stream);
  static int Load15(CRoot* objekt, CIdStream* stream);
  static int Load14(CRoot* objekt, CIdStream* stream);
  static int Load13(CRoot* objekt, CIdStream* stream);
  static int Load12(CRoot* objekt, CIdStream* stream);
  static int Load11(CRoot* objekt, CIdStream* stream);
  static int Load10(CRoot* objekt, CIdStream* stream);

  // Version 10.
  char m_Cislo[11];
  char m_Popis[21];
  double m_DruhaDelka, m_LTz, m_QTp;
  double m_tw1, m_tw2;
  double m_fi0, m_fix, m_fip;
  unsigned char m_Nepouzite[8];   // cleared after reading
  double m_StredniRozdil;         // K
  double m_Prenos6;
  int m_Nepouzite14;
  int m_Model, m_Typ, m_Polozka;
  char m_TOS[30];
  char m_PrenosBajty[100];        // kept only up to 5 characters
  int m_FixSpec;
  double m_Vykon;                 // W
  double m_Vyska, m_Delka;        // m
  double m_n;
  double m_tw1n, m_tw2n, m_tDn;
  double m_QTn;                   // W
  char m_PrenosText2[27], m_PrenosText3[27];
  char m_Znacka[21];
  char m_ModelText[41];
  char m_Rada[27];
  char m_Mena[5];
  char m_VyrobniCislo[100];       // kept only up to 20 characters
  char m_KodRady[100];            // kept only up to 3 characters
  double m_Cena;
  double m_Objem;                 // m³
  double m_Hmotnost;              // kg
  double m_Plocha;                // m²
  int m_Clanky;
  double m_AT[5];                 // outside [0.001, 10) not set after reading
  // Version 11.
  char m_PrenosText[7];
  double m_Hpar, m_Prenos2, m_Prenos3, m_Prenos4, m_Prenos5;
  int m_PrenosInt3;
  // Version 12.
  int m_Priznaky;
  // Version 13.
  char m_PracText1[11], m_PracText2[11], m_PracText3[31];
  int m_Pracovni2;
  // Version 14.
  int m_DruhPrutoku;
  double m_fin;
  double m_SoucinitelPrutoku;
  int m_TypSoucinitele;
  double m_SoucinitelZtraty;
  char m_NazevTypuSoucinitele[6];
  double m_ZT[5];
  // Version 15.
  char m_Ventil[16];
  int m_RadaB, m_RozmerRady;
  // Version 16: empty before it; the bill's import sets "K" or "T".
  char m_Katalog[260];
  // Version 17.
  char m_NazevSkupiny[51];
  int m_CisloSkupiny;
  // Version 18.
  int m_CeleCislo3;
  double m_Hodnota;
  int m_CeleCislo4;
  // Version 19.
  double m_Nepouzite19[5];
};

class CMistnostV9 : public CRoot {
public:
  enum { ClassID = 14720 };

  CMistnostV9();
  ~CMistnostV9() override;
  WORD GetClassID() override { return ClassID; }
  void Reset();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load5(CRoot* objekt, CIdStream* stream);
  static int Load4(CRoot* objekt, CIdStream* stream);
  static int Load3(CRoot* objekt, CIdStream* stream);
  static int Load2(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  // The room's required output as version 1 shared it among its links.
  double DejPozadovanyVykon() const;

  int m_Priznaky;
  int m_Nepouzite2;
  char m_Cislo[8];                // lower case after reading
  char m_Popis[21];
  int m_Podlazi;
  double m_ti, m_Q, m_Qv, m_Pp;
  int m_SpinacQv;
  double m_Prenos1;
  double m_Qdjm;
  int m_Nepouzite13;
  int m_PrenosInt2;
  char m_VytapejiciText[8];
  int m_PozadovanyPocetTeles;
  double m_Nepouzite17, m_Nepouzite18;
  int m_PrenosInt4;
  double m_Qzp, m_Ap;
  int m_KQzp;
  double m_Qjz;
  int m_PrenosInt5;
  int m_Priznak25;                // becomes the current room's carried int 7
  double m_Rozmer1, m_Rozmer2;    // m
  double m_Qpdl;
  int m_PrenosInt;                // version 3 on; becomes carried value 4
  char m_UzivCislo[11];           // version 4 on
  double m_PracHodnota;           // version 5 on; Ap before
  int m_Pracovni2;                // version 5 on
  TIdPtrArray<CTelesoV9> m_Telesa;
  TIdPtrArray<COknoV9> m_Okna;
  TIdPtrArray<CVytapejiciMistnostV9> m_Vazby;

private:
  static int LoadVerze(CRoot* objekt, CIdStream* stream, int verze);
  void DokonciCteni(int verze);
};

class CProvozniSkupinaV9 : public CRoot {
public:
  enum { ClassID = 14710 };

  CProvozniSkupinaV9();
  ~CProvozniSkupinaV9() override;
  WORD GetClassID() override { return ClassID; }
  void Reset();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  int m_Cislo;
  char m_Index;         // the digit '0' stands for none
  char m_Nazev[26];
  double m_ti, m_tw1, m_dt, m_tw2;
  double m_fi0, m_fip, m_fix;
  double m_Hpar;
  int m_Priznaky;
  TIdPtrArray<CMistnostV9> m_Mistnosti;
};

// The carried values (structPrenosy) are named after the current data's
// they become; the file holds them in the current stored order but for 5 and
// 6, which the conversion takes crosswise.
class CDataV9 : public CRoot, public structPrenosy {
public:
  enum { ClassID = 14700 };

  CDataV9();
  ~CDataV9() override;
  WORD GetClassID() override { return ClassID; }
  void Reset();

  static CRoot* Vytvor();
  static int Store(CRoot* objekt, CIdStream* stream);
  static int Load1(CRoot* objekt, CIdStream* stream);
  static int Load0(CRoot* objekt, CIdStream* stream);

  int m_Vypocet;
  int m_Nepouzite24;
  double m_PrenosD1, m_PrenosD2, m_PrenosD3;
  int m_Sestava[11];    // the older report sections; the job keeps its own
  TIdPtrArray<CProvozniSkupinaV9> m_Skupiny;

private:
  static int LoadVerze(CRoot* objekt, CIdStream* stream);
};
