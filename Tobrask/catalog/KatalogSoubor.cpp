#include "KatalogSoubor.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "Folders.h"
#include "Registrace.h"
#include "strutil.h"
#include "Znacka.h"
#include "trace.h"

namespace tobrask {

namespace {

const WORD VERZE_ZNACKY_FORMAT8 = 80;

// The brand's current version is 80 in format 8, which still reads version 2.
bool RegistrujZnacku(CIdStream& stream, IdStreamLoad nova, IdStreamLoad verze1,
                     IdStreamLoad verze0) {
  const WORD verze = g_FormatKatalogu ? VERZE_ZNACKY_FORMAT8 : 2;
  CRegistrace znacka = TridaKatalogu<CZnacka>(stream);
  znacka.Aktualni(verze, nova, Zavolej<CZnacka, &CZnacka::Store>);
  if (verze != 2) znacka.Starsi(2, nova);
  return znacka.Starsi(1, verze1).Starsi(0, verze0);
}

}  // namespace

BOOL RegisterCatalogueClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterCatalogueClasses()");
  return TridaKatalogu<CIDString>(stream).Aktualni(0, Zavolej<CIDString, &CIDString::Load>,
                                           Zavolej<CIDString, &CIDString::Store>) &&
         TridaKatalogu<CTeleso>(stream)
             .Aktualni(3, Zavolej<CTeleso, &CTeleso::Load3>, Zavolej<CTeleso, &CTeleso::Store>)
             .Starsi(2, Zavolej<CTeleso, &CTeleso::Load2>)
             .Starsi(1, Zavolej<CTeleso, &CTeleso::Load1>)
             .Starsi(0, Zavolej<CTeleso, &CTeleso::Load>) &&
         TridaKatalogu<CModel>(stream)
             .Aktualni(2, Zavolej<CModel, &CModel::Load2>, Zavolej<CModel, &CModel::Store>)
             .Starsi(1, Zavolej<CModel, &CModel::Load1>)
             .Starsi(0, Zavolej<CModel, &CModel::Load0>) &&
         TridaKatalogu<CRada>(stream)
             .Aktualni(3, Zavolej<CRada, &CRada::Load3>, Zavolej<CRada, &CRada::Store>)
             .Starsi(2, Zavolej<CRada, &CRada::Load2>)
             .Starsi(1, Zavolej<CRada, &CRada::Load1>)
             .Starsi(0, Zavolej<CRada, &CRada::Load0>) &&
         RegistrujZnacku(stream, Zavolej<CZnacka, &CZnacka::Load2>,
                         Zavolej<CZnacka, &CZnacka::Load1>, Zavolej<CZnacka, &CZnacka::Load0>) &&
         CIdPtrArrayBase::Register(&stream, 0);
}

// The header reader stands for every brand version the full read accepts, so
// a header-only read never fails on a file that reads in full.
BOOL RegisterCatalogueInfoClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterCatalogueInfoClasses()");
  return RegistrujZnacku(stream, Zavolej<CZnacka, &CZnacka::LoadInfo>,
                         Zavolej<CZnacka, &CZnacka::LoadInfo0>,
                         Zavolej<CZnacka, &CZnacka::LoadInfo0>);
}

int CheckCatalogueHeader(const char* nameField, const char* fileName) {
  if (strncmp(nameField, "TOBRA", 5) != 0) {
    if (fileName != nullptr) {
      CString text;
      text.Format("Soubor %s není souborem pro katalog těles.", fileName);
      AfxMessageBox(text, MB_OK);
    }
    return 0;
  }
  char digits[4] = {0};
  KopirujText(digits, nameField + 5);
  if (atoi(digits) <= 3) return 1;
  if (fileName != nullptr) {
    CString text;
    text.Format("Pro načtení souboru %s je třeba vyšší verze Tobrask.DLL.\n"
                "Kontaktujte firmu ZELMORA",
                fileName);
    AfxMessageBox(text, MB_OK);
  }
  return 0;
}

int OverHlavickuKatalogu(CIdStream& stream, size_t bytes, const char* fileName) {
  char head[50];
  if (bytes > sizeof head || !stream.ReadStart(head, bytes)) return HLAVICKA_NECITELNA;
  char nameField[13];
  KopirujText(nameField, head + 8, sizeof nameField);
  return CheckCatalogueHeader(nameField, fileName) ? HLAVICKA_PLATNA : HLAVICKA_ODMITNUTA;
}

