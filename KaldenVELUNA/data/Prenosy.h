// Reset values of the carried design values, shared by the job and older files.
#pragma once

#include <utility>

#include "Nenastaveno.h"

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
  swap(a.m_Prenos1, b.m_Prenos1);
  swap(a.m_Prenos2, b.m_Prenos2);
  swap(a.m_Prenos3, b.m_Prenos3);
  swap(a.m_Prenos4, b.m_Prenos4);
  swap(a.m_Prenos5, b.m_Prenos5);
  swap(a.m_Prenos6, b.m_Prenos6);
  swap(a.m_Prenos7, b.m_Prenos7);
  swap(a.m_Prenos8, b.m_Prenos8);
  swap(a.m_Prenos9, b.m_Prenos9);
  swap(a.m_Prenos10, b.m_Prenos10);
  swap(a.m_Prenos11, b.m_Prenos11);
  swap(a.m_Prenos12, b.m_Prenos12);
  swap(a.m_Prenos13, b.m_Prenos13);
  swap(a.m_Prenos14, b.m_Prenos14);
  swap(a.m_Prenos15, b.m_Prenos15);
  swap(a.m_Prenos16, b.m_Prenos16);
  swap(a.m_Prenos17, b.m_Prenos17);
  swap(a.m_Prenos18, b.m_Prenos18);
  swap(a.m_Prenos19, b.m_Prenos19);
  swap(a.m_Prenos20, b.m_Prenos20);
  swap(a.m_Prenos21, b.m_Prenos21);
  swap(a.m_Prenos22, b.m_Prenos22);
  swap(a.m_Vypocet, b.m_Vypocet);
  swap(a.m_PrenosD1, b.m_PrenosD1);
  swap(a.m_PrenosD2, b.m_PrenosD2);
  swap(a.m_PrenosD3, b.m_PrenosD3);
}
