// The two directions of a stored record: every Store and Load lists its
// fields once in a template that takes one of these. Each stream call is made
// only while all earlier ones succeeded; Vysledek is 1 only when all did.
#pragma once

#include <afx.h>

#include "KlicTelesa.h"
#include "Nenastaveno.h"
#include "Root.h"
#include "idstream.h"

namespace ulozeni {

// Writes the fields of one record; after the first failed call the stream is
// not called again and the result stays 0.
class Zapis {
public:
  explicit Zapis(CIdStream* stream) : m_Stream(stream), m_Ok(true) {}
  int Vysledek() const { return m_Ok ? 1 : 0; }

  Zapis& Cislo(const int& hodnota) { return Bajty(&hodnota, sizeof(hodnota)); }
  Zapis& Realne(const double& hodnota) { return Bajty(&hodnota, sizeof(hodnota)); }
  Zapis& Znak(const char& znak) { return Bajty(&znak, 1); }
  Zapis& KratkyText(const CString& text) {
    if (m_Ok) m_Ok = m_Stream->WriteShortString(text) != FALSE;
    return *this;
  }
  Zapis& KratkyText(char* buffer, BYTE) {
    if (m_Ok) m_Ok = m_Stream->WriteShortString(buffer) != FALSE;
    return *this;
  }
  Zapis& DlouhyText(const CString& text) {
    if (m_Ok) m_Ok = m_Stream->WriteString(text) != FALSE;
    return *this;
  }
  Zapis& DlouhyText(char* buffer, WORD) {
    if (m_Ok) m_Ok = m_Stream->WriteString(buffer) != FALSE;
    return *this;
  }
  Zapis& Bajty(const void* data, WORD delka) {
    if (m_Ok) m_Ok = m_Stream->Write(data, delka) != FALSE;
    return *this;
  }
  Zapis& Objekt(CRoot& objekt) {
    if (m_Ok) m_Ok = m_Stream->Put(&objekt) != FALSE;
    return *this;
  }
  Zapis& Klic(structKlicTelesa& klic) {
    Cislo(klic.ClassID);
    if (m_Ok) m_Ok = m_Stream->WriteString(klic.Katalog) != FALSE;
    return Cislo(klic.Model).Cislo(klic.Typ).Cislo(klic.Polozka);
  }

private:
  CIdStream* m_Stream;
  bool m_Ok;
};

// Reads the fields of one record into the members, with the same chaining.
class Cteni {
public:
  explicit Cteni(CIdStream* stream) : m_Stream(stream), m_Ok(true) {}
  int Vysledek() const { return m_Ok ? 1 : 0; }

  Cteni& Cislo(int& hodnota) { return Bajty(&hodnota, sizeof(hodnota)); }
  // The stream's double read turns what is not finite into the not-set
  // value; a value beyond any quantity of a job is taken the same way.
  Cteni& Realne(double& hodnota) {
    if (m_Ok) m_Ok = m_Stream->Read(&hodnota, sizeof(hodnota)) != FALSE;
    if (m_Ok) hodnota = SmysluplneNeboNenastaveno(hodnota);
    return *this;
  }
  Cteni& Znak(char& znak) { return Bajty(&znak, 1); }
  Cteni& KratkyText(CString& text) {
    if (m_Ok) m_Ok = m_Stream->ReadShortString(text) != FALSE;
    return *this;
  }
  // A longer text is cut to the buffer and the rest skipped.
  Cteni& KratkyText(char* buffer, BYTE velikost) {
    if (m_Ok) m_Ok = m_Stream->ReadShortString(buffer, velikost) != FALSE;
    return *this;
  }
  Cteni& DlouhyText(CString& text) {
    if (m_Ok) m_Ok = m_Stream->ReadString(text) != FALSE;
    return *this;
  }
  // A text that does not fit the buffer stops the reading.
  Cteni& DlouhyText(char* buffer, WORD velikost) {
    if (m_Ok) m_Ok = m_Stream->ReadString(buffer, velikost) != FALSE;
    return *this;
  }
  Cteni& Bajty(void* data, WORD delka) {
    if (m_Ok) m_Ok = m_Stream->Read(data, delka) != FALSE;
    return *this;
  }
  Cteni& Objekt(CRoot& objekt) {
    if (m_Ok) m_Ok = m_Stream->Get(&objekt) != FALSE;
    return *this;
  }
  // A catalogue text that does not fit its buffer stops the reading.
  Cteni& Klic(structKlicTelesa& klic) {
    Cislo(klic.ClassID);
    if (m_Ok) m_Ok = m_Stream->ReadString(klic.Katalog, sizeof(klic.Katalog)) != FALSE;
    return Cislo(klic.Model).Cislo(klic.Typ).Cislo(klic.Polozka);
  }

private:
  CIdStream* m_Stream;
  bool m_Ok;
};

}  // namespace ulozeni
