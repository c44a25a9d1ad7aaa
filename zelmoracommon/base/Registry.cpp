/*
 * Moves single values between the caller and the registry, the mode number choosing both the
 * direction and the hive. The transfers reach the registry through OpenKey, which builds the path,
 * creates or opens the key and hands back a handle that its caller has to close. Writes end in
 * WriteValue, text reads in ReadString and block reads in ReadBytes, while TransferDword queries
 * for itself. Doubles travel as text and grid layouts as a binary block, so those two convert on
 * top of the same helpers. Nothing is kept between calls.
 */
#include "Registry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "CallStack.h"
#include "GridConfiguration.h"
#include "Nenastaveno.h"
#include "TextNumbers.h"
#include "appprofile.h"

namespace {

// A null becomes an empty text, because these pointers end up as %s arguments in the call-stack
// messages and the key paths.
const char* Text(const char* text) { return text ? text : ""; }

// Sets a value in the mode-0 key; answers 1 when it was written.
int WriteValue(const char* company, const char* product, const char* section, const char* name,
               DWORD type, const void* data, DWORD size) {
  HKEY key = CPRegistry::OpenKey(CPRegistry::WRITE_USER, company, product, section);
  if (!key) return 0;
  // For REG_SZ the size has to count the terminating NUL, so the callers pass the length plus 1:
  // "abc" is written with size 4.
  LONG result = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// Mode 0 has to be kept out of the read paths, since OpenKey would create the key for it, and with
// write access only.
bool IsReadMode(int mode) { return mode >= CPRegistry::READ_USER && mode <= CPRegistry::READ_DEFAULTS; }

// Reads a REG_SZ value of a read mode into text; answers 1 when read.
int ReadString(int mode, const char* company, const char* product, const char* section,
               const char* name, CString& text) {
  // The mode is not tested here; both callers test IsReadMode first.
  HKEY key = CPRegistry::OpenKey(mode, company, product, section);
  if (!key) return 0;
  LONG result = PRegQueryString(key, name, text);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// The stored bytes of a value of a read mode, whatever its type; 1 when read.
int ReadBytes(int mode, const char* company, const char* product, const char* section, const char* name,
              std::vector<BYTE>& bytes) {
  if (!IsReadMode(mode)) return 0;
  HKEY key = CPRegistry::OpenKey(mode, company, product, section);
  if (!key) return 0;
  DWORD stored = 0;
  // Without a buffer this query only tells the size; the second one fetches the data. A value that
  // has grown in between makes the second query fail, and the answer is 0.
  LONG result = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &stored);
  // The spare byte keeps the buffer pointer from being null for an empty value; with a null
  // pointer the second query would only ask for the size again.
  bytes.assign(stored + 1, 0);
  if (result == ERROR_SUCCESS) result = RegQueryValueExA(key, name, nullptr, nullptr, bytes.data(), &stored);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return 0;
  // Drops the spare byte: a value of 12 bytes leaves a vector of exactly 12.
  bytes.resize(stored);
  return 1;
}

}  // namespace

void CPRegistry::MakeKeyPath(const char* company, const char* product, const char* section, CString& path) {
  CALL_STACK_MESSAGE("CPRegistry::MakeKeyPath(%s, %s, %s, )", Text(company), Text(product), Text(section));
  path.Format("Software\\%s", Text(company));
  // A null or empty level is left out together with its backslash: company "A", no product and
  // section "S" give Software\A\S.
  if (product && *product) path.AppendFormat("\\%s", product);
  if (section && *section) path.AppendFormat("\\%s", section);
}

void CPRegistry::MakeDefaultsKeyPath(const char* company, const char* product, const char* section,
                                     CString& path) {
  CALL_STACK_MESSAGE("CPRegistry::MakeDefaultsKeyPath(%s, %s, %s, )", Text(company), Text(product), Text(section));
  path.Format("Software\\%s\\Config\\%s\\%s", Text(company), Text(product), Text(section));
}

HKEY CPRegistry::OpenKey(int mode, const char* company, const char* product, const char* section) {
  CALL_STACK_MESSAGE("CPRegistry::OpenKey(%d, %s, %s, %s)", mode, Text(company), Text(product), Text(section));
  CString path;
  if (mode == READ_DEFAULTS)
    MakeDefaultsKeyPath(company, product, section, path);
  else
    MakeKeyPath(company, product, section, path);
  HKEY key = nullptr;
  LONG result;
  // RegCreateKeyExA also makes missing levels above the key and simply opens a key that is already
  // there, so a first write needs no preparation.
  if (mode == WRITE_USER)
    result = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                             nullptr, &key, nullptr);
  else if (IsReadMode(mode))
    result = RegOpenKeyExA(mode == READ_USER ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, path, 0,
                           KEY_QUERY_VALUE, &key);
  else
    return nullptr;
  // The error code is dropped here, so to callers a missing key and a denied one look the same.
  return result == ERROR_SUCCESS ? key : nullptr;
}

