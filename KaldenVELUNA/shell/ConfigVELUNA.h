// The program configuration: window placements, the grids' stored layouts,
// autosave, label colours, program switches, document folders, the
// remembered backup file and the page settings, all in the application profile.
#pragma once

#include "Config.h"
#include "PageSetup.h"
#include "pdialog.h"

class CGridConfiguration;

class CConfigVELUNA : public CPConfig {
public:
  // The grids whose layouts are stored, in transfer order.
  enum GridLayout {
    GRID_VELUNA1_1, GRID_VELUNA1_2, GRID_VELUNA2_1, GRID_VELUNA2_2, GRID_VELUNA2_3, GRID_VELUNA2_4,
    GRID_MISTEL_1, GRID_MISTEL_2, GRID_PS_1, GRID_MISTNOSTI_1, GRID_MISTNOSTI_2, GRID_NAVTEL_1,
    GRID_NAVTEL_2, GRID_VAZBY, GRID_LAYOUTS
  };
  // The key of each layout in section "Nastavení mřížek".
  static const char* const GridLayoutKeys[GRID_LAYOUTS];

  CConfigVELUNA();
  ~CConfigVELUNA();

  void SetDefaults() override;
  void Transfer(CPConfigTransfer transfer) override;

  CGridConfiguration* GridLayoutOf(GridLayout grid) const { return m_GridLayouts[grid]; }

  int JobWindowPlacement[PLACEMENT_INTS];
  int LinksDialogPlacement[PLACEMENT_INTS];
  char AutoSaveFile[MAX_PATH];
  char JobsFolder[MAX_PATH];
  char V9Folder[MAX_PATH];
  char PriceListFolder[MAX_PATH];
  unsigned int AutoSaveInterval;   // minutes, 0 = off
  char CatalogueExtension[4];
  char SelectedMode[MAX_PATH];
  unsigned int Unused;
  unsigned int PrintContact;
  double SplitterX;
  double SplitterY;
  unsigned int AskQTp;             // "DotazQTp": the last answer to the QTp question
  unsigned int FillQTp;            // "PlneniQTp": 0 keep, 1 replace, 2 ask
  structLabelColors LabelColors;
  structPageSetup PageSetup;

private:
  void TransferPlacements(CPConfigTransfer& transfer);
  void TransferColours(CPConfigTransfer& transfer);
  void TransferProgram(CPConfigTransfer& transfer);
  void TransferFolders(CPConfigTransfer& transfer);
  void TransferPageSetup(CPConfigTransfer& transfer);
  void FixUpAfterReading();

  CGridConfiguration* m_GridLayouts[GRID_LAYOUTS];

  CConfigVELUNA(const CConfigVELUNA&) = delete;
  CConfigVELUNA& operator=(const CConfigVELUNA&) = delete;
};

// The longest autosave interval, a day: longer periods gain nothing and
// their milliseconds would wrap.
const int MAX_AUTOSAVE_MINUTES = 24 * 60;

// The autosave period of timer 1 for an interval in minutes: 0 when autosave
// is off; a large interval is held at a day instead of wrapping into a short period.
UINT AutoSavePeriod(unsigned int minutes);
// A folder of MAX_PATH characters gains its trailing backslash (AddBackslash)
// when it is not empty and the backslash fits.
void AddBackslashInPlace(char* folder);
