// What the budget's item lists (manufacturer items, grille and accessory
// lines) share: the number of an appended item and the merge of equal rows.
// The classes give `m_Cislo`, `m_Pocet`, `JeShodna` (the same in everything
// that prices the row) and `MaStejneOznaceni` (the same designation).
#pragma once

#include <limits.h>

#include "Nenastaveno.h"
#include "array.h"

// The number of an item appended to its list: the next above the highest in
// use, at least `prvni` (a list numbered without gaps gets `prvni` + its
// count), so that no item lends its number to another, whatever was
// removed or kept before.
template <class T>
int DalsiCislo(const TIndirectArray<T>& polozky, int prvni) {
  long long cislo = prvni;
  for (int i = 0; i < polozky.Count; i++)
    if (polozky[i]->m_Cislo >= cislo) cislo = polozky[i]->m_Cislo + 1LL;
  if (cislo <= INT_MAX) return (int)cislo;
  // A number at the top of the range (a file may hold one): the lowest free.
  for (int volne = prvni;; volne++) {
    bool drzene = false;
    for (int i = 0; i < polozky.Count && !drzene; i++) drzene = polozky[i]->m_Cislo == volne;
    if (!drzene) return volne;
  }
}

// How many rows stay beside a row of the same designation that another
// price, surcharge, colour factor or origin keeps apart from them.
template <class T>
int PocetOddelenych(const TIndirectArray<T>& polozky) {
  int pocet = 0;
  for (int i = 0; i < polozky.Count; i++) {
    bool oddelena = false;
    for (int j = 0; j < polozky.Count && !oddelena; j++)
      oddelena = j != i && polozky[i]->MaStejneOznaceni(*polozky[j]) && !polozky[i]->JeShodna(*polozky[j]);
    if (oddelena) pocet++;
  }
  return pocet;
}

// Rows the same in everything that prices them become the first of them,
// in its place, with the counts added while the sum stays a count a job
// keeps: no merge changes a total. Returns `PocetOddelenych` of the result.
template <class T>
int SloucShodne(TIndirectArray<T>& polozky) {
  TIndirectArray<T> prace(polozky.Count > 0 ? polozky.Count : 1, 5, 0);
  for (int i = 0; i < polozky.Count; i++) prace.Add(polozky[i]);
  polozky.DetachAll();
  for (int i = 0; i < prace.Count; i++) {
    T* polozka = prace[i];
    T* shodna = nullptr;
    for (int j = 0; j < polozky.Count && !shodna; j++)
      if (polozky[j]->JeShodna(*polozka) && PocetVMezich((long long)polozky[j]->m_Pocet + polozka->m_Pocet))
        shodna = polozky[j];
    if (shodna) {
      shodna->m_Pocet += polozka->m_Pocet;
      delete polozka;
    } else if (polozky.Add(polozka) < 0) {
      delete polozka;
    }
  }
  prace.DetachAll();
  return PocetOddelenych(polozky);
}
