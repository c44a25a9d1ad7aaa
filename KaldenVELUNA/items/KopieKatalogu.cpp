// Building the main program's catalogue copy from the library's exchange
// records. Kept beside the binding because only it sees both declarations.
#include "XKatalog.h"

#include "CallStack.h"
#include "XZaznamy.h"

namespace {

// The row's Specifikace text loses the blank-separated "=" the catalogue writes
// between type and size ("Kompakt = 600" shows as "Kompakt600").
CString BezRovnitka(const CString& text) {
  CString vysledek = text;
  const int rovnitko = vysledek.Find('=');
  if (rovnitko > 0) vysledek.Delete(rovnitko - 1, rovnitko + 1 < vysledek.GetLength() ? 3 : 2);
  return vysledek;
}

// The product line is the name's first word, the type the rest.
void RozdelNazev(const CString& nazev, CString& rada, CString& typ) {
  const int mezera = nazev.Find(' ');
  if (mezera < 0) {
    rada.Empty();
    typ = nazev;
    return;
  }
  rada = nazev.Left(mezera);
  typ = nazev.Mid(mezera + 1);
  typ.TrimLeft();
}

}  // namespace

CXKTeleso::CXKTeleso(const CXTeleso& zdroj, const CXRada& rada)
    : m_KodPrutoku(zdroj.m_KodPrutoku), m_CisloModelu(zdroj.m_CisloModelu), m_IdRady(zdroj.m_IdRady),
      m_CisloTelesa(zdroj.m_CisloTelesa), m_IdTelesa(zdroj.m_IdTelesa), m_CisloVyrobku(zdroj.m_CisloVyrobku),
      m_Specifikace(BezRovnitka(zdroj.m_TOS)), m_Ventil(zdroj.m_Ventil), m_Datum(zdroj.m_Datum),
      m_Mena(zdroj.m_Mena), m_PocetClanku(zdroj.m_PocetClanku), m_QTn(zdroj.m_QTn), m_Dalsi1(zdroj.m_Rezerva),
      m_H(rada.m_H), m_LT(zdroj.m_LT), m_B(rada.m_B), m_Objem(zdroj.m_V), m_Plocha(zdroj.m_SL),
      m_Hmotnost(zdroj.m_M), m_n(zdroj.m_n), m_SoucinitelClanku(zdroj.m_FiN), m_Cena(zdroj.m_Cena),
      m_SoucinitelPrutoku(zdroj.m_SoucinitelPrutoku), m_NeniSkladem(zdroj.m_NSP), m_Vyrazeno(zdroj.m_PV),
      m_Dalsi2(zdroj.m_Priznaky), m_TypSoucinitele(zdroj.m_TypSoucinitele),
      m_SoucinitelZtraty(zdroj.m_SoucinitelZtraty), m_QTnc(zdroj.m_QTnc), m_KodTypu(zdroj.m_KodTypu),
      m_nc(zdroj.m_nc), m_Soubor(zdroj.m_Soubor), m_NazevRady(rada.m_Nazev), m_Rada(nullptr),
      m_Priplatek(zdroj.m_Priplatek) {
  CALL_STACK_MESSAGE("CXTeleso::operator=()");
}

CXKRada::CXKRada(const CXRada& zdroj)
    : m_CisloModelu(zdroj.m_CisloModelu), m_IdRady(zdroj.m_IdRady), m_Nazev(zdroj.m_Nazev),
      m_KatalogoveCislo(zdroj.m_KatalogoveCislo), m_Datum(zdroj.m_Datum), m_Zdroj(zdroj.m_Pramen),
      m_Text1(zdroj.m_Poznamka), m_KonecVyroby(zdroj.m_KonecVyroby), m_ZacatekVyroby(zdroj.m_ZacatekVyroby),
      m_Text2(zdroj.m_DlouhyText), m_Kod(zdroj.m_Kod), m_Ventil(zdroj.m_Ventil), m_H(zdroj.m_H), m_B(zdroj.m_B),
      m_b(zdroj.m_b), m_h(zdroj.m_h), m_hp(zdroj.m_hp), m_n(zdroj.m_n), m_tw1n(zdroj.m_tw1n),
      m_tw2n(zdroj.m_tw2n), m_tDn(zdroj.m_tDn), m_IndexKodu(zdroj.m_IndexKodu), m_KodTypu(zdroj.m_KodTypu),
      m_Norma(zdroj.m_Norma), m_Pripojeni(zdroj.m_Mereno), m_Poradi(zdroj.m_Poradi),
      m_GeomRozmer(zdroj.m_GeomRozmer), m_Clankove(zdroj.m_Clankove), m_Znacka1(zdroj.m_LGA),
      m_Ukonceno(zdroj.m_Ukonceno), m_Znacka2(zdroj.m_Zmeneno), m_Znacka3(zdroj.m_Zvyrazneno),
      m_Znacka4(zdroj.m_Oblibena), m_nc(zdroj.m_nc), m_tw1c(zdroj.m_tw1c), m_tw2c(zdroj.m_tw2c),
      m_tDc(zdroj.m_tDc) {
  CALL_STACK_MESSAGE("CXRada::operator=()");
  for (int i = 0; i < 5; i++) {
    m_AT[i] = zdroj.m_AT[i];
    m_ZT[i] = zdroj.m_ZT[i];
  }
  for (int t = 0; t < zdroj.m_Telesa.Count; t++) {
    CXKTeleso* teleso = new CXKTeleso(*zdroj.m_Telesa[t], zdroj);
    teleso->m_Rada = this;
    m_Telesa.Add(teleso);
  }
}

