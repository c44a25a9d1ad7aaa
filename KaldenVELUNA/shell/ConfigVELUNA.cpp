/*
 * Holds the program's settings and moves them to and from the stored profile. Transfer is one
 * description for both directions: each value is named once with its section and entry, and the
 * transfer object's Mode decides whether it is read or written. After a read, FixUpAfterReading
 * completes the folders and forces the paper orientation. The grid layouts are objects owned by
 * the configuration, made in the constructor and freed in the destructor.
 */
#include "ConfigVELUNA.h"

#include <string.h>

#include "CallStack.h"
#include "Folders.h"
#include "GridConfiguration.h"
#include "Nenastaveno.h"
#include "pstring.h"
#include "strutil.h"
#include "trace.h"

// Entry i names the stored layout of m_GridLayouts[i]. The order is therefore fixed: swapping two
// keys would give each of the two grids the other's saved columns.
const char* const CConfigVELUNA::GridLayoutKeys[GRID_LAYOUTS] = {
  "PageVeluna1Grid1", "PageVeluna1Grid2", "PageVeluna2Grid1", "PageVeluna2Grid2", "PageVeluna2Grid3",
  "PageVeluna2Grid4", "PageMisTelGrid1", "PageMisTelGrid2", "PagePSGrid1Config",
  "PageMistnostiGrid1Config", "PageMistnostiGrid2Config", "PageNavTelGrid1Config",
  "PageNavTelGrid2Config", "VazbyGridConfig"};

namespace {
// Section and entry names are the keys of settings already stored. Changing even a letter or an
// accent makes the old value unreachable, so they stay as spelt, with or without diacritics.
const char* const OKNA = "Umístění oken";
const char* const MRIZKY = "Nastavení mřížek";
const char* const IMPLICITNI = "Implicitni hodnoty";
const char* const BARVY = "Barvy";
const char* const PROGRAM = "Program";
const char* const ADRESARE = "Adresare";
const char* const TISK = "Nastaveni tisku";

// BOOL switches travel as profile ints.
void TransferSwitch(CPConfigTransfer& transfer, const char* section, const char* entry, BOOL& value) {
  // The transfer works on an unsigned variable by reference, so the switch goes through a local
  // one and is copied back whichever way the value travels.
  unsigned int number = (unsigned int)value;
  transfer.TransferUInt(section, entry, number);
  value = (BOOL)number;
}

// The cast to WORD and back keeps negative values: -1 travels as 65535 and returns as -1. The
// section is fixed to TISK, so this serves the page setup only.
void TransferShort(CPConfigTransfer& transfer, const char* entry, int16_t& value) {
  WORD word = (WORD)value;
  transfer.TransferWord(TISK, entry, word);
  value = (int16_t)word;
}

// The same round trip in 32 bits: -1 travels as 4294967295.
void TransferInt32(CPConfigTransfer& transfer, const char* entry, int32_t& value) {
  unsigned int number = (unsigned int)value;
  transfer.TransferUInt(TISK, entry, number);
  value = (int32_t)number;
}

}  // namespace

// An empty folder stays empty, so that "not set" does not turn into a path. The length test leaves
// room for the backslash and the closing zero: with MAX_PATH 260, a text of 258 characters is the
// longest one extended. The buffer must hold MAX_PATH characters.
void AddBackslashInPlace(char* folder) {
  if (*folder && strlen(folder) + 1 < MAX_PATH) AddBackslash(folder, folder);
}

// Minutes to milliseconds: 10 gives 600000. Zero gives 0, and so does a number that is negative
// when seen as an int, such as a stored -1. The cap comes before the multiplication, as an
// unsigned 32-bit product would wrap from 71583 minutes up.
UINT AutoSavePeriod(unsigned int minutes) {
  if (minutes == 0 || (int)minutes < 0) return 0;
  if (minutes > MAX_AUTOSAVE_MINUTES) minutes = MAX_AUTOSAVE_MINUTES;
  return minutes * 60000u;
}

