/*
 * Gives a placed radiator its defaults, its copy rules, its number and its order in sorted lists.
 * The constructors build on Reset, and the copying one then assigns over it. The number comes from
 * the room while m_Mistnost is set, otherwise from m_Cislo, and both comparisons work on it.
 */
#include "Teleso.h"

#include <string.h>

#include "CallStack.h"
#include "Mistnost.h"
#include "Nenastaveno.h"
#include "porovnat_CTS.h"
#include "strutil.h"

CFixedPool CTeleso::s_Pool(sizeof(CTeleso));

CTeleso::CTeleso() : m_Mistnost(nullptr), m_KUTelesa(nullptr), m_XKTeleso(nullptr) {
  CALL_STACK_MESSAGE("KAL2 CTeleso::CTeleso()");
  // Reset clears only the first of these bytes, so the whole array is cleared here and no byte of
  // the raw text starts undefined.
  memset(m_PrenosBajty, 0, sizeof(m_PrenosBajty));
  Reset();
}

CTeleso::CTeleso(CTeleso* zdroj) : m_Mistnost(nullptr), m_KUTelesa(nullptr), m_XKTeleso(nullptr) {
  CALL_STACK_MESSAGE("KAL2 CTeleso::CTeleso(CTeleso *)");
  memset(m_PrenosBajty, 0, sizeof(m_PrenosBajty));
  // Runs before the assignment, which skips m_Pracovni, m_Mistnost and m_XKTeleso: the copy starts
  // without a room and answers the copied m_Cislo.
  Reset();
  *this = *zdroj;
}

CTeleso::~CTeleso() {}

void CTeleso::Reset() {
  CALL_STACK_MESSAGE("KAL2 CTeleso::Reset()");
  m_Klic.Vymaz();
  m_PrenosInt1 = 0;
  m_Pracovni = 0;
  // These defaults give a return temperature of 75 - 15 = 60 °C, 40 K above the room's 20 °C.
  m_ti = 20.0;
  m_tw1 = 75.0;
  m_dt = 15.0;
  m_Prenos1 = NENASTAVENO;
  m_PrenosInt2 = 1;
  m_Cislo.Empty();
  m_Popis.Empty();
  m_DruhaDelka = NENASTAVENO;
  m_LTz = NENASTAVENO;
  m_PracText1.Empty();
  m_PracText2.Empty();
  m_PracText3.Empty();
  m_PrenosText.Empty();
  m_Hpar = NENASTAVENO;
  m_Prenos2 = m_Prenos3 = m_Prenos4 = m_Prenos5 = NENASTAVENO;
  m_PrenosInt3 = 0;
  m_QTp = NENASTAVENO;
  m_PracHodnota = NENASTAVENO;
  m_fi0 = m_fix = m_fip = 1.0;
  m_PrenosInt4 = 0;
  m_Prenos6 = NENASTAVENO;
  m_PrenosBajty[0] = 0;
  m_FixSpec = 0;
  m_PracHodnota2 = m_PracHodnota3 = NENASTAVENO;
  m_Prenos7 = NENASTAVENO;
  m_PrenosText2.Empty();
  m_PrenosText3.Empty();
  m_Priznaky = 0;
  m_Pracovni2 = 0;
  // Only the back link goes, the room's array is not touched; DejCislo answers the emptied m_Cislo
  // until a room is set again.
  m_Mistnost = nullptr;
  m_KUTelesa = nullptr;
  m_XKTeleso = nullptr;
}

// The room, the catalogue item, the working int and the carried bytes stay
// the target's own; a few carried and working values start afresh.
CTeleso& CTeleso::operator=(CTeleso& zdroj) {
  CALL_STACK_MESSAGE("KAL2 CTeleso::operator=(CTeleso & %s)", static_cast<const char*>(zdroj.m_Cislo));
  // Assigning a radiator to itself would otherwise lose the values cleared below, such as
  // m_PrenosInt1 and m_PrenosText2.
  if (this == &zdroj) return *this;
  m_Klic = zdroj.m_Klic;
  m_PrenosInt1 = 0;
  m_ti = zdroj.m_ti;
  m_tw1 = zdroj.m_tw1;
  m_dt = zdroj.m_dt;
  m_Prenos1 = zdroj.m_Prenos1;
  m_PrenosInt2 = zdroj.m_PrenosInt2;
  m_Cislo = zdroj.m_Cislo;
  m_Popis = zdroj.m_Popis;
  m_DruhaDelka = zdroj.m_DruhaDelka;
  m_LTz = zdroj.m_LTz;
  m_PracText1 = zdroj.m_PracText1;
  m_PracText2 = zdroj.m_PracText2;
  m_PracText3 = zdroj.m_PracText3;
  m_PrenosText = zdroj.m_PrenosText;
  m_Hpar = zdroj.m_Hpar;
  m_Prenos2 = zdroj.m_Prenos2;
  m_Prenos3 = zdroj.m_Prenos3;
  m_Prenos4 = zdroj.m_Prenos4;
  m_Prenos5 = zdroj.m_Prenos5;
  m_PrenosInt3 = zdroj.m_PrenosInt3;
  m_QTp = zdroj.m_QTp;
  m_PracHodnota = zdroj.m_PracHodnota;
  m_fi0 = zdroj.m_fi0;
  m_fix = zdroj.m_fix;
  m_fip = zdroj.m_fip;
  m_PrenosInt4 = 0;
  m_Prenos6 = NENASTAVENO;
  m_FixSpec = zdroj.m_FixSpec;
  m_PracHodnota2 = m_PracHodnota3 = NENASTAVENO;
  m_Prenos7 = NENASTAVENO;
  m_PrenosText2.Empty();
  m_PrenosText3.Empty();
  m_Priznaky = zdroj.m_Priznaky;
  m_Pracovni2 = zdroj.m_Pracovni2;
  m_KUTelesa = zdroj.m_KUTelesa;
  return *this;
}

CString CTeleso::DejCislo() const {
  CALL_STACK_MESSAGE("KAL2 CTeleso::DejCislo()");
  if (m_Mistnost == nullptr) return m_Cislo;
  return CString(m_Mistnost->DejCisloTelesa(this));
}

// Equal also needs PorovnatCTS to agree: radiators of rooms 12a and 12A are
// two entries, as the order keeps them apart.
bool CTeleso::operator==(const CTeleso& other) const {
  CString mine = DejCislo();
  CString theirs = other.DejCislo();
  return StrICmp(mine, theirs) == 0 && PorovnatCTS(mine, theirs) == 0;
}

// Both sides ask DejCislo, so linked radiators sort by what their rooms answer now, even where
// m_Cislo is older.
bool CTeleso::operator>(const CTeleso& other) const {
  CString mine = DejCislo();
  CString theirs = other.DejCislo();
  return PorovnatCTS(mine, theirs) > 0;
}
