// The choice dialog's part of the selection core, without windows: its brand,
// model and type lists (the type list carries depth and height entries), the
// cascade of its selections and its own search, over one CVyberKatalogu that
// loads the catalogues and keeps the working brand, model and row.
#pragma once

#include "VyberKatalogu.h"
#include "VyhledaniTeles.h"

namespace tobrask {

// Item data of the type combo's depth and height entries.
inline INT_PTR DataHloubky(int depth) { return static_cast<INT_PTR>(depth) * 65536; }
inline INT_PTR DataVysky(int height) { return static_cast<INT_PTR>(height + 10000) * 65536; }

struct structHledaniVyberu {
  double tw1 = 75, tw2 = 65, ti = 20;   // °C
  double Fi = 1;                        // product of the three factors
  double QTp = 0;                       // required output, W
  int VykonMin = 98, VykonMax = 115;    // % of QTp
  int SpinacDelky = 0;                  // the length switch
  int Delka = 0;                        // entered length, mm
  int TolerancePod = 150, ToleranceNad = 50;
  int RezimA = 0;                       // 1: "LT a QTp", 0: "LT nebo QTp"
  int FiltrVysky = 0, FiltrHloubky = 0; // 0: none
  int Omezeni = OMEZENI_ZADNE;
};

// Lists every radiator of the row the restriction keeps when the row has
// radiators, else the radiators of the model's rows that pass the filters,
// the window and the length rule; the preselection is the listed one nearest
// to the target.
void VyhledejVyber(const structHledaniVyberu& request, CModel& model, CRada& row, structVysledekHledani& result);

class CVolbaTelesa {
public:
  explicit CVolbaTelesa(CVyberKatalogu& core) : Jadro(core) {}

  // "Vse" is the current language's text of the first model and type entry.
  void FillComboZnacka();
  void FillComboModel(const char* vse);
  void FillComboRada(const char* vse);
  // Selection handlers: the dialog sets the list's Vyber first. A brand or a
  // model selects the first entry of the next list and handles it.
  void VyberZnacku(const char* vse);
  void VyberModel(const char* vse);
  void VyberRadu();
  void Vyhledej(const structHledaniVyberu& request);
  // Forgets the result and the chosen radiator.
  void Zapomen();

  CVyberKatalogu& Jadro;
  int FiltrVysky = 0, FiltrHloubky = 0;
};

}  // namespace tobrask
