// Growable arrays of the in-house library.
//
//   TDirectArray<T>     plain values (numbers, pointers, records of plain fields)
//                       in one heap block; no constructor or destructor of T runs.
//   CPArray             TDirectArray<void*> with an owner flag.
//   TIndirectArray<T>   CPArray of T*; with Owner == 1 it deletes each object
//                       as it leaves the array.
//
// The arrays throw nothing: a failure goes to State and to the trace, and the
// array refuses every change until ResetState. Misuse that would corrupt
// memory (a bad index, an argument inside the block that is about to move)
// is a fatal internal error.
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <ostream>

#include "trace.h"

enum TArrayErrorType : int {
  etNone = 0,
  etLowMemory = 1,
  etUnknownIndex = 2,
  etBadInsert = 3,
  etBadDispose = 4,
  etDestructed = 5
};

// Writes a state by name ("etNone" ...), any other value as a number.
std::ostream& operator<<(std::ostream& out, TArrayErrorType state);

// Resizes (or, for a null block, allocates) a block of `items` items of
// `itemSize` bytes, keeping its contents. Answers null and leaves the block
// alone when the size does not fit or the heap refuses.
void* ArrayResizeBlock(void* block, long long items, size_t itemSize);

template <class T>
class TDirectArray {
public:
  TArrayErrorType State;
  int Count;
  T* Items;
  int Capacity;
  int Base;
  int Delta;

  TDirectArray(int base, int delta);
  virtual ~TDirectArray() { Dispose(); }

  TDirectArray(const TDirectArray&) = delete;
  TDirectArray& operator=(const TDirectArray&) = delete;

  virtual void Error(TArrayErrorType error);

  int Add(const T& item);
  void Insert(int index, const T& item);
  void Delete(int index) { Remove(index, true); }
  void Detach(int index) { Remove(index, false); }
  void DeleteAll() { RemoveAll(true); }
  void DetachAll() { RemoveAll(false); }

  T& operator[](int index);
  const T& operator[](int index) const;

  void ResetState();
  void Dispose();

protected:
  enum { down = 0, up = 1 };

  // Called with an item's slot just before the item leaves the array.
  virtual void DeleteItem(T* slot) { (void)slot; }
  // Kept so that every array class has the same four virtual slots in the
  // main program and the catalogue library; nothing calls it.
  virtual int Reserved(const void* argument) { (void)argument; return 0; }

  void Grow();
  void Reduce();
  void MoveItems(int direction, int index, int count);

private:
  void TraceStateError() const;
  bool Resize(long long items);
  bool Points(const T* item, int from, int to) const;
  void Remove(int index, bool deleteItem);
  void RemoveAll(bool deleteItems);
};

class CPArray : public TDirectArray<void*> {
public:
  int Owner;  // exactly 1: the array owns the objects its items point to

  CPArray(int base, int delta, int owner) : TDirectArray<void*>(base, delta), Owner(owner) {}
  ~CPArray() override { Dispose(); }
};

template <class T>
class TIndirectArray : public CPArray {
public:
  TIndirectArray(int base, int delta, int owner) : CPArray(base, delta, owner) {}
  ~TIndirectArray() override { Dispose(); }

  // The slots are void* underneath; these keep the slot's own address, so the
  // block checks of Add and Insert see a caller's reference into the array.
  int Add(T* const& item) { return CPArray::Add(reinterpret_cast<void* const&>(item)); }
  void Insert(int index, T* const& item) {
    CPArray::Insert(index, reinterpret_cast<void* const&>(item));
  }
  T*& operator[](int index) { return reinterpret_cast<T*&>(CPArray::operator[](index)); }
  T* const& operator[](int index) const {
    return reinterpret_cast<T* const&>(CPArray::operator[](index));
  }

protected:
  void DeleteItem(void** slot) override {
    if (Owner == 1 && *slot != nullptr) delete static_cast<T*>(*slot);
  }
};

// ---------------------------------------------------------------------------

template <class T>
TDirectArray<T>::TDirectArray(int base, int delta)
    : State(etNone), Count(0), Items(nullptr), Capacity(0), Base(base), Delta(delta) {
  if (Base <= 0) {
    TRACE_E("this->Base is less or equal to zero, correcting to 1.");
    Base = 1;
  }
  if (Delta <= 0) {
    TRACE_E("this->Delta is less or equal to zero, correcting to 1.");
    Delta = 1;
  }
  Items = static_cast<T*>(ArrayResizeBlock(nullptr, Base, sizeof(T)));
  if (Items == nullptr) {
    TRACE_E("Out of memory.");
    Error(etLowMemory);
  } else {
    Capacity = Base;
  }
}

template <class T>
void TDirectArray<T>::TraceStateError() const {
  TRACE_E("Incorrect call to array method (this->State = " << State << ").");
}