namespace {

void Ohlas(int options, const CString& text) {
  if (options & CTENI_ZPRAVY)
    AfxMessageBox(text, MB_OK);
  else
    TRACE_E(text);
}

// Steps 2 to 5 of the reading sequence: the name field behind the brand's
// record header and ID.
int OverHlavicku(CIdStream& stream, const char* path, int options) {
  const size_t wanted = (options & CTENI_50) ? 50 : 20;
  switch (OverHlavickuKatalogu(stream, wanted, (options & CTENI_ZPRAVY) ? path : nullptr)) {
    case HLAVICKA_PLATNA: return 1;
    case HLAVICKA_NECITELNA: {
      CString text;
      text.Format("Chyba při ověřování souboru %s", path);
      Ohlas(options, text);
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

int NactiKatalog(const char* path, CZnacka& brand, int options, int* streamStatus) {
  CALL_STACK_MESSAGE("NactiKatalog(%s, %d)", path, options);
  CIdStream stream;
  int read = 0;
  if (!stream.Open(path, "rb", FALSE)) {
    CString text;
    text.Format("Nepodařilo se otevřít soubor:\n%s\n%s", path, (const char*)stream.GetFailureText(path));
    Ohlas(options, text);
  } else {
    const BOOL registered = (options & CTENI_HLAVICKA) ? RegisterCatalogueInfoClasses(stream)
                                                       : RegisterCatalogueClasses(stream);
    read = OverHlavicku(stream, path, options) && registered && stream.Get(&brand);
    read = stream.Close2() && read;
  }
  if (streamStatus != nullptr) *streamStatus = stream.Status;
  return read;
}

BOOL UlozKatalog(CIdStream& stream, const char* path, CZnacka& brand) {
  CALL_STACK_MESSAGE("UlozKatalog(%s)", path);
  if (!RegisterCatalogueClasses(stream) || !stream.Open(path, "wb", TRUE)) return FALSE;
  const BOOL stored = stream.Put(&brand);
  if (!stream.Close2() || !stored) return FALSE;
  brand.ZrusZmeny();
  return TRUE;
}

void ZpravaOUlozeni(CIdStream& stream, const char* path) {
  PMessageBox(nullptr, SaveFailureMessage(path, stream.GetFailureText(path)), stream.GetStatusText(),
              MB_OK | MB_ICONEXCLAMATION);
}

CString PriponaKatalogu(char kindLetter) {
  const char letter = (kindLetter == 'M' || kindLetter == 'A') ? kindLetter : 'P';
  CString extension;
  extension.Format("%c%c0", letter, FormatDigit());
  return extension;
}

CString SlozkaKatalogu(char kindLetter, const char* commonFolder, const char* documentsFolder) {
  CString folder;
  if (kindLetter == 'M')
    folder.Format("%sTelesa\\", documentsFolder);
  else if (kindLetter == 'A')
    folder.Format("%sRezududa_a\\Telesa\\", commonFolder);
  else
    folder.Format("%sRezududa_p\\Telesa\\", commonFolder);
  return folder;
}

CString SlozkaKataloguVyrobce(const char* commonFolder, const char* folderCode) {
  CString folder;
  folder.Format("%sRezududa_%s\\Telesa\\", commonFolder, folderCode);
  return folder;
}

CString CestaKatalogu(char kindLetter, const char* fileTitle, const char* commonFolder,
                      const char* documentsFolder) {
  return SlozkaKatalogu(kindLetter, commonFolder, documentsFolder) + fileTitle + "." +
         PriponaKatalogu(kindLetter);
}

CString CestaKataloguVyrobce(const char* fileTitle, const char* commonFolder,
                             const char* folderCode) {
  return SlozkaKataloguVyrobce(commonFolder, folderCode) + fileTitle + "." + folderCode;
}

char DruhKatalogu(const char* path) {
  const char* dot = strrchr(path, '.');
  return dot != nullptr ? dot[1] : '\0';
}

const char* JmenoSouboru(const char* path) { return PathFileName(path); }

CString TitulSouboru(const char* path) {
  const char* name = JmenoSouboru(path);
  const char* dot = strrchr(name, '.');
  return dot != nullptr ? CString(name, int(dot - name)) : CString(name);
}

}  // namespace tobrask
