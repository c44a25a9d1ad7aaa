// The listing rules of the radiator search, without combo boxes or a grid:
// which radiators of the working model or row are listed for one request, and
// which of them is preselected. The selection core and the search benchmark
// both run this.
#pragma once

#include <climits>
#include <vector>

namespace tobrask {

class CModel;
class CRada;
class CTeleso;

// Positions of the restriction combo.
enum { OMEZENI_ZADNE, OMEZENI_SP, OMEZENI_PV, OMEZENI_SP_PV };

struct structHledani {
  double tw1 = 0, tw2 = 0, ti = 0;  // °C, the request's
  double Fi = 1;                    // the request's factor product
  int QTp = 0;                      // W
  int Chlazeni = 0;                 // 1: cooling outputs
  int VykonMin = 98, VykonMax = 115;      // % of QTp
  int TolerancePod = 150, ToleranceNad = 50;  // mm
  int Vse = 0;
  int Delka = 0;                    // the request's wanted length, mm
  int FiltrVysky = INT_MAX, FiltrHloubky = INT_MAX, FiltrDelky = INT_MAX;
  int Omezeni = OMEZENI_ZADNE;
  int SpinacLT = 0, SpinacQTp = 0;
};

struct structNalez {
  CTeleso* Teleso;
  double QTr;  // W, as the search computed it
};

struct structVysledekHledani {
  // In catalogue order; the result grid shows them by its sort key (length).
  std::vector<structNalez> Seznam;
  int Predvyber = -1;  // index into Seznam, -1 none
  double Dolni = 0, Horni = 0, Cil = 0;  // output window and target, W
  bool KriteriumDelky = false;
  int DelkaOd = 0, DelkaDo = 0;          // length window, mm
};

// 1 when the restriction leaves the radiator out.
int VynechatOmezenim(const CTeleso& radiator, int restriction);

// Lists from the working row when it has radiators, else from the rows of the
// working model that pass the height and depth filters.
void VyhledejTelesa(const structHledani& request, CModel& model, CRada& row,
                    structVysledekHledani& result);

}  // namespace tobrask
