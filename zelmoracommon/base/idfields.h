// The one way to store a record on the object stream: a record lists its
// fields once, in a template that takes either direction, and the same list
// writes (Zapis) and reads back (Cteni). Each stream call is made only while
// all earlier ones succeeded; Vysledek is 1 only when all did.
//
//   template <class Smer> void Prenes(Smer& s, CRecord& r, int verze) {
//     s.Cislo(r.m_Flags).DlouhyText(r.m_Name);
//     if (verze >= 2) s.Velicina(r.m_Price, NEJVETSI_CENA);
//   }
#pragma once

#include <afx.h>

#include "Nenastaveno.h"
#include "Root.h"
#include "idstream.h"

// The field writers are inlined into each record's writer: a call per field
// costs more than the field.
#define ZAPIS_RYCHLE inline __attribute__((always_inline))

namespace ulozeni {

// Writes the fields of one record; after the first failed call the stream is
// not called again and the result stays 0. Fields go straight into the
// stream's block buffer through a cursor of its own, handed back to the
// stream before any other stream call (a text that does not fit, a nested
// object) and by Vysledek: a job is written a few bytes at a time.
class Zapis {
public:
  explicit Zapis(CIdStream* stream) : m_Stream(stream), m_Kurzor{nullptr, nullptr, true} { Vezmi(); }
  explicit Zapis(CIdStream& stream) : m_Stream(&stream), m_Kurzor{nullptr, nullptr, true} { Vezmi(); }
  ~Zapis() { Odevzdej(); }
  Zapis(const Zapis&) = delete;
  Zapis& operator=(const Zapis&) = delete;
  int Vysledek() {
    Odevzdej();
    return m_Kurzor.ok ? 1 : 0;
  }
  static const bool Cte = false;

  Zapis& Cislo(const int& hodnota) { return Bajty(&hodnota, sizeof(hodnota)); }
  Zapis& Realne(const double& hodnota) { return Bajty(&hodnota, sizeof(hodnota)); }
  // A quantity of a job: read with a range check, written as it is.
  Zapis& Velicina(const double& hodnota) { return Realne(hodnota); }
  Zapis& Velicina(const double& hodnota, double) { return Realne(hodnota); }
  // Older records kept a price in whole units.
  Zapis& CeleCislo(const double& hodnota) {
    const int cele = static_cast<int>(hodnota);
    return Cislo(cele);
  }
  Zapis& Znak(const char& znak) { return Bajty(&znak, 1); }
  // Texts with an 8-bit length.
  ZAPIS_RYCHLE Zapis& KratkyText(const CString& text) {
    if (Text(text, 0xFF, 1)) return *this;
    return Mimo(TextMimo(m_Stream, m_Kurzor, text, 1));
  }
  ZAPIS_RYCHLE Zapis& KratkyText(const char* text, BYTE = 0) {
    if (text != nullptr && Text(text, 0xFF, 1)) return *this;
    return Mimo(TextMimo(m_Stream, m_Kurzor, text, 1));
  }
  // Texts with a 16-bit length.
  ZAPIS_RYCHLE Zapis& DlouhyText(const CString& text) {
    if (Text(text, 0xFFFF, 2)) return *this;
    return Mimo(TextMimo(m_Stream, m_Kurzor, text, 2));
  }
  ZAPIS_RYCHLE Zapis& DlouhyText(const char* text, WORD = 0) {
    if (text != nullptr && Text(text, 0xFFFF, 2)) return *this;
    return Mimo(TextMimo(m_Stream, m_Kurzor, text, 2));
  }
  // A text in a field of fixed size, padded with zeros.
  Zapis& PevnyText(const char* text, int velikost);
  // pocet bytes of 0xCC (none when pocet is not positive).
  Zapis& Vypln(int pocet);
  ZAPIS_RYCHLE Zapis& Bajty(const void* data, WORD delka) {
    if (delka != 0 && delka <= m_Kurzor.konec - m_Kurzor.dalsi) {
      switch (delka) {
        case 1: *m_Kurzor.dalsi = *static_cast<const char*>(data); break;
        case 4: memcpy(m_Kurzor.dalsi, data, 4); break;
        case 8: memcpy(m_Kurzor.dalsi, data, 8); break;
        default: memcpy(m_Kurzor.dalsi, data, delka);
      }
      m_Kurzor.dalsi += delka;
      return *this;
    }
    return Mimo(BajtyMimo(m_Stream, m_Kurzor, data, delka));
  }
  Zapis& Objekt(CRoot& objekt) {
    Odevzdej();
    if (m_Kurzor.ok) m_Kurzor.ok = m_Stream->Put(&objekt) != FALSE;
    Vezmi();
    return *this;
  }

private:
  // The cursor and outcome, handed to the slow paths by value: a Zapis whose
  // address never leaves the record's writer keeps its cursor in registers.
  struct Kurzor {
    char* dalsi;
    char* konec;
    bool ok;
  };
  Zapis& Mimo(const Kurzor& k) {
    m_Kurzor = k;
    return *this;
  }
  // Through the stream's own writes: the buffer is full, the text too long
  // or null, or the record has failed.
  __attribute__((noinline)) static Kurzor BajtyMimo(CIdStream* stream, Kurzor k, const void* data, WORD delka);
  __attribute__((noinline)) static Kurzor TextMimo(CIdStream* stream, Kurzor k, const char* text, int delkaDelky);
  // The cursor into the stream's buffer; both null while there is none.
  static void Vezmi(CIdStream* stream, Kurzor& k) {
    k.dalsi = k.ok ? stream->FreeStart() : nullptr;
    k.konec = k.dalsi != nullptr ? stream->FreeEnd() : nullptr;
  }
  // A stream stopped meanwhile (Abort from another thread) fails the record.
  static void Odevzdej(CIdStream* stream, Kurzor& k) {
    if (k.dalsi == nullptr) return;
    stream->Written(k.dalsi);
    k.dalsi = k.konec = nullptr;
    if (stream->Status != 0) k.ok = false;
  }
  void Vezmi() { Vezmi(m_Stream, m_Kurzor); }
  void Odevzdej() { Odevzdej(m_Stream, m_Kurzor); }
  // The length in lengthSize bytes, the low byte first, then the text; false
  // when it does not fit the buffer here (or its length field), for the
  // stream's own text write to handle.
  ZAPIS_RYCHLE bool Text(const char* text, size_t limit, int lengthSize) {
    const ptrdiff_t volne = m_Kurzor.konec - m_Kurzor.dalsi - lengthSize - 8;
    if (volne <= 0) return false;
    if (static_cast<size_t>(volne) < limit) limit = static_cast<size_t>(volne);
    const size_t delka = CIdStream::CopyText(m_Kurzor.dalsi + lengthSize, text, limit);
    if (delka > limit) return false;
    m_Kurzor.dalsi[0] = static_cast<char>(delka & 0xFF);
    if (lengthSize == 2) m_Kurzor.dalsi[1] = static_cast<char>(delka >> 8);
    m_Kurzor.dalsi += lengthSize + delka;
    return true;
  }

