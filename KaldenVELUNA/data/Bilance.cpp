// Room heat balance: required, installed and remaining output of a room, the
// sharing of that output among its radiators, and the heating links between
// rooms with the heat they pass.
//
// Values of a damaged job may be NaN; comparisons on them use the quiet forms
// (isless ...) so that no invalid-operation trap is raised.
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include "CM_Tools.h"
#include "CallStack.h"
#include "DataKALV.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "ProvozniSkupina.h"
#include "RejstrikMistnosti.h"
#include "Teleso.h"
#include "strutil.h"
#include "trace.h"

namespace {

CDataKALV* g_DataUlohy = nullptr;

bool KladneNastaveno(double hodnota) { return JeNastaveno(hodnota) && hodnota > 0.0; }

// What a room R takes from another room through a link with this share; not
// set when R's required output or the share is.
double VykonVazby(const CMistnost& mistnost, int podil) {
  const double vykon = mistnost.DejPozadovanyVykon();
  if (!JeNastaveno(vykon) || !JeNastaveno(podil)) return NENASTAVENO;
  return RoundToInt(vykon * (podil / 100.0));
}

// Adds an output to a room's Qdjm; an output that is not set adds nothing.
void PridejKQdjm(CMistnost& mistnost, double vykon) {
  if (JeNastaveno(vykon) && JeNastaveno(mistnost.m_Qdjm)) mistnost.m_Qdjm += vykon;
}

// Q (+ Qv) × Pp, the start of the required output and of the output still to
// be installed; not set without a heat loss or an allowance.
double ZtrataSPrirazkou(const CMistnost& mistnost, bool jenKladneQv) {
  if (!JeNastaveno(mistnost.m_Q) || !JeNastaveno(mistnost.m_Pp)) return NENASTAVENO;
  double x = mistnost.m_Q;
  const bool qv = jenKladneQv ? KladneNastaveno(mistnost.m_Qv) : JeNastaveno(mistnost.m_Qv);
  if (qv && mistnost.m_SpinacQv != 0) x += mistnost.m_Qv;
  return x * mistnost.m_Pp;
}

CVytapejiciMistnost* NovyVytapeny(const CMistnost& mistnost, int cisloSkupiny, char indexSkupiny,
                                  double vykon) {
  CVytapejiciMistnost* zaznam = new CVytapejiciMistnost;
  zaznam->m_Cislo = mistnost.m_Cislo;
  zaznam->m_Popis = mistnost.m_Popis;
  zaznam->m_CisloSkupiny = cisloSkupiny;
  zaznam->m_IndexSkupiny = indexSkupiny;
  zaznam->m_Qdjm = vykon;
  return zaznam;
}

bool MaStaryText(const CMistnost& mistnost) {
  return mistnost.m_Vazby.Count == 0 && !mistnost.m_VytapejiciText.IsEmpty();
}

// The older one-room text of a room names the target room.
bool StaryTextNaMistnost(const CMistnost& mistnost, const CMistnost& cil) {
  CString text = mistnost.m_VytapejiciText;
  text.Trim();
  return !text.IsEmpty() && text.Compare(cil.m_Cislo) == 0;
}

// Second pass of the Qdjm update for room R of group G: adds what R takes from
// the rooms that heat it to their Qdjm. Without the job's rooms, every link's
// room is looked up in G by number alone.
void PridejPredane(CMistnost& mistnost, CProvozniSkupina& skupina, const CRejstrikMistnosti* rejstrik) {
  if (mistnost.m_Vazby.Count > 0) {
    for (int v = 0; v < mistnost.m_Vazby.Count; v++) {
      CVytapejiciMistnost* vazba = mistnost.m_Vazby.Array[v];
      CMistnost* zdroj =
          rejstrik == nullptr || vazba->m_CisloSkupiny == -1
              ? skupina.NajdiMistnost(vazba->m_Cislo)
              : rejstrik->Najdi(vazba->m_Cislo, vazba->m_CisloSkupiny, vazba->m_IndexSkupiny);
      if (zdroj != nullptr) PridejKQdjm(*zdroj, VykonVazby(mistnost, vazba->m_Podil));
    }
  } else if (!mistnost.m_VytapejiciText.IsEmpty()) {
    CMistnost* zdroj = skupina.NajdiMistnost(mistnost.m_VytapejiciText);
    if (zdroj != nullptr) PridejKQdjm(*zdroj, mistnost.DejPozadovanyVykon());
  }
}

// Whether the link names a room of this group: its own group, or the group
// of the room holding it when it names none.
bool VazbaDoSkupiny(const CVytapejiciMistnost& vazba, const CProvozniSkupina& drzitel, int cislo, char index) {
  if (vazba.m_CisloSkupiny == -1) return drzitel.m_Cislo == cislo && drzitel.m_Index == index;
  return vazba.m_CisloSkupiny == cislo && vazba.m_IndexSkupiny == index;
}

void VynulujPredane(CProvozniSkupina& skupina) {
  for (int m = 0; m < skupina.m_Mistnosti.Count; m++) {
    CMistnost* mistnost = skupina.m_Mistnosti.Array[m];
    mistnost->Update_Qdjm();
    mistnost->m_Qdjm = 0.0;
  }
}

}  // namespace

