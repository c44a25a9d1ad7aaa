// Writes the sample VELUNA price lists into the given catalogue folder, and
// fails when a list breaks the rule that larger radiators give more.
#include <stdio.h>

#include "KatalogSoubor.h"
#include "VzorovyKatalog.h"
#include "VzorovyObrazky.h"
#include "idstream.h"

namespace {

int Zapis(tobrask::CZnacka& brand, const char* folder, const char* title) {
  CString report;
  const int violations = vzorek::KontrolaRustu(brand, &report);
  if (violations > 0) {
    fprintf(stderr, "%s: %d radiators break the rising-output rule:\n%s", title, violations,
            report.GetString());
    return 0;
  }
  CString path;
  path.Format("%s%s.%s", folder, title, tobrask::PriponaKatalogu('P').GetString());
  CIdStream stream;
  if (!tobrask::UlozKatalog(stream, path, brand)) {
    fprintf(stderr, "%s: %s %s\n", path.GetString(), stream.GetStatusText(), stream.GetErrnoText());
    return 0;
  }
  printf("%s: %d radiators\n", path.GetString(), brand.PocetTeles());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    fprintf(stderr, "usage: velunasample FOLDER\\ [PICTURE-FOLDER\\]\n");
    return 2;
  }
  tobrask::g_FormatKatalogu = 1;  // the main program reads its price lists in format 8
  tobrask::g_PocetVyplne = 0;
  tobrask::CZnacka radiators, convectors, selection;
  vzorek::VytvorRadiatory(radiators);
  vzorek::VytvorKonvektory(convectors);
  vzorek::VytvorVyber(selection);
  if (argc == 3 && !vzorek::ZapisObrazky(argv[2])) {
    fprintf(stderr, "%s: the sample pictures could not be written\n", argv[2]);
    return 1;
  }
  const int ok = Zapis(radiators, argv[1], "VelunaTelesa") &&
                 Zapis(convectors, argv[1], "VelunaKonvektory") && Zapis(selection, argv[1], "VelunaVyber");
  return ok ? 0 : 1;
}
