// Search benchmark: one brand of about 10,000 radiators written with the
// library's catalogue writer and read back with its reader; the decoded
// fields the search reads go to a text dump, which the Python filter loads.
// Runs a fixed request list through the search's listing rules, writes the
// listings of the first pass and prints the best time per pass.
//
// Usage: search_bench OUTPUT_FOLDER (with a trailing backslash)
#include <windows.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "CallStack.h"
#include "KatalogSoubor.h"
#include "VyhledaniTeles.h"
#include "Znacka.h"
#include "idstream.h"

using namespace tobrask;

namespace {

// The fixed seed gives the same catalogue on every run, as long as the calls to Nahodne keep their
// number and order.
unsigned g_Semeno = 12345;
// Returns 0 to range - 1; range must be positive. The shift drops the low bits, which repeat after
// short periods in a generator that works modulo a power of two.
int Nahodne(int range) {
  g_Semeno = g_Semeno * 1103515245u + 12345u;
  return static_cast<int>((g_Semeno >> 8) % static_cast<unsigned>(range));
}

// Builds 4 models of 25 rows with 100 radiators each, 10,000 in all. The check on the row count in
// main relies on the 100 per row.
void VytvorZnacku(CZnacka& brand) {
  brand.ID = 1;
  brand.BrandNumber = 2001;
  KopirujText(brand.NameField, "TOBRA003");
  KopirujText(brand.BrandName, "Benchmark");
  brand.Cooling = 1;
  const double nominal[3][3] = {{75, 65, 20}, {70, 55, 20}, {90, 70, 20}};
  for (int m = 0; m < 4; m++) {
    CModel* model = new CModel;
    model->ModelID = model->OrderNumber = m + 1;
    snprintf(model->Name, sizeof model->Name, "Model %d", m + 1);
    model->Cooling = 1;
    for (int r = 0; r < 25; r++) {
      CRada* row = new CRada;
      row->ModelID = m + 1;
      row->RowID = row->OrderNumber = r + 1;
      snprintf(row->Name, sizeof row->Name, "Typ %d/%d", m + 1, r + 1);
      row->H = 300 + 100 * (r % 7);
      row->B = 50 + 25 * (r % 5);
      row->n = 1.25 + 0.01 * (r % 15);
      // The three nominal temperature sets alternate by row, so neighbouring rows are rated under
      // different conditions.
      row->tw1n = nominal[r % 3][0];
      row->tw2n = nominal[r % 3][1];
      row->tDn = nominal[r % 3][2];
      row->nc = 1.0;
      row->tw1c = 16;
      row->tw2c = 18;
      row->tDc = 26 + (r % 2);
      for (int t = 0; t < 100; t++) {
        CTeleso* radiator = new CTeleso;
        radiator->ModelID = m + 1;
        radiator->RowID = r + 1;
        radiator->Number = radiator->RadiatorID = t + 1;
        snprintf(radiator->ProductNumber, sizeof radiator->ProductNumber, "B%d-%d-%d", m + 1, r + 1, t + 1);
        radiator->LT = 400 + 26 * t;
        // Integer arithmetic plus noise: for r = 1 and t = 10 the length is 660, and the output is
        // 300 + 660 * 2 / 2 plus 0 to 199, so 960 to 1159.
        radiator->QTn = 300 + radiator->LT * (1 + r % 4) / 2 + Nahodne(200);
        radiator->n = row->n;  // as the editor generates them
        radiator->PhiN = (t % 9 == 0) ? 0.97 : 1.0;
        radiator->FlowKind = r % 14;
        // The periods 7, 9 and 11 share no factor, so the special cases occur alone and together:
        // t = 3 sets only NSP, t = 5 only PV, and t = 38 both.
        radiator->NSP = (t % 7 == 3);
        radiator->PV = (t % 11 == 5);
        radiator->QTnc = radiator->QTn / 4 + Nahodne(50);
        radiator->nc = 1.0 + 0.02 * (t % 5);
        row->Radiators.Array.Add(radiator);
      }
      model->Rows.Array.Add(row);
    }
    brand.Models.Array.Add(model);
  }
  // Called once the whole tree of models, rows and radiators is in place.
  brand.NastavVazby();
}

// Each R line comes before the T lines of its radiators, and a T line doesn't name its row, so a
// reader must keep this order. 17 significant digits bring every double back exactly.
void Zapis(FILE* out, const CModel& all) {
  for (int r = 0; r < all.Rows.Count; r++) {
    const CRada& row = *all.Rows.Array[r];
    fprintf(out, "R;%d;%d;%.17g;%.17g;%.17g;%.17g;%.17g;%.17g\n", row.H, row.B, row.tw1n, row.tw2n, row.tDn,
            row.tw1c, row.tw2c, row.tDc);
    for (int i = 0; i < row.Radiators.Count; i++) {
      const CTeleso& t = *row.Radiators.Array[i];
      fprintf(out, "T;%s;%d;%d;%.17g;%.17g;%d;%.17g;%d;%d;%d;%.17g\n", t.ProductNumber, t.LT, t.QTn, t.n,
              t.PhiN, t.FlowKind, t.FlowFactor, t.NSP, t.PV, t.QTnc, t.nc);
    }
  }
}

struct Pozadavek {
  structHledani h;
  int row;  // -1: "Vše"
};

// Cooling first: the heating output keeps its flow factor on the radiator,
// which the cooling output then uses; both sides run the same order.
std::vector<Pozadavek> Pozadavky(FILE* out) {
  std::vector<Pozadavek> list;
  // An index into the joined rows of all models, counted from 0. With 25 rows per model, 37 is the
  // 13th row of the second model, "Typ 2/13".
  const int chosenRow = 37;
  // The loops give 2 * 2 * 3 * 8 * 4 = 384 requests.
  for (int cool = 1; cool >= 0; cool--)
    for (int scope = 0; scope < 2; scope++)
      for (int length = 0; length < 3; length++)
        for (int switches = 0; switches < 8; switches++)
          for (int restriction = 0; restriction < 4; restriction++) {
            Pozadavek p;
            structHledani& h = p.h;
            p.row = scope ? chosenRow : -1;
            h.Chlazeni = cool;
            h.tw1 = cool ? 16 : 70;
            h.tw2 = cool ? 18 : 55;
            h.ti = cool ? 26 : 20;
            h.Fi = cool ? 1.0 : 1.05;
            h.QTp = cool ? 300 : 1200;
            // Three cases: no length, a wanted length of 1200, or a length filter of 1024. The
            // generated lengths are 400 + 26 * t, so 1024 is met exactly at t = 24, while 1200
            // falls between 1180 and 1206.
            h.Delka = length == 1 ? 1200 : 0;
            h.FiltrDelky = length == 2 ? 1024 : INT_MAX;
            // The three bits of switches cover every combination: 5 sets SpinacLT and Vse and
            // leaves SpinacQTp off.
            h.SpinacLT = switches & 1;
            h.SpinacQTp = (switches >> 1) & 1;
            h.Vse = (switches >> 2) & 1;
            h.Omezeni = restriction;
            list.push_back(p);
            // One line per request in list order, so line n here belongs to line n of the listing.
            // INT_MAX, meaning no length filter, is written as "*".
            fprintf(out, "%d;%s;%d;%d;%d;%d;%d;%d;%d;%d;%d;%d;*;*;%s;%.17g;%.17g;%.17g;%.17g\n", cool,
                    scope ? std::to_string(chosenRow).c_str() : "*", h.QTp, h.Delka, h.VykonMin, h.VykonMax,
                    h.TolerancePod, h.ToleranceNad, h.Vse, h.SpinacLT, h.SpinacQTp, h.Omezeni,
                    h.FiltrDelky == INT_MAX ? "*" : std::to_string(h.FiltrDelky).c_str(), h.tw1, h.tw2, h.ti, h.Fi);
          }
  return list;
}

// Product numbers separated by spaces, then " | " and the preselected one. A negative Predvyber
// prints "-", so an empty result without a preselection reads " | -".
void Vypis(FILE* out, const structVysledekHledani& result) {
  std::string line;
  for (size_t i = 0; i < result.Seznam.size(); i++) {
    if (i) line += ' ';
    line += result.Seznam[i].Teleso->ProductNumber;
  }
  line += " | ";
  line += result.Predvyber >= 0 ? result.Seznam[result.Predvyber].Teleso->ProductNumber : "-";
  fprintf(out, "%s\n", line.c_str());
}

double Sekundy() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now.QuadPart) / double(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: search_bench OUTPUT_FOLDER\\\n");
    return 2;
  }
  CCallStack stack(0);  // as in the library's host: every frame is recorded
  const std::string folder = argv[1];
  const std::string catalogue = folder + "benchmark.P80";
  // Set before the catalogue is written and left unchanged for the read, so both run under the
  // same setting.
  g_FormatKatalogu = 1;
  {
    // This brand lives only in this block; the search later works on what the reader decoded, not
    // on the generated objects.
    CZnacka brand;
    VytvorZnacku(brand);
    CIdStream stream;
    if (!UlozKatalog(stream, catalogue.c_str(), brand)) {
      fprintf(stderr, "cannot write %s\n", catalogue.c_str());
      return 1;
    }
  }
  CZnacka brand;
  if (!NactiKatalog(catalogue.c_str(), brand, 0)) {
    fprintf(stderr, "cannot read %s\n", catalogue.c_str());
    return 1;
  }
  // The working model of "Vše": copies of all rows of all models.
  CModel all;
  // Rows are appended model by model, so row r of model m lands at index 25 * m + r, which the
  // chosen row of the requests relies on.
  for (int m = 0; m < brand.Models.Count; m++)
    for (int r = 0; r < brand.Models.Array[m]->Rows.Count; r++)
      all.Rows.Array.Add(new CRada(*brand.Models.Array[m]->Rows.Array[r]));
  all.NastavVazby();
  if (all.Rows.Count * 100 != brand.PocetTeles()) return 1;

  FILE* dump = fopen((folder + "radiators.txt").c_str(), "wb");
  FILE* requestsFile = fopen((folder + "requests.txt").c_str(), "wb");
  FILE* listing = fopen((folder + "core.txt").c_str(), "wb");
  if (!dump || !requestsFile || !listing) return 1;
  // Dumped before the first search, because searches change the flow factor kept on the radiators.
  Zapis(dump, all);
  fclose(dump);
  const std::vector<Pozadavek> requests = Pozadavky(requestsFile);
  fclose(requestsFile);

  // Stands in for the chosen row in requests over all rows, since the search takes a row by
  // reference.
  CRada noRow;
  std::vector<CRada*> chosen(all.Rows.Count, nullptr);
  auto runPass = [&](FILE* out) {
    structVysledekHledani result;
    for (const Pozadavek& p : requests) {
      CRada& row = p.row < 0 ? noRow : *all.Rows.Array[p.row];
      VyhledejTelesa(p.h, all, row, result);
      if (out) Vypis(out, result);
    }
  };
  // The listing comes from the first pass, the only one that starts with the flow factors as
  // loaded; later passes find those left by earlier heating requests. It also keeps file output
  // out of the timing.
  runPass(listing);
  fclose(listing);

  double best = 1e30;
  for (int run = 0; run < 5; run++) {
    int passes = 0;
    const double start = Sekundy();
    double elapsed;
    // Passes repeat until a second has gone by, so a short pass is averaged over many: at 40 ms
    // each, about 25. The lowest of the five averages is reported, being the least disturbed by
    // other load.
    do {
      runPass(nullptr);
      passes++;
      elapsed = Sekundy() - start;
    } while (elapsed < 1.0);
    if (elapsed / passes < best) best = elapsed / passes;
  }
  printf("core: %.6f s per pass of %d requests (%d radiators)\n", best, int(requests.size()),
         brand.PocetTeles());
  return 0;
}
