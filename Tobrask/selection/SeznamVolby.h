// What one combo box of the dimensioning dialogs holds, kept by the selection
// core without a window: texts with their item data in list order, and the
// selection. The dialog copies these lists into its combo boxes.
#pragma once

#include <afx.h>

#include <vector>

namespace tobrask {

class CSeznamVolby {
public:
  struct Polozka {
    CString Text;
    INT_PTR Data;
  };

  // A sorted list inserts by text, ignoring case, after equal texts, as a
  // sorted combo box does with its added strings.
  explicit CSeznamVolby(bool sorted = false) : Serazeny(sorted), Vyber(-1) {}

  int Pridej(const char* text, INT_PTR data);  // answers the index
  int Vloz(int index, const char* text, INT_PTR data);
  void Vyprazdni();

  int Pocet() const { return static_cast<int>(Polozky.size()); }
  const CString& Text(int index) const { return Polozky[index].Text; }
  INT_PTR Data(int index) const { return Polozky[index].Data; }
  int Najdi(INT_PTR data) const;          // the first item with that data, or -1
  int NajdiStejny(const char* text) const;    // equal text ignoring case, or -1
  int NajdiZacatek(const char* text) const;   // text beginning with it ignoring case, or -1

  // The selected item's data; none when nothing is selected.
  INT_PTR VybranaData(INT_PTR none) const { return JeVybrano() ? Data(Vyber) : none; }
  bool JeVybrano() const { return Vyber >= 0 && Vyber < Pocet(); }

  std::vector<Polozka> Polozky;
  bool Serazeny;
  int Vyber;  // -1: no selection
};

}  // namespace tobrask
