#include "catout_support.h"

#include <float.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "testsupport.h"

namespace catout {





// The same data as RADIATOR and the texts of gen_catout.py.
VzorovyKatalog::VzorovyKatalog() {
  using namespace tobrask;
  brand.BrandNumber = 1003;
  KopirujText(brand.BrandName, "VELUNA Otopná tělesa a.s. 2026");
  CModel* model = new CModel;
  model->ModelID = 11;
  KopirujText(model->Name, "Plan VK");
  brand.Models.Array.Add(model);
  CRada* row = new CRada;
  row->RowID = 22;
  KopirujText(row->Name, "Typ 22 deskové otopné těleso s ventilem.");
  row->RowCode = 5;
  row->H = 600;
  row->B = 102;
  row->GeomDimension = 550;
  row->tw1n = 75.0;
  row->tw2n = 65.0;
  row->tDn = 20.0;
  const double at[5] = {1.1, 1.2, 1.3, 1.4, 1.5}, zt[5] = {2.1, 2.2, 2.3, 2.4, 2.5};
  for (int i = 0; i < 5; i++) {
    row->AT[i] = at[i];
    row->ZT[i] = zt[i];
  }
  model->Rows.Array.Add(row);
  radiator = new CTeleso;
  radiator->RadiatorID = 33;
  KopirujText(radiator->TOS, "VK 22-600/1000 bílá RAL9016 PV");
  KopirujText(radiator->ProductNumber, "831220601000");
  KopirujText(radiator->Valve, "V-15 Heimeier");
  KopirujText(radiator->Currency, "CZK");
  radiator->QTn = 1302;
  radiator->LT = 1000;
  radiator->V = 3.5;
  radiator->SL = 2.25;
  radiator->M = 28.4;
  radiator->n = 1.33;
  radiator->PhiN = 0.98;
  radiator->Price = 4321.5;
  radiator->FlowFactor = 0.97;
  radiator->FlowKind = 4;
  radiator->CoefType = 1;
  radiator->PressureLossCoef = 2.75;
  radiator->Sections = 7;
  radiator->QTnc = 400;
  radiator->nc = 1.1;
  row->Radiators.Array.Add(radiator);
  brand.NastavVazby();
}

}  // namespace catout