int CPRegistry::KeyExists(HKEY root, const char* keyPath) {
  CALL_STACK_MESSAGE("CPRegistry::KeyExists(, %s)", Text(keyPath));
  HKEY key = nullptr;
  // A key that is there but may not be read counts as missing too, as any failure to open answers
  // 0.
  if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  RegCloseKey(key);
  return 1;
}

int CPRegistry::TransferString(int mode, const char* company, const char* product, const char* section,
                               const char* name, CString& value) {
  CALL_STACK_MESSAGE("CPRegistry::TransferString(%d, %s, %s, %s, %s, )", mode, Text(company), Text(product),
                     Text(section), Text(name));
  if (mode == WRITE_USER)
    return WriteValue(company, product, section, name, REG_SZ, static_cast<const char*>(value),
                      value.GetLength() + 1);
  if (!IsReadMode(mode)) return 0;
  return ReadString(mode, company, product, section, name, value);
}

int CPRegistry::TransferText(int mode, const char* company, const char* product, const char* section,
                             const char* name, char* buffer, int size) {
  CALL_STACK_MESSAGE("CPRegistry::TransferText(%d, %s, %s, %s, %s, , %d)", mode, Text(company),
                     Text(product), Text(section), Text(name), size);
  if (mode == WRITE_USER)
    return WriteValue(company, product, section, name, REG_SZ, buffer, static_cast<DWORD>(strlen(buffer) + 1));
  // A buffer without room even for the NUL is refused before the registry is touched.
  if (!IsReadMode(mode) || size <= 0) return 0;
  CString text;
  if (!ReadString(mode, company, product, section, name, text)) return 0;
  // One place is kept for the NUL: with size 8 a text of 10 characters is cut to 7 and buffer[7]
  // gets the NUL, while a text of 5 is copied whole. A cut text still answers 1.
  int length = text.GetLength() < size - 1 ? text.GetLength() : size - 1;
  memcpy(buffer, static_cast<const char*>(text), length);
  buffer[length] = 0;
  return 1;
}

int CPRegistry::TransferDword(int mode, const char* company, const char* product, const char* section,
                              const char* name, DWORD& value) {
  CALL_STACK_MESSAGE("CPRegistry::TransferDword(%d, %s, %s, %s, %s, %lu)", mode, Text(company),
                     Text(product), Text(section), Text(name), value);
  if (mode == WRITE_USER) return WriteValue(company, product, section, name, REG_DWORD, &value, sizeof(value));
  if (!IsReadMode(mode)) return 0;
  HKEY key = OpenKey(mode, company, product, section);
  if (!key) return 0;
  // A shorter value changes only its own bytes; a longer one is refused.
  DWORD data = value, size = sizeof(data);
  // More than 4 stored bytes give ERROR_MORE_DATA and so the answer 0. A single stored byte 5 read
  // over the value 0x100 gives 0x105.
  LONG result = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return 0;
  // The query worked on a copy, so a failure leaves the caller's value as it was.
  value = data;
  return 1;
}

