/*
 * Gives a configuration test a registry key of its own and raw access to the values in it. An Area
 * clears its key on construction and again on destruction, so it should be declared before the
 * first Write and outlive the last Read. The read and write functions open and close the key on
 * each call and share no state.
 */
#include "regtest.h"

namespace regtest {

Area::Area(HKEY root, const std::string& path) : root_(root), path_(path) {
  // A key that is not there makes both calls fail, which is the normal case on a first run, so
  // their results are ignored.
  RegDeleteTreeA(root_, path_.c_str());
  RegDeleteKeyA(root_, path_.c_str());
}

Area::~Area() {
  RegDeleteTreeA(root_, path_.c_str());
  RegDeleteKeyA(root_, path_.c_str());
}

std::string Value::Text() const {
  std::string text(bytes.begin(), bytes.end());
  // Without a NUL, find gives npos and the whole text is returned.
  return text.substr(0, text.find('\0'));
}

Value Read(HKEY root, const std::string& key, const char* name) {
  Value value;
  HKEY handle;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  // The first query asks for the size alone, the second fetches that many bytes. An existing value
  // with no data ends with found true and bytes empty, which sets it apart from a missing one.
  if (RegQueryValueExA(handle, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.bytes.resize(size);
    value.found = RegQueryValueExA(handle, name, nullptr, &value.type, value.bytes.data(), &size) == ERROR_SUCCESS;
    value.bytes.resize(size);
  }
  RegCloseKey(handle);
  return value;
}

bool Write(HKEY root, const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY handle;
  // Creates the key with its missing parents, or opens it if it exists.
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return false;
  bool ok = RegSetValueExA(handle, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return ok;
}

bool WriteText(HKEY root, const std::string& key, const char* name, const std::string& text) {
  // The size counts the closing NUL, as REG_SZ expects: "abc" is stored as 4 bytes.
  return Write(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool KeyPresent(HKEY root, const std::string& key) {
  HKEY handle;
  // A key that exists but may not be read also counts as absent.
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

}  // namespace regtest
