#include "Root.h"

#include <new>

#include "CallStack.h"
#include "idfields.h"
#include "idstream.h"
#include "trace.h"

namespace {
// Per thread: a trial on one thread must not silence another thread's insertions.
thread_local int g_quietDuplicates = 0;
}  // namespace

QuietDuplicates::QuietDuplicates() { ++g_quietDuplicates; }
QuietDuplicates::~QuietDuplicates() { --g_quietDuplicates; }

void IdPtrArrayDuplicateMessage() {
  if (g_quietDuplicates > 0) return;
  PMessageBox(nullptr, "Pokus o vlozeni jiz existujiciho prvku", nullptr, MB_OK);
}

CRoot* CIdPtrArrayBase::Create() { return new TIdPtrArray<CRoot>(10, 1, 1); }

BOOL CIdPtrArrayBase::Register(CIdStream* stream, WORD version) {
  return CRegistrace(*stream, ClassID, Create).Aktualni(version, Load, Store).Vysledek();
}

int CIdPtrArrayBase::Store(CRoot* object, CIdStream* stream) {
  CALL_STACK_MESSAGE("CIdPtrArrayBase::Store()");
  CIdPtrArrayBase* array = static_cast<CIdPtrArrayBase*>(object);
  uint32_t n = static_cast<uint32_t>(array->StoredCount());
  if (!stream->Write(&n, sizeof(n))) return 0;
  return array->StoreItems(stream);
}

int CIdPtrArrayBase::PutItem(CIdStream* stream, CRoot* item, int index) {
  if (item == nullptr) return NotStorable(stream, index);
  return stream->Put(item) ? 1 : 0;
}

int CIdPtrArrayBase::NotStorable(CIdStream* stream, int index) {
  TRACE_E("CIdPtrArrayBase::Store() - prvek " << index << " nelze ulozit (NULL)");
  stream->SetStatus(CIdStream::stWrite, 0);
  return 0;
}

// Loads into an array of any element type. An element must be of the array's
// element class: a damaged file must not put a foreign object (or a null, or
// an array) where the model expects its own class.
int CIdPtrArrayBase::Load(CRoot* object, CIdStream* stream) {
  CALL_STACK_MESSAGE("CIdPtrArrayBase::Load()");
  CIdPtrArrayBase* array = static_cast<CIdPtrArrayBase*>(object);
  uint32_t n;
  if (!stream->Read(&n, sizeof(n))) return 0;
  for (uint32_t i = 0; i < n; i++) {
    CRoot* item = nullptr;
    if (!stream->GetNew(&item)) return 0;
    if (!array->IsElement(item)) {
      delete item;
      stream->SetBadData("prvek pole neni trida prvku pole");
      return 0;
    }
    if (!array->AppendLoaded(item)) {
      delete item;
      return 0;
    }
  }
  return 1;
}
