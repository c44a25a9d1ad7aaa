#include "DataKALV.h"

#include <math.h>

#include "CallStack.h"
#include "Prenosy.h"
#include "strutil.h"

CMistnost* g_AktualniMistnost = nullptr;

const CDataKALV::structSestava CDataKALV::Sestava[sestPocet] = {
    {1169, 1, true},  {1171, 1, true},  {1172, 1, true},  {1177, 1, true},
    {0, 0, false},    {1168, 1, true},  {1180, 0, false}, {1179, 1, false},
    {1176, 1, true},  {1170, 1, true},  {1181, 0, false}, {1178, 1, false},
    {1175, 1, true},  {1173, 1, true},  {1182, 0, false}, {1174, 1, true},
    {0, 1, true},     {0, 0, false},    {0, 0, false},    {1185, 0, false},
};

CDataKALV::CDataKALV() : m_Skupiny(5, 2, 1) {
  CALL_STACK_MESSAGE("CDataKALV::CDataKALV()");
  Reset();
}

CDataKALV::~CDataKALV() {
  CALL_STACK_MESSAGE("CDataKALV::~CDataKALV()");
  m_Skupiny.Array.DeleteAll();
}

void CDataKALV::Reset() {
  CALL_STACK_MESSAGE("CDataKALV::Reset()");
  ResetPrenosy(*this);
  m_VazbaNaVykres = 0;
  m_Zmeneno = 0;
  for (int i = 0; i < sestPocet; i++) m_Sestava[i] = Sestava[i].Reset;
  m_Skupiny.Array.DeleteAll();
  m_KUZak.Reset();
  g_AktualniMistnost = nullptr;
}

void CDataKALV::Vymen(CDataKALV& jina) {
  VymenPrenosy(*this, jina);
  std::swap(m_VazbaNaVykres, jina.m_VazbaNaVykres);
  std::swap(m_Zmeneno, jina.m_Zmeneno);
  std::swap(m_Sestava, jina.m_Sestava);
  m_KUZak.Vymen(jina.m_KUZak);
  m_Skupiny.Array.Swap(jina.m_Skupiny.Array);
}

bool CDataKALV::JeVolneCisloMistnosti(const char* cislo) {
  CALL_STACK_MESSAGE("CDataKALV::JeVolneCisloMistnosti(%s)", cislo ? cislo : "");
  for (int s = 0; s < m_Skupiny.Count; s++) {
    CProvozniSkupina* skupina = m_Skupiny.Array[s];
    for (int m = 0; m < skupina->m_Mistnosti.Count; m++)
      if (skupina->m_Mistnosti.Array[m]->m_Cislo.Compare(cislo) == 0) return false;
  }
  return true;
}

bool CDataKALV::JeVolneCisloSkupiny(CProvozniSkupina* skupina, int cislo) {
  CALL_STACK_MESSAGE("CDataKALV::JeVolneCisloSkupiny(, %d)", cislo);
  for (int s = 0; s < m_Skupiny.Count; s++) {
    CProvozniSkupina* jina = m_Skupiny.Array[s];
    if (jina->m_Cislo != cislo) continue;
    if (skupina == nullptr) return false;
    if (jina != skupina && jina->m_Index == skupina->m_Index) return false;
  }
  return true;
}

CMistnost* CDataKALV::NajdiMistnost(const char* cislo, int cisloSkupiny, char indexSkupiny) {
  CALL_STACK_MESSAGE("CDataKALV::NajdiMistnost(%s, %d, %d)", cislo ? cislo : "", cisloSkupiny,
                     indexSkupiny);
  if (cislo == nullptr) return nullptr;
  for (int s = 0; s < m_Skupiny.Count; s++) {
    CProvozniSkupina* skupina = m_Skupiny.Array[s];
    if (skupina->m_Cislo != cisloSkupiny || skupina->m_Index != indexSkupiny) continue;
    for (int m = 0; m < skupina->m_Mistnosti.Count; m++)
      if (StrICmp(skupina->m_Mistnosti.Array[m]->m_Cislo, cislo) == 0)
        return skupina->m_Mistnosti.Array[m];
  }
  return nullptr;
}

// Only values above 0 count: not set (negative) and NaN are skipped, NaN by
// the quiet comparison so that it raises no invalid-operation trap.
double CDataKALV::SumaZKusovniku(double CKUTelesa::*hodnota) {
  double suma = 0.0;
  ProTelesa([&](CProvozniSkupina& skupina, CMistnost&, CTeleso& t) {
    CKUTelesa* teleso = t.m_KUTelesa;
    if (!skupina.JeVybrana() || teleso == nullptr) return;
    if (isgreater(teleso->*hodnota, 0.0)) suma += teleso->*hodnota;
  });
  return suma;
}

double CDataKALV::SumaCena() {
  CALL_STACK_MESSAGE("CDataKALV::SumaCena()");
  return SumaZKusovniku(&CKUTelesa::m_Cena);
}

double CDataKALV::SumaHmotnost() {
  CALL_STACK_MESSAGE("CDataKALV::SumaHmotnost()");
  return SumaZKusovniku(&CKUTelesa::m_Hmotnost);
}

double CDataKALV::SumaPlocha() {
  CALL_STACK_MESSAGE("CDataKALV::SumaPlocha()");
  return SumaZKusovniku(&CKUTelesa::m_Plocha);
}

double CDataKALV::SumaObjem() {
  CALL_STACK_MESSAGE("CDataKALV::SumaObjem()");
  return SumaZKusovniku(&CKUTelesa::m_Objem);
}

void ForgetGoneCurrentRoom(CDataKALV& data) {
  if (!g_AktualniMistnost) return;
  bool held = false;
  data.ProMistnosti([&held](CProvozniSkupina&, CMistnost& m) { held = held || &m == g_AktualniMistnost; });
  if (!held) g_AktualniMistnost = nullptr;
}
