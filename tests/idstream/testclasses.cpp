#include "testclasses.h"

#include <string.h>

#include <gtest/gtest.h>

#include "testsupport.h"

int CTestCounted::Live = 0;

namespace {

template <class T>
CRoot* CreateOf() {
  return new T;
}

int LoadValue(CRoot* object, CIdStream* s) {
  int32_t* value = object->GetClassID() == CTestChild::ClassID ? &static_cast<CTestChild*>(object)->Value
                                                               : &static_cast<CTestOther*>(object)->Value;
  return s->Read(value, sizeof(*value));
}

int StoreValue(CRoot* object, CIdStream* s) {
  int32_t* value = object->GetClassID() == CTestChild::ClassID ? &static_cast<CTestChild*>(object)->Value
                                                               : &static_cast<CTestOther*>(object)->Value;
  return s->Write(value, sizeof(*value));
}

int StoreParent(CRoot* object, CIdStream* s) {
  CTestParent* p = static_cast<CTestParent*>(object);
  return s->Write(&p->Number, sizeof(p->Number)) && s->WriteString(p->Text) &&
         s->WriteShortString(p->Short) && s->Write(&p->Value, sizeof(p->Value)) && s->Put(&p->Children);
}

int LoadParent2(CRoot* object, CIdStream* s) {
  CTestParent* p = static_cast<CTestParent*>(object);
  return s->Read(&p->Number, sizeof(p->Number)) && s->ReadString(p->Text) &&
         s->ReadShortString(p->Short) && s->Read(&p->Value, sizeof(p->Value)) && s->Get(&p->Children);
}

int LoadParent1(CRoot* object, CIdStream* s) {
  CTestParent* p = static_cast<CTestParent*>(object);
  return s->Read(&p->Number, sizeof(p->Number)) && s->ReadString(p->Text) &&
         s->ReadShortString(p->Short) && s->Get(&p->Children);
}

}  // namespace

void RegisterTestClasses(CIdStream& s) {
  bool ok = s.RegisterClass(CTestParent::ClassID, 2, CreateOf<CTestParent>, LoadParent2, StoreParent) &&
            s.RegisterLoad(CTestParent::ClassID, 1, CreateOf<CTestParent>, LoadParent1) &&
            s.RegisterClass(CTestChild::ClassID, 1, CreateOf<CTestChild>, LoadValue, StoreValue) &&
            s.RegisterClass(CTestOther::ClassID, 0, CreateOf<CTestOther>, LoadValue, StoreValue) &&
            CIdPtrArrayBase::Register(&s, 0);
  if (!ok) ADD_FAILURE() << "registration of the test classes failed";
}

double TestNaN() {
  uint64_t bits = 0x7FF8000000000000ull;
  double value;
  memcpy(&value, &bits, sizeof(value));
  return value;
}

uint64_t Bits(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof(bits));
  return bits;
}

std::string ReadAll(const std::string& path) {
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}