CXKModel::CXKModel(const CXModel& zdroj)
    : m_CisloModelu(zdroj.m_CisloModelu), m_Oznaceni(zdroj.m_Oznaceni),
      m_KatalogoveCislo(zdroj.m_KatalogoveCislo), m_Datum(zdroj.m_Datum), m_Dokumentace(zdroj.m_Poznamka),
      m_Klasifikace0(zdroj.m_Poradi), m_Zaruka(zdroj.m_Zaruka), m_Druh(zdroj.m_Zatrideni[0]),
      m_ElTopneTeleso(zdroj.m_ElVlozka), m_MontazniSada(zdroj.m_MontazniSada), m_Chlazeni(zdroj.m_Chlazeni),
      m_Zmeneno(zdroj.m_Zmeneno), m_Zvyrazneno(zdroj.m_Zvyrazneno), m_Nula(0) {
  CALL_STACK_MESSAGE("CXModel::operator=()");
  RozdelNazev(zdroj.m_Nazev, m_Nazev, m_Typ);
  for (int i = 0; i < 4; i++) m_Klasifikace[i] = zdroj.m_Zatrideni[i + 1];
  for (int i = 0; i < 3; i++) m_Pripojeni[i] = zdroj.m_Pripojeni[i];
  m_Hodnoty[0] = zdroj.m_ZkusebniPretlak;
  m_Hodnoty[1] = zdroj.m_PracovniPretlak;
  m_Hodnoty[2] = zdroj.m_PracovniTeplota;
  for (int r = 0; r < zdroj.m_Rady.Count; r++) {
    const CXRada& radaZdroje = *zdroj.m_Rady[r];
    CXKRada* stejna = NajdiRaduPodleTypu(radaZdroje.m_KodTypu);
    if (stejna == nullptr) {
      CXKRada* nova = new CXKRada(radaZdroje);
      nova->m_Model = this;
      m_Rady.Add(nova);
      continue;
    }
    // Rows of one type but other heights join the first row of that type;
    // each radiator keeps its own row's sizes and name.
    for (int t = 0; t < radaZdroje.m_Telesa.Count; t++) {
      CXKTeleso* teleso = new CXKTeleso(*radaZdroje.m_Telesa[t], radaZdroje);
      teleso->m_Rada = stejna;
      stejna->m_Telesa.Add(teleso);
    }
  }
}

CXKZnacka& CXKZnacka::operator=(const CXZnacka& zdroj) {
  CALL_STACK_MESSAGE("CXZnacka::operator=()");
  m_PrvniCislo = zdroj.m_Id;
  m_CisloZnacky = zdroj.m_CisloZnacky;
  m_Format = zdroj.m_NazevPole;
  m_Text = zdroj.m_Verze;
  m_Nazev = zdroj.m_Nazev;
  for (int i = 0; i < 3; i++) m_Texty[i] = zdroj.m_Texty[i];
  m_Stav[0] = zdroj.m_Kompletni;
  m_Stav[1] = zdroj.m_Oblibene;
  m_Nuly[0] = m_Nuly[1] = 0;
  m_Modely.DeleteAll();
  for (int m = 0; m < zdroj.m_Modely.Count; m++) m_Modely.Add(new CXKModel(*zdroj.m_Modely[m]));
  NastavVazby();
  return *this;
}
