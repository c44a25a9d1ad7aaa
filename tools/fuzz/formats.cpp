/*
 * Feeds one input file to the program's own loading code and turns what happened into accepted,
 * refused or unexplained. The driver takes a reader from the table at the end and calls it with
 * the file's path; the reader runs the load with message boxes diverted into a shared list, then
 * judges the return value, the status or the recorded boxes. Several readers go on to compute with
 * the loaded data or write it again, so that damage which passes the load still shows. The box
 * list, the sample folders and the program's own globals are shared, so reads must run one at a
 * time, and the sample folders must be set first.
 */
#include "formats.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Ceniky.h"
#include "CenikMrizek.h"
#include "CteniProHostitele.h"
#include "CiselnikFirem.h"
#include "Dimenzovani.h"
#include "GridConfiguration.h"
#include "KatalogSoubor.h"
#include "Model.h"
#include "NastaveniKatalogu.h"
#include "Oblibene.h"
#include "PageVeluna2.h"
#include "PrenosoveSoubory.h"
#include "Rada.h"
#include "Registry.h"
#include "SouborUlohy.h"
#include "SouboryCSV.h"
#include "UdajeProTisk.h"
#include "UlohaVELUNA.h"
#include "V9Data.h"
#include "XZaznamy.h"
#include "Znacka.h"
#include "idstream.h"
#include "pcx.h"
#include "strutil.h"

