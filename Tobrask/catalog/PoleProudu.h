// Field-by-field reading and writing of catalogue records. Each call is made
// only while every earlier one succeeded, so a record's Load and Store read
// as the list of their fields and test the outcome once.
#pragma once

#include "Katalog.h"
#include "idstream.h"

namespace tobrask {

class CZapisPoli {
public:
  explicit CZapisPoli(CIdStream& stream) : m_stream(stream), m_ok(1) {}
  int Ok() const { return m_ok; }

  CZapisPoli& I32(int32_t value);
  CZapisPoli& Dbl(double value);
  CZapisPoli& Raw(const char* text, int size);   // the text, zero-padded to size
  CZapisPoli& Short(const char* text);
  CZapisPoli& Long(const char* text);
  CZapisPoli& Filler();                          // g_PocetVyplne bytes of 0xCC
  CZapisPoli& Object(CRoot& object);

private:
  CIdStream& m_stream;
  int m_ok;
};

class CCteniPoli {
public:
  explicit CCteniPoli(CIdStream& stream) : m_stream(stream), m_ok(1) {}
  int Ok() const { return m_ok; }

  CCteniPoli& Bytes(void* buffer, int size);
  CCteniPoli& I32(int32_t& value);
  CCteniPoli& Dbl(double& value);
  CCteniPoli& Raw(char* buffer, int size);       // terminated at size-1 whatever the file holds
  CCteniPoli& Short(char* buffer, int size);
  CCteniPoli& Long(char* buffer, int size);
  CCteniPoli& Long(CString& text);
  CCteniPoli& Filler();
  CCteniPoli& Object(CRoot& object);

private:
  CIdStream& m_stream;
  int m_ok;
};

}  // namespace tobrask
