#include "Mistnost.h"

#include <string.h>

#include "CM_Tools.h"
#include "CallStack.h"
#include "Nenastaveno.h"
#include "ProvozniSkupina.h"
#include "porovnat_CTS.h"
#include "pstring.h"

// ---------------------------------------------------------------------------
// COkno

COkno::COkno() {
  CALL_STACK_MESSAGE("COkno::COkno()");
  memset(m_Nazev, 0, sizeof(m_Nazev));
  for (double& hodnota : m_Hodnota) hodnota = 0.0;
}

COkno::COkno(COkno* zdroj) : COkno() { *this = *zdroj; }

COkno::~COkno() {}

COkno& COkno::operator=(const COkno& zdroj) {
  CALL_STACK_MESSAGE("COkno::operator=(COkno &)");
  if (this == &zdroj) return *this;
  pstrncpy(m_Nazev, zdroj.m_Nazev, sizeof(m_Nazev));
  memcpy(m_Hodnota, zdroj.m_Hodnota, sizeof(m_Hodnota));
  return *this;
}

// ---------------------------------------------------------------------------
// CVytapejiciMistnost

CVytapejiciMistnost::CVytapejiciMistnost() {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::CVytapejiciMistnost()");
  Reset();
}

CVytapejiciMistnost::CVytapejiciMistnost(CMistnost* mistnost) {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::CVytapejiciMistnost(CMistnost *)");
  *this = *mistnost;
}

CVytapejiciMistnost::CVytapejiciMistnost(CVytapejiciMistnost* zdroj) {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::CVytapejiciMistnost(CVytapejiciMistnost *)");
  *this = *zdroj;
}

CVytapejiciMistnost::~CVytapejiciMistnost() {}

void CVytapejiciMistnost::Reset() {
  m_Cislo.Empty();
  m_Qdjm = 0.0;
  m_Podil = 0;
  m_CisloSkupiny = -1;
  m_IndexSkupiny = 0;
  m_Znacka = 0;
  m_Popis.Empty();
}

CVytapejiciMistnost& CVytapejiciMistnost::operator=(CMistnost& mistnost) {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::operator=(CMistnost &)");
  m_Cislo = mistnost.m_Cislo;
  m_Popis = mistnost.m_Popis;
  m_Qdjm = 0.0;
  m_Podil = 0;
  m_CisloSkupiny = mistnost.m_Skupina->m_Cislo;
  m_IndexSkupiny = mistnost.m_Skupina->m_Index;
  m_Znacka = 0;
  return *this;
}

CVytapejiciMistnost& CVytapejiciMistnost::operator=(const CVytapejiciMistnost& zdroj) {
  CALL_STACK_MESSAGE("CVytapejiciMistnost::operator=(CVytapejiciMistnost &)");
  if (this == &zdroj) return *this;
  m_Cislo = zdroj.m_Cislo;
  m_Qdjm = zdroj.m_Qdjm;
  m_Podil = zdroj.m_Podil;
  m_CisloSkupiny = zdroj.m_CisloSkupiny;
  // Older files wrote the digit '0' for "no letter".
  m_IndexSkupiny = zdroj.m_IndexSkupiny == '0' ? 0 : zdroj.m_IndexSkupiny;
  m_Znacka = 0;
  m_Popis = zdroj.m_Popis;
  return *this;
}

bool CVytapejiciMistnost::OdkazujeNa(const CMistnost* mistnost) const {
  if (m_Cislo.Compare(mistnost->m_Cislo) != 0) return false;
  if (m_CisloSkupiny < 0) return true;
  const CProvozniSkupina* skupina = mistnost->m_Skupina;
  return skupina != nullptr && skupina->m_Cislo == m_CisloSkupiny &&
         skupina->m_Index == m_IndexSkupiny;
}

bool CVytapejiciMistnost::operator==(const CVytapejiciMistnost& other) const {
  if (m_Cislo.Compare(other.m_Cislo) != 0) return false;
  return m_CisloSkupiny < 0 ||
         (m_CisloSkupiny == other.m_CisloSkupiny && m_IndexSkupiny == other.m_IndexSkupiny);
}

bool CVytapejiciMistnost::operator>(const CVytapejiciMistnost& other) const {
  if (m_CisloSkupiny >= 0) {
    if (m_CisloSkupiny != other.m_CisloSkupiny) return m_CisloSkupiny > other.m_CisloSkupiny;
    signed char mine = static_cast<signed char>(m_IndexSkupiny);
    signed char theirs = static_cast<signed char>(other.m_IndexSkupiny);
    if (mine != theirs) return mine > theirs;
  }
  return m_Cislo.Compare(other.m_Cislo) > 0;
}

