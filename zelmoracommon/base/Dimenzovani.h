// The dimensioning request and answer record that the main program and the
// catalogue library hand each other by address. Both deliverables are built
// separately, so the layout below is fixed byte for byte, fillers included.
// Integers are 32-bit, reals 64-bit doubles, texts NUL-terminated code page 1250.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum {
  DIMENZOVANI_VELIKOST = 880,
  DIMENZOVANI_VERZE = 1
};

// Priznaky
enum {
  DIM_HLEDEJ = 0x1,      // request: search by the values; answer: selection moved
  DIM_POTVRZENO = 0x2,   // answer: the designer confirmed the radiator
  DIM_SKLAD = 0x4,       // request: a stock list hangs at Hloubka
  DIM_ZOBRAZ = 0x8,      // request: show the given radiator
  DIM_CHLAZENI = 0x10    // answer: QTr and dT are cooling values
};

#pragma pack(push, 1)
struct structDimenzovani {
  int32_t Velikost;             // always DIMENZOVANI_VELIKOST
  int32_t Verze;                // always DIMENZOVANI_VERZE
  int32_t Priznaky;
  int32_t CisloZnacky;
  int32_t IdModelu;
  int32_t IdRady;
  int32_t IdTelesa;
  char Specifikace[32];         // type designation, at most 30 characters
  int32_t QTp;                  // W
  int32_t Vykon_min;            // % of QTp
  int32_t Vykon_max;            // % of QTp
  double tw1, tw2, ti;          // °C
  double Vyska;                 // 0 = none
  int32_t Delka;                // mm, 0 = none
  int32_t Delka_min, Delka_max; // mm
  int32_t QMu;                  // W
  double Fi;                    // product of the place's three correction factors

  // Answer part.
  double QTr;                   // W
  double Pokryti;               // %
  double Objem;                 // litres
  double Plocha;                // m²
  double LT;                    // mm
  double H;                     // mm
  double Hmotnost;              // kg
  double dT;                    // K
  double SoucinitelClanku;
  double n;
  double SoucinitelPrutoku;
  int32_t KodPrutoku;           // flow-correction rule 0 to 12
  int32_t TypSoucinitele;       // 0 to 4
  double SoucinitelZtraty;      // not set when none
  char NazevTypuSoucinitele[8];
  double tw1n, tw2n, tDn;       // °C
  double QTn;                   // W
  double Cena;
  double AT[5];                 // DN10, DN15, DN20, DN25, DN32
  double ZT[5];
  int32_t PocetClanku;
  char Mena[5];
  char Znacka[21];
  char Model[41];
  char Rada[27];
  char CisloVyrobku[31];
  char Kod[4];                  // "PK" and "KO" mark convector rows
  char Soubor[260];
  char Ventil[19];
  int32_t GeomRozmer;           // mm
  int32_t Hloubka;              // mm; with DIM_SKLAD the stock list's address
  char NazevSkupiny[51];
  char Vypln1[1];
  int32_t CisloSkupiny;         // −1 = none
  char Vypln2[4];
  double tw1c, tw2c, tDc;       // °C, cooling
  double QTnc;                  // W, cooling
  double nc;

  // Copies every field from the flags on; the target keeps its own size and
  // version, and each text stays within its own field.
  structDimenzovani& operator=(const structDimenzovani& source);
  // Mean temperature difference of tw1, tw2 and ti, K.
  double Dej_dTAritm() const;
  double Dej_dTLog() const;
};
#pragma pack(pop)

// (tw1 + tw2) / 2 - ti
double StredniRozdilAritm(double tw1, double tw2, double ti);
// Logarithmic below a temperature ratio of 0.7, arithmetic from it on (and
// for a ratio that is not a number); 0 when the logarithm has no meaning.
double StredniRozdilLog(double tw1, double tw2, double ti);

