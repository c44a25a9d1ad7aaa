#include "SouboryCSV.h"

#include <afxdlgs.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "Nenastaveno.h"
#include "TextNumbers.h"
#include "TextovySoubor.h"
#include "strutil.h"

namespace tobrask {

namespace {

CString BezMezer(const char* text) {
  CString copy(text);
  copy.Replace(' ', '_');
  return copy;
}

void ZpravaOSouboru(const char* format, const char* path, const CString& reason) {
  CString text;
  text.Format(format, path, (const char*)reason);
  PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// A field without the bytes of code 32 or below at its ends.
CString Orizni(const char* text) {
  const unsigned char* start = reinterpret_cast<const unsigned char*>(text);
  while (*start && *start <= 32) start++;
  size_t length = strlen(reinterpret_cast<const char*>(start));
  while (length > 0 && start[length - 1] <= 32) length--;
  return CString(reinterpret_cast<const char*>(start), int(length));
}

// Field n (from 1) of a data line, at most 255 characters; missing = empty.
CString Pole(const char* line, int n) {
  char field[256];
  GetToken(n, line, ";", field, sizeof field);
  return field;
}

CString HodnotaPole(const char* line, int n) {
  const CString trimmed = Orizni(Pole(line, n));
  CString value;
  for (int i = 0; i < trimmed.GetLength(); i++)
    if (trimmed[i] != ' ') value += trimmed[i];
  return value;
}

// Real values whose written form differs by the limit itself stay: the
// reading of decimal texts must not tip them over.
bool Lisi(double stored, double read, double limit) { return fabs(stored - read) > limit * (1 + 1e-9); }

CTeleso* NajdiPodleTOS(CZnacka& brand, const char* tos) {
  for (int m = 0; m < brand.Models.Count; m++) {
    CModel* model = brand.Models.Array[m];
    if (!model) continue;
    for (int r = 0; r < model->Rows.Count; r++) {
      CRada* row = model->Rows.Array[r];
      if (!row) continue;
      for (int t = 0; t < row->Radiators.Count; t++) {
        CTeleso* radiator = row->Radiators.Array[t];
        if (radiator && lstrcmpiA(radiator->ProductNumber, tos) == 0) return radiator;
      }
    }
  }
  return nullptr;
}

// A price with a decimal comma or point is a real; one without is whole and
// compared with the stored price rounded to whole units.
bool CenaSDesetinami(const CString& text) { return text.FindOneOf(",.") >= 0; }

// The number of a field as the update takes it: the whole text is one
// number, whole for the output, the length and a price without decimals.
// False for a text that is no such number (or is out of the readable range).
bool CtiHodnotu(int value, const CString& text, double* number) {
  const bool real = value == CSV_OBJEM || value == CSV_HMOTNOST || value == CSV_N ||
                    (value == CSV_CENA && CenaSDesetinami(text));
  if (real) return ReadTypedNumber(text, number) == NUMBER_READ;
  int whole = 0;
  if (ReadTypedInt(text, &whole) != NUMBER_READ) return false;
  *number = whole;
  return true;
}

// Sets a real that differs from the stored one by more than the limit.
bool NastavRealne(double& stored, double read, double limit) {
  if (!Lisi(stored, read, limit)) return false;
  stored = read;
  return true;
}

// An empty field, or one that is no number (refused before by
// HodnotaPripustna), leaves its value alone.
bool Aktualizuj(CTeleso& t, int value, const char* line, int column) {
  if (value == CSV_MENA) {
    const CString currency = Orizni(Pole(line, column));
    if (!currency.IsEmpty()) KopirujText(t.Currency, currency.Left(4));
    return false;  // no change mark
  }
  const CString text = HodnotaPole(line, column);
  double read = 0.0;
  if (text.IsEmpty() || !CtiHodnotu(value, text, &read)) return false;
  switch (value) {
    case CSV_QTN:
      if ((int)read == t.QTn) return false;
      t.QTn = (int)read;
      return true;
    case CSV_DELKA:
      if ((int)read * 10 == t.LT) return false;
      t.LT = (int)read * 10;
      return true;
    case CSV_OBJEM: return NastavRealne(t.V, read, 0.001);
    case CSV_HMOTNOST: return NastavRealne(t.M, read, 0.001);
    case CSV_N: return NastavRealne(t.n, read, 0.00001);
    case CSV_CENA:
      if (CenaSDesetinami(text) ? read == t.Price : read == RoundToInt(t.Price)) return false;
      t.Price = read;
      return true;
  }
  return false;
}

bool JeZnacka(const CString& line) { return !line.IsEmpty() && line[0] == '#'; }

// Not negative, no larger than any quantity and, when not zero, no closer
// to zero.
bool RealneVMezich(double value) {
  return JeKonecne(value) && value >= 0.0 && value <= NEJVETSI_SMYSLUPLNE &&
         !(value != 0.0 && value < NEJMENSI_SMYSLUPLNE);
}

// The value of a field is one the radiator can hold: a text that is no
// number, a negative value, a length that wraps at ×10, or a real that is
// infinite, huge or subnormal comes only from a damaged list.
bool HodnotaPripustna(int value, const CString& text) {
  if (text.IsEmpty() || value == CSV_MENA) return true;
  double read = 0.0;
  if (!CtiHodnotu(value, text, &read)) return false;
  switch (value) {
    case CSV_QTN: return read >= 0;
    case CSV_DELKA: return read >= 0 && read <= INT_MAX / 10;
    case CSV_CENA: return CenaSDesetinami(text) ? RealneVMezich(read) : read >= 0;
  }
  return RealneVMezich(read);
}

}  // namespace

CString CestaExportuCSV(const char* commonFolder, const CZnacka& brand, const CModel& model) {
  CString path(commonFolder ? commonFolder : "");
  AddBackslashToString(path);
  return path + "Rezududa_p\\Telesa\\" + BezMezer(brand.FileTitle) + "_" + BezMezer(model.Name) + ".CSV";
}

int ExportCSV(const char* commonFolder, CModel& model) {
  CALL_STACK_MESSAGE("ExportCSV()");
  CWaitCursor wait;
  static const CZnacka none;
  const CString path = CestaExportuCSV(commonFolder, model.Brand ? *model.Brand : none, model);
  CTextovySoubor file;
  if (!file.Open(path, "w")) {
    ZpravaOSouboru("Vystupni soubor %s se nepodarilo zapsat protoze :\n %s", path, file.Chyba());
    return 0;
  }
  file.WriteLine("Řada;Specifikace;LT;QTn;n;měna;cena;datum;");
  for (int r = 0; r < model.Rows.Count; r++) {
    const CRada* row = model.Rows.Array[r];
    if (!row) continue;
    CString line;
    line.Format("%s;", row->Name);
    file.WriteLine(line);
    for (int i = 0; i < row->Radiators.Count; i++) {
      const CTeleso* t = row->Radiators.Array[i];
      if (!t) continue;
      line.Format(" ;%s;%d;%d;%.3f;", t->ProductNumber, t->LT, t->QTn, t->n);
      if (t->Price > 0)
        line.AppendFormat("%s;%.0f;", t->Currency, t->Price);
      else
        line += ";;";
      line.AppendFormat("%s;", t->Date);
      file.WriteLine(line);
    }
  }
  if (!file.Close()) {
    ZpravaOSouboru("Vystupni soubor %s se nepodarilo zapsat protoze :\n %s", path, file.Chyba());
    return 0;
  }
  CString text;
  text.Format("Soubor:\n%s\nbyl ulozen.", (const char*)path);
  PMessageBox(nullptr, text, AfxGetAppTitle(), MB_OK | MB_ICONINFORMATION);
  return 1;
}

bool RadekPripustny(const char* line, const structSloupceCSV& columns) {
  for (int value = CSV_QTN; value < CSV_HODNOT; value++)
    if ((columns.Maska & (1 << value)) && columns.Sloupec[value] > 0 &&
        !HodnotaPripustna(value, HodnotaPole(line, columns.Sloupec[value])))
      return false;
  return true;
}

int UpdateTeleso(CZnacka& brand, const char* line, const structSloupceCSV& columns) {
  CALL_STACK_MESSAGE("UpdateTeleso()");
  const CString tos = Orizni(Pole(line, columns.Sloupec[CSV_TOS]));
  // An empty TOS value names no radiator, not one without a product number.
  CTeleso* radiator = columns.Sloupec[CSV_TOS] > 0 && !tos.IsEmpty() ? NajdiPodleTOS(brand, tos) : nullptr;
  if (!radiator) return 0;
  if (!RadekPripustny(line, columns)) return -1;
  bool changed = false;
  for (int value = CSV_QTN; value < CSV_HODNOT; value++)
    if ((columns.Maska & (1 << value)) && columns.Sloupec[value] > 0)
      changed = Aktualizuj(*radiator, value, line, columns.Sloupec[value]) || changed;
  if (changed)
    radiator->OznacZmenu();
  else
    radiator->NastavDatum();
  return 1;
}

structSloupceCSV CtiZnackyCSV(const char* path) {
  structSloupceCSV columns;
  CTextovySoubor file;
  if (!file.Open(path, "r")) return columns;
  static const char kLetters[] = "TQDOHNCM";
  CString line;
  while (file.ReadLine(line)) {
    line.Trim();
    if (!JeZnacka(line)) continue;
    line.MakeUpper();
    const char* found = line.GetLength() > 1 ? strchr(kLetters, line[1]) : nullptr;
    if (!found || !*found) continue;
    const int value = int(found - kLetters);
    if (value != CSV_TOS) columns.Maska |= 1 << value;
    const CString column = Pole(line, 2);
    if (!column.IsEmpty()) columns.Sloupec[value] = (int)atol(column);
  }
  return columns;
}

CString CestaNenalezenych(const char* inputPath) {
  CString path(inputPath);
  const int dot = path.ReverseFind('.');
  return dot >= 0 ? path.Left(dot) + "_Nenasel" + path.Mid(dot) : "_Nenasel" + path;
}

int AktualizujZCSV(CZnacka& brand, const char* inputPath) {
  CALL_STACK_MESSAGE("AktualizujZCSV(%s)", inputPath);
  CTextovySoubor input, unmatched;
  if (!input.Open(inputPath, "r")) {
    ZpravaOSouboru("Vstupni soubor %s se nepodarilo otevrit protoze :\n %s", inputPath, input.Chyba());
    return 1;
  }
  // The unmatched lines' file is refused before anything is updated.
  if (!unmatched.Open(CestaNenalezenych(inputPath), "w")) {
    ZpravaOSouboru("Vystupni soubor %s se nepodarilo zapsat protoze :\n %s", CestaNenalezenych(inputPath),
                   unmatched.Chyba());
    return 1;
  }
  input.Close();
  const structSloupceCSV columns = CtiZnackyCSV(inputPath);
  if (columns.Sloupec[CSV_TOS] <= 0 || columns.Maska == 0) {
    PMessageBox(nullptr,
                columns.Sloupec[CSV_TOS] <= 0
                    ? "V načítanem souboru chybí informace o poradi sloupce s TOS."
                    : "V načítanem souboru chybí informace o tom, ktere údaje mají být aktualizovány.\n"
                      "Údaje vybrané k aktualizaci určíme na začátku souboru znakem \"#\" a názvem hodnoty.\n"
                      "K aktualizaci je možné vybrat tyto hodnoty:\n#QTn\n#Délka\n#Objem\n#Hmotnost\n#n\n#Cena",
                "Chyba", MB_OK | MB_ICONERROR);
    return 0;  // the unmatched-lines file of an earlier update stays as it was
  }
  if (!input.Open(inputPath, "r")) return 1;
  CString line, refused;
  input.ReadLine(line);  // the heading
  for (int number = 2; input.ReadLine(line); number++) {
    line.Trim();
    if (line.IsEmpty() || JeZnacka(line)) continue;
    const int updated = UpdateTeleso(brand, line, columns);
    if (updated == 0) unmatched.WriteLine(line);
    if (updated < 0) refused.AppendFormat("%s%d", refused.IsEmpty() ? "" : ", ", number);
  }
  input.Close();
  if (!unmatched.Close())
    ZpravaOSouboru("Vystupni soubor %s se nepodarilo zapsat protoze :\n %s", CestaNenalezenych(inputPath),
                   unmatched.Chyba());
  if (!refused.IsEmpty()) {
    CString text;
    text.Format("Řádky %s obsahují nepřípustné hodnoty (nečíselné, záporné, příliš velké nebo příliš malé) a nebyly použity.",
                (const char*)refused);
    PMessageBox(nullptr, text, "Upozornění", MB_OK | MB_ICONWARNING);
  }
  CString text;
  text.Format("Soubor \"%s\" byl aktualizován.", brand.BrandName);
  PMessageBox(nullptr, text, "Informace", MB_OK | MB_ICONINFORMATION);
  return 1;
}

int UpdateTelesa(CWnd* owner, CZnacka* brand, const char* installFolder) {
  CALL_STACK_MESSAGE("UpdateTelesa()");
  if (!brand) {
    PMessageBox(owner ? owner->GetSafeHwnd() : nullptr, "Před aktualizací je třeba vybrat značku.",
                AfxGetAppTitle(), MB_OK);
    return 0;
  }
  CString initial(installFolder ? installFolder : "");
  AddBackslashToString(initial);
  initial += "*.csv";
  CFileDialog dialog(TRUE, "csv", initial, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     "CSV (*.csv)|*.csv||", owner);
  if (dialog.DoModal() != IDOK) return 0;
  CWaitCursor wait;
  return AktualizujZCSV(*brand, dialog.GetPathName());
}

}  // namespace tobrask
