#include "KatalogSoubor.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "CallStack.h"
#include "Registrace.h"
#include "Znacka.h"
#include "trace.h"

namespace tobrask {

namespace {

const WORD VERZE_ZNACKY_FORMAT8 = 80;

}  // namespace

BOOL RegisterCatalogueClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterCatalogueClasses()");
  const WORD brandVersion = g_FormatKatalogu ? VERZE_ZNACKY_FORMAT8 : 2;
  return Registruj<CIDString, &CIDString::Store, &CIDString::Load>(stream, 0) &&
         Registruj<CTeleso, &CTeleso::Store, &CTeleso::Load3>(stream, 3) &&
         RegistrujCteni<CTeleso, &CTeleso::Load2>(stream, 2) &&
         RegistrujCteni<CTeleso, &CTeleso::Load1>(stream, 1) &&
         RegistrujCteni<CTeleso, &CTeleso::Load>(stream, 0) &&
         Registruj<CModel, &CModel::Store, &CModel::Load2>(stream, 2) &&
         RegistrujCteni<CModel, &CModel::Load1>(stream, 1) &&
         RegistrujCteni<CModel, &CModel::Load0>(stream, 0) &&
         Registruj<CRada, &CRada::Store, &CRada::Load3>(stream, 3) &&
         RegistrujCteni<CRada, &CRada::Load2>(stream, 2) &&
         RegistrujCteni<CRada, &CRada::Load1>(stream, 1) &&
         RegistrujCteni<CRada, &CRada::Load0>(stream, 0) &&
         Registruj<CZnacka, &CZnacka::Store, &CZnacka::Load2>(stream, brandVersion) &&
         (brandVersion == 2 || RegistrujCteni<CZnacka, &CZnacka::Load2>(stream, 2)) &&
         RegistrujCteni<CZnacka, &CZnacka::Load1>(stream, 1) &&
         RegistrujCteni<CZnacka, &CZnacka::Load0>(stream, 0) &&
         CIdPtrArrayBase::Register(&stream, 0);
}

// The header reader stands for every brand version the full read accepts, so
// a header-only read never fails on a file that reads in full.
BOOL RegisterCatalogueInfoClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterCatalogueInfoClasses()");
  const WORD brandVersion = g_FormatKatalogu ? VERZE_ZNACKY_FORMAT8 : 2;
  return Registruj<CZnacka, &CZnacka::Store, &CZnacka::LoadInfo>(stream, brandVersion) &&
         (brandVersion == 2 || RegistrujCteni<CZnacka, &CZnacka::LoadInfo>(stream, 2)) &&
         RegistrujCteni<CZnacka, &CZnacka::LoadInfo0>(stream, 1) &&
         RegistrujCteni<CZnacka, &CZnacka::LoadInfo0>(stream, 0);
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

namespace {

void Ohlas(int options, const CString& text) {
  if (options & CTENI_ZPRAVY)
    AfxMessageBox(text, MB_OK);
  else
    TRACE_E(text);
}

// Steps 2 to 5 of the reading sequence: the name field behind the brand's
// record header and ID, then back to the start.
int OverHlavicku(CIdStream& stream, const char* path, int options) {
  char head[50];
  const size_t wanted = (options & CTENI_50) ? 50 : 20;
  if (fread(head, 1, wanted, stream.HFile) < wanted) {
    CString text;
    text.Format("Chyba při ověřování souboru %s", path);
    Ohlas(options, text);
    return 0;
  }
  char nameField[13];
  KopirujText(nameField, head + 8, sizeof nameField);
  if (!CheckCatalogueHeader(nameField, (options & CTENI_ZPRAVY) ? path : nullptr)) return 0;
  return stream.Seek(0);
}

}  // namespace

int NactiKatalog(const char* path, CZnacka& brand, int options, int* streamStatus) {
  CALL_STACK_MESSAGE("NactiKatalog(%s, %d)", path, options);
  CIdStream stream;
  int read = 0;
  if (!stream.Open(path, "rb", FALSE)) {
    CString text;
    text.Format("Nepodařilo se otevřít soubor:\n%s\n%s", path, stream.GetErrnoText());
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
  return stream.Close2() && stored;
}

void ZpravaOUlozeni(CIdStream& stream, const char* path) {
  CString text;
  text.Format("Nepodařilo se uložit soubor:\n%s\n%s", path, stream.GetErrnoText());
  PMessageBox(nullptr, text, stream.GetStatusText(), MB_OK | MB_ICONEXCLAMATION);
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

const char* JmenoSouboru(const char* path) {
  const char* name = path;
  for (const char* c = path; *c != '\0'; c++)
    if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
  return name;
}

CString TitulSouboru(const char* path) {
  const char* name = JmenoSouboru(path);
  const char* dot = strrchr(name, '.');
  return dot != nullptr ? CString(name, int(dot - name)) : CString(name);
}

}  // namespace tobrask
