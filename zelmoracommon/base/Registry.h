// Single registry values of the shared settings layout, below "Software\<company>".
//
//   mode 0  write  HKCU  Software\company[\product][\section]   (key created)
//   mode 1  read   HKCU  as mode 0
//   mode 2  read   HKLM  as mode 0
//   mode 3  read   HKLM  Software\company\Config\product\section (all three levels)
//
// Every transfer takes (mode, company, product, section, value name, value)
// and answers 1 when the value was moved, else 0 with the value unchanged.
// Nothing falls back from one place to another: a caller that wants the
// machine-wide defaults decides per key with KeyExists.
#pragma once

#include <vector>

#include <windows.h>

#include "cstring.h"

class CGridConfiguration;

class CPRegistry {
public:
  enum { WRITE_USER = 0, READ_USER = 1, READ_MACHINE = 2, READ_DEFAULTS = 3 };

  static int TransferString(int mode, const char* company, const char* product, const char* section,
                            const char* name, CString& value);
  // Reading copies at most size - 1 characters and a NUL.
  static int TransferText(int mode, const char* company, const char* product, const char* section,
                          const char* name, char* buffer, int size);
  // Reading takes at most 4 bytes, of whatever type the value has.
  static int TransferDword(int mode, const char* company, const char* product, const char* section,
                           const char* name, DWORD& value);

  // REG_BINARY of exactly size bytes. Reading copies as many stored bytes as
  // fit; the rest of the block stays unchanged; the stored type is not checked.
  static int TransferBinary(int mode, const char* company, const char* product, const char* section,
                            const char* name, void* block, int size);
  // REG_SZ "%f" in the run-time library's default locale (a point, six
  // decimals); read back with the standard text-to-number conversion.
  // The stored bytes of a value as they are, whatever their number; 0 when
  // the mode is no read mode or the value is missing.
  static int ReadBinary(int mode, const char* company, const char* product, const char* section,
                        const char* name, std::vector<BYTE>& bytes);
  static int TransferDouble(int mode, const char* company, const char* product, const char* section,
                            const char* name, double& value);

  // REG_BINARY in the grid layout's stored form. Reading: a missing key or
  // value leaves the layout as it was (0); a damaged value leaves it empty and
  // invalid (0).
  static int TransferGridConfig(int mode, const char* company, const char* product, const char* section,
                                const char* name, CGridConfiguration& configuration);

  static int KeyExists(HKEY root, const char* key);
  // The key text of modes 0 to 2.
  static void MakeKeyPath(const char* company, const char* product, const char* section, CString& path);
  // The key text of mode 3; empty levels stay in it.
  static void MakeDefaultsKeyPath(const char* company, const char* product, const char* section, CString& path);

  // The key of a mode: created with write access for mode 0, opened for
  // query in modes 1 to 3; null for any other mode or a failure. Caller closes.
  static HKEY OpenKey(int mode, const char* company, const char* product, const char* section);
};
