// The one place where the catalogue core asks the system for a formatted date.
#include "Katalog.h"

#include <stdio.h>

namespace tobrask {

void DnesniDatum(char* destination, int size) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[64];
  if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, text, sizeof text) == 0)
    snprintf(text, sizeof text, "%d.%d.%d", now.wDay, now.wMonth, now.wYear);
  KopirujText(destination, text, size);
}

}  // namespace tobrask
