/*
 * Moves footer contact data to and from the registry, and a job's header texts to and from a text
 * file. The contact texts lie in one plain record, and a single table of names, offsets and sizes
 * drives both their reading and their writing. Job files are read line by line into the caller's
 * record, and are written with the note last because the reader gives everything after it to the
 * note.
 */
#include "UdajeProTisk.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "CallStack.h"
#include "Folders.h"
#include "Registry.h"
#include "TemporaryFile.h"
#include "trace.h"

const char* const UDAJE_PRO_TISK = "UdajeProTisk";
const char* const ZAK_ZNACKA = "Údaje zakázky";

structUdajeProTisk g_UdajeProTisk;

structUdajeProTisk::structUdajeProTisk() {
  // Clearing the whole record is allowed only while it has plain fields and no virtual methods;
  // the indexes then start at 1, not 0.
  memset(this, 0, sizeof(*this));
  strcpy(Klic, UDAJE_PRO_TISK);
  index1 = index2 = index3 = 1;
}

CString SpolecnaSlozkaTisku() { return ProgramParentFolder() + "\\spolecne\\"; }

CString NazevRegistruTisku() { return DejNazevRegistruNeboVychozi(SpolecnaSlozkaTisku()); }

namespace {

// Each size is the full array in the record, ending null included, and must change together with
// the header: Web holds 71 bytes, so 70 characters.
const struct {
  const char* name;
  size_t offset;
  int size;
} kTexty[] = {
    {"Zpracovatel", offsetof(structUdajeProTisk, Zpracovatel), 56},
    {"Projektant", offsetof(structUdajeProTisk, Projektant), 56},
    {"Web", offsetof(structUdajeProTisk, Web), 71},
    {"Email", offsetof(structUdajeProTisk, Email), 56},
    {"Telefon", offsetof(structUdajeProTisk, Telefon), 56},
};

char* Text(structUdajeProTisk& udaje, size_t offset) { return reinterpret_cast<char*>(&udaje) + offset; }

// Works on a DWORD copy, so a failed transfer leaves index as it was. A negative index survives
// the round trip by its bits: -1 travels as 0xFFFFFFFF.
void TransferIndex(int mode, const char* company, const char* name, int32_t& index) {
  DWORD value = (DWORD)index;
  if (CPRegistry::TransferDword(mode, company, UDAJE_PRO_TISK, "", name, value)) index = (int32_t)value;
}

}  // namespace

int CtiUdajeProTisk(const char* company, structUdajeProTisk& udaje) {
  CALL_STACK_MESSAGE("CtiUdajeProTisk(%s, )", company);
  CString key;
  CPRegistry::MakeKeyPath(company, UDAJE_PRO_TISK, "", key);
  // Leaves before the record is touched; with the key present the answer is 1 even when single
  // values are missing.
  if (!CPRegistry::KeyExists(HKEY_CURRENT_USER, key)) return 0;
  for (const auto& t : kTexty)
    CPRegistry::TransferText(CPRegistry::READ_USER, company, UDAJE_PRO_TISK, "", t.name, Text(udaje, t.offset), t.size);
  TransferIndex(CPRegistry::READ_USER, company, "index1", udaje.index1);
  TransferIndex(CPRegistry::READ_USER, company, "index2", udaje.index2);
  TransferIndex(CPRegistry::READ_USER, company, "index3", udaje.index3);
  return 1;
}

void ZapisUdajeProTisk(const char* company, const structUdajeProTisk& udaje) {
  CALL_STACK_MESSAGE("ZapisUdajeProTisk(%s, )", company);
  structUdajeProTisk kopie = udaje;
  for (const auto& t : kTexty) {
    char* text = Text(kopie, t.offset);
    // Ends the text inside its array even if the caller filled every byte; done on the copy, as
    // the caller's record is const.
    text[t.size - 1] = 0;
    CPRegistry::TransferText(CPRegistry::WRITE_USER, company, UDAJE_PRO_TISK, "", t.name, text, t.size);
  }
  TransferIndex(CPRegistry::WRITE_USER, company, "index1", kopie.index1);
  TransferIndex(CPRegistry::WRITE_USER, company, "index2", kopie.index2);
  TransferIndex(CPRegistry::WRITE_USER, company, "index3", kopie.index3);
}

void LoadPrintData() {
  CALL_STACK_MESSAGE("LoadPrintData()");
  // The result is not needed: without the key the global record keeps what it held, at first the
  // constructor's values.
  CtiUdajeProTisk(NazevRegistruTisku(), g_UdajeProTisk);
}