namespace fuzz {

namespace {

// The message boxes a read shows; answered with OK, as a designer would.
std::vector<std::string> g_Boxes;
// A null text is recorded as an empty string, so the number of boxes stays right for the checks
// that count them.
int ZapisBox(HWND, const char* text, const char*, UINT) {
  g_Boxes.push_back(text ? text : "");
  return IDOK;
}

// Diverts message boxes for the lifetime of the object. The list is emptied on entry and not on
// exit, so it can be judged until the next Boxy is made; nesting two would lose what the outer one
// had recorded.
struct Boxy {
  Boxy() : previous(SetMessageBoxHook(&ZapisBox)) { g_Boxes.clear(); }
  ~Boxy() { SetMessageBoxHook(previous); }
  MessageBoxHook previous;
};

// Searching backwards from position 0 can match only at the start, so a long text is not scanned.
bool ZacinaNa(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A refusal shows exactly one box whose text is one of the program's own.
Vysledek Odmitnuti(int read, const std::string& path, const std::vector<const char*>& prefixes,
                   std::string& detail) {
  if (read && g_Boxes.empty()) return Vysledek::Prijato;
  // Success with any box, and failure with none or several, are both unexplained: read 1 with one
  // box gives "read with 1 boxes", read 0 with none gives "refused with 0 boxes".
  if (read || g_Boxes.size() != 1) {
    detail = (read ? "read with " : "refused with ") + std::to_string(g_Boxes.size()) + " boxes";
    return Vysledek::Nevysvetleno;
  }
  // The message's own words: the path and the system's reason left out.
  detail = g_Boxes[0];
  // The driver counts refusals by this text, so the path is replaced to let equal messages fall
  // under one reason. The search restarts from the beginning each time, which ends only because
  // the path does not itself occur in "%s".
  for (size_t at; (at = detail.find(path)) != std::string::npos;) detail.replace(at, path.size(), "%s");
  for (char& c : detail)
    if (c == '\n' || c == '\r') c = ' ';
  // The system's reason after the path differs from file to file.
  if (ZacinaNa(detail, "Nepodařilo se")) detail = detail.substr(0, detail.find("%s") + 2);
  // Compared with the box as it was shown, since detail has been altered by now.
  for (const char* prefix : prefixes)
    if (ZacinaNa(g_Boxes[0], prefix)) return Vysledek::Odmitnuto;
  // The full text replaces the shortened one, because an unknown message has to be recognised from
  // the report.
  detail = "unknown message: " + g_Boxes[0];
  return Vysledek::Nevysvetleno;
}

Vysledek Uloha(const std::string& path, std::string& detail) {
  // Declared before the job, so the hook outlives it and boxes raised while the job is built or
  // read are caught. A new job for every input keeps one read from influencing the next.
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
  // Checked before the result, so even a successful read is unexplained when it showed a box.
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
  // The format and filler settings are globals of the catalogue library. They are fixed for this
  // one read and put back before the verdict, so the outcome does not depend on which format ran
  // earlier.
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

// The two wrappers fix the format flag, which gives both catalogue kinds the signature the table's
// function pointer needs.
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
    // The classes have to be registered before the stream is asked for an object; if registration
    // fails, Get is not called and the read counts as refused.
    read = tobrask::RegisterFavouriteClasses(stream) && stream.Get(&scratch);
    if (read) {
      tobrask::CZnacka brand;
      // Gives models 1 and 2 with order numbers 10 and 20. Row IDs 1 and 2 repeat in both models,
      // while the row order numbers differ: 101 and 102, then 201 and 202.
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

// ---- Formats read beside a sample of another kind, or in a folder of their own

std::vector<std::string> g_Slozky;

// Keeps the closing backslash, so a name can be appended directly: "Z:\out\a.EXP" gives "Z:\out\".
// Without a backslash, npos + 1 wraps to 0 and the result is empty, which means the current
// folder.
std::string Slozka(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

// ---- A job opened as the job window opens it

// The sample price lists, read once into the program's trees as the items
// page loads them (the bill is built from them).
void NactiCenikyJednou() {
  static bool nacteno = false;
  if (nacteno) return;
  // Set before loading, so a list that was not found is not looked for again at every input. The
  // sample folders must therefore be known before the first job is opened.
  nacteno = true;
  const struct {
    const char* name;
    // A reference, so the assignment in the loop below fills the program's global tree and not a
    // copy.
    CXKZnacka& tree;
  } lists[] = {{"VelunaTelesa.P80", g_XKTelesa}, {"VelunaKonvektory.P80", g_XKKonvektory}};
  for (const auto& list : lists)
    for (const std::string& folder : g_Slozky) {
      const std::string path = folder + list.name;
      // Made anew for each folder: a failed read is dropped here and the global tree receives only
      // a complete list. The first folder whose list reads ends the search.
      CXZnacka read;
      if (!tobrask::NactiSouborProHostitele(1, &read, path.c_str())) continue;
      list.tree = read;
      list.tree.m_Soubor = path.c_str();
      break;
    }
}

// What the pages compute from a job just opened: the items page's bill and
// links into the price lists, the groups page's totals, the rooms page's and
// the radiator page's outputs, the summary page's calculation.
void SestavJakoOknoUlohy() {
  // The leading :: is needed, because inside this namespace Uloha is the reader function above,
  // not the program's global job.
  CDataKALV& data = ::Uloha.m_Data;
  data.Link(&g_XKTelesa, &g_XKKonvektory);
  // Volatile keeps the arithmetic from being optimised away although nobody uses the sum; it is
  // done to let bad values set off the floating-point traps the driver has switched on.
  volatile double soucet = data.SumaObjem() + data.SumaHmotnost() + data.SumaPlocha() + data.SumaCena();
  for (int s = 0; s < data.m_Skupiny.Count; s++) {
    CProvozniSkupina& skupina = *data.m_Skupiny.Array[s];
    soucet = soucet + skupina.SumaPozadovanyVykon();
    for (int m = 0; m < skupina.m_Mistnosti.Count; m++) {
      CMistnost& mistnost = *skupina.m_Mistnosti.Array[m];
      const double QMi = mistnost.DejInstalovanyVykon(), QMu = mistnost.DejPotrebnyVykon();
      soucet = soucet + RoundToInt(mistnost.DejPozadovanyVykon()) + RoundToInt(QMi - QMu) +
               RoundToInt(mistnost.DejVykonKInstalaci()) + mistnost.SumaQzjm_proc() + mistnost.SumaQzjm();
      // A room that needs no output would divide by zero. With 1500 installed and 1200 needed the
      // term is 125.
      if (QMu > 0) soucet = soucet + RoundToInt(QMi / QMu * 100.0);
      mistnost.DejVytapeneMistnosti();
      for (int t = 0; t < mistnost.m_Telesa.Count; t++) {
        CTeleso& teleso = *mistnost.m_Telesa.Array[t];
        soucet = soucet + teleso.Dej_QTr() + teleso.DejOpravnySoucinitelTeplot() + teleso.PlatneTeploty();
      }
    }
  }
  CPage_Veluna2 summary(nullptr);
  summary.SestavSumarizaci();
}

Vysledek OtevreniUlohy(const std::string& path, std::string& detail) {
  NactiCenikyJednou();
  Vysledek vysledek;
  {
    Boxy boxy;
    // Read into the global job, because the page calculations work on globals. They run only after
    // a successful read, and a box they show counts against the input like one from the read
    // itself.
    const int read = CtiUlohu(path.c_str(), &::Uloha);
    if (read) SestavJakoOknoUlohy();
    vysledek = Odmitnuti(read, path,
                         {"Pro načtení souboru ", "Soubor ", "Chyba při ověřování souboru ",
                          "Nepodařilo se otevřít soubor:"},
                         detail);
  }
  // Done for every outcome, since a refused file may have filled part of the job; the next input
  // must not start from the remains of this one.
  Kalkulace.DeleteAll();
  ::Uloha.Reset();
  return vysledek;
}


// The undamaged brand the editor's formats work on, read anew for every input.
bool NactiZnacku(tobrask::CZnacka& brand) {
  // A folder without the file is passed over, but the first one that has it decides: if it does
  // not read there, the later folders are not tried. Callers set up their Boxy afterwards, so
  // boxes from this load do not count against the input.
  for (const std::string& folder : g_Slozky) {
    const std::string path = folder + "csv_source.P80";
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    const int savedFormat = tobrask::g_FormatKatalogu, savedFiller = tobrask::g_PocetVyplne;
    tobrask::g_FormatKatalogu = 1;
    tobrask::g_PocetVyplne = 0;
    int status = 0;
    const int read = tobrask::NactiKatalog(path.c_str(), brand, 0, &status);
    tobrask::g_FormatKatalogu = savedFormat;
    tobrask::g_PocetVyplne = savedFiller;
    if (read) brand.NastavVazby();
    return read != 0;
  }
  return false;
}

// Every box a read showed is one of the program's own: a refusal when there
// was one, else a sound read.
Vysledek ZnameBoxy(const std::vector<const char*>& prefixes, std::string& detail) {
  // With an empty prefix list no box is known, so a single one makes the read unexplained and
  // Odmitnuto cannot result.
  for (const std::string& box : g_Boxes) {
    bool known = false;
    for (const char* prefix : prefixes) known = known || ZacinaNa(box, prefix);
    if (!known) {
      detail = "unknown message: " + box;
      return Vysledek::Nevysvetleno;
    }
  }
  if (g_Boxes.empty()) return Vysledek::Prijato;
  // Only the first line becomes the reason, to keep file-specific details out of the driver's
  // counts; a text without a line break is kept whole.
  detail = g_Boxes[0].substr(0, g_Boxes[0].find('\n'));
  return Vysledek::Odmitnuto;
}

Vysledek HlavickaUlohy(const std::string& path, std::string& detail) {
  Boxy boxy;
  CIdStream stream;
  CString stavba, projektant, investor, poznamka;
  {
    // The inner scope destroys the header reader before the boxes are judged and before the stream
    // it points to goes away.
    CHlavickaUlohy hlavicka(&stream);
    if (!hlavicka.Cti(path.c_str(), stavba, projektant, investor, poznamka)) {
      detail = "not opened";
      return Vysledek::Odmitnuto;
    }
  }
  return ZnameBoxy({}, detail);
}

Vysledek RozlozeniMrizky(const std::string& path, std::string& detail) {
  std::vector<unsigned char> bytes;
  if (!CtiBajty(path, bytes)) return Vysledek::Nevysvetleno;
  CGridConfiguration configuration;
  if (LoadGridConfigurationValue(configuration, bytes.data(), static_cast<int>(bytes.size()))) {
    // A layout read is written again as the transfers do.
    unsigned char* buffer = nullptr;
    int size = 0;
    // Save hands over an array that the caller must delete. Its success does not affect the
    // verdict; the call is made to exercise the writing of a layout that came from damaged bytes.
    if (configuration.Save(&buffer, &size)) delete[] buffer;
    return Vysledek::Prijato;
  }
  detail = "refused";
  return Vysledek::Odmitnuto;
}

Vysledek AktualizaceCSV(const std::string& path, std::string& detail) {
  tobrask::CZnacka brand;
  if (!NactiZnacku(brand)) {
    detail = "no csv_source.P80";
    return Vysledek::Nevysvetleno;
  }
  // Placed after the source brand is loaded, so only the boxes of the update are judged.
  Boxy boxy;
  tobrask::AktualizujZCSV(brand, path.c_str());
  // Every value taken over is one the output formula can work with.
  structDimenzovani record;
  // A fixed, ordinary operating point: if the formula traps, the cause lies in the values taken
  // from the CSV file and not in these.
  record.tw1 = 75;
  record.tw2 = 65;
  record.ti = 20;
  record.Fi = 1;
  record.QTp = 1000;
  for (int m = 0; m < brand.Models.Count; m++)
    for (int r = 0; r < brand.Models.Array[m]->Rows.Count; r++) {
      tobrask::CRada* row = brand.Models.Array[m]->Rows.Array[r];
      for (int t = 0; t < row->Radiators.Count; t++) row->Radiators.Array[t]->NaplnZaznam(&record, "");
    }
  return ZnameBoxy({"Soubor \"", "Řádky ", "V načítanem souboru chybí", "Vstupni soubor se nepodarilo otevrit"},
                   detail);
}

// The input as each of the four transfer files, each imported as the editor
// does: a file of another grid's kind must be refused as well.
Vysledek Prenos(const std::string& path, std::string& detail) {
  std::vector<unsigned char> bytes;
  if (!CtiBajty(path, bytes)) return Vysledek::Nevysvetleno;
  const std::string folder = Slozka(path) + "prenos\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA((folder + "Telesa").c_str(), nullptr);
  // The same bytes go under all four transfer names. Acceptance thus needs all four imports to
  // stay silent; a file that suits one grid but is refused with the known message by another
  // counts as refused.
  for (int grid = 1; grid <= 4; grid++) ZapisBajty((const char*)tobrask::CestaPrenosu(folder.c_str(), grid), bytes);
  tobrask::CZnacka brand;
  // Grids 3 and 4 are imported into the first model and its first row, so both have to exist.
  if (!NactiZnacku(brand) || brand.Models.Count == 0 || brand.Models.Array[0]->Rows.Count == 0) {
    detail = "no csv_source.P80";
    return Vysledek::Nevysvetleno;
  }
  Boxy boxy;
  // The import returns an object owned by the caller; deleting is also right when it is null.
  delete tobrask::ImportGrid1(folder.c_str());
  tobrask::ImportGrid2(folder.c_str(), brand);
  tobrask::CModel& model = *brand.Models.Array[0];
  tobrask::ImportGrid3(folder.c_str(), model);
  tobrask::ImportGrid4(folder.c_str(), *model.Rows.Array[0]);
  return ZnameBoxy({"Nepodařilo se načíst soubor:\n"}, detail);
}

Vysledek SeznamFirem(const std::string& path, std::string& detail) {
  std::vector<unsigned char> bytes;
  if (!CtiBajty(path, bytes)) return Vysledek::Nevysvetleno;
  // The company reader is given a folder and not a file, so the input is copied under the fixed
  // name into a folder of its own.
  const std::string folder = Slozka(path) + "firmy\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  if (!ZapisBajty(folder + "CiselnikFirem.txt", bytes)) return Vysledek::Nevysvetleno;
  Boxy boxy;
  tobrask::CFirmy companies;
  companies.NactiCiselnikFirem(folder.c_str());
  // The list has no refusal to report: a damaged entry must simply have been left out, so one
  // unusable company in the table makes the input unexplained.
  for (int i = 0; i < companies.Tabulka.Count; i++)
    if (!tobrask::CFirmy::JePouzitelna(companies.Tabulka[i])) {
      detail = "a company no edition can use was read";
      return Vysledek::Nevysvetleno;
    }
  return ZnameBoxy({}, detail);
}

// What is read is written again and must read back the same.
Vysledek UdajeZakazky(const std::string& path, std::string& detail) {
  structUdajeZakazky udaje;
  CString reason;
  const int read = CtiSouborZakazky(path.c_str(), udaje, reason);
  if (read != ZAK_OK) {
    detail = "not a job-data file";
    return Vysledek::Odmitnuto;
  }
  // Written beside the input and left there; the next accepted input overwrites it.
  const std::string copy = path + ".zpet";
  structUdajeZakazky back;
  if (ZapisSouborZakazky(copy.c_str(), udaje, reason) != ZAK_OK || CtiSouborZakazky(copy.c_str(), back, reason) != ZAK_OK) {
    detail = "written file not read back";
    return Vysledek::Nevysvetleno;
  }
  // Each pair holds the value first read and the same value after the round trip; the loop
  // compares the strings behind the pointers, not the pointers.
  const CString* fields[][2] = {{&udaje.Archiv, &back.Archiv},     {&udaje.Stavba, &back.Stavba},
                                {&udaje.Misto, &back.Misto},       {&udaje.Investor, &back.Investor},
                                {&udaje.Datum, &back.Datum},       {&udaje.Poznamka, &back.Poznamka}};
  for (const auto& field : fields)
    if (*field[0] != *field[1]) {
      detail = "a value read back otherwise: " + std::string((const char*)*field[0]);
      return Vysledek::Nevysvetleno;
    }
  return Vysledek::Prijato;
}

Vysledek Logo(const std::string& path, std::string& detail) {
  std::vector<unsigned char> bytes;
  if (!CtiBajty(path, bytes)) return Vysledek::Nevysvetleno;
  HBITMAP bitmap = DecodePCX(bytes.data(), static_cast<DWORD>(bytes.size()));
  if (!bitmap) {
    detail = "refused";
    return Vysledek::Odmitnuto;
  }
  // The decoder's bitmap belongs to the caller. Without this, a run of thousands of inputs would
  // use up the process's GDI handles.
  DeleteObject(bitmap);
  return Vysledek::Prijato;
}

// Registry values as lines "S;section;name;text", "D;section;name;number" or
// "B;section;name;hex", written under a company of the fuzz program's own and
// read by the catalogue library's settings; then the arithmetic its dialogs
// do with them.
const char* const kFirmaFuzz = "ZelmoraFuzz";

void ZapisHodnoty(const std::vector<unsigned char>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line counts even when it has no line break; start then passes the end of the text
    // and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    char fields[4][2400];
    for (int i = 0; i < 4; i++) GetToken(i + 1, line.c_str(), ";", fields[i], sizeof fields[i]);
    // The kind must be exactly one character, so an empty line or one starting with "SS;" is
    // skipped before a key is made for it.
    if (fields[0][0] == 0 || fields[0][1] != 0) continue;
    CString key;
    CPRegistry::MakeKeyPath(kFirmaFuzz, "TobraskKatalog", fields[1], key);
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
      continue;
    if (fields[0][0] == 'S') {
      // The length includes the closing zero, as REG_SZ data should.
      RegSetValueExA(h, fields[2], 0, REG_SZ, reinterpret_cast<const BYTE*>(fields[3]),
                     static_cast<DWORD>(strlen(fields[3]) + 1));
    } else if (fields[0][0] == 'D') {
      // Text that does not start with a number is stored as 0.
      const DWORD value = strtoul(fields[3], nullptr, 10);
      RegSetValueExA(h, fields[2], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    } else if (fields[0][0] == 'B') {
      std::vector<BYTE> block;
      // Takes two digits at a time and drops an odd last one: "0A1" gives the single byte 0x0A. A
      // pair that is not hexadecimal gives 0.
      for (const char* p = fields[3]; p[0] && p[1]; p += 2) {
        const char pair[3] = {p[0], p[1], 0};
        block.push_back(static_cast<BYTE>(strtoul(pair, nullptr, 16)));
      }
      RegSetValueExA(h, fields[2], 0, REG_BINARY, block.data(), static_cast<DWORD>(block.size()));
    }
    RegCloseKey(h);
  }
}

Vysledek Nastaveni(const std::string& path, std::string& detail) {
  std::vector<unsigned char> bytes;
  if (!CtiBajty(path, bytes)) return Vysledek::Nevysvetleno;
  CString company;
  CPRegistry::MakeKeyPath(kFirmaFuzz, nullptr, nullptr, company);
  // Clears values of an earlier input as well. The deletion at the end is not enough, because the
  // driver ends the process in the middle of a read on a crash or hang.
  RegDeleteTreeA(HKEY_CURRENT_USER, company);
  ZapisHodnoty(bytes);
  Boxy boxy;
  CNastaveniKatalogu settings(path.c_str(), nullptr);
  // Must come before LoadSettings, which is to read the values just written under this company.
  settings.Firma = kFirmaFuzz;
  settings.LoadSettings(1);
  // As the dialogs place their splitters and compute a design output.
  volatile int sum = 0;
  for (double splitter : settings.Splitter)
    if (splitter > 0) sum += RoundToInt(splitter * 8);
  // Neither this product nor the sum is checked. Registry values that overflow or are not numbers
  // are meant to show through the traps while they are multiplied and rounded.
  const double factor = settings.Fi1 * settings.Fi2 * settings.Fi3;
  const double dT = StredniRozdilLog(settings.tw1, settings.tw2, settings.ti);
  sum += RoundToInt(factor * dT);
  RegDeleteTreeA(HKEY_CURRENT_USER, company);
  return ZnameBoxy({}, detail);
}

}  // namespace

// The vector is cleared only once the file is open, so a failed open leaves the caller's bytes as
// they were. An empty file gives true and no bytes.
bool CtiBajty(const std::string& path, std::vector<unsigned char>& bytes) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  unsigned char buffer[8192];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  fclose(f);
  return true;
}

bool ZapisBajty(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty vector may have a null data pointer, so nothing is written and the file just ends up
  // empty.
  const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write; its own result
  // counts because buffered bytes may reach the disk only then.
  return fclose(f) == 0 && ok;
}

// File names are appended to these folders directly, so each must end with a backslash, as the
// driver's WindowsPath provides.
void NastavSlozkyVzorku(const std::vector<std::string>& folders) { g_Slozky = folders; }

// One format a line, starting with its name: the build makes a test of each
// (CMakeLists.txt beside it reads the names from here).
const std::vector<Format>& Formats() {
  // Built at the first call and kept to the end of the program, so references to its entries stay
  // valid. The driver derives each input's seed from the format name and picks a sample by its
  // position among those found: renaming a format, or adding or reordering its samples, changes
  // what a given seed and index produce, and inputs reported earlier can no longer be repeated by
  // number.
  static const std::vector<Format> formats = {
      {"job", {"job_items.kvx", "job_one_room.kvx", "job_v1.kvx", "job_v5.kvx", "job_paths.kvx"}, "KVX", Uloha},
      {"jobopen", {"job_items.kvx", "Ukazka.KVX", "job_one_room.kvx", "job_v5.kvx"}, "KVX", OtevreniUlohy},
      {"v9", {"v9_uloha.V9", "v9_maly.V9", "v9_data_v0.V9", "v9_data_v1.V9"}, "V9", UlohaV9},
      {"catalog7", {"catalog_v3.bin", "catalog_v2.bin", "catalog_v1.bin", "catalog_v0.bin"}, "P70", Katalog7},
      {"catalog8", {"catalog_v80.bin", "VelunaTelesa.P80", "VelunaKonvektory.P80"}, "P80", Katalog8},
      {"favourites", {"favourites_small.bin"}, "P70obl", Oblibene},
      {"grilles", {"mrizky_platne.csv", "mrizky_volne.csv"}, "csv", Mrizky},
      {"jobheader", {"job_items.kvx", "job_one_room.kvx", "job_v5.kvx", "job_notes.kvx"}, "KVX", HlavickaUlohy},
      {"gridlayout", {"gridconfig_sheets.bin", "gridconfig_activeatcount.bin", "gridconfig_name29.bin"}, "bin",
       RozlozeniMrizky},
      {"csvupdate", {"update_start.csv", "update_end.csv", "update_qtn_only.csv"}, "csv", AktualizaceCSV},
      {"transfer", {"transfer_g2.EXP", "transfer_g3.EXP", "transfer_g4.EXP", "catalog_v80.bin"}, "EXP", Prenos},
      {"companies", {"firmy\\CiselnikFirem.txt"}, "txt", SeznamFirem},
      {"jobdata", {"udaje.zak"}, "zak", UdajeZakazky},
      {"logo", {"logo_indexed256.pcx", "logo_planar16.pcx", "logo_truecolour_odd.pcx", "logo_run_past_end.pcx"}, "pcx",
       Logo},
      {"registry", {"nastaveni.txt"}, "txt", Nastaveni},
  };
  return formats;
}

}  // namespace fuzz
