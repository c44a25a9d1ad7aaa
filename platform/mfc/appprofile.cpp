#include "appprofile.h"

#include <stdlib.h>
#include <algorithm>
#include <vector>
#include <string.h>

namespace {

CWinAppProfile* g_appProfile = nullptr;

void ReplaceCopy(const char*& target, const char* text) {
  free(const_cast<char*>(target));
  target = text ? _strdup(text) : nullptr;
}

// Opens or creates one key level below parent for reading and writing.
HKEY CreateSubKey(HKEY parent, const char* name) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

}  // namespace

CWinAppProfile* AfxGetAppProfile() { return g_appProfile; }
void AfxSetAppProfile(CWinAppProfile* profile) { g_appProfile = profile; }

// Read through the wide API: the stored characters are exactly what the value
// holds, so a missing terminator is seen (the ANSI API may add one).
LONG PRegQueryString(HKEY key, const char* name, CString& text) {
  std::vector<WCHAR> wideName;
  if (name) {
    wideName.resize(MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0));
    MultiByteToWideChar(CP_ACP, 0, name, -1, wideName.data(), static_cast<int>(wideName.size()));
  }
  const WCHAR* valueName = name ? wideName.data() : nullptr;
  DWORD type = 0, size = 0;
  LONG result = RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_SZ || size < sizeof(WCHAR)) return ERROR_INVALID_DATA;
  std::vector<WCHAR> buffer(size / sizeof(WCHAR) + 1);
  DWORD read = size;
  result = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read);
  if (result != ERROR_SUCCESS) return result;
  const WCHAR* first = buffer.data();
  const WCHAR* last = first + read / sizeof(WCHAR);
  const WCHAR* nul = std::find(first, last, L'\0');
  if (type != REG_SZ || nul == last) return ERROR_INVALID_DATA;
  int length = static_cast<int>(nul - first);
  int bytes = WideCharToMultiByte(CP_ACP, 0, first, length, nullptr, 0, nullptr, nullptr);
  CString converted;
  WideCharToMultiByte(CP_ACP, 0, first, length, converted.GetBufferSetLength(bytes), bytes, nullptr, nullptr);
  text = converted;
  return ERROR_SUCCESS;
}

CWinAppProfile::CWinAppProfile() : m_pszRegistryKey(nullptr), m_pszProfileName(nullptr) {
  if (!g_appProfile) g_appProfile = this;
}

CWinAppProfile::~CWinAppProfile() {
  if (g_appProfile == this) g_appProfile = nullptr;
  ForgetKeys();
  ReplaceCopy(m_pszRegistryKey, nullptr);
  ReplaceCopy(m_pszProfileName, nullptr);
}

void CWinAppProfile::SetRegistryKey(const char* registryKey) {
  ForgetKeys();
  ReplaceCopy(m_pszRegistryKey, registryKey);
}
void CWinAppProfile::SetProfileName(const char* profileName) {
  ForgetKeys();
  ReplaceCopy(m_pszProfileName, profileName);
}

CWinAppProfile::CKeepKeysOpen::CKeepKeysOpen(CWinAppProfile* profile) : m_profile(profile) {
  if (m_profile) ++m_profile->m_keepOpen;
}

CWinAppProfile::CKeepKeysOpen::~CKeepKeysOpen() {
  if (m_profile && --m_profile->m_keepOpen == 0) m_profile->ForgetKeys();
}

void CWinAppProfile::ForgetKeys() {
  for (int i = 0; i < m_openKeyCount; ++i) {
    RegCloseKey(m_openKeys[i].key);
    free(m_openKeys[i].section);
  }
  free(m_openKeys);
  m_openKeys = nullptr;
  m_openKeyCount = 0;
}

HKEY CWinAppProfile::AcquireAppKey() {
  if (!m_keepOpen) return GetAppRegistryKey();
  for (int i = 0; i < m_openKeyCount; ++i)
    if (!m_openKeys[i].section) return m_openKeys[i].key;
  HKEY app = GetAppRegistryKey();
  if (!app) return nullptr;
  OpenKey* grown = static_cast<OpenKey*>(realloc(m_openKeys, (m_openKeyCount + 1) * sizeof(OpenKey)));
  if (!grown) return app;
  m_openKeys = grown;
  m_openKeys[m_openKeyCount++] = {nullptr, app};
  return app;
}