CConfigVELUNA::CConfigVELUNA() {
  memset(JobWindowPlacement, 0, sizeof(JobWindowPlacement));
  memset(LinksDialogPlacement, 0, sizeof(LinksDialogPlacement));
  AutoSaveFile[0] = JobsFolder[0] = V9Folder[0] = PriceListFolder[0] = SelectedMode[0] = 0;
  strcpy(CatalogueExtension, "P70");
  AutoSaveInterval = 10;
  Unused = 0;
  PrintContact = 1;
  SplitterX = SplitterY = 0.0;
  AskQTp = FillQTp = 0;
  BeginnerUser = 1;
  // The loop takes each pointer by reference, so the new object lands in the array itself.
  // Transfer and SetDefaults use the layouts without a null test and rely on this.
  for (CGridConfiguration*& layout : m_GridLayouts) layout = new CGridConfiguration;
}

// The layouts go before the base: nothing of them outlives the configuration.
CConfigVELUNA::~CConfigVELUNA() {
  for (CGridConfiguration*& layout : m_GridLayouts) {
    delete layout;
    layout = nullptr;
  }
}

// Resets values in place: the layouts are emptied, not replaced, so pointers to them stay valid.
// Folders, splitter positions and the links dialog's placement are not touched.
void CConfigVELUNA::SetDefaults() {
  memset(JobWindowPlacement, 0, sizeof(JobWindowPlacement));
  OpenLastJob = UseJobWorkspace = OfferRecentNames = ConfirmDelete = BeginnerUser = PrintContact = 1;
  EnterAsTab = AskQTp = FillQTp = 0;
  RecentFileCount = 4;
  AutoSaveInterval = 10;
  AutoSaveFile[0] = 0;
  SelectedMode[0] = 0;
  strcpy(CatalogueExtension, "P70");
  for (CGridConfiguration* layout : m_GridLayouts) layout->Empty();
  PageSetup.SetDefaults();
}

void CConfigVELUNA::Transfer(CPConfigTransfer transfer) {
  CALL_STACK_MESSAGE("CConfigVELUNA::Transfer()");
  TRACE_I("CConfigVELUNA::Transfer()");
  TransferPlacements(transfer);
  // Key and layout are paired by the index alone.
  for (int i = 0; i < GRID_LAYOUTS; ++i) transfer.TransferGridConfig(MRIZKY, GridLayoutKeys[i], *m_GridLayouts[i]);
  transfer.TransferUInt(IMPLICITNI, "AutoSaveInterval", AutoSaveInterval);
  transfer.TransferDouble(IMPLICITNI, "SplNT1_V_x", SplitterX);
  transfer.TransferDouble(IMPLICITNI, "SplNT1_V_y", SplitterY);
  TransferColours(transfer);
  TransferProgram(transfer);
  TransferFolders(transfer);
  transfer.TransferText(PROGRAM, "Katalog EXT", CatalogueExtension, sizeof(CatalogueExtension));
  TransferPageSetup(transfer);
  // Runs last, when the folders and the page setup have been read. A write skips it and leaves the
  // members as they are.
  if (transfer.Mode == CPConfigTransfer::READ) FixUpAfterReading();
}

void CConfigVELUNA::TransferPlacements(CPConfigTransfer& transfer) {
  transfer.TransferWindowPlacement(OKNA, "Hlavní okno programu", MainWindowPlacement);
  transfer.TransferWindowPlacement(OKNA, "Hlavní dialog", JobWindowPlacement);
  transfer.TransferWindowPlacement(OKNA, "Vazby", LinksDialogPlacement);
}

// Each switch is stored apart from its colour, so a colour chosen earlier survives while its
// switch is off.
void CConfigVELUNA::TransferColours(CPConfigTransfer& transfer) {
  TransferSwitch(transfer, BARVY, "Rozlišovat jednotky", LabelColors.UnitsOn);
  TransferSwitch(transfer, BARVY, "Rozlišovat zkratky", LabelColors.AbbreviationsOn);
  TransferSwitch(transfer, BARVY, "Rozlišovat veličiny", LabelColors.QuantitiesOn);
  transfer.TransferColor(BARVY, "Barva pro jednotky", LabelColors.UnitColor);
  transfer.TransferColor(BARVY, "Barva pro zkratky", LabelColors.AbbreviationColor);
  transfer.TransferColor(BARVY, "Barva pro veličiny", LabelColors.QuantityColor);
  for (int i = 0; i < CUSTOM_COLORS; ++i) {
    char entry[32];
    // Entries are numbered from 1: CustomColors[0] is stored as "Zákaznická barva 1".
    sprintf(entry, "Zákaznická barva %d", i + 1);
    transfer.TransferColor(BARVY, entry, CustomColors[i]);
  }
}

