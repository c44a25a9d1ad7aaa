// Base of a program's configuration kept in the application profile. A derived
// class lists every setting once in Transfer, which serves both loading and
// saving through the direction carried by CPConfigTransfer.
#pragma once

#include <windows.h>

#include "cstring.h"

class CGridConfiguration;

// One direction of a configuration transfer; passed by value. Each operation
// takes (section, entry, value): mode 0 writes the value to the profile,
// mode 1 reads it; any other mode moves nothing and answers 0.
class CPConfigTransfer {
public:
  enum { WRITE = 0, READ = 1 };
  // failures, when given, counts the writes that did not reach the profile;
  // copies of the transfer share it.
  explicit CPConfigTransfer(int mode, int* failures = nullptr) : Mode(mode), Failures(failures) {}

  int Mode;

  int TransferString(const char* section, const char* entry, CString& value);
  int TransferText(const char* section, const char* entry, char* buffer, int size);
  int TransferColor(const char* section, const char* entry, COLORREF& value);
  int TransferDouble(const char* section, const char* entry, double& value);
  int TransferUInt(const char* section, const char* entry, unsigned int& value);
  int TransferWord(const char* section, const char* entry, WORD& value);
  int TransferWindowPlacement(const char* section, const char* entry, int* placement);  // 11 ints
  // A binary entry in the grid layout's stored form. Reading: a missing entry
  // leaves the layout as it was (0); a damaged one leaves it empty and invalid.
  int TransferGridConfig(const char* section, const char* entry, CGridConfiguration& configuration);

private:
  int Written(BOOL ok);

  int* Failures;
};

class CPConfig {
public:
  enum { PLACEMENT_INTS = 11, CUSTOM_COLORS = 16 };

  CPConfig();

  virtual void SetDefaults() = 0;
  virtual void Transfer(CPConfigTransfer transfer) = 0;

  // Defaults, then every setting read from the profile. Answers 1.
  int Load();
  // Writes every setting; answers 0 when any write failed.
  int Save();

  // Length, flags, show command, minimised x and y, maximised x and y,
  // normal rectangle left, top, right, bottom.
  int MainWindowPlacement[PLACEMENT_INTS];
  unsigned int RecentFileCount;
  unsigned int OpenLastJob;
  unsigned int UseJobWorkspace;
  unsigned int OfferRecentNames;
  unsigned int ConfirmDelete;
  unsigned int EnterAsTab;
  unsigned int BeginnerUser;
  COLORREF CustomColors[CUSTOM_COLORS];
  CString CommonFolder;   // with a trailing backslash
  CString PdfFolder;
};
