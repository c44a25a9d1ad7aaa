// Reset values of the carried design values, shared by the job and older files.
#pragma once

#include <utility>

#include "Nenastaveno.h"

// The 22 carried design values of the older version, one record in the job's
// dimensioning data and in an older file's data.
struct structPrenosy {
  int m_Prenos1, m_Prenos2, m_Prenos3, m_Prenos4;
  double m_Prenos5, m_Prenos6;
  int m_Prenos7, m_Prenos8;
  double m_Prenos9;
  int m_Prenos10;
  double m_Prenos11;
  int m_Prenos12;
  double m_Prenos13;
  int m_Prenos14;
  double m_Prenos15;
  int m_Prenos16, m_Prenos17;
  double m_Prenos18;
  int m_Prenos19;
  double m_Prenos20;
  int m_Prenos21, m_Prenos22;
};

// Sets them for a job's dimensioning data or an older file's.
template <class Data>
void ResetPrenosy(Data& d) {
  d.m_Prenos1 = 0;
  d.m_Prenos2 = d.m_Prenos3 = NENASTAVENO_INT;
  d.m_Prenos4 = 1;
  d.m_Prenos5 = d.m_Prenos6 = NENASTAVENO;
  d.m_Prenos7 = d.m_Prenos8 = 0;
  d.m_Prenos9 = NENASTAVENO;
  d.m_Prenos10 = 1;
  d.m_Prenos11 = 0.0;
  d.m_Prenos12 = 0;
  d.m_Prenos13 = NENASTAVENO;
  d.m_Prenos14 = 1;
  d.m_Prenos15 = 0.0;
  d.m_Prenos16 = d.m_Prenos17 = 0;
  d.m_Prenos18 = 0.0;
  d.m_Prenos19 = 1;
  d.m_Prenos20 = 0.0;
  d.m_Prenos21 = d.m_Prenos22 = 0;
  d.m_Vypocet = 0;
  d.m_PrenosD1 = d.m_PrenosD2 = d.m_PrenosD3 = 1.0;
}

// Exchanges them between two jobs' dimensioning data.
template <class Data>
void VymenPrenosy(Data& a, Data& b) {
  using std::swap;
  swap(static_cast<structPrenosy&>(a), static_cast<structPrenosy&>(b));
  swap(a.m_Vypocet, b.m_Vypocet);
  swap(a.m_PrenosD1, b.m_PrenosD1);
  swap(a.m_PrenosD2, b.m_PrenosD2);
  swap(a.m_PrenosD3, b.m_PrenosD3);
}
