#include "UlozeniDat.h"

#include <new>

#include "CallStack.h"
#include "DataKALV.h"
#include "Mistnost.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "idstream.h"

// Factories: a null answer makes the stream report the lack of memory.
CRoot* CDataKALV::Vytvor() { return new CDataKALV; }
CRoot* CProvozniSkupina::Vytvor() { return new CProvozniSkupina; }
CRoot* CMistnost::Vytvor() { return new CMistnost; }
CRoot* CVytapejiciMistnost::Vytvor() { return new CVytapejiciMistnost; }
CRoot* COkno::Vytvor() { return new COkno; }
CRoot* CTeleso::Vytvor() { return new CTeleso; }

int RegisterDimensioningClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterDimensioningClasses()");
  stream.RegisterClass(CDataKALV::ClassID, VERZE_DATA_KALV, CDataKALV::Vytvor, CDataKALV::Load0,
                       CDataKALV::Store);
  stream.RegisterClass(CProvozniSkupina::ClassID, VERZE_PROVOZNI_SKUPINY, CProvozniSkupina::Vytvor,
                       CProvozniSkupina::Load0, CProvozniSkupina::Store);
  stream.RegisterClass(CMistnost::ClassID, VERZE_MISTNOSTI, CMistnost::Vytvor, CMistnost::Load1,
                       CMistnost::Store);
  stream.RegisterLoad(CMistnost::ClassID, 0, CMistnost::Vytvor, CMistnost::Load0);
  stream.RegisterClass(CVytapejiciMistnost::ClassID, VERZE_VYTAPEJICI_MISTNOSTI,
                       CVytapejiciMistnost::Vytvor, CVytapejiciMistnost::Load0,
                       CVytapejiciMistnost::Store);
  stream.RegisterClass(COkno::ClassID, VERZE_OKNA, COkno::Vytvor, COkno::Load0, COkno::Store);
  stream.RegisterClass(CTeleso::ClassID, VERZE_TELESA, CTeleso::Vytvor, CTeleso::Load0,
                       CTeleso::Store);
  return 1;
}
