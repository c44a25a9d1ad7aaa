#include "CiselnikFirem.h"

#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "Katalog.h"
#include "TextovySoubor.h"
#include "strutil.h"
#include "trace.h"

namespace tobrask {

int CFirmy::NactiCiselnikFirem(const char* commonFolder) {
  CALL_STACK_MESSAGE("CFirmy::NactiCiselnikFirem()");
  // Emptied before the file is opened, so a failed load leaves no old rows.
  Tabulka.DeleteAll();
  CString path;
  path.Format("%sCiselnikFirem.txt", commonFolder ? commonFolder : "");
  CTextovySoubor file;
  if (!file.Open(path, "r")) {
    CString text;
    text.Format("Vstupni soubor %s se nepodarilo otevrit protoze :\n %s", (const char*)path,
                (const char*)file.Chyba());
    PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  CString line;
  while (file.ReadLine(line)) {
    char fields[4][50];
    // Fields are number, Nazev, Kod, Jmeno: "7;Alfa;ALF;Beta" gives Cislo 7 and Kod "ALF".
    for (int i = 0; i < 4; i++) GetToken(i + 1, line, ";", fields[i], sizeof fields[i]);
    structFirma company;
    memset(&company, 0, sizeof company);
    company.Cislo = atoi(fields[0]);
    KopirujText(company.Nazev, fields[1]);
    KopirujText(company.Kod, fields[2]);
    KopirujText(company.Jmeno, fields[3]);
    if (!JePouzitelna(company)) {
      TRACE_E("CiselnikFirem.txt: line refused: " << (const char*)line);
      // A refused line is only traced; loading goes on with the next.
      continue;
    }
    Tabulka.Add(company);
  }
  return Tabulka.Count;
}

bool CFirmy::JePouzitelna(const structFirma& company) {
  if (company.Cislo < 0 || company.Cislo > NEJVETSI_CISLO) return false;
  // Looks at no more than three characters, stopping at the terminator; the refused ones are those
  // Windows forbids in file names.
  for (int i = 0; i < 3 && company.Kod[i]; i++)
    if (strchr("\\/:*?\"<>|", company.Kod[i])) return false;
  return true;
}

// Linear search: with duplicate numbers the first row wins. The pointer refers into the table, so
// don't keep it across a reload.
const structFirma* CFirmy::Najdi(int number) const {
  for (int i = 0; i < Tabulka.Count; i++)
    if (Tabulka[i].Cislo == number) return &Tabulka[i];
  return nullptr;
}

const char* CFirmy::DejKod(int number) const {
  const structFirma* company = Najdi(number);
  return company ? company->Kod : "???";
}

const char* CFirmy::DejNazev(int number) const {
  const structFirma* company = Najdi(number);
  return company ? company->Nazev : "???";
}

const char* CFirmy::DejJmeno(int number) const {
  const structFirma* company = Najdi(number);
  return company ? company->Jmeno : "???";
}

// Built on the first call and empty until NactiCiselnikFirem runs.
CFirmy& Firmy() {
  static CFirmy table;
  return table;
}

}  // namespace tobrask
