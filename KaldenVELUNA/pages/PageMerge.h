// "Sloučit specifikace" of the items pages' lists: rows of one designation
// that another price or origin (taken from the rooms, made by hand) keeps
// apart are counted to the designer, who may otherwise take the list for
// merged.
#pragma once

#include <afxwin.h>

#include "Program.h"

inline void OznamNesloucene(HWND owner, int pocet) {
  if (pocet <= 0) return;
  CString text;
  text.Format(EditionText("Položky se stejnou specifikací, ale jinou cenou, příplatkem nebo původem nebyly sloučeny.\n"
                          "Počet nesloučených položek: %d",
                          "Položky s rovnakou špecifikáciou, ale inou cenou, príplatkom alebo pôvodom neboli zlúčené.\n"
                          "Počet nezlúčených položiek: %d"),
              pocet);
  PMessageBox(owner, text, "Info", MB_OK | MB_ICONINFORMATION);
}
