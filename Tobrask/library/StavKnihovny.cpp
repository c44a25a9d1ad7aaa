/*
 * Keeps the edition, format and folder state that the library's exports share, and answers their
 * data queries from catalogue files. An edition is first followed by ZpracujEdici, which sets the
 * manufacturer's code or the format digit; CestaKatalogu then turns the caller's path into a place
 * under the library's folders, and CtiKatalog reads that file into a temporary CZnacka. The order
 * matters, because a manufacturer's path is built from KodVyrobce. The globals g_FormatKatalogu
 * and g_PocetVyplne change along with the object, so state from one call carries over into the
 * next.
 */
#include "StavKnihovny.h"

#include <windows.h>
#include <string.h>

#include "CallStack.h"
#include "CteniProHostitele.h"
#include "Dimenzovani.h"
#include "Folders.h"
#include "NastaveniKatalogu.h"
#include "TextNumbers.h"
#include "pstring.h"
#include "Znacka.h"
#include "strutil.h"
#include "trace.h"

namespace tobrask {

namespace {

bool JeVyrobce(const structEdice* edition) {
  return edition && (edition->Druh == EDICE_VYROBCE_7 || edition->Druh == EDICE_VYROBCE_8);
}

// The text after the last backslash or colon.
CString JmenoZCesty(const char* path) {
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == ':') name = c + 1;
  return name;
}

}  // namespace

CStavKnihovny::CStavKnihovny(CNastaveniKatalogu& settings)
    : Nastaveni(settings), Edice(nullptr), Rezim(0), RezimVELUNA(0), Barvy(nullptr), Pripraveno(false) {
  strcpy(Sablony[P], "P70");
  strcpy(Sablony[M], "M70");
  strcpy(Sablony[A], "A70");
  strcpy(KodVyrobce, "xxx");
  memset(Zobrazeni, 0, sizeof(Zobrazeni));
}

