// The monitor's own copy of the in-house growable array of plain values. It
// carries no trace layer: a failed operation only sets the error state.
#pragma once

#include <stdlib.h>
#include <string.h>

namespace hlidan {

enum EArrayState { etNone = 0, etLowMemory, etBadIndex };

template <class T>
class TDirectArray {
public:
  TDirectArray(int base, int delta) : Base(base > 0 ? base : 1), Delta(delta > 0 ? delta : 1) {
    Reserve(Base);
  }
  ~TDirectArray() { free(Data); }
  TDirectArray(const TDirectArray&) = delete;
  TDirectArray& operator=(const TDirectArray&) = delete;

  int Count() const { return Count_; }
  EArrayState State() const { return State_; }
  void ResetState() { State_ = etNone; }
  T& operator[](int index) { return Data[index]; }
  const T& operator[](int index) const { return Data[index]; }

  // Appends a copy; returns its index or -1.
  int Add(const T& item) { return Insert(Count_, item) ? Count_ - 1 : -1; }

  bool Insert(int index, const T& item) {
    if (State_ != etNone) return false;
    if (index < 0 || index > Count_) { State_ = etBadIndex; return false; }
    if (Count_ == Capacity && !Reserve(Capacity + Delta)) { State_ = etLowMemory; return false; }
    memmove(Data + index + 1, Data + index, (size_t)(Count_ - index) * sizeof(T));
    memcpy((void*)(Data + index), &item, sizeof(T));
    ++Count_;
    return true;
  }

  bool Delete(int index) {
    if (State_ != etNone) return false;
    if (index < 0 || index >= Count_) { State_ = etBadIndex; return false; }
    memmove(Data + index, Data + index + 1, (size_t)(Count_ - index - 1) * sizeof(T));
    --Count_;
    if (Capacity > Base && Count_ <= Capacity - Delta) Reserve(Capacity - Delta);
    return true;
  }

  void DeleteAll() {
    Count_ = 0;
    Reserve(Base);
  }

private:
  bool Reserve(int capacity) {
    T* grown = (T*)realloc(Data, (size_t)capacity * sizeof(T));
    if (!grown) return false;
    Data = grown;
    Capacity = capacity;
    return true;
  }

  T* Data = nullptr;
  int Count_ = 0;
  int Capacity = 0;
  int Base;
  int Delta;
  EArrayState State_ = etNone;
};

}  // namespace hlidan
