// What the dimensioning dialog tests share: the records that
// tests/fixtures/gen_dimdlg.py writes, the expected record of an answer's
// radiator, the field-by-field comparison, and reading a combo box.
#pragma once

#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "Dimenzovani.h"
#include "testsupport.h"
#include "tobrask_helpers.h"

namespace dimdlgtest {

inline std::vector<unsigned char> Fixture(const char* name) {
  return tobrasktest::Bytes(testsupport::FixturePath(name));
}

inline structDimenzovani Record(const std::vector<unsigned char>& bytes, size_t index = 0) {
  structDimenzovani record;
  memcpy(static_cast<void*>(&record), bytes.data() + index * 880, 880);
  return record;
}

// Every record of a fixture file.
inline std::vector<structDimenzovani> Records(const char* name) {
  const std::vector<unsigned char> bytes = Fixture(name);
  std::vector<structDimenzovani> all;
  for (size_t i = 0; i + 880 <= bytes.size(); i += 880) all.push_back(Record(bytes, i / 880));
  return all;
}

// The expected record of the answer's radiator, by its model, row and radiator IDs.
inline const structDimenzovani* Expected(const std::vector<structDimenzovani>& all,
                                         const structDimenzovani& answer) {
  for (const structDimenzovani& e : all)
    if (e.IdModelu == answer.IdModelu && e.IdRady == answer.IdRady && e.IdTelesa == answer.IdTelesa) return &e;
  return nullptr;
}

// The answer's fields one by one: numbers exactly (reals within rounding),
// texts up to their terminating zero; the expected flags are given.
inline void ExpectSameFields(const structDimenzovani& expected, const structDimenzovani& actual, int flags) {
#define INT_FIELD(f) {#f, offsetof(structDimenzovani, f), 'i', 4}
#define REAL_FIELD(f) {#f, offsetof(structDimenzovani, f), 'd', 8}
#define TEXT_FIELD(f) {#f, offsetof(structDimenzovani, f), 't', sizeof(structDimenzovani::f)}
  struct Field {
    const char* name;
    size_t offset;
    char kind;
    size_t size;
  };
  static const Field kFields[] = {
      INT_FIELD(Velikost), INT_FIELD(Verze), INT_FIELD(Priznaky), INT_FIELD(CisloZnacky), INT_FIELD(IdModelu),
      INT_FIELD(IdRady), INT_FIELD(IdTelesa), TEXT_FIELD(Specifikace), INT_FIELD(QTp), INT_FIELD(Vykon_min),
      INT_FIELD(Vykon_max), REAL_FIELD(tw1), REAL_FIELD(tw2), REAL_FIELD(ti), REAL_FIELD(Vyska), INT_FIELD(Delka),
      INT_FIELD(Delka_min), INT_FIELD(Delka_max), INT_FIELD(QMu), REAL_FIELD(Fi), REAL_FIELD(QTr),
      REAL_FIELD(Pokryti), REAL_FIELD(Objem), REAL_FIELD(Plocha), REAL_FIELD(LT), REAL_FIELD(H),
      REAL_FIELD(Hmotnost), REAL_FIELD(dT), REAL_FIELD(SoucinitelClanku), REAL_FIELD(n),
      REAL_FIELD(SoucinitelPrutoku), INT_FIELD(KodPrutoku), INT_FIELD(TypSoucinitele), REAL_FIELD(SoucinitelZtraty),
      TEXT_FIELD(NazevTypuSoucinitele), REAL_FIELD(tw1n), REAL_FIELD(tw2n), REAL_FIELD(tDn), REAL_FIELD(QTn),
      REAL_FIELD(Cena), REAL_FIELD(AT[0]), REAL_FIELD(AT[4]), REAL_FIELD(ZT[0]), REAL_FIELD(ZT[4]),
      INT_FIELD(PocetClanku), TEXT_FIELD(Mena), TEXT_FIELD(Znacka), TEXT_FIELD(Model), TEXT_FIELD(Rada),
      TEXT_FIELD(CisloVyrobku), TEXT_FIELD(Kod), TEXT_FIELD(Soubor), TEXT_FIELD(Ventil), INT_FIELD(GeomRozmer),
      INT_FIELD(Hloubka), TEXT_FIELD(NazevSkupiny), INT_FIELD(CisloSkupiny), REAL_FIELD(tw1c), REAL_FIELD(tw2c),
      REAL_FIELD(tDc), REAL_FIELD(QTnc), REAL_FIELD(nc)};
#undef INT_FIELD
#undef REAL_FIELD
#undef TEXT_FIELD
  structDimenzovani wanted = expected;
  wanted.Priznaky = flags;
  const char* e = reinterpret_cast<const char*>(&wanted);
  const char* a = reinterpret_cast<const char*>(&actual);
  for (const Field& f : kFields) {
    if (f.kind == 'i') {
      int32_t x, y;
      memcpy(&x, e + f.offset, 4);
      memcpy(&y, a + f.offset, 4);
      EXPECT_EQ(x, y) << f.name;
    } else if (f.kind == 'd') {
      double x, y;
      memcpy(&x, e + f.offset, 8);
      memcpy(&y, a + f.offset, 8);
      EXPECT_NEAR(x, y, 1e-9 * (1 + std::fabs(x))) << f.name;
    } else {
      EXPECT_EQ(std::string(e + f.offset, strnlen(e + f.offset, f.size)),
                std::string(a + f.offset, strnlen(a + f.offset, f.size)))
          << f.name;
    }
  }
}

// The selected text of a combo box of the dialog, and all its texts.
inline std::string ComboText(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  char text[300] = "";
  if (at >= 0) SendMessageA(combo, CB_GETLBTEXT, at, (LPARAM)text);
  return text;
}

inline std::vector<std::string> ComboItems(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::vector<std::string> items;
  for (LRESULT i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); i++) {
    char text[300] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
    items.push_back(text);
  }
  return items;
}

}  // namespace dimdlgtest
