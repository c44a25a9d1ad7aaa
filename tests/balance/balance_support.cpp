#include "balance_support.h"

#include <float.h>
#include <stdio.h>

#include "jobfixture.h"
#include "strutil.h"
#include "trace.h"

namespace balance {




CKUTelesa* NoveTeleso(const char* katalog, const char* tos, int polozka) {
  CKUTelesa* teleso = new CKUTelesa;
  strcpy(teleso->m_Klic.Katalog, katalog);
  teleso->m_Klic.Model = 1;
  teleso->m_Klic.Typ = 22;
  teleso->m_Klic.Polozka = polozka;
  strcpy(teleso->m_TOS, tos);
  NastavNominalni(*teleso);
  return teleso;
}

void NastavNominalni(CKUTelesa& teleso) {
  teleso.m_tw1n = 75.0;
  teleso.m_tw2n = 65.0;
  teleso.m_tDn = 20.0;
  teleso.m_n = 1.3;
  teleso.m_QTn = 1000.0;
  teleso.m_fin = 1.0;
  teleso.m_DruhPrutoku = 0;
}

TestUloha::TestUloha() { NastavDataUlohy(&data); }
TestUloha::~TestUloha() { NastavDataUlohy(nullptr); }

CProvozniSkupina* TestUloha::Skupina(int cislo, char index) {
  return jobfixture::AppendGroup(data, cislo, index, CProvozniSkupina::VYBRANA);
}

CMistnost* TestUloha::Mistnost(CProvozniSkupina* skupina, const char* cislo, double Q) {
  CMistnost* mistnost = jobfixture::AppendRoom(skupina, cislo);
  mistnost->m_Popis.Format("Místnost %s", cislo);
  mistnost->m_Q = Q;
  return mistnost;
}

CTeleso* TestUloha::Radiator(CMistnost* mistnost, CKUTelesa* teleso, double tw1, double dt) {
  CTeleso* radiator = new CTeleso;
  radiator->m_tw1 = tw1;
  radiator->m_dt = dt;
  radiator->m_Mistnost = mistnost;
  radiator->m_KUTelesa = teleso;
  if (teleso != nullptr) radiator->m_Klic = teleso->m_Klic;
  mistnost->m_Telesa.Array.Add(radiator);
  radiator->m_Cislo.Format("%s-%02d", static_cast<const char*>(mistnost->m_Cislo), mistnost->m_Telesa.Count);
  return radiator;
}

CVytapejiciMistnost* TestUloha::Vazba(CMistnost* mistnost, const char* cislo, int podil, int cisloSkupiny,
                                      char index) {
  CVytapejiciMistnost* vazba = new CVytapejiciMistnost;
  vazba->m_Cislo = cislo;
  vazba->m_Podil = podil;
  vazba->m_CisloSkupiny = cisloSkupiny;
  vazba->m_IndexSkupiny = index;
  mistnost->m_Vazby.Array.Add(vazba);
  return vazba;
}

namespace {
std::vector<std::string> g_Texty;
TraceRecordHook g_Predchozi = nullptr;
void Zachyt(int kind, const char*, int, const char* text) {
  g_Texty.push_back((kind == TRACE_KIND_ERROR ? "E " : "I ") + std::string(text));
}
}  // namespace

TraceZaznam::TraceZaznam() {
  g_Texty.clear();
  g_Predchozi = SetTraceRecordHook(&Zachyt);
}
TraceZaznam::~TraceZaznam() { SetTraceRecordHook(g_Predchozi); }
std::vector<std::string> TraceZaznam::Texty() const { return g_Texty; }

}  // namespace balance
