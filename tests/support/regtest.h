// Registry helpers of the configuration tests: each test works in its own
// keys, removed before and after it, and inspects values through the raw API.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace regtest {

// Deletes HKEY root\path with everything below it now and when it goes out of scope.
class Area {
public:
  Area(HKEY root, const std::string& path);
  ~Area();
private:
  HKEY root_;
  std::string path_;
};

struct Value {
  bool found = false;
  DWORD type = REG_NONE;
  std::vector<unsigned char> bytes;
  std::string Text() const;   // the bytes up to their first NUL
};

Value Read(HKEY root, const std::string& key, const char* name);
bool Write(HKEY root, const std::string& key, const char* name, DWORD type, const void* data, DWORD size);
bool WriteText(HKEY root, const std::string& key, const char* name, const std::string& text);
bool KeyPresent(HKEY root, const std::string& key);

}  // namespace regtest
