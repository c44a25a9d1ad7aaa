#include "V9Data.h"

#include <string.h>

#include <new>

#include "CallStack.h"
#include "Prenosy.h"
#include "Nenastaveno.h"
#include "idfields.h"
#include "idstream.h"
#include "pstring.h"

// ---------------------------------------------------------------------------
// COknoV9

COknoV9::COknoV9() { Reset(); }

void COknoV9::Reset() {
  memset(m_Nazev, 0, sizeof(m_Nazev));
  for (double& hodnota : m_Hodnota) hodnota = 0.0;
}

// ---------------------------------------------------------------------------
// CVytapejiciMistnostV9

CVytapejiciMistnostV9::CVytapejiciMistnostV9() { Reset(); }

void CVytapejiciMistnostV9::Reset() {
  memset(m_Cislo, 0, sizeof(m_Cislo));
  m_Qdjm = NENASTAVENO;
  m_Podil = 0;
  m_CisloSkupiny = -1;
  m_IndexSkupiny = 0;
}

// ---------------------------------------------------------------------------
// CTelesoV9

CTelesoV9::CTelesoV9() { Reset(); }

// Every member is a plain value: clear them in one go, then set the few
// whose default is not zero.
void CTelesoV9::Reset() {
  char* zacatek = m_Cislo;
  memset(zacatek, 0, reinterpret_cast<char*>(&m_Nepouzite19[4] + 1) - zacatek);
  m_StredniRozdil = 1.0;
  m_Prenos6 = 1.0;
  for (double& hodnota : m_AT) hodnota = NENASTAVENO;
  m_Hpar = m_Prenos2 = m_Prenos3 = m_Prenos4 = NENASTAVENO;
  m_fin = 1.0;
  m_SoucinitelPrutoku = 1.0;
  m_SoucinitelZtraty = NENASTAVENO;
  pstrncpy(m_NazevTypuSoucinitele, "řada", sizeof(m_NazevTypuSoucinitele));
  for (double& hodnota : m_ZT) hodnota = NENASTAVENO;
  m_Nepouzite19[0] = 1.0;
}

// ---------------------------------------------------------------------------
// CMistnostV9

CMistnostV9::CMistnostV9() : m_Telesa(10, 2, 1), m_Okna(1, 1, 1), m_Vazby(1, 1, 1) { Reset(); }

CMistnostV9::~CMistnostV9() {
  m_Vazby.Array.DeleteAll();
  m_Okna.Array.DeleteAll();
  m_Telesa.Array.DeleteAll();
}

void CMistnostV9::Reset() {
  m_Priznaky = 0;
  m_Nepouzite2 = 1;
  memset(m_Cislo, 0, sizeof(m_Cislo));
  memset(m_Popis, 0, sizeof(m_Popis));
  m_Podlazi = NENASTAVENO_INT;
  m_ti = -2147483648.0;
  m_Q = m_Qv = NENASTAVENO;
  m_Pp = 1.0;
  m_SpinacQv = 0;
  m_Prenos1 = NENASTAVENO;
  m_Qdjm = 0.0;
  m_Nepouzite13 = 1;
  m_PrenosInt2 = 0;
  memset(m_VytapejiciText, 0, sizeof(m_VytapejiciText));
  m_PozadovanyPocetTeles = NENASTAVENO_INT;
  m_Nepouzite17 = m_Nepouzite18 = NENASTAVENO;
  m_PrenosInt4 = 0;
  m_Qzp = m_Ap = NENASTAVENO;
  m_KQzp = 0;
  m_Qjz = 0.0;
  m_PrenosInt5 = 0;
  m_Priznak25 = 0;
  m_Rozmer1 = m_Rozmer2 = 0.0;
  m_Qpdl = NENASTAVENO;
  m_PrenosInt = 0;
  memset(m_UzivCislo, 0, sizeof(m_UzivCislo));
  m_PracHodnota = NENASTAVENO;
  m_Pracovni2 = 0;
  m_Telesa.Array.DeleteAll();
  m_Okna.Array.DeleteAll();
  m_Vazby.Array.DeleteAll();
}

// ---------------------------------------------------------------------------
// CProvozniSkupinaV9

CProvozniSkupinaV9::CProvozniSkupinaV9() : m_Mistnosti(10, 2, 1) { Reset(); }

