/*
 * Reads the grille price list from a semicolon-separated text file and looks up the price for an
 * item. NactiCenikMrizek checks the first three lines and turns the data lines into rows of
 * m_Radky; NajdiCenuMrizky searches those rows by width and surface and writes the grille data
 * into the item. The list works in centimetres, the item's dimensions are in millimetres. Loading
 * has to succeed first, as a lookup in an empty list changes nothing.
 */
#include "CenikMrizek.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "CallStack.h"
#include "Folders.h"
#include "trace.h"

CCenikMrizek g_CenikMrizek;

namespace {

// Columns of the file, counted from 1 as in the header.
const int SLOUPEC_SIRKA = 2;
const int SLOUPEC_POVRCH = 3;
const int SLOUPEC_PRVNI_CENY = 5;
const int DELKA_POLE = 255;

typedef std::vector<std::string> Pole;

// Fields separated by ";" without quoting, each at most 255 characters.
Pole RozdelRadek(const CString& radek) {
  // Starting with one empty field keeps back() valid and gives an empty line one field.
  Pole pole(1);
  for (const char* znak = radek; *znak; znak++) {
    if (*znak == ';')
      pole.emplace_back();
    else if (pole.back().size() < DELKA_POLE)
      pole.back() += *znak;
  }
  return pole;
}

// A column missing from a short row reads as empty text, which CtiCislo turns into 0.
const char* DejPole(const Pole& pole, int sloupec) {
  return sloupec <= static_cast<int>(pole.size()) ? pole[sloupec - 1].c_str() : "";
}

// A decimal integer at the start of the field; anything else reads as 0.
int CtiCislo(const char* text) {
  errno = 0;
  const long cislo = strtol(text, nullptr, 10);
  // On Windows long is no wider than int, so there an overflow shows only through ERANGE.
  if (errno == ERANGE || cislo > INT_MAX || cislo < INT_MIN) return 0;
  return static_cast<int>(cislo);
}

bool ObsahujeBezVelikosti(const char* text, const char* hledany) {
  CString a = text, b = hledany;
  a.MakeLower();
  b.MakeLower();
  return a.Find(b) >= 0;
}

bool JeZnacka(const CString& radek) { return radek.IsEmpty() || radek.Find("cenik_mrizky_VELUNA") >= 0; }
bool JeVerze(const CString& radek) { return radek.IsEmpty() || radek.Find("verze") >= 0; }

bool JeHlavicka(const CString& radek) {
  static const char* const nazvy[] = {"Orientace", "Sirka", "M-Kod", "Material"};
  const Pole pole = RozdelRadek(radek);
  for (int i = 0; i < 4; i++)
    if (!ObsahujeBezVelikosti(DejPole(pole, i + 1), nazvy[i])) return false;
  // Each price column must name its length in steps of 10: column 5 contains 80, column 6 contains
  // 90, and so on.
  for (int i = 0; i < MRIZKA_POCET_DELEK; i++) {
    char delka[8];
    sprintf(delka, "%d", MRIZKA_DELKA_MIN + 10 * i);
    if (!ObsahujeBezVelikosti(DejPole(pole, SLOUPEC_PRVNI_CENY + i), delka)) return false;
  }
  return true;
}

CMrizka* VytvorRadek(const CString& radek) {
  const Pole pole = RozdelRadek(radek);
  CMrizka* mrizka = new CMrizka;
  mrizka->m_Sirka = CtiCislo(DejPole(pole, SLOUPEC_SIRKA));
  mrizka->m_Povrch = CtiCislo(DejPole(pole, SLOUPEC_POVRCH));
  for (int i = 0; i < MRIZKA_POCET_DELEK; i++)
    mrizka->m_CenyDelek[i] = CtiCislo(DejPole(pole, SLOUPEC_PRVNI_CENY + i));
  return mrizka;
}

// The file's lines, each trimmed of blanks at both ends.
std::vector<CString> RozdelRadky(const std::string& obsah) {
  std::vector<CString> radky;
  size_t zacatek = 0;
  while (zacatek < obsah.size()) {
    size_t konec = obsah.find('\n', zacatek);
    if (konec == std::string::npos) konec = obsah.size();
    CString radek(obsah.substr(zacatek, konec - zacatek).c_str());
    // Trimming also removes the carriage return left before each newline.
    radek.Trim();
    radky.push_back(radek);
    zacatek = konec + 1;
  }
  return radky;
}

// The grille length of a convector length in mm: in cm, at least 80, cut
// down to tens, at most 300.
int TridaDelky(int delkaMm) {
  // For example, 1259 mm gives 125 and then 120 cm, 450 mm is raised to 80 and 3500 mm is cut to
  // 300.
  int delka = delkaMm / 10;
  if (delka < MRIZKA_DELKA_MIN) delka = MRIZKA_DELKA_MIN;
  delka -= delka % 10;
  return delka > MRIZKA_DELKA_MAX ? MRIZKA_DELKA_MAX : delka;
}

}  // namespace

