// Looking up the printer's forms and bins; apart from the refresh, so that
// what only reads the lists pulls no engine call in.
#include <stdlib.h>

#include "PrinterData.h"

int CPrinterData::FindForm(int paperId) const {
  for (int i = 0; i < forms.Count; ++i)
    if (forms[i].id == paperId) return i;
  return -1;
}

int CPrinterData::FindBin(int binId) const {
  for (int i = 0; i < bins.Count; ++i)
    if (bins[i].id == binId) return i;
  return -1;
}

int CPrinterData::ChooseForm(const structPageSetup& settings) const {
  int chosen = FindForm(settings.dmPaperSize);
  if (chosen >= 0) return chosen;
  long best = 0;
  for (int i = 0; i < forms.Count; ++i) {
    long distance = labs((long)forms[i].length - settings.dmPaperLength) + labs((long)forms[i].width - settings.dmPaperWidth);
    if (chosen < 0 || distance < best) chosen = i, best = distance;
  }
  return chosen;
}
