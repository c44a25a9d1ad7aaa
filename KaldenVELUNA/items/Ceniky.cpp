#include "Ceniky.h"

#include "CallStack.h"
#include "PolozkaVELUNA.h"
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

int ZobrazenyTyp(const CPolozkaVELUNA& polozka, bool konvektor) {
  if (polozka.m_Typ < 1) return 0;
  if (konvektor) return polozka.JeTIBERON() ? polozka.m_Typ : 0;
  const CXKModel* model = g_XKTelesa.NajdiModel(polozka.m_Klic.Model);
  return model && model->JeRadiator() ? polozka.m_Typ : 0;
}
