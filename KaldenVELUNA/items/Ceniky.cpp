#include "Ceniky.h"

#include "CallStack.h"
#include "TobraskKatalog.h"
#include "XZaznamy.h"

// Defined in this order so that the convector tree is constructed first.
CXKZnacka g_XKKonvektory;
CXKZnacka g_XKTelesa;

int NactiCenik(CXKZnacka& strom, const char* path, int cisloZnacky) {
  CALL_STACK_MESSAGE("NactiCenik(, %s, %d)", path ? path : "", cisloZnacky);
  // The library's records are deleted with this object.
  CXZnacka nactena;
  if (!TobraskKatalog_NactiSoubor(&nactena, path) || nactena.m_CisloZnacky != cisloZnacky) return 0;
  strom = nactena;
  strom.m_Soubor = path;
  return 1;
}
