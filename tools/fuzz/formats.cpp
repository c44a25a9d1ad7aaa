#include "formats.h"

#include <string.h>

#include "CenikMrizek.h"
#include "KatalogSoubor.h"
#include "Oblibene.h"
#include "SouborUlohy.h"
#include "UlohaVELUNA.h"
#include "V9Data.h"
#include "Znacka.h"
#include "idstream.h"

namespace fuzz {

namespace {

// The message boxes a read shows; answered with OK, as a designer would.
std::vector<std::string> g_Boxes;
int ZapisBox(HWND, const char* text, const char*, UINT) {
  g_Boxes.push_back(text ? text : "");
  return IDOK;
}

struct Boxy {
  Boxy() : previous(SetMessageBoxHook(&ZapisBox)) { g_Boxes.clear(); }
  ~Boxy() { SetMessageBoxHook(previous); }
  MessageBoxHook previous;
};

bool ZacinaNa(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A refusal shows exactly one box whose text is one of the program's own.
Vysledek Odmitnuti(int read, const std::string& path, const std::vector<const char*>& prefixes,
                   std::string& detail) {
  if (read && g_Boxes.empty()) return Vysledek::Prijato;
  if (read || g_Boxes.size() != 1) {
    detail = (read ? "read with " : "refused with ") + std::to_string(g_Boxes.size()) + " boxes";
    return Vysledek::Nevysvetleno;
  }
  // The message's own words: the path and the system's reason left out.
  detail = g_Boxes[0];
  for (size_t at; (at = detail.find(path)) != std::string::npos;) detail.replace(at, path.size(), "%s");
  for (char& c : detail)
    if (c == '\n' || c == '\r') c = ' ';
  // The system's reason after the path differs from file to file.
  if (ZacinaNa(detail, "Nepodařilo se")) detail = detail.substr(0, detail.find("%s") + 2);
  for (const char* prefix : prefixes)
    if (ZacinaNa(g_Boxes[0], prefix)) return Vysledek::Odmitnuto;
  detail = "unknown message: " + g_Boxes[0];
  return Vysledek::Nevysvetleno;
}

Vysledek Uloha(const std::string& path, std::string& detail) {
  Boxy boxy;
  CUlohaVELUNA uloha;
  const int read = CtiUlohu(path.c_str(), &uloha);
  return Odmitnuti(read, path,
                   {"Pro načtení souboru ", "Soubor ", "Chyba při ověřování souboru ",
                    "Nepodařilo se otevřít soubor:"},
                   detail);
}

Vysledek UlohaV9(const std::string& path, std::string& detail) {
  Boxy boxy;
  CUlohaVELUNA uloha;
  const int read = ImportujV9(path.c_str(), &uloha.m_Data);
  return Odmitnuti(read, path, {"Nepodařilo se načíst soubor:\n"}, detail);
}

Vysledek Mrizky(const std::string& path, std::string& detail) {
  Boxy boxy;
  CCenikMrizek cenik;
  const int read = cenik.NactiCenikMrizek(path.c_str(), nullptr);
  return Odmitnuti(read, path, {"Chybná struktura ceníku mřížek.", "Vstupní soubor se nepodařilo otevřít"}, detail);
}

// A refusal of the catalogue readers is the stream's status, or 0 when the
// name field was refused before the stream read anything; no boxes.
Vysledek Status(int read, int status, std::string& detail) {
  if (!g_Boxes.empty()) {
    detail = "box without the message option: " + g_Boxes[0];
    return Vysledek::Nevysvetleno;
  }
  if (read) return Vysledek::Prijato;
  detail = "status " + std::to_string(status);
  return Vysledek::Odmitnuto;
}

Vysledek Katalog(int format8, const std::string& path, std::string& detail) {
  Boxy boxy;
  const int savedFormat = tobrask::g_FormatKatalogu, savedFiller = tobrask::g_PocetVyplne;
  tobrask::g_FormatKatalogu = format8;
  tobrask::g_PocetVyplne = 0;
  tobrask::CZnacka brand;
  int status = 0;
  const int read = tobrask::NactiKatalog(path.c_str(), brand, 0, &status);
  tobrask::g_FormatKatalogu = savedFormat;
  tobrask::g_PocetVyplne = savedFiller;
  return Status(read, status, detail);
}

Vysledek Katalog7(const std::string& path, std::string& detail) { return Katalog(0, path, detail); }
Vysledek Katalog8(const std::string& path, std::string& detail) { return Katalog(1, path, detail); }

// As the favourites reader reads them: into a scratch brand, then merged
// into a brand that has models and rows to mark.
Vysledek Oblibene(const std::string& path, std::string& detail) {
  Boxy boxy;
  CIdStream stream;
  int read = 0;
  if (stream.Open(path.c_str(), "rb", FALSE)) {
    tobrask::CZnacka scratch;
    read = tobrask::RegisterFavouriteClasses(stream) && stream.Get(&scratch);
    if (read) {
      tobrask::CZnacka brand;
      for (int m = 1; m <= 2; m++) {
        tobrask::CModel* model = new tobrask::CModel;
        model->ModelID = m;
        model->OrderNumber = 10 * m;
        for (int r = 1; r <= 2; r++) {
          tobrask::CRada* row = new tobrask::CRada;
          row->RowID = r;
          row->OrderNumber = 100 * m + r;
          model->Rows.Array.Add(row);
        }
        brand.Models.Array.Add(model);
      }
      brand.NastavVazby();
      brand.PrevezmiOblibene(scratch);
    }
    stream.Close2();
  }
  return Status(read, stream.Status, detail);
}

}  // namespace

const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {"job", {"job_items.kvx", "job_one_room.kvx", "job_v1.kvx", "job_v5.kvx", "job_paths.kvx"}, "KVX", Uloha},
      {"v9", {"v9_uloha.V9", "v9_maly.V9", "v9_data_v0.V9", "v9_data_v1.V9"}, "V9", UlohaV9},
      {"catalog7", {"catalog_v3.bin", "catalog_v2.bin", "catalog_v1.bin", "catalog_v0.bin"}, "P70", Katalog7},
      {"catalog8", {"catalog_v80.bin", "VelunaTelesa.P80", "VelunaKonvektory.P80"}, "P80", Katalog8},
      {"favourites", {"favourites_small.bin"}, "P70obl", Oblibene},
      {"grilles", {"mrizky_platne.csv", "mrizky_volne.csv"}, "csv", Mrizky},
  };
  return formats;
}

}  // namespace fuzz