// ---------------------------------------------------------------------------
// CMistnost

CFixedPool CMistnost::s_Pool(sizeof(CMistnost));

CMistnost::CMistnost()
    : m_PracHodnota(0.0),
      m_Pracovni2(0),
      m_Vazby(1, 1, 1),
      m_Okna(1, 1, 1),
      m_Telesa(10, 2, 1),
      m_Vytapene(1, 1, 1),
      m_Skupina(nullptr) {
  CALL_STACK_MESSAGE("CMistnost::CMistnost()");
  Reset();
}

CMistnost::CMistnost(CMistnost* zdroj) : CMistnost() {
  CALL_STACK_MESSAGE("CMistnost::CMistnost(CMistnost *)");
  *this = *zdroj;
}

CMistnost::~CMistnost() {
  CALL_STACK_MESSAGE("CMistnost::~CMistnost()");
  m_Vazby.Array.DeleteAll();
  m_Vytapene.DeleteAll();
  m_Telesa.Array.DeleteAll();
  m_Okna.Array.DeleteAll();
}

// The user number, the working value and working int 2 keep their contents.
void CMistnost::Reset() {
  CALL_STACK_MESSAGE("CMistnost::Reset()");
  m_Priznaky = 0;
  m_Cislo.Empty();
  m_Popis.Empty();
  m_PoznamkaQjz.Empty();
  m_VytapejiciText.Empty();
  m_ti = 20.0;
  m_Q = 50.0;
  m_Qv = NENASTAVENO;
  m_Qpdl = NENASTAVENO;
  m_Pp = 1.0;
  m_Prenos1 = NENASTAVENO;
  m_Qdjm = 0.0;
  m_Qjz = 0.0;
  m_Prenos2 = m_Prenos3 = NENASTAVENO;
  m_Qzp = NENASTAVENO;
  m_Ap = 1.0;
  m_Podlazi = 0;
  m_PrenosInt1 = 1;
  m_PrenosInt2 = 0;
  m_PozadovanyPocetTeles = 0;
  m_Pracovni = 0;
  m_PrenosInt3 = 1;
  m_SpinacQv = 0;
  m_PrenosInt4 = 0;
  m_KQzp = 0;
  m_PrenosInt5 = m_PrenosInt6 = m_PrenosInt7 = 0;
  m_Prenos4 = m_Prenos5 = 0.0;
  m_Prenos6 = 29.0;
  m_An1 = 0.0;
  m_Rozmer1 = m_Rozmer2 = 0.0;
  m_VykonSm = m_VykonPr = 0;
  m_Vazby.Array.DeleteAll();
  m_Okna.Array.DeleteAll();
  m_Telesa.Array.DeleteAll();
  m_Vytapene.DeleteAll();
  m_Skupina = nullptr;
}

