// CRoot, the base of every stored model class, and TIdPtrArray, the array in
// which a stored object keeps its children (itself stored as class 5001).
#pragma once

#include <afx.h>

#include <type_traits>

#include "array.h"

class CIdStream;

class CRoot : public CObject {
public:
  // The 16-bit id under which the object stream writes and recognises the class.
  virtual WORD GetClassID() = 0;
};

// What the stream's Load and Store of class 5001 need of an array, whatever
// its element type: one Load and one Store serve every TIdPtrArray<T>.
class CIdPtrArrayBase : public CRoot {
public:
  enum { ClassID = 5001 };

  // Registration with the object stream (the create operation makes an
  // owning TIdPtrArray<CRoot> with Base 10 and Delta 1).
  static CRoot* Create();
  static int Load(CRoot* object, CIdStream* stream);
  static int Store(CRoot* object, CIdStream* stream);
  static BOOL Register(CIdStream* stream, WORD version);

protected:
  virtual int StoredCount() = 0;
  // Puts the items on the stream in their order; 0 at the first failure.
  virtual int StoreItems(CIdStream* stream) = 0;
  // Puts one item on the stream; a null item fails the store.
  static int PutItem(CIdStream* stream, CRoot* item, int index);
  // Fails the store of an item that cannot be stored (a null, or an element
  // type that is no stored class).
  static int NotStorable(CIdStream* stream, int index);
  // Whether an object read from a file belongs to the element class.
  virtual BOOL IsElement(CRoot* object) = 0;
  // Appends an object read from a file; FALSE when the array refuses it.
  virtual BOOL AppendLoaded(CRoot* object) = 0;
};

template <class T>
class TIdPtrArray_predloha : public CIdPtrArrayBase {
public:
  TIndirectArray<T> Array;
  int& Count;

  TIdPtrArray_predloha(int base, int delta, int owner)
      : Array(base, delta, owner), Count(Array.Count) {}

  // Sorted insertion: the index of the new item, or -1 (error state, or an
  // equal item present; the item then stays its caller's).
  int Add(T* item);
  BOOL Find(T* item, int& index);
  BOOL FindPtr(const void* item, int& index) { return FindPtr(0, item, index); }
  BOOL FindPtr(int start, const void* item, int& index);

protected:
  int StoredCount() override { return Array.Count; }
  int StoreItems(CIdStream* stream) override;
  BOOL IsElement(CRoot* object) override;
  BOOL AppendLoaded(CRoot* object) override;
};

template <class T>
class TIdPtrArray : public TIdPtrArray_predloha<T> {
public:
  TIdPtrArray(int base, int delta, int owner) : TIdPtrArray_predloha<T>(base, delta, owner) {}
  WORD GetClassID() override { return CIdPtrArrayBase::ClassID; }
};

// Shown when a sorted insertion meets an equal item, unless a
// QuietDuplicates lives.
void IdPtrArrayDuplicateMessage();

// While one lives, an equal item is refused without the message: for a
// trial run whose real run repeats the same insertions and says it there.
class QuietDuplicates {
public:
  QuietDuplicates();
  ~QuietDuplicates();
  QuietDuplicates(const QuietDuplicates&) = delete;
  QuietDuplicates& operator=(const QuietDuplicates&) = delete;
};

// ---------------------------------------------------------------------------

template <class T>
BOOL TIdPtrArray_predloha<T>::Find(T* item, int& index) {
  index = 0;
  if (Array.Count == 0) return FALSE;
  int lo = 0, hi = Array.Count - 1;
  BOOL found = FALSE;
  do {
    int mid = (lo + hi) / 2;
    T& entry = *Array[mid];
    if (*item > entry)
      lo = mid + 1;
    else
      hi = mid - 1;
    if (entry == *item) {
      found = TRUE;
      index = mid;
    }
  } while (!found && lo <= hi);
  if (!found) index = lo;
  return found;
}

template <class T>
int TIdPtrArray_predloha<T>::Add(T* item) {
  if (Array.State != etNone) return -1;
  int index;
  if (Find(item, index)) {
    IdPtrArrayDuplicateMessage();
    Array.Error(etBadInsert);
    return -1;
  }
  Array.Insert(index, item);
  return index;
}

template <class T>
BOOL TIdPtrArray_predloha<T>::FindPtr(int start, const void* item, int& index) {
  for (int i = start < 0 ? 0 : start; i < Array.Count; i++) {
    if (static_cast<const void*>(Array[i]) == item) {
      index = i;
      return TRUE;
    }
  }
  return FALSE;
}

// Asks the memory for every line of an object.
template <class T>
inline void PrefetchObject(const T* item) {
  if (item == nullptr) return;
  for (size_t offset = 0; offset < sizeof(T); offset += 64)
    __builtin_prefetch(reinterpret_cast<const char*>(item) + offset);
}

// Asks the memory for the objects an array holds.
template <class T>
inline void PrefetchObjects(const TIdPtrArray_predloha<T>& array) {
  T* const* const items = reinterpret_cast<T* const*>(array.Array.Items);
  for (int i = 0; i < array.Array.Count; i++) PrefetchObject(items[i]);
}

// What the store of an object reaches beyond the object, asked for in
// stages that each read only what the stage before asked for: ahead 2 the
// object's texts and the item blocks of its arrays, ahead 1 the objects of
// its arrays. A stored class with texts or arrays of its own says so by an
// overload found at the array's instantiation; others need nothing more.
inline void PrefetchStored(const void*, int) {}

// One loop per element type: a job's arrays hold thousands of items, and
// calls through the array's table per item cost more than their work. A
// job's objects and texts lie all over the heap, so each item is asked for
// three items ahead of its turn and what it reaches in the stages after, and
// the memory answers while earlier items are written.
template <class T>
int TIdPtrArray_predloha<T>::StoreItems(CIdStream* stream) {
  const int n = Array.Count;
  if constexpr (!std::is_base_of<CRoot, T>::value) {
    return n == 0 ? 1 : NotStorable(stream, 0);
  } else {
    T* const* const items = reinterpret_cast<T* const*>(Array.Items);
    for (int i = 0; i < n && i < 3; i++) PrefetchObject(items[i]);
    for (int i = 0; i < n; i++) {
      if (i + 3 < n) PrefetchObject(items[i + 3]);
      if (i + 2 < n && items[i + 2] != nullptr) PrefetchStored(items[i + 2], 2);
      if (i + 1 < n && items[i + 1] != nullptr) PrefetchStored(items[i + 1], 1);
      if (!PutItem(stream, items[i], i)) return 0;
    }
    return 1;
  }
}

template <class T>
BOOL TIdPtrArray_predloha<T>::IsElement(CRoot* object) {
  if constexpr (std::is_same<CRoot, T>::value)
    return object != nullptr;
  else if constexpr (std::is_base_of<CRoot, T>::value)
    return dynamic_cast<T*>(object) != nullptr;
  else
    return FALSE;
}

template <class T>
BOOL TIdPtrArray_predloha<T>::AppendLoaded(CRoot* object) {
  if constexpr (std::is_base_of<CRoot, T>::value) {
    T* item = static_cast<T*>(object);
    return Array.Add(item) >= 0 && Array.State == etNone;
  } else {
    return FALSE;
  }
}
