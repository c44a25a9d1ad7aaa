#include "ProvozniSkupina.h"

#include "CallStack.h"

CProvozniSkupina::CProvozniSkupina() : m_Mistnosti(10, 2, 1) {
  CALL_STACK_MESSAGE("CProvozniSkupina::CProvozniSkupina()");
  Reset();
}

CProvozniSkupina::CProvozniSkupina(CProvozniSkupina* zdroj) : CProvozniSkupina() {
  CALL_STACK_MESSAGE("CProvozniSkupina::CProvozniSkupina(CProvozniSkupina *)");
  *this = *zdroj;
}

CProvozniSkupina::~CProvozniSkupina() {
  CALL_STACK_MESSAGE("CProvozniSkupina::~CProvozniSkupina()");
  m_Mistnosti.Array.DeleteAll();
}

void CProvozniSkupina::Reset() {
  CALL_STACK_MESSAGE("CProvozniSkupina::Reset()");
  m_Priznaky = 0;
  m_Cislo = 1;
  m_Index = 0;
  m_Nazev.Empty();
  m_ti = 20.0;
  m_tw1 = 75.0;
  m_dt = 15.0;
  m_tw2 = m_tw1 - m_dt;
  m_fi0 = m_fix = m_fip = 1.0;
  m_Hpar = 0.9;
  m_Poznamka.Empty();
  m_Mistnosti.Array.DeleteAll();
}

// The copied rooms keep pointing to the source's group until they are linked.
CProvozniSkupina& CProvozniSkupina::operator=(const CProvozniSkupina& zdroj) {
  CALL_STACK_MESSAGE("CProvozniSkupina::operator=(CProvozniSkupina &)");
  if (this == &zdroj) return *this;
  m_Cislo = zdroj.m_Cislo;
  m_Index = zdroj.m_Index;
  m_Nazev = zdroj.m_Nazev;
  m_ti = zdroj.m_ti;
  m_tw1 = zdroj.m_tw1;
  m_dt = zdroj.m_dt;
  m_tw2 = zdroj.m_tw2;
  m_fi0 = zdroj.m_fi0;
  m_fix = zdroj.m_fix;
  m_fip = zdroj.m_fip;
  m_Hpar = zdroj.m_Hpar;
  m_Priznaky = zdroj.m_Priznaky;
  m_Mistnosti.Array.DeleteAll();
  for (int i = 0; i < zdroj.m_Mistnosti.Count; i++)
    m_Mistnosti.Array.Add(new CMistnost(zdroj.m_Mistnosti.Array[i]));
  Update_Qdjm();
  return *this;
}

CMistnost* CProvozniSkupina::NajdiMistnost(const char* cislo) {
  CALL_STACK_MESSAGE("CProvozniSkupina::NajdiMistnost(%s)", cislo ? cislo : "");
  if (cislo == nullptr) return nullptr;
  CString hledane(cislo);
  hledane.Trim();
  for (int i = 0; i < m_Mistnosti.Count; i++)
    if (m_Mistnosti.Array[i]->m_Cislo.Compare(hledane) == 0) return m_Mistnosti.Array[i];
  return nullptr;
}

bool CProvozniSkupina::operator==(const CProvozniSkupina& other) const {
  return m_Cislo == other.m_Cislo && m_Index == other.m_Index;
}

bool CProvozniSkupina::operator>(const CProvozniSkupina& other) const {
  return m_Cislo > other.m_Cislo;
}
