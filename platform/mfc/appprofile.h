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

  // While one lives, the keys opened for the profile stay open and are
  // reused: every key opened or closed is a wineserver round trip, and
  // reading a whole configuration opens the same few keys hundreds of times.
  class CKeepKeysOpen {
  public:
    explicit CKeepKeysOpen(CWinAppProfile* profile);
    ~CKeepKeysOpen();

  private:
    CWinAppProfile* m_profile;
    CKeepKeysOpen(const CKeepKeysOpen&) = delete;
    CKeepKeysOpen& operator=(const CKeepKeysOpen&) = delete;
  };

private:
  struct OpenKey {
    char* section;  // null: the application key
    HKEY key;
  };
  // A section's key for one call; ReleaseKey after use.
  HKEY AcquireSectionKey(const char* section);
  HKEY AcquireAppKey();
  void ReleaseKey(HKEY key);
  void ForgetKeys();

  int m_keepOpen = 0;
  OpenKey* m_openKeys = nullptr;
  int m_openKeyCount = 0;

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
