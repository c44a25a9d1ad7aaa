/*
 * Loads and saves the catalogue's settings in the registry and works out the folders the catalogue
 * uses. The constructor puts in starting values and calls NastavSlozky, which finds Firma; the
 * registry transfers depend on it, so it has to come before any load or save. LoadSettings and
 * SaveSettings share the helpers PrenesInt, PrenesVyber and PrenesMrizky, where the mode alone
 * decides the direction. Fields are therefore given presets only when reading. The named settings
 * travel as one block of raw records with a separate count.
 */
#include "NastaveniKatalogu.h"

#include <string.h>

#include <vector>

#include "CallStack.h"
#include "Folders.h"
#include "Registry.h"
#include "trace.h"

namespace {

// These texts are the names under which values lie in the registry, so changing one leaves the
// users' stored values unread.
const char* const kProdukt = "TobraskKatalog";
const char* const kUmisteni = "Umístění oken";
const char* const kMrizky = "Nastavení mřížek";
const char* const kSplitter = "Poloha splitteru";
const char* const kVyber = "Vyber";
const char* const kKatalog = "Katalog";
const char* const kNastaveniVyberu = "Nastaveni_vyberu";

// Entry i names the stored value of Umisteni[i], so the order must follow the indexes used for the
// windows. A list shorter than UMISTENI would compile and leave null names at its end.
const char* const kNazvyUmisteni[CNastaveniKatalogu::UMISTENI] = {
    "KAL", "KAL2", "Vyber", "Edit", "Telesa", "Rady", "Modely", "Obrazek", "ExpXLS", "KAL3"};
const char* const kNazvyMrizek[CNastaveniKatalogu::MRIZKY] = {
    "G1", "G2", "G3", "G4", "GM", "GR", "GT", "KAL", "Verze", "ExpXLS", "DimVELUNA"};
const char* const kNazvySplitteru[CNastaveniKatalogu::SPLITTERY] = {
    "Spl_V_x", "Spl_V_y", "Spl_H_x", "Spl_H_y", "Spl_H2_x", "Spl_H2_y"};
const char* const kVychoziSkupiny[5] = {"1 první skupina", "2 druhá skupina", "3 třetí skupina",
                                        "4 čtvrtá skupina", "5 pátá skupina"};

// A bounded copy that never reads past the source field, whose text may lack
// its terminating zero when it comes from the registry.
template <int N> void KopirujPole(char (&destination)[N], const char (&source)[N]) {
  const void* end = memchr(source, 0, N);
  // Without a zero in the source the last character gives way to the terminator: a field of 4
  // holding "ABCD" becomes "ABC".
  const size_t length = end ? static_cast<const char*>(end) - source : N - 1;
  memmove(destination, source, length);
  destination[length] = 0;
}

// The comparison stops at the first zero, so leftover bytes behind it do not make equal texts
// differ, and at N when there is no zero.
template <int N> bool StejnePole(const char (&a)[N], const char (&b)[N]) { return strncmp(a, b, N) == 0; }

template <int N> void NastavText(char (&destination)[N], const char* source) {
  // strncpy adds no zero when the source fills the N - 1 characters, hence the explicit one below.
  strncpy(destination, source, N - 1);
  destination[N - 1] = 0;
}

CString SBackslashem(const CString& folder) {
  // An empty folder stays empty, since a lone backslash would mean the root of the drive.
  // "D:\Data" becomes "D:\Data\", and "D:\Data\" is returned as it is.
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '\\') return folder;
  return folder + "\\";
}

}  // namespace

structNastaveni::structNastaveni() {
  // Clearing the whole object also clears padding and the unused ends of the texts, which matters
  // because records are stored as raw bytes. It is allowed only while the structure holds plain
  // fields: a CString or a virtual method would be destroyed by it.
  memset(this, 0, sizeof(*this));
  Druh = 'P';
  Vykon_min = 98;
  Vykon_max = 115;
  Delka_min = 150;
  Delka_max = 50;
}

structNastaveni& structNastaveni::operator=(const structNastaveni& source) {
  if (this == &source) return *this;
  Druh = source.Druh;
  // The texts go through KopirujPole because the source may be raw registry bytes without a
  // terminating zero; the target's texts are always terminated.
  KopirujPole(Nazev, source.Nazev);
  KopirujPole(Znacka, source.Znacka);
  KopirujPole(Model, source.Model);
  KopirujPole(Typ, source.Typ);
  KopirujPole(Omezeni, source.Omezeni);
  Vykon_min = source.Vykon_min;
  Vykon_max = source.Vykon_max;
  Delka_min = source.Delka_min;
  Delka_max = source.Delka_max;
  Vse = source.Vse;
  Vyska = source.Vyska;
  Hloubka = source.Hloubka;
  Delka = source.Delka;
  return *this;
}