void CStavKnihovny::PripravDialogy(HWND owner) {
  if (Pripraveno) return;
  // Set before the work starts, so a call that arrives while the question is still open returns at
  // once instead of asking again.
  Pripraveno = true;
  CALL_STACK_MESSAGE("CStavKnihovny::PripravDialogy()");
  static const structRegDirName folders[] = {{"Rezududa_M\\Telesa", nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  VytvoritAdresareProDokumenty(owner, Nastaveni.Firma, Nastaveni.Produkt, folders);
  Nastaveni.NastavSlozkuKatalogu();
  Nastaveni.NajdiNapovedu(owner);
}

void CStavKnihovny::NastavCisliciFormatu(char digit) {
  // Replaces the middle character: '8' turns "P70" into "P80".
  for (char* extension : Sablony) extension[1] = digit;
  Nastaveni.Ext[1] = digit;
}

// A null edition leaves the format, code and settings of the earlier call in force.
void CStavKnihovny::ZpracujEdici(structEdice* edition, bool dialog) {
  if (!edition) return;
  if (JeVyrobce(edition)) {
    if (edition->Vyrobce) {
      pstrncpy(KodVyrobce, edition->Vyrobce->Kod, sizeof(KodVyrobce));
      if (dialog) {
        // The length is bounded by the field, since a name that fills it has no terminating zero.
        // Firma has to be set before RezimNacteni, which looks for the key of the current company.
        Nastaveni.Firma = CString(edition->Vyrobce->Firma, static_cast<int>(strnlen(edition->Vyrobce->Firma,
                                                                                    sizeof(edition->Vyrobce->Firma))));
        Nastaveni.PocetVyplne = g_PocetVyplne = edition->Vyrobce->PocetVyplne;
        Nastaveni.LoadSettings(Nastaveni.RezimNacteni());
      }
    }
    g_FormatKatalogu = 1;
    return;
  }
  // The maker's other editions always work in format 8.
  if (edition->Druh != EDICE_VLASTNI) edition->FormatKatalogu = 1;
  g_FormatKatalogu = edition->FormatKatalogu != 0;
  NastavCisliciFormatu(g_FormatKatalogu ? '8' : '7');
}

void CStavKnihovny::PrevezmiEdiciDialogu(int mode, structEdice* edition) {
  CALL_STACK_MESSAGE("CStavKnihovny::PrevezmiEdiciDialogu(%d, )", mode);
  Rezim = mode;
  Edice = edition;
  // Cleared before the edition is followed, so that a count left by an earlier manufacturer does
  // not survive.
  Nastaveni.PocetVyplne = g_PocetVyplne = 0;
  ZpracujEdici(edition, true);
}

void CStavKnihovny::PrevezmiEdiciSouboru(structEdice* edition) { ZpracujEdici(edition, false); }

void CStavKnihovny::PrevezmiBloky(const void* display, const void* colours) {
  // The display block is copied, and a null one keeps the former values. The colour record is held
  // by pointer, so it must outlive its use here.
  if (display) memcpy(Zobrazeni, display, sizeof(Zobrazeni));
  Barvy = colours;
}

CString CStavKnihovny::CestaKatalogu(const char* path, const structEdice* edition) const {
  const CString name = JmenoZCesty(path);
  const char* common = Nastaveni.SpolecnaSlozka;
  CString result;
  if (JeVyrobce(edition)) {
    result.Format("%sRezududa_%s\\Telesa\\%s", common, KodVyrobce, static_cast<const char*>(name));
    return result;
  }
  // The first letter of the extension picks the folder, and case counts: "D:\x\Abc.M70" becomes
  // Telesa\Abc.M70 in the user's folder, while a path without an extension falls through to
  // Rezududa_p.
  const char* dot = strrchr(path, '.');
  const char kind = dot ? dot[1] : 0;
  if (kind == 'M')
    result.Format("%sTelesa\\%s", static_cast<const char*>(Nastaveni.SlozkaKatalogu), static_cast<const char*>(name));
  else if (kind == 'A')
    result.Format("%sRezududa_a\\Telesa\\%s", common, static_cast<const char*>(name));
  else
    result.Format("%sRezududa_p\\Telesa\\%s", common, static_cast<const char*>(name));
  return result;
}

int CStavKnihovny::DejPolozkuZeSouboru(structDimenzovani* record, structEdice* edition) {
  CALL_STACK_MESSAGE("CStavKnihovny::DejPolozkuZeSouboru(, )");
  if (!record) return 0;
  // One byte longer than the field, which leaves room for a terminator when Soubor is filled to
  // its end.
  char given[sizeof(record->Soubor) + 1];
  pstrncpy(given, record->Soubor, sizeof(record->Soubor));
  const CString name = JmenoZCesty(given);
  Edice = edition;
  PrevezmiEdiciSouboru(edition);
  const CString path = CestaKatalogu(given, edition);

  CWaitCursor cursor;
  CZnacka brand;
  if (!CtiKatalog(path, brand, cursor)) return 0;
  char product[sizeof(record->CisloVyrobku) + 1];
  pstrncpy(product, record->CisloVyrobku, sizeof(record->CisloVyrobku));
  // A product number takes precedence; the three IDs serve when that field is empty.
  CTeleso* radiator = product[0] ? brand.NajdiTeleso(product)
                                 : brand.NajdiTelesoPodleID(record->IdModelu, record->IdRady, record->IdTelesa);
  if (!radiator) {
    char specifikace[sizeof(record->Specifikace) + 1];
    pstrncpy(specifikace, record->Specifikace, sizeof(record->Specifikace));
    CString text;
    text.Format("V souboru:\n%s\nnebylo nalezeno těleso %s.", static_cast<const char*>(path), specifikace);
    TRACE_E(text);
    return 0;
  }
  // Cleared once the radiator is found, so the failures above leave the caller's record as it was.
  // The file name is a separate copy and survives the clearing.
  record->Clear();
  radiator->NaplnZaznam(record, name);
  return 1;
}

int KontaktZPoznamky(const CString& note, CString& contact) {
  contact.Empty();
  if (CountChar(note, '*') < 2) return 0;
  // Two asterisks are certain here, so both searches succeed. A note "a*b\r\nc*d" gives the field
  // "b\r\nc" and ends as "b c". The cut to 1024 comes before the removal, so the result can be
  // shorter.
  const int first = note.Find('*');
  const int second = note.Find('*', first + 1);
  CString field = note.Mid(first + 1, second - first - 1).Left(1024);
  field.Remove('\n');
  field.Replace('\r', ' ');
  contact = field.Trim();
  return 1;
}

// The string carries the catalogue path in and the contact text out. It still holds the path when
// the catalogue cannot be read.
int CStavKnihovny::DejKontaktniUdaje(CString* nameAndData, structEdice* edition) {
  CALL_STACK_MESSAGE("CStavKnihovny::DejKontaktniUdaje(, )");
  if (!nameAndData || nameAndData->IsEmpty()) return 0;
  PrevezmiEdiciSouboru(edition);
  const CString path = CestaKatalogu(*nameAndData, edition);
  CWaitCursor cursor;
  CZnacka brand;
  if (!CtiKatalog(path, brand, cursor)) return 0;
  return KontaktZPoznamky(brand.Note, *nameAndData);
}

int CStavKnihovny::DejGrafDok(const char* commonFolder, GrafDokCallback callback) {
  CALL_STACK_MESSAGE("CStavKnihovny::DejGrafDok(%s, )", commonFolder ? commonFolder : "");
  if (!commonFolder || !callback) return 0;
  CString pattern, folder;
  pattern.Format("%sRezududa_p\\Telesa\\*.p70", commonFolder);
  folder.Format("%sRezududa_p\\Telesa\\", commonFolder);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) {
    const CString reason = SystemErrorText(GetLastError());
    CString text;
    text.Format("Volaní FindFirstFile() s cestou:\n%s\nnebylo úspěšné.\n%s", static_cast<const char*>(pattern),
                static_cast<const char*>(reason));
    TRACE_E(text);
    return 1;
  }
  int result = 0;
  do {
    const size_t length = strlen(found.cFileName);
    // Windows can also match the pattern against short 8.3 names, so longer extensions that begin
    // with p70 may turn up. The continue still advances the search, as FindNextFileA sits in the
    // loop condition.
    if (length >= 3 && StrICmp(found.cFileName + length - 3, "obl") == 0) continue;
    CWaitCursor cursor;
    CZnacka brand;
    int stage = FAZE_NEOTEVREN;
    const int read = CtiKatalog(folder + found.cFileName, brand, cursor, &stage);
    if (stage == FAZE_NEOTEVREN) continue;
    // Only a failed header read ends the listing; a refused catalogue is skipped.
    if (stage == FAZE_HLAVICKA_NECITELNA) {
      // The answer drops to 0 even if the callback has already run for earlier files.
      result = 0;
      break;
    }
    result = 1;
    if (!read) continue;
    for (int m = 0; m < brand.Models.Count; ++m) {
      CModel& model = *brand.Models.Array[m];
      for (int p = 0; p < model.Pictures.Count; ++p) {
        CString text;
        text.Format("telesa%s|Značka: %s > Model: %d", static_cast<const char*>(model.Pictures.Array[p]->Text),
                    brand.BrandName, model.OrderNumber);
        // The text lives for this pass of the loop, so the callback has to copy what it wants to
        // keep.
        callback(&text);
      }
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return result;
}

}  // namespace tobrask