// A deep copy: the copy keeps the source's group until it is linked, and its
// radiators are numbered after the copy. The reverse links are not copied.
CMistnost& CMistnost::operator=(CMistnost& zdroj) {
  CALL_STACK_MESSAGE("CMistnost::operator=(CMistnost &)");
  if (this == &zdroj) return *this;
  m_Priznaky = zdroj.m_Priznaky;
  m_Cislo = zdroj.m_Cislo;
  m_UzivCislo = zdroj.m_UzivCislo;
  m_Popis = zdroj.m_Popis;
  m_PoznamkaQjz = zdroj.m_PoznamkaQjz;
  m_VytapejiciText = zdroj.m_VytapejiciText;
  m_ti = zdroj.m_ti;
  m_Q = zdroj.m_Q;
  m_Qv = zdroj.m_Qv;
  m_Qpdl = zdroj.m_Qpdl;
  m_Pp = zdroj.m_Pp;
  m_Prenos1 = zdroj.m_Prenos1;
  m_Qdjm = zdroj.m_Qdjm;
  m_Qjz = zdroj.m_Qjz;
  m_Prenos2 = zdroj.m_Prenos2;
  m_Prenos3 = zdroj.m_Prenos3;
  m_Qzp = zdroj.m_Qzp;
  m_Ap = zdroj.m_Ap;
  m_Podlazi = zdroj.m_Podlazi;
  m_PrenosInt1 = zdroj.m_PrenosInt1;
  m_PrenosInt2 = zdroj.m_PrenosInt2;
  m_PozadovanyPocetTeles = zdroj.m_PozadovanyPocetTeles;
  m_Pracovni = zdroj.m_Pracovni;
  m_PrenosInt3 = zdroj.m_PrenosInt3;
  m_SpinacQv = zdroj.m_SpinacQv;
  m_PrenosInt4 = zdroj.m_PrenosInt4;
  m_KQzp = zdroj.m_KQzp;
  m_PrenosInt5 = zdroj.m_PrenosInt5;
  m_PrenosInt6 = zdroj.m_PrenosInt6;
  m_PrenosInt7 = zdroj.m_PrenosInt7;
  m_Prenos4 = zdroj.m_Prenos4;
  m_Prenos5 = zdroj.m_Prenos5;
  m_Prenos6 = zdroj.m_Prenos6;
  m_An1 = zdroj.m_An1;
  m_Rozmer1 = zdroj.m_Rozmer1;
  m_Rozmer2 = zdroj.m_Rozmer2;
  m_VykonSm = zdroj.m_VykonSm;
  m_VykonPr = zdroj.m_VykonPr;
  m_PracHodnota = zdroj.m_PracHodnota;
  m_Pracovni2 = zdroj.m_Pracovni2;
  m_Skupina = zdroj.m_Skupina;
  KopirujPole(zdroj);
  return *this;
}

void CMistnost::KopirujPole(CMistnost& zdroj) {
  m_Vazby.Array.DeleteAll();
  for (int i = 0; i < zdroj.m_Vazby.Count; i++)
    m_Vazby.Array.Add(new CVytapejiciMistnost(zdroj.m_Vazby.Array[i]));
  m_Okna.Array.DeleteAll();
  for (int i = 0; i < zdroj.m_Okna.Count; i++)
    m_Okna.Array.Add(new COkno(zdroj.m_Okna.Array[i]));
  m_Telesa.Array.DeleteAll();
  for (int i = 0; i < zdroj.m_Telesa.Count; i++) {
    CTeleso* teleso = new CTeleso(zdroj.m_Telesa.Array[i]);
    teleso->m_Mistnost = this;
    teleso->m_Cislo.Format(CISLO_TELESA_FORMAT, static_cast<const char*>(m_Cislo), i + 1);
    m_Telesa.Array.Add(teleso);
  }
}

const char* CMistnost::DejCisloTelesa(const CTeleso* teleso) const {
  CALL_STACK_MESSAGE("CMistnost::DejCisloTelesa()");
  static CString cislo;
  cislo.Empty();
  for (int i = 0; i < m_Telesa.Count; i++) {
    if (m_Telesa.Array[i] == teleso) {
      cislo.Format(CISLO_TELESA_FORMAT, static_cast<const char*>(m_Cislo), i + 1);
      break;
    }
  }
  return cislo;
}

bool CMistnost::BezSpecifikaceTeles() const {
  for (int i = 0; i < m_Telesa.Count; i++)
    if (m_Telesa.Array[i]->m_KUTelesa != nullptr) return false;
  return true;
}

const char* CMistnost::DejVytapejiciMistnosti() const {
  if (m_Vazby.Count == 0) return m_VytapejiciText;
  if (m_Vazby.Count == 1) return m_Vazby.Array[0]->m_Cislo;
  return "více";
}

bool CMistnost::operator==(const CMistnost& other) const {
  if ((m_Priznaky & PODLE_SKUPINY) &&
      (m_Skupina->m_Cislo != other.m_Skupina->m_Cislo ||
       m_Skupina->m_Index != other.m_Skupina->m_Index))
    return false;
  return PorovnatCM(m_Cislo, other.m_Cislo) == 0;
}

bool CMistnost::operator>(const CMistnost& other) const {
  if (m_Priznaky & PODLE_SKUPINY) {
    if (m_Skupina->m_Cislo != other.m_Skupina->m_Cislo)
      return m_Skupina->m_Cislo > other.m_Skupina->m_Cislo;
    signed char mine = static_cast<signed char>(m_Skupina->m_Index);
    signed char theirs = static_cast<signed char>(other.m_Skupina->m_Index);
    if (mine != theirs) return mine > theirs;
  }
  return PorovnatCM(m_Cislo, other.m_Cislo) > 0;
}
