// Loading catalogues for selection: the folder of a kind, the brand list with
// its '7' fallback, one catalogue file with its favourites, the stock
// pseudo-brand and the favourites writer.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "Folders.h"
#include "CteniProHostitele.h"
#include "KatalogSoubor.h"
#include "Oblibene.h"
#include "SeznamSkladu.h"
#include "StavKnihovny.h"
#include "VyberKatalogu.h"
#include "idstream.h"
#include "strutil.h"
#include "trace.h"

namespace tobrask {

namespace {

// A fixed field's text, never read past the field.
template <int N> CString Text(const char (&field)[N]) {
  // A field filled to its last byte has no terminator; its text is then all N characters.
  const void* end = memchr(field, 0, N);
  return CString(field, end ? static_cast<int>(static_cast<const char*>(end) - field) : N);
}

CString SystemovaChyba(DWORD code) { return SystemErrorText(code); }

}  // namespace

bool CVyberKatalogu::JeVyrobce() const {
  return Stav.Edice && (Stav.Edice->Druh == EDICE_VYROBCE_7 || Stav.Edice->Druh == EDICE_VYROBCE_8);
}

void CVyberKatalogu::NastavAdresar() {
  Slozka = JeVyrobce() ? SlozkaKataloguVyrobce(Knihovna.SpolecnaSlozka, Stav.KodVyrobce)
                       : SlozkaKatalogu(Nastaveni.Druh, Knihovna.SpolecnaSlozka, Knihovna.SlozkaKatalogu);
}

// Kind 'P' gives "*.P80" in format 8 and "*.P70" otherwise. A manufacturer's edition uses its code
// as the whole extension.
CString CVyberKatalogu::Vzor() const {
  CString pattern;
  if (JeVyrobce())
    pattern.Format("%s*.%s", static_cast<const char*>(Slozka), Stav.KodVyrobce);
  else
    pattern.Format("%s*.%c%s", static_cast<const char*>(Slozka), Nastaveni.Druh, g_FormatKatalogu ? "80" : "70");
  return pattern;
}

// Rebuilds Znacky from the headers of the files in the current folder and then adds the stock
// brand. The working copies are cleared first, and the combos must be refilled afterwards, because
// their items hold addresses of the old entries.
void CVyberKatalogu::NactiData() {
  CALL_STACK_MESSAGE("CVyberKatalogu::NactiData()");
  ZapomenVysledek();
  PracovniZnacka.Clear();
  PracovniModel.Clear();
  PracovniRada.Clear();
  NastavAdresar();
  const CString pattern = Vzor();
  Znacky.DeleteAll();
  // The stock brand was itself an entry of Znacky, so this pointer must not outlive the list.
  Sklad = nullptr;
  // Remembers the digit with which this list was found. After the fallback g_FormatKatalogu is
  // back at 1, yet NactiVybranouZnacku must still open the files under the old extension.
  CisliceSeznamu = FormatDigit();

  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool fallback = Knihovna.Ext[0] == 'M' ||
                          (Stav.Edice && Stav.Edice->Druh == EDICE_VLASTNI && Stav.Edice->FormatKatalogu);
    // FormatZalozni limits the fallback to one nested call. If that call finds no files either, it
    // reports the failure with its own pattern.
    if (fallback && g_FormatKatalogu && !FormatZalozni) {
      FormatZalozni = 1;
      g_FormatKatalogu = 0;
      Knihovna.Ext[1] = '7';
      NactiData();
      // The fallback holds only for this one listing, so the global format and the extension are
      // restored whatever the nested call found.
      g_FormatKatalogu = 1;
      Knihovna.Ext[1] = '8';
      FormatZalozni = 0;
      return;
    }
    CString text;
    text.Format("Volaní FindFirstFile() s cestou:\n%s\nnebylo úspěšné.\n%s", static_cast<const char*>(pattern),
                static_cast<const char*>(SystemovaChyba(error)));
    TRACE_E(text);
    return;
  }
  CWaitCursor cursor;
  do PridejSoubor(Slozka, found.cFileName);
  while (FindNextFileA(search, &found));
  // NactiSklad leaves Sklad null when no stock radiator could be read, and then no brand is added.
  NactiSklad();
  if (Sklad) Znacky.Add(Sklad);
  FindClose(search);
}