CDataKALV* DejDataUlohy() { return g_DataUlohy; }
void NastavDataUlohy(CDataKALV* data) { g_DataUlohy = data; }

// ---------------------------------------------------------------------------
// CMistnost: output quantities

double CMistnost::DejPozadovanyVykon() const {
  CALL_STACK_MESSAGE("CMistnost::DejPozadovanyVykon()");
  double x = ZtrataSPrirazkou(*this, true);
  if (!JeNastaveno(x)) return NENASTAVENO;
  if (KladneNastaveno(m_Qzp) && m_KQzp != 0) x -= m_Qzp;
  return x;
}

double CMistnost::DejInstalovanyVykon() const {
  CALL_STACK_MESSAGE("CMistnost::DejInstalovanyVykon()");
  double x = SumaQTr() + m_VykonSm + m_VykonPr;
  if (KladneNastaveno(m_Qjz)) x += m_Qjz;
  if (KladneNastaveno(m_Qpdl)) x += m_Qpdl;
  return x;
}

double CMistnost::DejPotrebnyVykon() const {
  CALL_STACK_MESSAGE("CMistnost::DejPotrebnyVykon()");
  const double pozadovany = DejPozadovanyVykon(), zjm = SumaQzjm();
  if (!JeNastaveno(pozadovany) || !JeNastaveno(m_Qdjm) || !JeNastaveno(zjm)) return NENASTAVENO;
  double x = (pozadovany + m_Qdjm) - zjm;
  return isless(fabs(x), 0.5) ? 0.0 : x;
}

double CMistnost::DejVykonKInstalaci() const {
  CALL_STACK_MESSAGE("CMistnost::DejVykonKInstalaci()");
  if (MaStaryText(*this)) return 0.0;
  double x = ZtrataSPrirazkou(*this, false);
  if (!JeNastaveno(x)) return NENASTAVENO;
  if (KladneNastaveno(m_Qpdl)) x -= m_Qpdl;
  if (KladneNastaveno(m_Qjz)) x -= m_Qjz;
  if (KladneNastaveno(m_Qzp) && m_KQzp != 0) x -= m_Qzp;
  if (JeNastaveno(m_Qdjm)) x += m_Qdjm;
  for (int v = 0; v < m_Vazby.Count; v++)
    if (JeNastaveno(m_Vazby.Array[v]->m_Qdjm)) x -= m_Vazby.Array[v]->m_Qdjm;
  return x;
}

double CMistnost::SumaQTr() const {
  CALL_STACK_MESSAGE("CMistnost::SumaQTr()");
  double suma = 0.0;
  for (int t = 0; t < m_Telesa.Count; t++)
    if (m_Telesa.Array[t] != nullptr) suma += m_Telesa.Array[t]->Dej_QTr();
  return suma;
}

double CMistnost::SumaQzjm() const {
  CALL_STACK_MESSAGE("CMistnost::SumaQzjm()");
  if (MaStaryText(*this)) return DejPozadovanyVykon();
  double suma = 0.0;
  for (int v = 0; v < m_Vazby.Count; v++)
    if (JeNastaveno(m_Vazby.Array[v]->m_Qdjm)) suma += m_Vazby.Array[v]->m_Qdjm;
  return suma;
}

int CMistnost::SumaQzjm_proc() const {
  CALL_STACK_MESSAGE("CMistnost::SumaQzjm_proc()");
  if (MaStaryText(*this)) return 100;
  int suma = 0;
  for (int v = 0; v < m_Vazby.Count; v++)
    if (m_Vazby.Array[v]->m_Podil > 0) suma += m_Vazby.Array[v]->m_Podil;
  return suma;
}