template <class T>
bool TDirectArray<T>::Resize(long long items) {
  void* block = ArrayResizeBlock(Items, items, sizeof(T));
  if (block == nullptr) return false;
  Items = static_cast<T*>(block);
  Capacity = static_cast<int>(items);
  return true;
}

// Whether item lies in the slots [from, to) of the block; compared as
// addresses so that a foreign item never counts.
template <class T>
bool TDirectArray<T>::Points(const T* item, int from, int to) const {
  uintptr_t address = reinterpret_cast<uintptr_t>(item);
  uintptr_t block = reinterpret_cast<uintptr_t>(Items);
  return address >= block + uintptr_t(from) * sizeof(T) &&
         address < block + uintptr_t(to) * sizeof(T);
}

template <class T>
void TDirectArray<T>::Error(TArrayErrorType error) {
  if (State == etNone) {
    State = error;
    return;
  }
  TRACE_E("Incorrect call to Error method (State = " << State << ").");
}

template <class T>
int TDirectArray<T>::Add(const T& item) {
  if (State != etNone) {
    TraceStateError();
    return -1;
  }
  if (Count == Capacity && Points(&item, 0, Count))
    TRACE_C("Added item could become invalid during operation.");
  if (Count == Capacity) {
    Grow();
    if (State != etNone) return -1;
  }
  Count++;
  (*this)[Count - 1] = item;
  return Count - 1;
}

template <class T>
void TDirectArray<T>::Insert(int index, const T& item) {
  if (State != etNone) {
    TraceStateError();
    return;
  }
  if (Count == Capacity && Points(&item, 0, Count))
    TRACE_C("Inserted item could become invalid during operation.");
  if (Count < Capacity && Points(&item, index + 1, Count + 1))
    TRACE_C("Inserted item will change value during operation.");
  if (index < 0 || index > Count) TRACE_C("Attempt to insert item out of array range.");
  MoveItems(up, index, Count - index);
  if (State != etNone) return;
  Count++;
  (*this)[index] = item;
}

template <class T>
void TDirectArray<T>::Remove(int index, bool deleteItem) {
  if (State != etNone) {
    TraceStateError();
    return;
  }
  if (index < 0 || index >= Count) {
    const char* operation = deleteItem ? "delete" : "detach";
    TRACE_C("Attempt to " << operation << " item out of array range. index = " << index
                          << ", count = " << Count);
  }
  if (deleteItem) DeleteItem(Items + index);
  MoveItems(down, index + 1, Count - index - 1);
  Count--;
  // Shrink by one step once the last item of the upper Delta slots has left.
  if (Capacity > Base && Count == Capacity - Delta) Reduce();
}

template <class T>
void TDirectArray<T>::RemoveAll(bool deleteItems) {
  if (State != etNone || Count <= 0) return;
  if (deleteItems)
    for (int i = 0; i < Count; i++) DeleteItem(Items + i);
  Count = 0;
  if (Capacity != Base && !Resize(Base)) {
    TRACE_E("Low memory for operations related to item destruction.");
    Error(etLowMemory);
  }
}

template <class T>
T& TDirectArray<T>::operator[](int index) {
  if (index < 0 || index >= Count)
    TRACE_C("Index is out of range (index = " << index << ", Count = " << Count << ").");
  return Items[index];
}

template <class T>
const T& TDirectArray<T>::operator[](int index) const {
  return const_cast<TDirectArray*>(this)->operator[](index);
}

template <class T>
void TDirectArray<T>::ResetState() {
  State = etNone;
  TRACE_I("Array state reset (TDirectArray).");
}

template <class T>
void TDirectArray<T>::Dispose() {
  if (State == etDestructed) return;
  if (State != etNone) {
    TraceStateError();
    return;
  }
  if (Items != nullptr) {
    for (int i = 0; i < Count; i++) DeleteItem(Items + i);
    free(Items);
    Items = nullptr;
  }
  // No slot is left to reach through operator[].
  Count = 0;
  Capacity = 0;
  State = etDestructed;
}

template <class T>
void TDirectArray<T>::Grow() {
  if (State != etNone) {
    TraceStateError();
    return;
  }
  if (!Resize(static_cast<long long>(Capacity) + Delta)) {
    TRACE_E("Low memory for array enlargement.");
    Error(etLowMemory);
  }
}

template <class T>
void TDirectArray<T>::Reduce() {
  if (State != etNone) {
    TraceStateError();
    return;
  }
  if (!Resize(static_cast<long long>(Capacity) - Delta)) {
    TRACE_E("Low memory for operations related to array reducing.");
    Error(etLowMemory);
  }
}

template <class T>
void TDirectArray<T>::MoveItems(int direction, int index, int count) {
  if (direction == up) {
    if (Count == Capacity) Grow();
    if (State != etNone) return;
    if (count > 0) memmove(Items + index + 1, Items + index, size_t(count) * sizeof(T));
    return;
  }
  if (count > 0) memmove(Items + index - 1, Items + index, size_t(count) * sizeof(T));
}
