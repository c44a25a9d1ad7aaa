// Reset values of the carried design values, shared by the job and older files.
#pragma once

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