// No pointers: the same layout on 32-bit and 64-bit builds.
static_assert(sizeof(structDimenzovani) == DIMENZOVANI_VELIKOST, "dimensioning record is 880 bytes");
#define DIMENZOVANI_OFFSET(field, offset) \
  static_assert(offsetof(structDimenzovani, field) == offset, #field " at " #offset)
DIMENZOVANI_OFFSET(Velikost, 0);
DIMENZOVANI_OFFSET(Verze, 4);
DIMENZOVANI_OFFSET(Priznaky, 8);
DIMENZOVANI_OFFSET(CisloZnacky, 12);
DIMENZOVANI_OFFSET(IdModelu, 16);
DIMENZOVANI_OFFSET(IdRady, 20);
DIMENZOVANI_OFFSET(IdTelesa, 24);
DIMENZOVANI_OFFSET(Specifikace, 28);
DIMENZOVANI_OFFSET(QTp, 60);
DIMENZOVANI_OFFSET(Vykon_min, 64);
DIMENZOVANI_OFFSET(Vykon_max, 68);
DIMENZOVANI_OFFSET(tw1, 72);
DIMENZOVANI_OFFSET(tw2, 80);
DIMENZOVANI_OFFSET(ti, 88);
DIMENZOVANI_OFFSET(Vyska, 96);
DIMENZOVANI_OFFSET(Delka, 104);
DIMENZOVANI_OFFSET(Delka_min, 108);
DIMENZOVANI_OFFSET(Delka_max, 112);
DIMENZOVANI_OFFSET(QMu, 116);
DIMENZOVANI_OFFSET(Fi, 120);
DIMENZOVANI_OFFSET(QTr, 128);
DIMENZOVANI_OFFSET(Pokryti, 136);
DIMENZOVANI_OFFSET(Objem, 144);
DIMENZOVANI_OFFSET(Plocha, 152);
DIMENZOVANI_OFFSET(LT, 160);
DIMENZOVANI_OFFSET(H, 168);
DIMENZOVANI_OFFSET(Hmotnost, 176);
DIMENZOVANI_OFFSET(dT, 184);
DIMENZOVANI_OFFSET(SoucinitelClanku, 192);
DIMENZOVANI_OFFSET(n, 200);
DIMENZOVANI_OFFSET(SoucinitelPrutoku, 208);
DIMENZOVANI_OFFSET(KodPrutoku, 216);
DIMENZOVANI_OFFSET(TypSoucinitele, 220);
DIMENZOVANI_OFFSET(SoucinitelZtraty, 224);
DIMENZOVANI_OFFSET(NazevTypuSoucinitele, 232);
DIMENZOVANI_OFFSET(tw1n, 240);
DIMENZOVANI_OFFSET(tw2n, 248);
DIMENZOVANI_OFFSET(tDn, 256);
DIMENZOVANI_OFFSET(QTn, 264);
DIMENZOVANI_OFFSET(Cena, 272);
DIMENZOVANI_OFFSET(AT, 280);
DIMENZOVANI_OFFSET(ZT, 320);
DIMENZOVANI_OFFSET(PocetClanku, 360);
DIMENZOVANI_OFFSET(Mena, 364);
DIMENZOVANI_OFFSET(Znacka, 369);
DIMENZOVANI_OFFSET(Model, 390);
DIMENZOVANI_OFFSET(Rada, 431);
DIMENZOVANI_OFFSET(CisloVyrobku, 458);
DIMENZOVANI_OFFSET(Kod, 489);
DIMENZOVANI_OFFSET(Soubor, 493);
DIMENZOVANI_OFFSET(Ventil, 753);
DIMENZOVANI_OFFSET(GeomRozmer, 772);
DIMENZOVANI_OFFSET(Hloubka, 776);
DIMENZOVANI_OFFSET(NazevSkupiny, 780);
DIMENZOVANI_OFFSET(Vypln1, 831);
DIMENZOVANI_OFFSET(CisloSkupiny, 832);
DIMENZOVANI_OFFSET(Vypln2, 836);
DIMENZOVANI_OFFSET(tw1c, 840);
DIMENZOVANI_OFFSET(tw2c, 848);
DIMENZOVANI_OFFSET(tDc, 856);
DIMENZOVANI_OFFSET(QTnc, 864);
DIMENZOVANI_OFFSET(nc, 872);
#undef DIMENZOVANI_OFFSET