double CMistnost::DejVykonKRozdeleni() const {
  const double potrebny = DejPotrebnyVykon();
  if (!JeNastaveno(potrebny)) return NENASTAVENO;
  double x = potrebny - m_VykonSm - m_VykonPr;
  if (KladneNastaveno(m_Qjz)) x -= m_Qjz;
  if (KladneNastaveno(m_Qpdl)) x -= m_Qpdl;
  return x;
}

void CMistnost::Update_QTp() {
  CALL_STACK_MESSAGE("CMistnost::Update_QTp()");
  if (m_Telesa.Count == 0) return;
  // Without a required output the radiators' share is not set either.
  double q = DejVykonKRozdeleni();
  if (JeNastaveno(q)) q /= m_Telesa.Count;
  if (JeNastaveno(q) && !isgreaterequal(q, 50.0)) q = 50.0;  // every radiator is asked for at least 50 W
  for (int t = 0; t < m_Telesa.Count; t++) {
    CTeleso* teleso = m_Telesa.Array[t];
    if ((teleso->m_Priznaky & CTeleso::FIX_QTP) == 0) teleso->m_QTp = q;
  }
}

void CMistnost::Update_Qdjm() {
  CALL_STACK_MESSAGE("CMistnost::Update_Qdjm()");
  for (int v = 0; v < m_Vazby.Count; v++)
    m_Vazby.Array[v]->m_Qdjm = VykonVazby(*this, m_Vazby.Array[v]->m_Podil);
}

void CMistnost::OdvodPodlazi() {
  CALL_STACK_MESSAGE("CMistnost::OdvodPodlazi()");
  CString cislice, zbytek;
  if (!RozdelitCM(m_Cislo, cislice, zbytek) || JeNastaveno(m_Podlazi)) return;
  if (cislice.GetLength() != 3 && cislice.GetLength() != 4) return;
  int podlazi = atoi(cislice) / 100;
  if (podlazi > 0) m_Podlazi = podlazi;
}

const char* CMistnost::DejVytapeneMistnosti() {
  CALL_STACK_MESSAGE("CMistnost::DejVytapeneMistnosti()");
  CDataKALV* data = DejDataUlohy();
  if (data != nullptr) data->ObnovVytapeneZUlohy(this);
  if (m_Vytapene.Count == 1) return m_Vytapene[0]->m_Cislo;
  if (m_Vytapene.Count > 1) return "více";
  return "";
}

// ---------------------------------------------------------------------------
// CProvozniSkupina

int CProvozniSkupina::SumaPozadovanyVykon() {
  CALL_STACK_MESSAGE("CProvozniSkupina::SumaPozadovanyVykon()");
  // Summed wide: rooms of a damaged job may each round to an int limit.
  long long suma = 0;
  for (int m = 0; m < m_Mistnosti.Count; m++) {
    const double vykon = m_Mistnosti.Array[m]->DejPozadovanyVykon();
    if (JeNastaveno(vykon)) suma += RoundToInt(vykon);
  }
  return suma > INT_MAX ? INT_MAX : suma < INT_MIN ? INT_MIN : static_cast<int>(suma);
}

void CProvozniSkupina::Update_Qdjm() {
  CALL_STACK_MESSAGE("CProvozniSkupina::Update_Qdjm()");
  VynulujPredane(*this);
  for (int m = 0; m < m_Mistnosti.Count; m++)
    PridejPredane(*m_Mistnosti.Array[m], *this, nullptr);
}

void CProvozniSkupina::NastavTw1(double tw1) {
  CALL_STACK_MESSAGE("CProvozniSkupina::NastavTw1(%f)", tw1);
  for (int m = 0; m < m_Mistnosti.Count; m++) {
    CMistnost* mistnost = m_Mistnosti.Array[m];
    for (int t = 0; t < mistnost->m_Telesa.Count; t++) mistnost->m_Telesa.Array[t]->m_tw1 = tw1;
  }
}

void CProvozniSkupina::NastavDt(double dt) {
  CALL_STACK_MESSAGE("CProvozniSkupina::NastavDt(%f)", dt);
  for (int m = 0; m < m_Mistnosti.Count; m++) {
    CMistnost* mistnost = m_Mistnosti.Array[m];
    for (int t = 0; t < mistnost->m_Telesa.Count; t++) mistnost->m_Telesa.Array[t]->m_dt = dt;
  }
}

// ---------------------------------------------------------------------------
// CDataKALV

void CDataKALV::Update_QTp() {
  CALL_STACK_MESSAGE("CDataKALV::Update_QTp()");
  ProMistnosti([](CProvozniSkupina&, CMistnost& mistnost) { mistnost.Update_QTp(); });
}

