// Damaged files: every read must end with a status, without a crash, a hang
// or an object left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testclasses.h"
#include "testsupport.h"

namespace {

// Reads the file's root as a parent (or, asNew, as any object) and answers
// the stream's status; the objects read are freed before it returns.
int ReadStatus(const std::string& path, bool asNew, BOOL* result = nullptr) {
  CIdStream s;
  RegisterTestClasses(s);
  if (!s.Open(path.c_str(), "rb", FALSE)) return -1;
  BOOL ok;
  if (asNew) {
    CRoot* object = nullptr;
    ok = s.GetNew(&object);
    if (!ok && object != nullptr) ADD_FAILURE() << "a failed GetNew hands out an object";
    delete object;
  } else {
    CTestParent parent;
    ok = s.Get(&parent);
  }
  BOOL closed = s.Close2();
  if (ok != closed) ADD_FAILURE() << "Close2 disagrees with the read: " << path;
  if (result) *result = ok;
  return s.Status;
}

}  // namespace

TEST(IdStreamDamaged, CutAtEveryOffsetEndsWithTheReadStatus) {
  std::string whole = ReadAll(testsupport::FixturePath("idstream_parent.bin"));
  ASSERT_GT(whole.size(), 40u);
  std::string path = testsupport::TempFolder("idstream_cut") + "cut.bin";
  for (size_t length = 0; length < whole.size(); length++) {
    std::vector<unsigned char> bytes(whole.begin(), whole.begin() + length);
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
    BOOL result = TRUE;
    EXPECT_EQ(4, ReadStatus(path, false, &result)) << "cut at " << length;
    EXPECT_FALSE(result) << "cut at " << length;
    EXPECT_EQ(0, CTestCounted::Live) << "cut at " << length;
  }
  EXPECT_EQ(0, ReadStatus(testsupport::FixturePath("idstream_parent.bin"), false));
}

TEST(IdStreamDamaged, TableOfBrokenFiles) {
  struct Row { const char* file; bool asNew; int status; };
  const Row rows[] = {
      {"idstream_bad_text_length.bin", false, 4},      // 16-bit length beyond the end
      {"idstream_bad_short_length.bin", false, 4},     // 8-bit length beyond the end
      {"idstream_bad_array_count.bin", false, 4},      // more objects announced than stored
      {"idstream_bad_wrong_class.bin", false, 4},      // another class in a typed array
      {"idstream_bad_null_child.bin", false, 4},       // a null entry in a typed array
      {"idstream_bad_array_in_array.bin", false, 4},   // an array where a child belongs
      {"idstream_bad_unknown_class.bin", false, 2},    // a class nobody registered
      {"idstream_bad_unknown_version.bin", false, 2},  // a version nobody registered
      {"idstream_bad_unknown_version.bin", true, 2},
      {"idstream_bad_root_class.bin", false, 2},       // another root class than expected
      {"idstream_bad_nested_arrays.bin", true, 4},     // arrays nested 200 deep
  };
  for (const Row& row : rows) {
    BOOL result = TRUE;
    EXPECT_EQ(row.status, ReadStatus(testsupport::FixturePath(row.file), row.asNew, &result))
        << row.file;
    EXPECT_FALSE(result) << row.file;
    EXPECT_EQ(0, CTestCounted::Live) << row.file;
  }
}

// The objects read before the failure stay in the array; a wrong element is
// not among them.
TEST(IdStreamDamaged, WrongClassKeepsTheChildrenReadBefore) {
  CIdStream s;
  RegisterTestClasses(s);
  ASSERT_TRUE(s.Open(testsupport::FixturePath("idstream_bad_wrong_class.bin").c_str(), "rb", FALSE));
  CTestParent parent;
  EXPECT_FALSE(s.Get(&parent));
  EXPECT_EQ(4, s.Status);
  ASSERT_EQ(1, parent.Children.Count);
  EXPECT_EQ(CTestChild::ClassID, parent.Children.Array[0]->GetClassID());
  EXPECT_EQ(1, parent.Children.Array[0]->Value);
  EXPECT_EQ(2, CTestCounted::Live);
  s.Close2();
}

// An array that the stream creates itself takes any class, so arrays may nest
// in it, but only as deep as a real file ever does.
TEST(IdStreamDamaged, NestedArraysUpToTheLimitStillRead) {
  std::string path = testsupport::TempFolder("idstream_nested") + "n.bin";
  auto nested = [](int depth) {
    TIdPtrArray<CRoot>* root = new TIdPtrArray<CRoot>(1, 1, 1);
    TIdPtrArray<CRoot>* inner = root;
    for (int i = 1; i < depth; i++) {
      TIdPtrArray<CRoot>* next = new TIdPtrArray<CRoot>(1, 1, 1);
      inner->Array.Add(next);
      inner = next;
    }
    return root;
  };
  struct Row { int depth; int status; };
  for (const Row& row : {Row{CIdStream::MaxNesting, 0}, Row{CIdStream::MaxNesting + 1, 4}}) {
    TIdPtrArray<CRoot>* tree = nested(row.depth);
    CIdStream w;
    RegisterTestClasses(w);
    ASSERT_TRUE(w.Open(path.c_str(), "wb", FALSE));
    EXPECT_TRUE(w.Put(tree));
    ASSERT_TRUE(w.Close2());
    delete tree;
    EXPECT_EQ(row.status, ReadStatus(path, true)) << row.depth;
  }
}
