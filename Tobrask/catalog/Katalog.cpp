#include "Katalog.h"

#include <math.h>
#include <stdio.h>

#include "pstring.h"

namespace tobrask {

int g_ZachovatCisla = 0;
int g_FormatKatalogu = 0;
int g_PocetVyplne = 0;

char FormatDigit() { return g_FormatKatalogu ? '8' : '7'; }

const char* const KodyRad[27] = {
    "10", "11", "12", "20", "21", "22", "30", "31", "32", "33", "ČL", "KO", "RE", "ŽE",
    "ST", "SO", "JI", "TR", "PK", "JH", "JV", "23", "44", "46", "41", "42", "43"};
const char* const Normy[3] = {"změřeno dle EN442", "údaje jiné normy", "přepočet dle EN442"};
const char* const ZatrideniModelu1[10] = {
    "deskové profil", "deskové plan", "článkové", "konvektor", "podl. konvektor",
    "registr", "trubková", "koupelnové", "stěna", "soklové"};
const char* const ZatrideniModelu2[3] = {"bez ventilu", "s ventilem", "zvláštní"};
const char* const ZatrideniModelu3[5] = {"nástěnné", "stojánkové", "univerzální", "kanál",
                                         "podlaha"};
const char* const PripojeniModelu1[9] = {"BP", "BL", "BPL", "BSPL", "SP",
                                         "SL", "SPL", "HS", "SS"};
const char* const PripojeniModelu2[3] = {"4", "2", "2+4"};
const char* const PripojeniModelu3[11] = {"G3/8",    "G1/2 IZ", "G3/4 IZ", "G1 IZ",
                                          "G5/4 IZ", "G3/8 AZ", "G1/2 AZ", "G3/4 AZ",
                                          "G1 AZ",   "G5/4 AZ", "M22x1,5"};
const char* const TypySoucinitele[5] = {"řada", "AT", "Z", "kv", "Ps"};

const char* KodTabulky(const char* const* table, int size, int index) {
  return index >= 0 && index < size ? table[index] : "";
}

void KopirujText(char* destination, const char* source, int size) {
  pstrncpy(destination, source != nullptr ? source : "", size);
}

bool StejnyText(const char* a, const char* b) {
  return CString(a).Collate(b) == 0;
}

}  // namespace tobrask