  CIdStream* m_Stream;
  Kurzor m_Kurzor;
};

// Reads the fields of one record into the members, with the same chaining.
class Cteni {
public:
  explicit Cteni(CIdStream* stream) : m_Stream(stream), m_Ok(true) {}
  explicit Cteni(CIdStream& stream) : m_Stream(&stream), m_Ok(true) {}
  int Vysledek() const { return m_Ok ? 1 : 0; }
  static const bool Cte = true;

  Cteni& Cislo(int& hodnota) { return Bajty(&hodnota, sizeof(hodnota)); }
  // A value beyond any quantity of a job is taken as not set too.
  Cteni& Velicina(double& hodnota) {
    Realne(hodnota);
    if (m_Ok) hodnota = SmysluplneNeboNenastaveno(hodnota);
    return *this;
  }
  // A quantity with a range of its own (NEJVETSI_CENA and the like): beyond
  // it, not set.
  Cteni& Velicina(double& hodnota, double mez) {
    Realne(hodnota);
    if (m_Ok) hodnota = VMezichNeboNenastaveno(hodnota, mez);
    return *this;
  }
  // A catalogue datum: read as any quantity (the older catalogue blocks
  // read their reals the same way).
  Cteni& Udaj(double& hodnota) { return Velicina(hodnota); }
  Cteni& CeleCislo(double& hodnota) {
    int cele = 0;
    Cislo(cele);
    if (m_Ok) hodnota = cele;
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
  // Ended at velikost-1 whatever the file holds.
  Cteni& PevnyText(char* buffer, int velikost);
  Cteni& Vypln(int pocet);
  Cteni& Bajty(void* data, WORD delka) {
    if (m_Ok) m_Ok = m_Stream->Read(data, delka) != FALSE;
    return *this;
  }
  Cteni& Objekt(CRoot& objekt) {
    if (m_Ok) m_Ok = m_Stream->Get(&objekt) != FALSE;
    return *this;
  }

private:
  // The stream's double read (RealneZBajtu: a NaN or an infinity becomes the
  // not-set value, a subnormal 0), only behind the checked reads above: a
  // double a file holds may be anything.
  Cteni& Realne(double& hodnota) {
    if (m_Ok) m_Ok = m_Stream->Read(&hodnota, sizeof(hodnota)) != FALSE;
    return *this;
  }

  CIdStream* m_Stream;
  bool m_Ok;
};

}  // namespace ulozeni

// The one way to register a class with a stream: its current version with
// the writer, then each older version it still reads. After the first refused
// registration the stream is not asked again and the result stays FALSE.
//
//   CRegistrace(s, CMrizka::ClassID, VytvorObjekt<CMrizka>)
//       .Aktualni(3, CMrizka::Load3, CMrizka::Store).Starsi(2, CMrizka::Load2).Vysledek()
class CRegistrace {
public:
  CRegistrace(CIdStream& stream, WORD classID, IdStreamCreate create)
      : m_Stream(stream), m_ClassID(classID), m_Create(create), m_Ok(true) {}
  CRegistrace& Aktualni(WORD verze, IdStreamLoad load, IdStreamStore store) {
    if (m_Ok) m_Ok = m_Stream.RegisterClass(m_ClassID, verze, m_Create, load, store) != FALSE;
    return *this;
  }
  CRegistrace& Starsi(WORD verze, IdStreamLoad load) {
    if (m_Ok) m_Ok = m_Stream.RegisterLoad(m_ClassID, verze, m_Create, load) != FALSE;
    return *this;
  }
  // One reader for the older versions from od down to po.
  CRegistrace& Starsi(WORD od, WORD po, IdStreamLoad load) {
    for (int verze = od; m_Ok && verze >= po; verze--) Starsi(static_cast<WORD>(verze), load);
    return *this;
  }
  BOOL Vysledek() const { return m_Ok ? TRUE : FALSE; }
  operator bool() const { return m_Ok; }

private:
  CIdStream& m_Stream;
  WORD m_ClassID;
  IdStreamCreate m_Create;
  bool m_Ok;
};

// The registration of a class that names its ClassID and its factory Vytvor.
template <class T>
CRegistrace Trida(CIdStream& stream) {
  return CRegistrace(stream, T::ClassID, T::Vytvor);
}

// The factory of a registration: a plain new, as everywhere.
template <class T>
CRoot* VytvorObjekt() {
  return new T;
}