// ---- Job-data files ---------------------------------------------------------

namespace {

CString Trimmed(const char* line) {
  CString text(line);
  text.TrimLeft();
  text.TrimRight();
  return text;
}

// Answers a pointer into the caller's record, or null for an unknown key, whose line the reader
// then skips.
CString* Field(structUdajeZakazky& udaje, const CString& key) {
  if (key == "archiv") return &udaje.Archiv;
  if (key == "stavba") return &udaje.Stavba;
  if (key == "misto") return &udaje.Misto;
  if (key == "investor") return &udaje.Investor;
  if (key == "datum") return &udaje.Datum;
  if (key == "poznamka") return &udaje.Poznamka;
  return nullptr;
}

}  // namespace

int CtiSouborZakazky(const char* path, structUdajeZakazky& udaje, CString& reason) {
  CALL_STACK_MESSAGE("CtiSouborZakazky(%s, , )", path);
  // Cleared so that an error number left by an earlier call cannot be reported as the reason.
  errno = 0;
  FILE* file = fopen(path, "r");
  if (!file) {
    reason = OpenFailureText(path, errno);
    return ZAK_NELZE_OTEVRIT;
  }
  CString line;
  // An empty file fails here too, and reason stays unset for ZAK_NENI_ZAK.
  if (!ReadTextLine(file, line) || line != ZAK_ZNACKA) {
    fclose(file);
    return ZAK_NENI_ZAK;
  }
  while (ReadTextLine(file, line)) {
    const CString trimmed = Trimmed(line);
    if (trimmed.IsEmpty() || trimmed[0] == ';') continue;
    // The value is everything after the first "=", as it was written: an
    // "=", blanks at its end and a lone CR in it read back the same.
    CString item(line);
    item.TrimLeft();
    // "stavba=A=B" splits into the key "stavba" and the value "A=B". A line without "=" is a key
    // with an empty value, so "misto" alone clears Misto.
    int equals = item.Find('=');
    CString key = equals >= 0 ? item.Left(equals) : trimmed;
    CString value = equals >= 0 ? item.Mid(equals + 1) : CString();
    CString* field = Field(udaje, key);
    if (!field) continue;
    *field = value;
    // The note runs to the end of the file: a later "datum=" line or one starting with ";" becomes
    // part of its text.
    if (key != "poznamka") continue;
    // Everything after the note's first line belongs to the note.
    while (ReadTextLine(file, line)) *field += "\r\n" + line;
  }
  fclose(file);
  return ZAK_OK;
}

int ZapisSouborZakazky(const char* path, const structUdajeZakazky& udaje, CString& reason) {
  CALL_STACK_MESSAGE("ZapisSouborZakazky(%s, , )", path);
  // A folder or a read-only file at the path is refused before anything is
  // written, not only when the new file would take its place.
  FILE* file = OpenTemporaryFile(path, "w");
  if (!file) {
    reason = WriteFailureText(path, errno);
    return ZAK_NELZE_ZAPSAT;
  }
  fprintf(file, "%s\n\n", ZAK_ZNACKA);
  fputs("; Údaje zakázky - uvodni znacka souboru. Bez ni nebude soubor nacten\n\n", file);
  fputs("; znak ';' uvozuje komentar, radek zacinajici znakem ';' nebude nacten\n\n", file);
  const struct {
    const char* key;
    const CString* value;
  } items[] = {{"archiv", &udaje.Archiv},
               {"stavba", &udaje.Stavba},
               {"misto", &udaje.Misto},
               {"investor", &udaje.Investor},
               {"datum", &udaje.Datum}};
  for (const auto& item : items) fprintf(file, ";%s\n%s=%s\n\n", item.key, item.key, (const char*)*item.value);
  // The note's lines end in CR LF, which the file's text mode writes for a
  // line feed; a lone CR stays.
  CString note = udaje.Poznamka;
  // Left in, the CR would be doubled on disk, as text mode adds its own before each line feed.
  note.Replace("\r\n", "\n");
  fprintf(file, ";poznamka\npoznamka=%s\n", (const char*)note);
  // The old file stays whole until the new one is complete.
  unsigned long long size = 0;
  // The prints above go unchecked because a failed write shows up here.
  const int err = CloseIntoPlace(file, path, &size);
  if (err == 0) return ZAK_OK;
  reason = WriteFailureText(path, err, size);
  return ZAK_NELZE_ZAPSAT;
}