void CVyberKatalogu::NactiCeniky(const char* radiators, const char* convectors) {
  CALL_STACK_MESSAGE("CVyberKatalogu::NactiCeniky(%s, %s)", radiators, convectors);
  ZapomenVysledek();
  PracovniZnacka.Clear();
  PracovniModel.Clear();
  PracovniRada.Clear();
  Znacky.DeleteAll();
  Sklad = nullptr;
  for (const char* path : {radiators, convectors}) {
    CZnacka brand;
    if (path == nullptr || !NactiZnacku(brand, path, 1)) continue;
    CZnacka* copy = new CZnacka(brand);
    // The full path replaces the title set by NactiZnacku, because in the manufacturer's dialog
    // NactiVybranouZnacku opens FileTitle as a path.
    copy->FileTitle = path;
    Znacky.Add(copy);
  }
}

void CVyberKatalogu::PridejSoubor(const char* folder, const char* name) {
  const size_t length = strlen(name);
  // Favourites files share the pattern.
  if (length >= 3 && StrICmp(name + length - 3, "obl") == 0) return;
  const CString path = CString(folder) + name;
  TRACE_I(path);
  CZnacka brand;
  // Only the header is read for the list; a file that cannot be read is left out and the others
  // still appear.
  if (!NactiZnacku(brand, path, 1)) return;
  CZnacka* copy = new CZnacka(brand);
  // The title without the last extension, so that a name with more dots is
  // read back from the same file when chosen.
  copy->FileTitle = TitulSouboru(name);
  Znacky.Add(copy);
}

// Reads a catalogue, or just its header, and then the favourites where the edition and the dialog
// use them. The result is that of the catalogue alone; whether favourites were found does not
// change it.
int CVyberKatalogu::NactiZnacku(CZnacka& brand, const char* path, int headerOnly) {
  CALL_STACK_MESSAGE("CVyberKatalogu::NactiZnacku(, %s, %d)", path, headerOnly);
  CWaitCursor cursor;
  structOtevreniKatalogu how;
  how.Bajtu = 50;
  how.ZpravaHlavicky = false;
  how.JenHlavicka = headerOnly != 0;
  const int read = CtiKatalog(path, brand, cursor, nullptr, how);
  if (!read) return 0;
  if (DialogVyrobce) {
    // Its own rule: the title in every edition, favourites only outside a
    // manufacturer's edition and while the export's mode has bit 2 clear.
    brand.FileTitle = TitulSouboru(path);
    if (!JeVyrobce() && !(Stav.RezimVELUNA & 2)) NactiOblibene(brand, path, Knihovna.SlozkaKatalogu);
  } else if (Stav.Edice && !JeVyrobce() && !DialogVyberu) {
    NactiOblibene(brand, path, Knihovna.SlozkaKatalogu);
  }
  return read;
}

void CVyberKatalogu::NactiVybranouZnacku() {
  PracovniZnacka.Clear();
  PriponaPracovniZnacky.Empty();
  // With no brand selected the working brand stays empty, and so does the model list built from
  // it.
  CZnacka* chosen = reinterpret_cast<CZnacka*>(ComboZnacka.VybranaData(0));
  if (chosen == nullptr) return;
  // The number -1 marks the stock brand set up by NactiSklad. It has no file of its own, so it is
  // copied from memory and its extension stays empty.
  if (chosen->BrandNumber == -1) {
    PracovniZnacka = *chosen;
    PracovniZnacka.FileTitle = chosen->FileTitle;
    PracovniZnacka.NastavVazby();
    return;
  }
  if (DialogVyrobce) {
    NactiZnacku(PracovniZnacka, chosen->FileTitle, 0);
    return;
  }
  if (JeVyrobce()) {
    PriponaPracovniZnacky = Stav.KodVyrobce;
  } else {
    const char kind = Nastaveni.Druh ? Nastaveni.Druh : 'P';
    // Kind 'P' and a list found with digit 7 give "P70", whatever the global format is now.
    PriponaPracovniZnacky.Format("%c%c0", kind, CisliceSeznamu);
  }
  const CString path = Slozka + chosen->FileTitle + "." + PriponaPracovniZnacky;
  NactiZnacku(PracovniZnacka, path, 0);
}