void CDataKALV::PrepocitejPoZmeneMistnosti(CMistnost& mistnost) {
  CALL_STACK_MESSAGE("CDataKALV::PrepocitejPoZmeneMistnosti()");
  // Compared by their bits: a value of a damaged job may be NaN.
  std::vector<uint64_t> pred;
  ProMistnosti([&pred](CProvozniSkupina&, CMistnost& m) { pred.push_back(BityRealneho(m.DejVykonKRozdeleni())); });
  Update_Qdjm();
  size_t i = 0;
  ProMistnosti([&](CProvozniSkupina&, CMistnost& m) {
    if (&m == &mistnost || BityRealneho(m.DejVykonKRozdeleni()) != pred[i]) m.Update_QTp();
    i++;
  });
}

// Numbers compared as the job's room lookup compares them, ignoring case.
void CDataKALV::PrecislujVazbyMistnosti(const char* stareCislo, const CMistnost& mistnost) {
  const CProvozniSkupina* skupina = mistnost.m_Skupina;
  if (skupina == nullptr || stareCislo == nullptr) return;
  ProMistnosti([&](CProvozniSkupina& drzitel, CMistnost& m) {
    for (int v = 0; v < m.m_Vazby.Count; v++) {
      CVytapejiciMistnost& vazba = *m.m_Vazby.Array[v];
      if (VazbaDoSkupiny(vazba, drzitel, skupina->m_Cislo, skupina->m_Index) && StrICmp(vazba.m_Cislo, stareCislo) == 0)
        vazba.m_Cislo = mistnost.m_Cislo;
    }
  });
}

// A link naming no group names the group of its own room, whatever its number.
void CDataKALV::PrecislujVazbySkupiny(int stareCislo, const CProvozniSkupina& skupina) {
  ProMistnosti([&](CProvozniSkupina&, CMistnost& m) {
    for (int v = 0; v < m.m_Vazby.Count; v++) {
      CVytapejiciMistnost& vazba = *m.m_Vazby.Array[v];
      if (vazba.m_CisloSkupiny == stareCislo && vazba.m_IndexSkupiny == skupina.m_Index)
        vazba.m_CisloSkupiny = skupina.m_Cislo;
    }
  });
}

void CDataKALV::Update_Qdjm() {
  CALL_STACK_MESSAGE("CDataKALV::Update_Qdjm()");
  for (int s = 0; s < m_Skupiny.Count; s++) VynulujPredane(*m_Skupiny.Array[s]);
  const CRejstrikMistnosti rejstrik(*this);
  ProMistnosti([&rejstrik](CProvozniSkupina& skupina, CMistnost& mistnost) {
    PridejPredane(mistnost, skupina, &rejstrik);
  });
}

// Links of room R of group G: each names its group explicitly afterwards, and
// a link whose room is gone is deleted.
void CDataKALV::OpravVazby(const CRejstrikMistnosti& rejstrik, CProvozniSkupina* skupina,
                           CMistnost* mistnost) {
  for (int v = 0; v < mistnost->m_Vazby.Count;) {
    CVytapejiciMistnost* vazba = mistnost->m_Vazby.Array[v];
    CMistnost* nalezena;
    if (vazba->m_CisloSkupiny == -1) {
      nalezena = rejstrik.Najdi(vazba->m_Cislo, skupina->m_Cislo, skupina->m_Index);
      if (nalezena != nullptr) {
        vazba->m_CisloSkupiny = skupina->m_Cislo;
        vazba->m_IndexSkupiny = skupina->m_Index;
      }
    } else {
      nalezena = rejstrik.Najdi(vazba->m_Cislo, vazba->m_CisloSkupiny, vazba->m_IndexSkupiny);
    }
    if (vazba->m_Cislo.Compare(mistnost->m_VytapejiciText) == 0) {
      mistnost->m_VytapejiciText.Empty();
      m_Zmeneno = 1;
    }
    if (nalezena == nullptr) {
      mistnost->m_Vazby.Array.Delete(v);
      m_Zmeneno = 1;
      continue;
    }
    v++;
  }
}

