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
  if (path)
    text.Format(format, path, (const char*)reason);
  else
    text.Format(format, (const char*)reason);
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

// A real with a decimal comma or point: a text without a number reads as 0,
// one out of the readable range as not set (which no check lets through).
double CteniCarkou(const CString& text) {
  double value = 0.0;
  return ReadNumber(text, &value) == NUMBER_OUT_OF_RANGE ? NENASTAVENO : value;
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

bool Aktualizuj(CTeleso& t, int value, const char* line, int column) {
  const CString text = HodnotaPole(line, column);
  switch (value) {
    case CSV_QTN: {
      const int qtn = text.IsEmpty() ? 1 : (int)atol(text);
      if (!text.IsEmpty() && qtn == t.QTn) return false;
      t.QTn = qtn;
      return true;
    }
    case CSV_DELKA: {
      if (text.IsEmpty()) return false;
      const int length = (int)atol(text) * 10;
      if (length == t.LT) return false;
      t.LT = length;
      return true;
    }
    case CSV_OBJEM:
    case CSV_HMOTNOST:
    case CSV_N: {
      if (text.IsEmpty()) return false;
      double& stored = value == CSV_OBJEM ? t.V : value == CSV_HMOTNOST ? t.M : t.n;
      const double read = CteniCarkou(text);
      if (!Lisi(stored, read, value == CSV_N ? 0.00001 : 0.001)) return false;
      stored = read;
      return true;
    }
    case CSV_CENA: {
      if (text.IsEmpty()) return false;
      if (text.Find(',', 1) > 0) {
        const double price = CteniCarkou(text);
        if (price == t.Price) return false;
        t.Price = price;
      } else {
        const long price = atol(text);
        if (price == RoundToInt(t.Price)) return false;
        t.Price = price;
      }
      return true;
    }
    case CSV_MENA: {
      const CString currency = Orizni(Pole(line, column));
      if (!currency.IsEmpty()) KopirujText(t.Currency, currency.Left(4));
      return false;  // no change mark
    }
  }
  return false;
}

bool JeZnacka(const CString& line) { return !line.IsEmpty() && line[0] == '#'; }

// A whole number as atol reads it, without wrapping: false beyond 0..limit.
bool CeleVMezich(const CString& text, long long limit) {
  const long long value = _strtoi64(text, nullptr, 10);
  return value >= 0 && value <= limit;
}

// A real as CteniCarkou reads it: readable, not negative (not set is), no
// larger than any quantity and, when not zero, no closer to zero.
bool RealneVMezich(const CString& text) {
  const double value = CteniCarkou(text);
  return JeKonecne(value) && value >= 0.0 && value <= NEJVETSI_SMYSLUPLNE &&
         !(value != 0.0 && value < NEJMENSI_SMYSLUPLNE);
}

// The value of a field as Aktualizuj would take it is one the radiator can
// hold: a negative value, a length that wraps at ×10, or a real that is
// infinite, huge or subnormal comes only from a damaged list.
bool HodnotaPripustna(int value, const CString& text) {
  if (text.IsEmpty()) return true;
  switch (value) {
    case CSV_QTN: return CeleVMezich(text, INT_MAX);
    case CSV_DELKA: return CeleVMezich(text, INT_MAX / 10);
    case CSV_OBJEM:
    case CSV_HMOTNOST:
    case CSV_N: return RealneVMezich(text);
    case CSV_CENA: return text.Find(',', 1) > 0 ? RealneVMezich(text) : CeleVMezich(text, INT_MAX);
  }
  return true;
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
    ZpravaOSouboru("Vstupni soubor se nepodarilo otevrit protoze :\n %s", nullptr, input.Chyba());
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
    text.Format("Řádky %s obsahují nepřípustné hodnoty (záporné, příliš velké nebo příliš malé) a nebyly použity.",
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