bool structNastaveni::operator==(const structNastaveni& other) const {
  return Druh == other.Druh && StejnePole(Nazev, other.Nazev) && StejnePole(Znacka, other.Znacka) &&
         StejnePole(Model, other.Model) && StejnePole(Typ, other.Typ) && StejnePole(Omezeni, other.Omezeni) &&
         Vykon_min == other.Vykon_min && Vykon_max == other.Vykon_max && Delka_min == other.Delka_min &&
         Delka_max == other.Delka_max && Vse == other.Vse && Vyska == other.Vyska && Hloubka == other.Hloubka;
}

CNastaveniKatalogu::CNastaveniKatalogu(const char* libraryPath, HWND)
    : Sablona(0), Jazyk(0), ti(20.0), tw1(75.0), tw2(65.0), Fi1(1.0), Fi2(1.0), Fi3(1.0), QTp(0),
      Vykon_min(98), Vykon_max(115), TL(0), Delka_min(150), Delka_max(50), Delka(0), NaSirku(0), Oblibene(0),
      Vyber(0), NezobrazovatDotazNaUlozeni(0), VybraneNastaveni(-1), Produkt(kProdukt), PocetVyplne(0) {
  CALL_STACK_MESSAGE("CNastaveniKatalogu::CNastaveniKatalogu(%s, )", libraryPath);
  memset(Umisteni, 0, sizeof(Umisteni));
  for (double& position : Splitter) position = 0;
  strcpy(Ext, "P70");
  NastavSlozky(libraryPath);
}

void CNastaveniKatalogu::NastavSlozkuKatalogu() {
  CString documents;
  // A failed read and an empty value both lead to the common folder. With "D:\Dok" stored the
  // result is "D:\Dok\Rezududa_M\"; otherwise, for a root of "C:\App", it is
  // "C:\App\spolecne\Rezududa_M\".
  if (CPRegistry::TransferString(CPRegistry::READ_USER, Firma, "Path", nullptr, "DOCUMENTS", documents) &&
      !documents.IsEmpty())
    SlozkaKatalogu = SBackslashem(documents) + "Rezududa_M\\";
  else
    SlozkaKatalogu.Format("%sRezududa_M\\", static_cast<const char*>(SpolecnaSlozka));
}

void CNastaveniKatalogu::NajdiNapovedu(HWND owner) {
  char help[MAX_PATH] = "";
  // Napoveda is left empty when no help file is found, so an empty text means no help.
  Napoveda = GetHelpPath(owner, "Rezududa", help, MAX_PATH) ? help : "";
}

void CNastaveniKatalogu::NastavSlozky(const char* libraryPath) {
  // The library sits in the common folder, as a program in its program folder.
  const CString root = ProgramParentFolder(libraryPath);
  // The folder members end with a backslash, so names can be appended directly; root and
  // companyFolder do not.
  SpolecnaSlozka.Format("%s\\spolecne\\", static_cast<const char*>(root));
  KorenovaSlozka = root + "\\";

  CString companyFolder;
  companyFolder.Format("%s\\spolecne", static_cast<const char*>(root));
  // Firma must be known before the two registry lookups that follow, and SpolecnaSlozka before
  // their fallbacks.
  Firma = DejNazevRegistruNeboVychozi(companyFolder);
  NastavSlozkuKatalogu();

  CString appData;
  if (CPRegistry::TransferString(CPRegistry::READ_MACHINE, Firma, "Common", "Path", "APPDATA", appData) &&
      !appData.IsEmpty())
    SlozkaExportu = SBackslashem(appData) + "Rezududa_exp\\";
  else
    SlozkaExportu.Format("%sRezududa_exp\\", static_cast<const char*>(SpolecnaSlozka));
}

// Gives the mode for LoadSettings: the user's own values once the product's key exists under the
// current user, the defaults until then.
int CNastaveniKatalogu::RezimNacteni() const {
  CString key;
  key.Format("Software\\%s\\%s", static_cast<const char*>(Firma), static_cast<const char*>(Produkt));
  return CPRegistry::KeyExists(HKEY_CURRENT_USER, key) ? CPRegistry::READ_USER : CPRegistry::READ_DEFAULTS;
}

