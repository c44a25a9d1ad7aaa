/*
 * Builds jobs purely from loop indices, so equal arguments give the same job, and does the plain
 * file reads that opening a job is measured against. NaplnUlohu resets the job and fills it with
 * groups, rooms, windows, radiators and price items. PridejKusovnik then walks those rooms to add
 * bill entries, so it has to run after NaplnUlohu. Both link the data as their last step. The two
 * reference reads share Crc32 and one sink variable.
 */
#include "benchjob.h"

#include <stdio.h>
#include <string.h>

#include <memory>

#include "DataKALV.h"

// Table-driven CRC-32, one byte per step. Empty input gives 0, since the initial value and the
// final XOR cancel out.
unsigned Crc32(const unsigned char* data, size_t size) {
  static unsigned table[256];
  // Entry 1 is nonzero once the table is filled, so a zero there means the first call, which
  // builds all 256 entries.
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

namespace {
// A volatile store counts as a visible effect, so the optimiser can't drop the CRC loop whose
// result nobody else reads.
volatile unsigned g_sink;
}

// The reference of a read: the file's bytes into a new buffer, and their CRC-32.
bool ReadReference(const std::string& path) {
  // Binary mode matters: text mode on Windows would turn CR LF into LF, and fread would then
  // return fewer bytes than ftell reported.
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

bool ReadReferenceWarm(const std::string& path, std::vector<unsigned char>& buffer) {
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  // The buffer only grows. After a larger file it stays longer than this one, so the read and the
  // CRC below go by size, not by buffer.size().
  if (buffer.size() < static_cast<size_t>(size)) buffer.resize(size);
  bool ok = fread(buffer.data(), 1, size, f) == static_cast<size_t>(size);
  fclose(f);
  g_sink = Crc32(buffer.data(), size);
  return ok;
}

// A file that can't be opened and an empty file both come back as an empty vector.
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

namespace {

// Eight names, matching the i % 8 that picks one in NaplnUlohu; the two must change together.
const char* const kPopisy[] = {"Obývací pokoj", "Kuchyň", "Ložnice", "Dětský pokoj",
                               "Koupelna", "Předsíň", "Pracovna", "Šatna"};

// The key depends on i % 7, i % 11 and t, so it repeats every 77 rooms: room 77 gets the same two
// keys as room 0. However large the job, it has at most 154 different keys.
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
  // The remainder keeps the name to at most four characters, "O999".
  snprintf(okno->m_Nazev, sizeof okno->m_Nazev, "O%d", i % 1000);
  for (int h = 0; h < 5; h++) okno->m_Hodnota[h] = 0.6 + 0.15 * h;
  return okno;
}

}  // namespace

void NaplnUlohu(CUlohaVELUNA& uloha, int pocetMistnosti, int mistnostiNaSkupinu) {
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
    // True for room 0, so a group exists before any room is added to it.
    if (i % mistnostiNaSkupinu == 0) {
      skupina = new CProvozniSkupina;
      skupina->m_Cislo = 1 + i / mistnostiNaSkupinu;
      skupina->m_Priznaky = CProvozniSkupina::VYBRANA;
      skupina->m_Nazev.Format("Větev %d – severní křídlo", skupina->m_Cislo);
      skupina->m_tw1 = 75.0;
      skupina->m_dt = 20.0;
      skupina->m_tw2 = 55.0;
      data.m_Skupiny.Array.Add(skupina);
    }
    CMistnost* mistnost = new CMistnost;
    // Room 234 becomes "334": 1 + 234 / 100 = 3, then 34. Numbers repeat after 1,000 rooms, which
    // is the default group size, so they stay unique within such a group.
    mistnost->m_Cislo.Format("%d%02d", 1 + (i % 1000) / 100, i % 100);
    mistnost->m_Popis = kPopisy[i % 8];
    mistnost->m_PoznamkaQjz = "Zisky od spotřebičů";
    mistnost->m_ti = 20.0 + i % 4;
    mistnost->m_Q = 800.0 + (i * 37) % 900;
    mistnost->m_Pp = 1.0;
    mistnost->m_Ap = 12.5 + i % 10;
    for (int o = 0; o < 2; o++) mistnost->m_Okna.Array.Add(NoveOkno(i * 2 + o));
    for (int t = 0; t < 2; t++) mistnost->m_Telesa.Array.Add(NovyRadiator(mistnost, i, t));
    // The count is checked because a group can begin with such a room: with groups of 5, room 5
    // has 5 % 4 == 1 but no room before it in its group.
    if (i % 4 == 1 && skupina->m_Mistnosti.Count > 0) {
      CVytapejiciMistnost* vazba = new CVytapejiciMistnost;
      vazba->m_Cislo = skupina->m_Mistnosti.Array[skupina->m_Mistnosti.Count - 1]->m_Cislo;
      vazba->m_CisloSkupiny = skupina->m_Cislo;
      vazba->m_IndexSkupiny = skupina->m_Index;
      vazba->m_Podil = 30;
      mistnost->m_Vazby.Array.Add(vazba);
    }
    // Added only now, so that the last room of the group was still the previous one when the
    // heating link above was made.
    skupina->m_Mistnosti.Array.Add(mistnost);
  }
  // 50 rooms give 3 items; a job without rooms still gets one.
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


void PridejKusovnik(CUlohaVELUNA& uloha) {
  CDataKALV& data = uloha.m_Data;
  CKUZak& kusovnik = data.m_KUZak;
  for (int s = 0; s < data.m_Skupiny.Count; s++) {
    CProvozniSkupina* skupina = data.m_Skupiny.Array[s];
    for (int m = 0; m < skupina->m_Mistnosti.Count; m++) {
      CMistnost* mistnost = skupina->m_Mistnosti.Array[m];
      for (int t = 0; t < mistnost->m_Telesa.Count; t++) {
        const structKlicTelesa& klic = mistnost->m_Telesa.Array[t]->m_Klic;
        // Radiators share keys, so a key the bill already has is skipped. 5,000 rooms hold 10,000
        // radiators but need no more than 154 entries.
        if (kusovnik.NajdiPodleKlice(klic)) continue;
        CKUTelesa* polozka = new CKUTelesa;
        polozka->m_Klic = klic;
        // Size, output and price all follow from the key. Typ 20, Model 12 and Polozka 3 give "VK
        // 20 800x700", an output of 720 and a price of 3,770.
        snprintf(polozka->m_TOS, sizeof polozka->m_TOS, "VK %d %dx%d", klic.Typ, 300 + 100 * (klic.Model % 7),
                 400 + 100 * klic.Polozka);
        strcpy(polozka->m_Znacka, "VELUNA");
        strcpy(polozka->m_Model, klic.Typ % 2 ? "Konvektor" : "Deskové těleso");
        strcpy(polozka->m_Rada, "22");
        strcpy(polozka->m_Mena, "Kč");
        polozka->m_QTn = 600.0 + 40 * klic.Polozka;
        polozka->m_Cena = 3200.0 + 150 * klic.Polozka + 10 * klic.Model;
        polozka->m_tw1n = 75;
        polozka->m_tw2n = 65;
        polozka->m_tDn = 20;
        polozka->m_n = 1.3;
        polozka->m_fin = 1.0;
        kusovnik.m_Telesa.Array.Add(polozka);
      }
    }
  }
  data.Link();
}
