// The collection classes of our MFC stand-in that the dialogs use: arrays of
// object pointers, plain pointers, texts and numbers. Indexes are checked:
// a bad index throws std::out_of_range instead of touching foreign memory.
#pragma once

#include "afx.h"

#include <stdexcept>
#include <vector>

template <class T, class ARG = const T&>
class CArray : public CObject {
public:
  INT_PTR GetSize() const { return (INT_PTR)m_items.size(); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }
  void SetSize(INT_PTR size, INT_PTR = -1) { m_items.resize((size_t)size); }
  const T& GetAt(INT_PTR index) const { return m_items.at(Checked(index)); }
  T& ElementAt(INT_PTR index) { return m_items.at(Checked(index)); }
  void SetAt(INT_PTR index, ARG item) { m_items.at(Checked(index)) = item; }
  const T& operator[](INT_PTR index) const { return GetAt(index); }
  T& operator[](INT_PTR index) { return ElementAt(index); }
  INT_PTR Add(ARG item) {
    m_items.push_back(item);
    return GetUpperBound();
  }
  // Grows the array when the index lies beyond its end.
  void SetAtGrow(INT_PTR index, ARG item) {
    if (index >= GetSize()) SetSize(index + 1);
    SetAt(index, item);
  }
  void InsertAt(INT_PTR index, ARG item, INT_PTR count = 1) {
    if (index < 0 || count < 0) throw std::out_of_range("CArray::InsertAt");
    if (index > GetSize()) SetSize(index);
    m_items.insert(m_items.begin() + index, (size_t)count, item);
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index + count > GetSize()) throw std::out_of_range("CArray::RemoveAt");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }
  void RemoveAll() { m_items.clear(); }
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
  }
  void Copy(const CArray& other) { m_items = other.m_items; }
  T* GetData() { return m_items.empty() ? nullptr : m_items.data(); }

private:
  size_t Checked(INT_PTR index) const {
    if (index < 0 || index >= GetSize()) throw std::out_of_range("CArray index");
    return (size_t)index;
  }
  std::vector<T> m_items;
};

// Arrays do not own what their pointers point to.
class CObArray : public CArray<CObject*, CObject*> {};
class CPtrArray : public CArray<void*, void*> {};
class CStringArray : public CArray<CString, const char*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