int CNastaveniKatalogu::PrenesInt(int mode, const char* section, const char* name, int& value) {
  // The round trip through DWORD keeps negative numbers: -1 travels as 0xFFFFFFFF and comes back
  // as -1. The value is assigned whatever the transfer answers, so callers put their preset in
  // first.
  DWORD stored = static_cast<DWORD>(value);
  const int moved = CPRegistry::TransferDword(mode, Firma, Produkt, section, name, stored);
  value = static_cast<int>(stored);
  return moved;
}

// The section "Vyber"; mode 0 writes, else reads.
void CNastaveniKatalogu::PrenesVyber(int mode) {
  struct Real { const char* name; double* field; double fallback; };
  const Real reals[] = {{"ti", &ti, 20.0}, {"tw1", &tw1, 75.0}, {"tw2", &tw2, 65.0},
                        {"Fi1", &Fi1, 1.0}, {"Fi2", &Fi2, 1.0},  {"Fi3", &Fi3, 1.0}};
  for (const Real& real : reals) {
    CPRegistry::TransferDouble(mode, Firma, Produkt, kVyber, real.name, *real.field);
    // Written as a negated comparison so that NaN is caught along with zero and negative numbers:
    // a stored tw1 of -5 is read as 75. When writing, the field is left alone.
    if (mode != CPRegistry::WRITE_USER && !(*real.field > 0)) *real.field = real.fallback;
  }
  struct Whole { const char* name; int* field; int preset; };
  const Whole wholes[] = {{"QTp", &QTp, 1500},          {"Vykon_min", &Vykon_min, 98}, {"Vykon_max", &Vykon_max, 115},
                          {"TL", &TL, 1000},            {"Delka_min", &Delka_min, 150}, {"Delka_max", &Delka_max, 50},
                          {"Delka", &Delka, 1},         {"Na sirku", &NaSirku, 0},      {"Jazyk", &Jazyk, 0}};
  for (const Whole& whole : wholes) {
    // The preset goes in before the read, as the value to start from. In a write it would
    // overwrite the very setting to be saved.
    if (mode != CPRegistry::WRITE_USER) *whole.field = whole.preset;
    PrenesInt(mode, kVyber, whole.name, *whole.field);
  }
}

// The grid layouts; mode 0 writes, else reads. A damaged layout is read as
// empty and invalid, and the others are still read.
void CNastaveniKatalogu::PrenesMrizky(int mode) {
  for (int i = 0; i < MRIZKY; ++i)
    CPRegistry::TransferGridConfig(mode, Firma, Produkt, kMrizky, kNazvyMrizek[i], Mrizky[i]);
}

int CNastaveniKatalogu::LoadSettings(int mode) {
  CALL_STACK_MESSAGE("CNastaveniKatalogu::LoadSettings(%d)", mode);
  // The write mode is refused as well: the shared helpers would otherwise store the current values
  // instead of loading them.
  if (mode != CPRegistry::READ_USER && mode != CPRegistry::READ_DEFAULTS) return 0;
  for (int i = 0; i < UMISTENI; ++i)
    CPRegistry::TransferBinary(mode, Firma, Produkt, kUmisteni, kNazvyUmisteni[i], &Umisteni[i],
                                     sizeof(WINDOWPLACEMENT));
  PrenesMrizky(mode);
  Sablona = SABLONA_NA_VYSKU;
  PrenesInt(mode, kMrizky, "KALDlg", Sablona);
  for (int i = 0; i < SPLITTERY; ++i)
    CPRegistry::TransferDouble(mode, Firma, Produkt, kSplitter, kNazvySplitteru[i], Splitter[i]);
  PrenesVyber(mode);

  // Emptied first, so that the test after the read can tell that nothing was stored; an earlier
  // extension would otherwise pass for a loaded one.
  Ext[0] = 0;
  CPRegistry::TransferText(mode, Firma, Produkt, kKatalog, "Ext", Ext, sizeof(Ext));
  if (Ext[0] == 0) strcpy(Ext, "P70");
  PrenesInt(mode, kKatalog, "Oblibene", Oblibene);
  PrenesInt(mode, kKatalog, "Vyber", Vyber);
  PrenesInt(mode, kKatalog, "NezobrazovatDotazNaUlozeni", NezobrazovatDotazNaUlozeni);

  VybraneNastaveni = -1;
  PrenesInt(mode, kNastaveniVyberu, "Vybrane nastaveni", VybraneNastaveni);
  // The block is read into a copy, so a failed read leaves PosledniNastaveni as it was. The
  // assignment also terminates texts that came without a zero.
  structNastaveni last(PosledniNastaveni);
  if (CPRegistry::TransferBinary(mode, Firma, Produkt, kNastaveniVyberu, "PosledniNastaveni", &last,
                                       sizeof(last)))
    PosledniNastaveni = last;
  // Has to follow the read of VybraneNastaveni, because it sets that index to 0 or -1 when no
  // stored settings can be used.
  NactiPojmenovana(mode);
  return 1;
}

