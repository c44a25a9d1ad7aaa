#include "PoleProudu.h"

#include <string.h>

#include <vector>

namespace tobrask {

CZapisPoli& CZapisPoli::I32(int32_t value) {
  m_ok = m_ok && m_stream.Write(&value, sizeof value);
  return *this;
}

CZapisPoli& CZapisPoli::Dbl(double value) {
  m_ok = m_ok && m_stream.Write(&value, sizeof value);
  return *this;
}

CZapisPoli& CZapisPoli::Raw(const char* text, int size) {
  std::vector<char> buffer(size, '\0');
  KopirujText(buffer.data(), text, size);
  m_ok = m_ok && m_stream.Write(buffer.data(), WORD(size));
  return *this;
}

CZapisPoli& CZapisPoli::Short(const char* text) {
  m_ok = m_ok && m_stream.WriteShortString(text);
  return *this;
}

CZapisPoli& CZapisPoli::Long(const char* text) {
  m_ok = m_ok && m_stream.WriteString(text);
  return *this;
}

CZapisPoli& CZapisPoli::Filler() {
  if (g_PocetVyplne <= 0) return *this;  // a write of 0 bytes counts as failed
  std::vector<char> filler(g_PocetVyplne, char(0xCC));
  m_ok = m_ok && m_stream.Write(filler.data(), WORD(g_PocetVyplne));
  return *this;
}

CZapisPoli& CZapisPoli::Object(CRoot& object) {
  m_ok = m_ok && m_stream.Put(&object);
  return *this;
}

CCteniPoli& CCteniPoli::Bytes(void* buffer, int size) {
  m_ok = m_ok && m_stream.Read(buffer, WORD(size));
  return *this;
}

CCteniPoli& CCteniPoli::I32(int32_t& value) {
  m_ok = m_ok && m_stream.Read(&value, sizeof value);
  return *this;
}

CCteniPoli& CCteniPoli::Dbl(double& value) {
  m_ok = m_ok && m_stream.Read(&value, WORD(sizeof value));
  return *this;
}

CCteniPoli& CCteniPoli::Raw(char* buffer, int size) {
  Bytes(buffer, size);
  buffer[size - 1] = '\0';
  return *this;
}

CCteniPoli& CCteniPoli::Short(char* buffer, int size) {
  m_ok = m_ok && m_stream.ReadShortString(buffer, BYTE(size));
  return *this;
}

CCteniPoli& CCteniPoli::Long(char* buffer, int size) {
  m_ok = m_ok && m_stream.ReadString(buffer, WORD(size));
  return *this;
}

CCteniPoli& CCteniPoli::Long(CString& text) {
  m_ok = m_ok && m_stream.ReadString(text);
  return *this;
}

CCteniPoli& CCteniPoli::Filler() {
  if (g_PocetVyplne <= 0) return *this;
  std::vector<char> filler(g_PocetVyplne);
  return Bytes(filler.data(), g_PocetVyplne);
}

CCteniPoli& CCteniPoli::Object(CRoot& object) {
  m_ok = m_ok && m_stream.Get(&object);
  return *this;
}

}  // namespace tobrask