void CConfigVELUNA::TransferProgram(CPConfigTransfer& transfer) {
  transfer.TransferUInt(PROGRAM, "Otevřít předešlou zakázku", OpenLastJob);
  transfer.TransferUInt(PROGRAM, "Použít pracovní plochu zakázky", UseJobWorkspace);
  transfer.TransferUInt(PROGRAM, "Nabízet název posledních souborů", OfferRecentNames);
  transfer.TransferUInt(PROGRAM, "Počet posledních souborů", RecentFileCount);
  transfer.TransferUInt(PROGRAM, "Potvrzovat mazání položek", ConfirmDelete);
  transfer.TransferUInt(PROGRAM, "Používat Enter jako Tab", EnterAsTab);
  transfer.TransferUInt(PROGRAM, "Uživatel je začátečník", BeginnerUser);
  transfer.TransferUInt(PROGRAM, "Tisk kontaktu", PrintContact);
  transfer.TransferText(PROGRAM, "Vybrany rezim", SelectedMode, sizeof(SelectedMode));
  transfer.TransferUInt(PROGRAM, "DotazQTp", AskQTp);
  transfer.TransferUInt(PROGRAM, "PlneniQTp", FillQTp);
}

// The fixed buffers pass their size as the limit for the text; PdfFolder is a string object and
// needs none.
void CConfigVELUNA::TransferFolders(CPConfigTransfer& transfer) {
  transfer.TransferText(ADRESARE, "Zakázky", JobsFolder, sizeof(JobsFolder));
  transfer.TransferString(ADRESARE, "PDF", PdfFolder);
  transfer.TransferText(ADRESARE, "Vx", V9Folder, sizeof(V9Folder));
  transfer.TransferText(ADRESARE, "Ceniky", PriceListFolder, sizeof(PriceListFolder));
  transfer.TransferText(ADRESARE, "AutoSave soubor", AutoSaveFile, sizeof(AutoSaveFile));
}

void CConfigVELUNA::TransferPageSetup(CPConfigTransfer& transfer) {
  TransferShort(transfer, "LevyOkraj", PageSetup.LevyOkraj);
  TransferShort(transfer, "PravyOkraj", PageSetup.PravyOkraj);
  TransferShort(transfer, "HorniOkraj", PageSetup.HorniOkraj);
  TransferShort(transfer, "DolniOkraj", PageSetup.DolniOkraj);
  TransferShort(transfer, "Hrbet", PageSetup.Hrbet);
  TransferInt32(transfer, "Zrcadlove", PageSetup.Zrcadlove);
  TransferInt32(transfer, "HrbetVlevo", PageSetup.HrbetVlevo);
  // Stored like the rest, but a value read here does not last: FixUpAfterReading sets it to 2.
  TransferShort(transfer, "dmOrientation", PageSetup.dmOrientation);
  TransferShort(transfer, "dmPaperSize", PageSetup.dmPaperSize);
  TransferShort(transfer, "dmPaperLength", PageSetup.dmPaperLength);
  TransferShort(transfer, "dmPaperWidth", PageSetup.dmPaperWidth);
  TransferShort(transfer, "dmDefaultSource", PageSetup.dmDefaultSource);
  TransferInt32(transfer, "Opacne", PageSetup.Opacne);
}

// The common folder is computed, never stored; folders gain their backslash;
// printing is always landscape.
void CConfigVELUNA::FixUpAfterReading() {
  // The 16 extra characters take the backslash and "spolecne\", which is 9 characters long. A
  // parent folder C:\Kalden gives C:\Kalden\spolecne\.
  char common[MAX_PATH + 16];
  AddBackslash(ProgramParentFolder(), common);
  strcat(common, "spolecne\\");
  CommonFolder = common;
  // Code that joins a file name directly to a folder, as PriceListShown does, depends on this
  // closing backslash.
  AddBackslashInPlace(JobsFolder);
  AddBackslashInPlace(V9Folder);
  AddBackslashInPlace(PriceListFolder);
  AddBackslashToString(PdfFolder);
  PageSetup.dmOrientation = 2;
}