void CNastaveniKatalogu::NactiPojmenovana(int mode) {
  // A repeated load replaces the list instead of appending to it.
  Nastaveni.DeleteAll();
  int count = 0;
  PrenesInt(mode, kNastaveniVyberu, "Pocet nastaveni", count);
  // The stored count is trusted only as far as the stored block reaches: a
  // damaged count would otherwise make that many empty settings.
  std::vector<BYTE> bytes;
  if (count > 0 && CPRegistry::ReadBinary(mode, Firma, Produkt, kNastaveniVyberu, "Nastaveni", bytes)) {
    // The division drops an incomplete last record: a block of two and a half records gives 2, and
    // a count of 5 is then lowered to 2.
    const size_t stored = bytes.size() / sizeof(structNastaveni);
    if (static_cast<size_t>(count) > stored) count = static_cast<int>(stored);
    for (int i = 0; i < count; ++i) {
      structNastaveni record;
      // The byte buffer is copied into a real record instead of being cast, so the record is
      // properly aligned.
      memcpy(static_cast<void*>(&record), bytes.data() + i * sizeof(structNastaveni), sizeof record);
      Nastaveni.Add(new structNastaveni(record));
    }
  }
  // Reached with an empty list when the count is zero or negative, the block cannot be read, or it
  // is shorter than one record.
  if (Nastaveni.Count == 0) PridejVychozi();
  // With the list still empty no index would be valid, so none is chosen.
  if (Nastaveni.Count == 0) VybraneNastaveni = -1;
}

void CNastaveniKatalogu::PridejVychozi() {
  for (const char* name : kVychoziSkupiny) {
    structNastaveni* record = new structNastaveni;
    if (!record) return;
    NastavText(record->Nazev, name);
    Nastaveni.Add(record);
  }
  // Index 0 selects the first of the default groups just added, whatever index was loaded before.
  VybraneNastaveni = 0;
}

int CNastaveniKatalogu::SaveSettings() {
  CALL_STACK_MESSAGE("CNastaveniKatalogu::SaveSettings()");
  const int mode = CPRegistry::WRITE_USER;
  // Sections and names must stay the same as in LoadSettings, which reads these values back.
  for (int i = 0; i < UMISTENI; ++i)
    CPRegistry::TransferBinary(mode, Firma, Produkt, kUmisteni, kNazvyUmisteni[i], &Umisteni[i],
                                     sizeof(WINDOWPLACEMENT));
  PrenesMrizky(mode);
  PrenesInt(mode, kMrizky, "KALDlg", Sablona);
  for (int i = 0; i < SPLITTERY; ++i)
    CPRegistry::TransferDouble(mode, Firma, Produkt, kSplitter, kNazvySplitteru[i], Splitter[i]);
  PrenesVyber(mode);
  CPRegistry::TransferText(mode, Firma, Produkt, kKatalog, "Ext", Ext, sizeof(Ext));
  PrenesInt(mode, kKatalog, "Oblibene", Oblibene);
  PrenesInt(mode, kKatalog, "Vyber", Vyber);
  PrenesInt(mode, kNastaveniVyberu, "Vybrane nastaveni", VybraneNastaveni);
  CPRegistry::TransferBinary(mode, Firma, Produkt, kNastaveniVyberu, "PosledniNastaveni", &PosledniNastaveni,
                                   sizeof(PosledniNastaveni));
  // An empty list writes neither count nor block, so those already stored remain. The test also
  // guarantees that records[0] below exists.
  if (Nastaveni.Count > 0) {
    int count = Nastaveni.Count;
    PrenesInt(mode, kNastaveniVyberu, "Pocet nastaveni", count);
    // Nastaveni holds pointers to separate objects, so the records are first gathered in one
    // contiguous array. 5 settings are then written as a single block of 5 times the record size,
    // the layout that NactiPojmenovana divides up again.
    TDirectArray<structNastaveni> records(count, 1);
    for (int i = 0; i < count; ++i) records.Add(*Nastaveni[i]);
    CPRegistry::TransferBinary(mode, Firma, Produkt, kNastaveniVyberu, "Nastaveni", &records[0],
                                     count * static_cast<int>(sizeof(structNastaveni)));
  }
  return 1;
}