HKEY CWinAppProfile::AcquireSectionKey(const char* section) {
  if (!m_keepOpen) return GetSectionKey(section);
  for (int i = 0; i < m_openKeyCount; ++i)
    if (m_openKeys[i].section && strcmp(m_openKeys[i].section, section) == 0) return m_openKeys[i].key;
  HKEY app = AcquireAppKey();
  if (!app) return nullptr;
  HKEY key = CreateSubKey(app, section);
  ReleaseKey(app);
  if (!key) return nullptr;
  char* name = _strdup(section);
  OpenKey* grown = name ? static_cast<OpenKey*>(realloc(m_openKeys, (m_openKeyCount + 1) * sizeof(OpenKey))) : nullptr;
  if (!grown) {
    free(name);
    return key;
  }
  m_openKeys = grown;
  m_openKeys[m_openKeyCount++] = {name, key};
  return key;
}

void CWinAppProfile::ReleaseKey(HKEY key) {
  for (int i = 0; i < m_openKeyCount; ++i)
    if (m_openKeys[i].key == key) return;
  RegCloseKey(key);
}

HKEY CWinAppProfile::GetAppRegistryKey() {
  if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
  HKEY software = CreateSubKey(HKEY_CURRENT_USER, "Software");
  if (!software) return nullptr;
  HKEY company = CreateSubKey(software, m_pszRegistryKey);
  RegCloseKey(software);
  if (!company) return nullptr;
  HKEY app = CreateSubKey(company, m_pszProfileName);
  RegCloseKey(company);
  return app;
}

HKEY CWinAppProfile::GetSectionKey(const char* section) {
  HKEY app = GetAppRegistryKey();
  if (!app) return nullptr;
  HKEY key = CreateSubKey(app, section);
  RegCloseKey(app);
  return key;
}

UINT CWinAppProfile::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  HKEY key = AcquireSectionKey(section);
  if (!key) return defaultValue;
  DWORD value = 0, type = 0, size = sizeof(value);
  LONG result = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ReleaseKey(key);
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return defaultValue;
  return value;
}

BOOL CWinAppProfile::WriteProfileInt(const char* section, const char* entry, int value) {
  HKEY key = AcquireSectionKey(section);
  if (!key) return FALSE;
  DWORD data = static_cast<DWORD>(value);
  LONG result = RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
  ReleaseKey(key);
  return result == ERROR_SUCCESS;
}

CString CWinAppProfile::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
  CString text(defaultValue);
  HKEY key = AcquireSectionKey(section);
  if (!key) return text;
  PRegQueryString(key, entry, text);
  ReleaseKey(key);
  return text;
}

BOOL CWinAppProfile::WriteProfileString(const char* section, const char* entry, const char* value) {
  LONG result;
  if (!entry) {
    // A kept key of the section would outlive its deletion.
    ForgetKeys();
    HKEY app = GetAppRegistryKey();
    if (!app) return FALSE;
    result = RegDeleteKeyA(app, section);
    RegCloseKey(app);
    return result == ERROR_SUCCESS;
  }
  HKEY key = AcquireSectionKey(section);
  if (!key) return FALSE;
  if (!value)
    result = RegDeleteValueA(key, entry);
  else
    result = RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(strlen(value) + 1));
  ReleaseKey(key);
  return result == ERROR_SUCCESS;
}

BOOL CWinAppProfile::GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes) {
  *data = nullptr;
  *bytes = 0;
  HKEY key = AcquireSectionKey(section);
  if (!key) return FALSE;
  DWORD type = 0, size = 0;
  LONG result = RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS && type == REG_BINARY) {
    BYTE* block = new BYTE[size ? size : 1];
    result = RegQueryValueExA(key, entry, nullptr, &type, block, &size);
    if (result == ERROR_SUCCESS && type == REG_BINARY) {
      *data = block;
      *bytes = size;
    } else {
      delete[] block;
    }
  }
  ReleaseKey(key);
  return *data != nullptr;
}

BOOL CWinAppProfile::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes) {
  HKEY key = AcquireSectionKey(section);
  if (!key) return FALSE;
  LONG result = RegSetValueExA(key, entry, 0, REG_BINARY, data, bytes);
  ReleaseKey(key);
  return result == ERROR_SUCCESS;
}
