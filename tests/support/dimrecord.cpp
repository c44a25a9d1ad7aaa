/*
 * Builds zeroed dimensioning requests and compares two records through a table that gives each
 * field's name, offset, kind and size. ExpectSameFields walks the table and copies the values out
 * of the raw bytes, so every difference is reported under its field's name and one mismatch does
 * not stop the rest. Padding between the fields never takes part.
 */
#include "dimrecord.h"

#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <cmath>
#include <string>

namespace dimrecord {

structDimenzovani Request(int flags) {
  structDimenzovani request;
  // Clears the padding along with the fields, leaving numbers at 0 and texts empty, so the size,
  // version and flags have to be set after it.
  memset(static_cast<void*>(&request), 0, sizeof(request));
  request.Velikost = DIMENZOVANI_VELIKOST;
  request.Verze = DIMENZOVANI_VERZE;
  request.Priznaky = flags;
  return request;
}

namespace {

// The widths 4 and 8 are fixed by the kind, and the comparison copies exactly that many bytes, so
// a field of another width must not use INT_FIELD or REAL_FIELD. An array element such as AT[4]
// works as well, since offsetof accepts it and #f turns it into the name.
#define INT_FIELD(f) {#f, offsetof(structDimenzovani, f), 'i', 4}
#define REAL_FIELD(f) {#f, offsetof(structDimenzovani, f), 'd', 8}
#define TEXT_FIELD(f) {#f, offsetof(structDimenzovani, f), 't', sizeof(structDimenzovani::f)}
struct Field {
  const char* name;
  size_t offset;
  char kind;
  size_t size;
};
// A field is compared only if it is listed here, so a new member of the record needs its own line.
const Field kFields[] = {
    INT_FIELD(Velikost), INT_FIELD(Verze), INT_FIELD(Priznaky), INT_FIELD(CisloZnacky), INT_FIELD(IdModelu),
    INT_FIELD(IdRady), INT_FIELD(IdTelesa), TEXT_FIELD(Specifikace), INT_FIELD(QTp), INT_FIELD(Vykon_min),
    INT_FIELD(Vykon_max), REAL_FIELD(tw1), REAL_FIELD(tw2), REAL_FIELD(ti), REAL_FIELD(Vyska), INT_FIELD(Delka),
    INT_FIELD(Delka_min), INT_FIELD(Delka_max), INT_FIELD(QMu), REAL_FIELD(Fi), REAL_FIELD(QTr), REAL_FIELD(Pokryti),
    REAL_FIELD(Objem), REAL_FIELD(Plocha), REAL_FIELD(LT), REAL_FIELD(H), REAL_FIELD(Hmotnost), REAL_FIELD(dT),
    REAL_FIELD(SoucinitelClanku), REAL_FIELD(n), REAL_FIELD(SoucinitelPrutoku), INT_FIELD(KodPrutoku),
    INT_FIELD(TypSoucinitele), REAL_FIELD(SoucinitelZtraty), TEXT_FIELD(NazevTypuSoucinitele), REAL_FIELD(tw1n),
    REAL_FIELD(tw2n), REAL_FIELD(tDn), REAL_FIELD(QTn), REAL_FIELD(Cena), REAL_FIELD(AT[0]), REAL_FIELD(AT[4]),
    REAL_FIELD(ZT[0]), REAL_FIELD(ZT[4]), INT_FIELD(PocetClanku), TEXT_FIELD(Mena), TEXT_FIELD(Znacka),
    TEXT_FIELD(Model), TEXT_FIELD(Rada), TEXT_FIELD(CisloVyrobku), TEXT_FIELD(Kod), TEXT_FIELD(Soubor),
    TEXT_FIELD(Ventil), INT_FIELD(GeomRozmer), INT_FIELD(Hloubka), TEXT_FIELD(NazevSkupiny), INT_FIELD(CisloSkupiny),
    REAL_FIELD(tw1c), REAL_FIELD(tw2c), REAL_FIELD(tDc), REAL_FIELD(QTnc), REAL_FIELD(nc)};

}  // namespace

void ExpectSameFields(const structDimenzovani& expected, const structDimenzovani& actual, int flags) {
  structDimenzovani wanted = expected;
  // Done on a copy: the actual record's flags are checked against the argument, not against those
  // in the expected record.
  wanted.Priznaky = flags;
  const char* e = reinterpret_cast<const char*>(&wanted);
  const char* a = reinterpret_cast<const char*>(&actual);
  for (const Field& f : kFields) {
    if (f.kind == 'i') {
      int32_t x, y;
      // memcpy reads the value whatever its alignment within the record.
      memcpy(&x, e + f.offset, 4);
      memcpy(&y, a + f.offset, 4);
      EXPECT_EQ(x, y) << f.name;
    } else if (f.kind == 'd') {
      double x, y;
      memcpy(&x, e + f.offset, 8);
      memcpy(&y, a + f.offset, 8);
      // The tolerance grows with the expected value: 1e-9 around 0, about 1e-6 around 1000.
      EXPECT_NEAR(x, y, 1e-9 * (1 + std::fabs(x))) << f.name;
    } else {
      // strnlen stops at the field's end, so a text that fills its field without a terminating
      // zero is not read past it; bytes after the zero are ignored.
      EXPECT_EQ(std::string(e + f.offset, strnlen(e + f.offset, f.size)),
                std::string(a + f.offset, strnlen(a + f.offset, f.size)))
          << f.name;
    }
  }
}

}  // namespace dimrecord
