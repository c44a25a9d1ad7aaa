// Times opening and saving jobs and reading a price list against what the
// bytes alone cost: reading them into a new buffer with a CRC-32, and a plain
// write through a temporary file and replace. Prints one table, medians.
//
//   bench_ulohy FOLDER PRICELIST [RUNS]
//
// FOLDER receives the generated jobs; PRICELIST is a catalogue file (*.P80).
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallStack.h"
#include "DataKALV.h"
#include "KatalogSoubor.h"
#include "SouborUlohy.h"
#include "UlohaVELUNA.h"
#include "Znacka.h"
#include "benchclock.h"

namespace {

// Median of the runs of one action, ms.
double Median(int runs, const std::function<bool()>& action) {
  std::vector<double> times;
  for (int i = 0; i < runs; i++) {
    double start = Now();
    if (!action()) {
      fprintf(stderr, "bench: an action failed\n");
      exit(2);
    }
    times.push_back(Now() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

unsigned Crc32(const unsigned char* data, size_t size) {
  static unsigned table[256];
  if (table[1] == 0)
    for (unsigned n = 0; n < 256; n++) {
      unsigned c = n;
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  unsigned crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; i++) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

volatile unsigned g_sink;

// The reference of a read: the file's bytes into a new buffer, and their CRC-32.
bool ReadReference(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
  bool ok = fread(bytes.get(), 1, size, f) == static_cast<size_t>(size);
  fclose(f);
  g_sink = Crc32(bytes.get(), size);
  return ok;
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  unsigned char block[65536];
  size_t n;
  while ((n = fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + n);
  fclose(f);
  return bytes;
}

// The reference of a save: the same bytes through a temporary file and
// replace, with the flags the stream's replace uses.
bool WriteReference(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = fclose(f) == 0 && ok;
  return ok && MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// ---- the jobs -------------------------------------------------------------

const char* const kPopisy[] = {"Obývací pokoj", "Kuchyň", "Ložnice", "Dětský pokoj",
                               "Koupelna", "Předsíň", "Pracovna", "Šatna"};

CTeleso* NovyRadiator(CMistnost* mistnost, int i, int t) {
  CTeleso* teleso = new CTeleso;
  strcpy(teleso->m_Klic.Katalog, t % 2 ? "Konvektory VELUNA" : "Tělesa VELUNA");
  teleso->m_Klic.ClassID = 14811;
  teleso->m_Klic.Model = 10 + i % 7;
  teleso->m_Klic.Typ = 20 + t;
  teleso->m_Klic.Polozka = 1 + i % 11;
  teleso->m_Popis.Format("Těleso pod oknem č. %d", t + 1);
  teleso->m_tw1 = 75.0;
  teleso->m_dt = 20.0;
  teleso->m_ti = 20.0;
  teleso->m_LTz = 1.2 + 0.1 * t;
  teleso->m_Hpar = 0.85;
  return teleso;
}

COkno* NoveOkno(int i) {
  COkno* okno = new COkno;
  snprintf(okno->m_Nazev, sizeof okno->m_Nazev, "O%d", i % 1000);
  for (int h = 0; h < 5; h++) okno->m_Hodnota[h] = 0.6 + 0.15 * h;
  return okno;
}

// Groups of at most 1,000 rooms; in each group every fourth room is heated by
// the room before it through a heating link.
void NaplnUlohu(CUlohaVELUNA& uloha, int pocetMistnosti) {
  uloha.Reset();
  uloha.m_Popis = "Bytový dům Na Výsluní, Žďár nad Sázavou";
  uloha.m_Projektant = "Ing. Jiří Šťastný";
  uloha.m_Odberatel = "Stavební družstvo Úsvit";
  uloha.m_Stavba = "Rekonstrukce vytápění";
  uloha.m_Misto = "Česká Třebová";
  uloha.m_Poznamka = "Výpočet tepelných ztrát podle ČSN EN 12831.";
  CDataKALV& data = uloha.m_Data;
  CProvozniSkupina* skupina = nullptr;
  for (int i = 0; i < pocetMistnosti; i++) {
    if (i % 1000 == 0) {
      skupina = new CProvozniSkupina;
      skupina->m_Cislo = 1 + i / 1000;
      skupina->m_Priznaky = CProvozniSkupina::VYBRANA;
      skupina->m_Nazev.Format("Větev %d – severní křídlo", skupina->m_Cislo);
      skupina->m_tw1 = 75.0;
      skupina->m_dt = 20.0;
      skupina->m_tw2 = 55.0;
      data.m_Skupiny.Array.Add(skupina);
    }
    CMistnost* mistnost = new CMistnost;
    mistnost->m_Cislo.Format("%d%02d", 1 + (i % 1000) / 100, i % 100);
    mistnost->m_Popis = kPopisy[i % 8];
    mistnost->m_PoznamkaQjz = "Zisky od spotřebičů";
    mistnost->m_ti = 20.0 + i % 4;
    mistnost->m_Q = 800.0 + (i * 37) % 900;
    mistnost->m_Pp = 1.0;
    mistnost->m_Ap = 12.5 + i % 10;
    for (int o = 0; o < 2; o++) mistnost->m_Okna.Array.Add(NoveOkno(i * 2 + o));
    for (int t = 0; t < 2; t++) mistnost->m_Telesa.Array.Add(NovyRadiator(mistnost, i, t));
    if (i % 4 == 1) {
      CVytapejiciMistnost* vazba = new CVytapejiciMistnost;
      vazba->m_Cislo = skupina->m_Mistnosti.Array[skupina->m_Mistnosti.Count - 1]->m_Cislo;
      vazba->m_CisloSkupiny = skupina->m_Cislo;
      vazba->m_IndexSkupiny = skupina->m_Index;
      vazba->m_Podil = 30;
      mistnost->m_Vazby.Array.Add(vazba);
    }
    skupina->m_Mistnosti.Array.Add(mistnost);
  }
  for (int p = 0; p < 1 + pocetMistnosti / 20; p++) {
    CPolozkaVELUNA* polozka = new CPolozkaVELUNA;
    polozka->m_Cislo = 1001 + p;
    polozka->m_Pocet = 1 + p % 5;
    polozka->m_Cena = 4500.0 + p;
    polozka->m_Linie = "TAMIR";
    polozka->m_Model = "Deskové těleso";
    polozka->m_Rada = "22";
    polozka->m_Specifikace.Format("VK 22 600x%d", 400 + 100 * (p % 20));
    uloha.m_Radiatory.Array.Add(polozka);
  }
  data.Link();
}

struct Radek {
  int mistnosti;
  long bajty;
  double otevreni, propojeni, cteni, ulozeni, zapis;
};

Radek Zmer(const std::string& slozka, int mistnosti, int behy) {
  std::string cesta = slozka + "\\Uloha" + std::to_string(mistnosti) + ".KVX";
  CUlohaVELUNA uloha;
  NaplnUlohu(uloha, mistnosti);
  if (!ZapisUlohu(cesta.c_str(), &uloha)) {
    fprintf(stderr, "bench: cannot write %s\n", cesta.c_str());
    exit(2);
  }
  std::vector<unsigned char> bajty = FileBytes(cesta);
  Radek r;
  r.mistnosti = mistnosti;
  r.bajty = static_cast<long>(bajty.size());
  CUlohaVELUNA otevrena;
  r.otevreni = Median(behy, [&] { return CtiUlohu(cesta.c_str(), &otevrena) == 1; });
  r.propojeni = Median(behy, [&] {
    otevrena.m_Data.Link();
    return true;
  });
  r.cteni = Median(behy, [&] { return ReadReference(cesta); });
  r.ulozeni = Median(behy, [&] { return ZapisUlohu(cesta.c_str(), &otevrena) == 1; });
  r.zapis = Median(behy, [&] { return WriteReference(cesta, bajty); });
  if (FileBytes(cesta) != bajty) {
    fprintf(stderr, "bench: the opened and saved job differs from the written one\n");
    exit(2);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench_ulohy FOLDER PRICELIST [RUNS]\n");
    return 2;
  }
  CCallStack stack(0);
  const std::string slozka = argv[1];
  const std::string cenik = argv[2];
  const int behy = argc > 3 ? atoi(argv[3]) : 5;
  CreateDirectoryA(slozka.c_str(), nullptr);

  printf("| rooms | file | open | of which linking | read reference | open ratio | save | write reference | save ratio |\n");
  printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (int mistnosti : {50, 500, 2000, 5000}) {
    if (getenv("BENCH_MAX") && mistnosti > atoi(getenv("BENCH_MAX"))) break;
    Radek r = Zmer(slozka, mistnosti, behy);
    printf("| %d | %ld kB | %.1f ms | %.1f ms | %.2f ms | %.1fx | %.1f ms | %.1f ms | %.1fx |\n", r.mistnosti,
           r.bajty / 1000, r.otevreni, r.propojeni, r.cteni, r.otevreni / r.cteni, r.ulozeni, r.zapis,
           r.ulozeni / r.zapis);
    fflush(stdout);
  }

  tobrask::g_FormatKatalogu = 1;  // the main program reads its price lists in format 8
  long velikost = static_cast<long>(FileBytes(cenik).size());
  std::vector<std::unique_ptr<tobrask::CZnacka>> znacky;
  for (int i = 0; i < behy; i++) znacky.emplace_back(new tobrask::CZnacka);
  int status = 0;
  if (tobrask::NactiKatalog(cenik.c_str(), *znacky[0], 0, &status) != 1) {
    fprintf(stderr, "bench: cannot read the price list %s (stream status %d)\n", cenik.c_str(), status);
    return 2;
  }
  znacky[0].reset(new tobrask::CZnacka);
  int beh = 0;
  double cteni = Median(behy, [&] { return tobrask::NactiKatalog(cenik.c_str(), *znacky[beh++], 0) == 1; });
  double reference = Median(behy, [&] { return ReadReference(cenik); });
  printf("\n| price list | file | read | read reference | ratio |\n|---|---:|---:|---:|---:|\n");
  printf("| %s | %ld kB | %.1f ms | %.2f ms | %.1fx |\n", tobrask::JmenoSouboru(cenik.c_str()), velikost / 1000,
         cteni, reference, cteni / reference);
  return 0;
}