void CVyberKatalogu::NactiSklad() {
  CALL_STACK_MESSAGE("CVyberKatalogu::NactiSklad()");
  if (Sklad == nullptr) Sklad = new CZnacka;
  Sklad->Clear();
  Sklad->BrandNumber = -1;
  KopirujText(Sklad->BrandName, " Sklad");
  Sklad->FileTitle = " Sklad";
  // Under DIM_SKLAD, Hloubka carries the value that names the host's list, not a depth. It is
  // cleared after one use so that the same value is not looked up again.
  if ((Pozadavek.Priznaky & DIM_SKLAD) && Pozadavek.Hloubka != 0) {
    const structDimenzovani* const* list = SeznamSkladu(Pozadavek.Hloubka);
    Pozadavek.Hloubka = 0;
    CWaitCursor cursor;
    // The list is an array of pointers closed by a null one.
    for (int i = 0; list != nullptr && list[i] != nullptr; i++) PridejTelesoSkladu(*list[i]);
  }
  Sklad->NastavVazby();
  // A brand without models is deleted, so the caller needs to test only the pointer.
  if (Sklad->Models.Count == 0) {
    delete Sklad;
    Sklad = nullptr;
  }
}

// Finds one stock element in its catalogue and adds a copy to the stock brand under its own model
// and row. Two radiators of one row thus give one model, one row and two radiators. An element
// whose file or product number is not found is skipped.
void CVyberKatalogu::PridejTelesoSkladu(const structDimenzovani& element) {
  // An element of another size or version is not a record of this layout.
  if (element.Velikost != DIMENZOVANI_VELIKOST || element.Verze != DIMENZOVANI_VERZE) {
    TRACE_E("Prvek seznamu skladu ma velikost " << element.Velikost << " a verzi " << element.Verze);
    return;
  }
  const CString source = Text(element.Soubor);
  const CString product = Text(element.CisloVyrobku);
  // Only the file's name is kept; the folder is worked out for this installation, from the kind
  // that the name itself shows.
  const char* name = JmenoSouboru(source);
  const CString path = JeVyrobce() ? SlozkaKataloguVyrobce(Knihovna.SpolecnaSlozka, Stav.KodVyrobce) + name
                                   : SlozkaKatalogu(DruhKatalogu(name), Knihovna.SpolecnaSlozka,
                                                    Knihovna.SlozkaKatalogu) + name;
  CWaitCursor cursor;
  CZnacka file;
  structOtevreniKatalogu how;
  how.Neotevren = "Nepodařilo se načíst soubor:\n%s\n%s";
  if (!CtiKatalog(path, file, cursor, nullptr, how)) return;
  file.NastavVazby();
  CTeleso* radiator = file.NajdiTeleso(product);
  if (radiator == nullptr || radiator->Row == nullptr || radiator->Row->Model == nullptr) return;
  const CRada& row = *radiator->Row;
  const CModel& model = *row.Model;
  CModel* stockModel = Sklad->NajdiModel(model.Name);
  if (stockModel == nullptr) {
    stockModel = new CModel(model);
    // The copied model brings all its rows, and a copied row all its radiators. They are emptied
    // so that only stocked items appear.
    stockModel->Rows.Array.DeleteAll();
    Sklad->Models.Array.Add(stockModel);
  }
  CRada* stockRow = stockModel->NajdiRadu(row.Name);
  if (stockRow == nullptr) {
    stockRow = new CRada(row);
    stockRow->Radiators.Array.DeleteAll();
    stockModel->Rows.Array.Add(stockRow);
  }
  // A product listed twice by the host is added once.
  if (stockRow->NajdiTeleso(product) == nullptr) {
    CTeleso* copy = new CTeleso(*radiator);
    copy->SourceFile = source;
    stockRow->Radiators.Array.Add(copy);
  }
}

// Having nothing to save, as in a manufacturer's edition or for a brand without a title, also
// counts as success.
int CVyberKatalogu::UlozOblibene(CZnacka* brand) {
  CALL_STACK_MESSAGE("CVyberKatalogu::UlozOblibene()");
  if (JeVyrobce() || brand == nullptr || brand->FileTitle.IsEmpty()) return 1;
  // The reader looks for the catalogue's own name with "obl": write that one.
  CString extension = PriponaPracovniZnacky;
  // The extension remembered at loading belongs to the working brand only; for another brand it is
  // put together from the kind and the list's digit.
  if (brand != &PracovniZnacka || extension.IsEmpty())
    extension.Format("%c%c0", Nastaveni.Druh ? Nastaveni.Druh : 'P', CisliceSeznamu);
  return ZapisOblibene(*brand, Knihovna.SlozkaKatalogu, extension);
}

}  // namespace tobrask
