// Small stored classes for the stream tests; their byte layout is the one
// tests/fixtures/gen_idstream.py writes.
#pragma once

#include <stdint.h>

#include <string>

#include "Root.h"
#include "idstream.h"

// Counts live objects so that a test sees every object read from a damaged
// file freed again.
struct CTestCounted : CRoot {
  static int Live;
  CTestCounted() { Live++; }
  ~CTestCounted() override { Live--; }
};

struct CTestChild : CTestCounted {
  enum { ClassID = 101 };
  int32_t Value = 0;
  explicit CTestChild(int32_t value = 0) : Value(value) {}
  WORD GetClassID() override { return ClassID; }
  // Sorted by value.
  bool operator>(const CTestChild& other) const { return Value > other.Value; }
  bool operator==(const CTestChild& other) const { return Value == other.Value; }
};

// Stored exactly like a child, under another class id.
struct CTestOther : CTestCounted {
  enum { ClassID = 102 };
  int32_t Value = 0;
  WORD GetClassID() override { return ClassID; }
};

struct CTestParent : CTestCounted {
  enum { ClassID = 100 };
  int32_t Number = 0;
  CString Text;
  CString Short;
  double Value = 0;
  TIdPtrArray<CTestChild> Children{1, 1, 1};
  WORD GetClassID() override { return ClassID; }
};

// Parent 100 (v2, and the older v1 for reading), child 101 v1, other 102 v0,
// arrays 5001 v0.
void RegisterTestClasses(CIdStream& stream);

// The bytes of a NaN as the fixtures store it.
double TestNaN();
uint64_t Bits(double value);

std::string ReadAll(const std::string& path);
