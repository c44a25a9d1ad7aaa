#include "UlozeniDat.h"

#include <new>

#include "CallStack.h"
#include "DataKALV.h"
#include "Mistnost.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "idfields.h"

// Factories: a null answer makes the stream report the lack of memory.
CRoot* CDataKALV::Vytvor() { return new CDataKALV; }
CRoot* CProvozniSkupina::Vytvor() { return new CProvozniSkupina; }
CRoot* CMistnost::Vytvor() { return new CMistnost; }
CRoot* CVytapejiciMistnost::Vytvor() { return new CVytapejiciMistnost; }
CRoot* COkno::Vytvor() { return new COkno; }
CRoot* CTeleso::Vytvor() { return new CTeleso; }

// Every class is registered even when one is refused.
int RegisterDimensioningClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterDimensioningClasses()");
  CRegistrace(stream, CDataKALV::ClassID, CDataKALV::Vytvor)
      .Aktualni(VERZE_DATA_KALV, CDataKALV::Load0, CDataKALV::Store);
  CRegistrace(stream, CProvozniSkupina::ClassID, CProvozniSkupina::Vytvor)
      .Aktualni(VERZE_PROVOZNI_SKUPINY, CProvozniSkupina::Load0, CProvozniSkupina::Store);
  CRegistrace(stream, CMistnost::ClassID, CMistnost::Vytvor)
      .Aktualni(VERZE_MISTNOSTI, CMistnost::Load1, CMistnost::Store)
      .Starsi(0, CMistnost::Load0);
  CRegistrace(stream, CVytapejiciMistnost::ClassID, CVytapejiciMistnost::Vytvor)
      .Aktualni(VERZE_VYTAPEJICI_MISTNOSTI, CVytapejiciMistnost::Load0,
                CVytapejiciMistnost::Store);
  CRegistrace(stream, COkno::ClassID, COkno::Vytvor)
      .Aktualni(VERZE_OKNA, COkno::Load0, COkno::Store);
  CRegistrace(stream, CTeleso::ClassID, CTeleso::Vytvor)
      .Aktualni(VERZE_TELESA, CTeleso::Load0, CTeleso::Store);
  return 1;
}