int CPRegistry::TransferBinary(int mode, const char* company, const char* product, const char* section,
                                     const char* name, void* block, int size) {
  CALL_STACK_MESSAGE("CPRegistry::TransferBinary(%d, %s, %s, %s, %s, , %d)", mode, Text(company), Text(product),
                     Text(section), Text(name), size);
  // Tested before both directions, because a negative size would become a huge count in the
  // conversion to DWORD or size_t.
  if (size < 0) return 0;
  if (mode == WRITE_USER) return WriteValue(company, product, section, name, REG_BINARY, block, size);
  std::vector<BYTE> bytes;
  if (!ReadBytes(mode, company, product, section, name, bytes)) return 0;
  const size_t stored = bytes.size();
  // The smaller size wins: 6 stored bytes leave the last 2 of a block of 8 unchanged, and of 12
  // stored bytes only the first 8 arrive. Both cases answer 1; a caller that needs the stored size
  // uses ReadBinary.
  memcpy(block, bytes.data(), stored < static_cast<size_t>(size) ? stored : static_cast<size_t>(size));
  return 1;
}

int CPRegistry::ReadBinary(int mode, const char* company, const char* product, const char* section,
                           const char* name, std::vector<BYTE>& bytes) {
  CALL_STACK_MESSAGE("CPRegistry::ReadBinary(%d, %s, %s, %s, %s, )", mode, Text(company), Text(product),
                     Text(section), Text(name));
  return ReadBytes(mode, company, product, section, name, bytes);
}

int CPRegistry::TransferDouble(int mode, const char* company, const char* product, const char* section,
                                     const char* name, double& value) {
  CALL_STACK_MESSAGE("CPRegistry::TransferDouble(%d, %s, %s, %s, %s, )", mode, Text(company), Text(product),
                     Text(section), Text(name));
  if (mode == WRITE_USER) {
    // msvcrt's own formatting: the stored form is what the delivered programs wrote.
    char text[400];
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, which fit. Smaller fractions are lost: 0.0000004 is stored as 0.000000.
    _snprintf(text, sizeof(text) - 1, "%f", value);
    // _snprintf writes no NUL when the text fills the whole count, so the last byte is set here.
    text[sizeof(text) - 1] = 0;
    return WriteValue(company, product, section, name, REG_SZ, text, static_cast<DWORD>(strlen(text) + 1));
  }
  CString text;
  // TransferString also refuses modes outside 1 to 3, so value is assigned only after a successful
  // read.
  if (!TransferString(mode, company, product, section, name, text)) return 0;
  // A hand-edited or damaged value reads within what a setting can mean.
  value = SettingFromText(text);
  return 1;
}

int CPRegistry::TransferGridConfig(int mode, const char* company, const char* product, const char* section,
                                   const char* name, CGridConfiguration& configuration) {
  CALL_STACK_MESSAGE("CPRegistry::TransferGridConfig(%d, %s, %s, %s, %s, )", mode, Text(company), Text(product),
                     Text(section), Text(name));
  if (mode == WRITE_USER) {
    unsigned char* buffer = nullptr;
    int size = 0;
    if (!configuration.Save(&buffer, &size)) return 0;
    const int written = WriteValue(company, product, section, name, REG_BINARY, buffer, (DWORD)size);
    // Save hands over a buffer that has to be freed here, whether or not the write succeeded.
    delete[] buffer;
    return written;
  }
  // The stored length is not known beforehand, so the bytes are read whole instead of through
  // TransferBinary, which needs a fixed size.
  std::vector<BYTE> bytes;
  if (!ReadBytes(mode, company, product, section, name, bytes)) return 0;
  return LoadGridConfigurationValue(configuration, bytes.data(), (int)bytes.size());
}