int CCenikMrizek::NactiCenikMrizek(const char* path, HWND owner) {
  CALL_STACK_MESSAGE("CCenikMrizek::NactiCenikMrizek(%s)", path ? path : "");
  // The old rows go before the file is opened, so any failure below leaves the list empty.
  m_Radky.DeleteAll();
  CFile soubor;
  CFileException chyba;
  if (!soubor.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &chyba)) {
    CString text;
    text.Format("Vstupní soubor se nepodařilo otevřít protože:\n %s",
                (const char*)OpenFailureText(path, ErrnoOfFileCause(chyba.m_cause)));
    PMessageBox(owner, text, "Chyba", MB_OK | MB_ICONERROR);
    return 0;
  }
  std::string obsah(static_cast<size_t>(soubor.GetLength()), '\0');
  if (!obsah.empty()) obsah.resize(soubor.Read(&obsah[0], static_cast<UINT>(obsah.size())));
  soubor.Close();
  // A zero byte ends the text as it would end a line read as text.
  obsah.resize(strlen(obsah.c_str()));

  const std::vector<CString> radky = RozdelRadky(obsah);
  // The count is tested first because the checks after it index the first three lines.
  if (radky.size() < 3 || !JeZnacka(radky[0]) || !JeVerze(radky[1]) || !JeHlavicka(radky[2])) {
    CString text;
    text.Format("Chybná struktura ceníku mřížek.\n%s", path);
    PMessageBox(owner, text, "Chyba", MB_OK | MB_ICONERROR);
    return 0;
  }
  // Data starts at the fourth line; blank lines and lines beginning with # are skipped.
  for (size_t i = 3; i < radky.size(); i++)
    if (!radky[i].IsEmpty() && radky[i][0] != '#') m_Radky.Add(VytvorRadek(radky[i]));
  m_Soubor = path;
  TRACE_I("Grille price list " << path << ": " << m_Radky.Count << " rows.");
  return 1;
}

void CCenikMrizek::NajdiCenuMrizky(CPolozkaVELUNA& polozka) const {
  CALL_STACK_MESSAGE("CCenikMrizek::NajdiCenuMrizky()");
  // Without both dimensions or any rows the item keeps its grille fields, just as it does when no
  // row matches.
  if (polozka.m_Delka <= 0 || polozka.m_Hloubka <= 0 || m_Radky.Count == 0) return;
  const int sirka = polozka.m_Hloubka / 10;  // mm to cm
  const int delka = TridaDelky(polozka.m_Delka);
  for (int i = 0; i < m_Radky.Count; i++) {
    const CMrizka* radek = m_Radky[i];
    // The first match wins, so a later row with the same width and surface is not reached. A depth
    // of 289 mm looks for width 28, as the division drops the remainder.
    if (radek->m_Sirka != sirka || radek->m_Povrch != polozka.m_PovrchMrizky) continue;
    // The order code is built from the grille's own width and length.
    polozka.m_SirkaMrizky = sirka;
    polozka.m_DelkaMrizky = delka;
    polozka.m_MaterialMrizky = radek->m_Material;
    polozka.DejObjednaciKodMrizky();
    polozka.m_CenaMrizky = radek->DejCenuDelky(delka);
    return;
  }
}