CProvozniSkupinaV9::~CProvozniSkupinaV9() { m_Mistnosti.Array.DeleteAll(); }

void CProvozniSkupinaV9::Reset() {
  m_Cislo = 0;
  m_Index = '0';
  memset(m_Nazev, 0, sizeof(m_Nazev));
  m_ti = 20.0;
  m_tw1 = 75.0;
  m_dt = 15.0;
  m_tw2 = 60.0;
  m_fi0 = m_fip = m_fix = 1.0;
  m_Hpar = 0.9;
  m_Priznaky = 0;
  m_Mistnosti.Array.DeleteAll();
}

// ---------------------------------------------------------------------------
// CDataV9

CDataV9::CDataV9() : m_Skupiny(5, 2, 1) {
  CALL_STACK_MESSAGE("CDataV9::CDataV9()");
  Reset();
}

CDataV9::~CDataV9() {
  CALL_STACK_MESSAGE("CDataV9::~CDataV9()");
  m_Skupiny.Array.DeleteAll();
}

void CDataV9::Reset() {
  ResetPrenosy(*this);
  m_Nepouzite24 = 0;
  for (int& sestava : m_Sestava) sestava = 1;
  m_Skupiny.Array.DeleteAll();
}

// ---------------------------------------------------------------------------
// Factories and registration

CRoot* COknoV9::Vytvor() { return new COknoV9; }
CRoot* CVytapejiciMistnostV9::Vytvor() { return new CVytapejiciMistnostV9; }
CRoot* CTelesoV9::Vytvor() { return new CTelesoV9; }
CRoot* CMistnostV9::Vytvor() { return new CMistnostV9; }
CRoot* CProvozniSkupinaV9::Vytvor() { return new CProvozniSkupinaV9; }
CRoot* CDataV9::Vytvor() { return new CDataV9; }

int RegisterV9Classes(CIdStream& s) {
  CALL_STACK_MESSAGE("RegisterV9Classes()");
  const bool ok =
      CIdPtrArrayBase::Register(&s, VERZE_POLE_V9) &&
      Trida<CDataV9>(s)
          .Aktualni(VERZE_DATA_V9, CDataV9::Load1, CDataV9::Store)
          .Starsi(0, CDataV9::Load0) &&
      Trida<CProvozniSkupinaV9>(s).Aktualni(VERZE_PROVOZNI_SKUPINY_V9, CProvozniSkupinaV9::Load0,
                                            CProvozniSkupinaV9::Store) &&
      Trida<CMistnostV9>(s)
          .Aktualni(VERZE_MISTNOSTI_V9, CMistnostV9::Load5, CMistnostV9::Store)
          .Starsi(4, CMistnostV9::Load4)
          .Starsi(3, CMistnostV9::Load3)
          .Starsi(2, CMistnostV9::Load2)
          .Starsi(1, CMistnostV9::Load1)
          .Starsi(0, CMistnostV9::Load0) &&
      Trida<CVytapejiciMistnostV9>(s)
          .Aktualni(VERZE_VYTAPEJICI_MISTNOSTI_V9, CVytapejiciMistnostV9::Load2,
                    CVytapejiciMistnostV9::Store)
          .Starsi(1, CVytapejiciMistnostV9::Load1)
          .Starsi(0, CVytapejiciMistnostV9::Load0) &&
      Trida<COknoV9>(s)
          .Aktualni(VERZE_OKNA_V9, COknoV9::Load11, COknoV9::Store)
          .Starsi(10, COknoV9::Load10) &&
      Trida<CTelesoV9>(s)
          .Aktualni(VERZE_TELESA_V9, CTelesoV9::Load19, CTelesoV9::Store)
          .Starsi(10, CTelesoV9::Load10)
          .Starsi(11, CTelesoV9::Load11)
          .Starsi(12, CTelesoV9::Load12)
          .Starsi(13, CTelesoV9::Load13)
          .Starsi(14, CTelesoV9::Load14)
          .Starsi(15, CTelesoV9::Load15)
          .Starsi(16, CTelesoV9::Load16)
          .Starsi(17, CTelesoV9::Load17)
          .Starsi(18, CTelesoV9::Load18);
  return ok ? 1 : 0;
}
