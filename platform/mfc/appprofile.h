// The application profile of our MFC stand-in: the part of CWinApp that keeps
// settings under HKCU "Software\<registry key>\<profile name>\<section>".
// CWinApp derives from it; code without an application object can use it alone.
#pragma once

#include <windows.h>

#include "cstring.h"

class CWinAppProfile {
public:
  // The first profile object made becomes the application's profile
  // (AfxGetAppProfile) until it is destroyed.
  CWinAppProfile();
  virtual ~CWinAppProfile();

  // Sets the company key ("ZELMORA-VELUNA_CZ") under HKCU\Software.
  void SetRegistryKey(const char* registryKey);
  const char* m_pszRegistryKey;   // owned copy, null until set
  const char* m_pszProfileName;   // owned copy ("Kalden-VELUNA")
  void SetProfileName(const char* profileName);

  // Without a registry key there is no profile: reads answer their defaults
  // and writes answer FALSE.
  HKEY GetAppRegistryKey();                    // caller closes
  HKEY GetSectionKey(const char* section);     // caller closes; created when missing

  UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
  // A null value deletes the entry; a null entry deletes the whole section.
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);
  // The caller frees *data with delete[].
  BOOL GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes);
  BOOL WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes);

private:
  CWinAppProfile(const CWinAppProfile&) = delete;
  CWinAppProfile& operator=(const CWinAppProfile&) = delete;
};

// The profile of the running application (the CWinApp object, or one set by a test).
CWinAppProfile* AfxGetAppProfile();
void AfxSetAppProfile(CWinAppProfile* profile);

// Reads a REG_SZ value into text. A value of another type, or one whose bytes
// hold no terminating NUL, is refused with ERROR_INVALID_DATA and never read
// past its end. Answers the registry's error code; text is changed only on
// ERROR_SUCCESS.
LONG PRegQueryString(HKEY key, const char* name, CString& text);
