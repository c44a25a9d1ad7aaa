// "Sloučit specifikace" of the items pages' lists: rows of one designation
// that another price keeps apart are counted to the designer, who may
// otherwise take the list for merged.
#pragma once

#include <afxwin.h>

#include "Program.h"

inline void OznamNesloucene(HWND owner, int pocet) {
  if (pocet <= 0) return;
  CString text;
  text.Format(EditionText("Položky se stejnou specifikací, ale jinou cenou nebo příplatkem nebyly sloučeny.\n"
                          "Počet nesloučených položek: %d",
                          "Položky s rovnakou špecifikáciou, ale inou cenou alebo príplatkom neboli zlúčené.\n"
                          "Počet nezlúčených položiek: %d"),
              pocet);
  PMessageBox(owner, text, "Info", MB_OK | MB_ICONINFORMATION);
}
