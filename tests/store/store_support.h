// Shared pieces of the stored-form and linking tests.
#pragma once

#include <gtest/gtest.h>

#include "fptraps.h"
#include "testsupport.h"

#include <string>
#include <vector>

#include "DataKALV.h"
#include "XKatalog.h"
#include "idstream.h"

namespace store {

using testsupport::FpTrapy;

// A stream on a file with the array class and the dimensioning classes registered.
class Proud {
public:
  Proud(const std::string& cesta, const char* rezim);
  ~Proud();
  CIdStream stream;
  bool otevreno;
};

// Writes one object as a file and answers its bytes (empty on failure).
std::vector<unsigned char> Zapis(CRoot& objekt, const char* jmeno);
// Reads a new object from the file; null on failure, with the stream's status.
CRoot* Cti(const std::string& cesta, int* status = nullptr);
// Reads into an existing object (the stream's Get).
int CtiDo(const std::string& cesta, CRoot& objekt);
std::string DocasnySoubor(const char* jmeno);
std::vector<unsigned char> Fixture(const char* jmeno);

// Fill every stored field k of a record with its own value, as the fixture
// encoder does: int base+k, double base+k+0.5, short text "S<base+k>",
// long text "L<base+k> žluť", byte 'a'+k.
void NaplnData(CDataKALV& data);
void NaplnSkupinu(CProvozniSkupina& skupina);   // base 1000
void NaplnMistnost(CMistnost& mistnost);        // base 2000
void NaplnTeleso(CTeleso& teleso);              // base 3000
void NaplnVazbu(CVytapejiciMistnost& vazba);    // base 4000
void NaplnOkno(COkno& okno);                    // values 5001.5 to 5005.5
// The group of the "distinct" fixtures: one room with one link, window and radiator.
CProvozniSkupina* NovaPlnaSkupina();

// Stored fields equal (the group, room and data compare their children too).
void PorovnejData(const CDataKALV& a, const CDataKALV& b);
void PorovnejSkupinu(const CProvozniSkupina& a, const CProvozniSkupina& b);
void PorovnejMistnost(const CMistnost& a, const CMistnost& b);
void PorovnejTeleso(const CTeleso& a, const CTeleso& b);
void PorovnejVazbu(const CVytapejiciMistnost& a, const CVytapejiciMistnost& b);
void PorovnejOkno(const COkno& a, const COkno& b);

// A small price-list copy: brand → model → row → radiators.
class Katalog {
public:
  // A row of the model `model` with the row key `typ`; its radiators get the
  // nominal data 75/65/20 °C, n 1.3, φn 1 and flow kind 0.
  CXKRada* Rada(int model, int typ, const char* kod);
  CXKTeleso* Teleso(CXKRada* rada, int polozka, int qtn, const char* tos, double cena);
  CXKZnacka znacka;
};

}  // namespace store