// The older one-room text becomes a link with share 0; the text goes either way.
void CDataKALV::PrevedStaryText(const CRejstrikMistnosti& rejstrik, CProvozniSkupina* skupina,
                                CMistnost* mistnost) {
  if (mistnost->m_VytapejiciText.IsEmpty()) return;
  CMistnost* nalezena = rejstrik.Najdi(mistnost->m_VytapejiciText, skupina->m_Cislo, skupina->m_Index);
  if (nalezena != nullptr) {
    CVytapejiciMistnost* vazba = new CVytapejiciMistnost;
    vazba->m_Cislo = nalezena->m_Cislo;
    vazba->m_CisloSkupiny = skupina->m_Cislo;
    vazba->m_IndexSkupiny = skupina->m_Index;
    bool uzJe = false;
    for (int v = 0; v < mistnost->m_Vazby.Count && !uzJe; v++)
      uzJe = *mistnost->m_Vazby.Array[v] == *vazba;
    if (uzJe)
      delete vazba;
    else
      mistnost->m_Vazby.Array.Add(vazba);
  }
  mistnost->m_VytapejiciText.Empty();
}

void CDataKALV::Update_vazby() {
  CALL_STACK_MESSAGE("CDataKALV::Update_vazby()");
  TRACE_I("CDataKALV::Update_vazby()");
  const CRejstrikMistnosti rejstrik(*this);
  ProMistnosti([this, &rejstrik](CProvozniSkupina& skupina, CMistnost& mistnost) {
    OpravVazby(rejstrik, &skupina, &mistnost);
    PrevedStaryText(rejstrik, &skupina, &mistnost);
  });
  TIndirectArray<CMistnost> sVazbami(10, 10, 0);
  ProMistnosti([&sVazbami](CProvozniSkupina&, CMistnost& mistnost) {
    if (!mistnost.m_VytapejiciText.IsEmpty() || mistnost.m_Vazby.Count > 0) sVazbami.Add(&mistnost);
  });
  const CZdrojeVytapeni zdroje(sVazbami);
  ProMistnosti([this, &zdroje](CProvozniSkupina&, CMistnost& mistnost) {
    ObnovVytapene(zdroje, &mistnost);
  });
  Update_Qdjm();
  Update_QTp();
}

void CDataKALV::ObnovVytapene(TIndirectArray<CMistnost>& mistnosti, CMistnost* mistnost) {
  CALL_STACK_MESSAGE("CDataKALV::ObnovVytapene()");
  ObnovVytapene(CZdrojeVytapeni(mistnosti), mistnost);
}

// The candidates are exactly the links that name the room's number, in the
// order of the full scan; the scan's other tests still apply to each.
void CDataKALV::ObnovVytapene(const CZdrojeVytapeni& zdroje, CMistnost* mistnost) {
  mistnost->m_Vytapene.DeleteAll();
  const std::vector<CZdrojeVytapeni::Zdroj>* kandidati = zdroje.Najdi(mistnost->m_Cislo);
  if (kandidati == nullptr) return;
  for (const CZdrojeVytapeni::Zdroj& zdroj : *kandidati) {
    CMistnost* jina = zdroj.mistnost;
    if (*jina == *mistnost) continue;
    const CProvozniSkupina* skupina = jina->m_Skupina;
    int cisloSkupiny = skupina != nullptr ? skupina->m_Cislo : -1;
    char indexSkupiny = skupina != nullptr ? skupina->m_Index : 0;
    if (zdroj.vazba == nullptr)
      mistnost->m_Vytapene.Add(
          NovyVytapeny(*jina, cisloSkupiny, indexSkupiny, jina->DejPozadovanyVykon()));
    else if (zdroj.vazba->OdkazujeNa(mistnost))
      mistnost->m_Vytapene.Add(NovyVytapeny(*jina, cisloSkupiny, indexSkupiny,
                                            VykonVazby(*jina, zdroj.vazba->m_Podil)));
  }
}

void CDataKALV::ObnovVytapeneZUlohy(CMistnost* mistnost) {
  CALL_STACK_MESSAGE("CDataKALV::ObnovVytapeneZUlohy()");
  mistnost->m_Vytapene.DeleteAll();
  ProMistnosti([mistnost](CProvozniSkupina& skupina, CMistnost& jina) {
    if (jina == *mistnost) return;
    if (jina.m_Vazby.Count > 0) {
      for (int v = 0; v < jina.m_Vazby.Count; v++) {
        CVytapejiciMistnost* vazba = jina.m_Vazby.Array[v];
        if (vazba->OdkazujeNa(mistnost))
          mistnost->m_Vytapene.Add(
              NovyVytapeny(jina, skupina.m_Cislo, skupina.m_Index, vazba->m_Qdjm));
      }
    } else if (StaryTextNaMistnost(jina, *mistnost)) {
      mistnost->m_Vytapene.Add(
          NovyVytapeny(jina, skupina.m_Cislo, skupina.m_Index, jina.DejVykonKInstalaci()));
    }
  });
}
