/*
 * Checks TIdPtrArray in memory and when written to or read from a CIdStream. Arrays are filled in
 * two ways: Add of TIdPtrArray looks up the insertion place, while Add of the inner Array appends,
 * which lets a test set up an order, a duplicate or a null of its own. The stream tests register
 * the test classes before they put or get anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "testclasses.h"
#include "testsupport.h"

namespace {

std::vector<int> Values(TIdPtrArray<CTestChild>& a) {
  std::vector<int> values;
  for (int i = 0; i < a.Count; i++) values.push_back(a.Array[i]->Value);
  return values;
}

}  // namespace

TEST(IdPtrArray, FindGivesTheEqualEntryOrTheInsertionPlace) {
  TIdPtrArray<CTestChild> empty(1, 1, 1);
  CTestChild probe(25);
  int index = -1;
  // The index starts at -1, so the 0 below shows that Find sets it even when it returns FALSE.
  EXPECT_FALSE(empty.Find(&probe, index));
  EXPECT_EQ(0, index);

  TIdPtrArray<CTestChild> a(1, 1, 1);
  for (int v : {10, 20, 30}) a.Array.Add(new CTestChild(v));
  struct Row { int key; BOOL found; int index; };
  // Key 25 belongs between 20 and 30 and so gets place 2; 35 is past the last entry and gets 3,
  // which equals Count.
  const Row rows[] = {{25, FALSE, 2}, {5, FALSE, 0}, {35, FALSE, 3}, {15, FALSE, 1},
                      {10, TRUE, 0},  {20, TRUE, 1}, {30, TRUE, 2}};
  for (const Row& row : rows) {
    CTestChild key(row.key);
    index = -1;
    EXPECT_EQ(row.found, a.Find(&key, index)) << "key " << row.key;
    EXPECT_EQ(row.index, index) << "key " << row.key;
  }
}

TEST(IdPtrArray, SortedAddInsertsInOrderAndRefusesAnEqualItemOnce) {
  testsupport::MessageBoxRecorder boxes;
  TIdPtrArray<CTestChild> a(1, 1, 1);
  // Add returns the place taken: 10 goes in front of 30 at 0, then 20 between them at 1.
  EXPECT_EQ(0, a.Add(new CTestChild(30)));
  EXPECT_EQ(0, a.Add(new CTestChild(10)));
  EXPECT_EQ(1, a.Add(new CTestChild(20)));
  EXPECT_EQ((std::vector<int>{10, 20, 30}), Values(a));

  CTestChild duplicate(20);  // refused, so it stays ours
  EXPECT_EQ(-1, a.Add(&duplicate));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("Pokus o vlozeni jiz existujiciho prvku", boxes.Boxes()[0].text);
  EXPECT_EQ(UINT(MB_OK), boxes.Boxes()[0].flags & (MB_TYPEMASK | MB_ICONMASK));
  EXPECT_EQ(etBadInsert, a.Array.State);

  // The array refuses everything, silently, until ResetState.
  CTestChild other(40);
  EXPECT_EQ(-1, a.Add(&other));
  EXPECT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(3, a.Count);
  a.Array.ResetState();
  // Place 3 shows that the refused 40 was never stored; otherwise this one would be its duplicate.
  EXPECT_EQ(3, a.Add(new CTestChild(40)));
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), Values(a));
}

TEST(IdPtrArray, SortedTextsCompareCaseSensitively) {
  testsupport::MessageBoxRecorder boxes;
  TIdPtrArray<CString> texts(1, 1, 1);
  // Ignoring case, "B" would equal "b" and be refused; by character code B (66) comes before a
  // (97) and b (98).
  for (const char* t : {"b", "B", "a", "Č"}) texts.Add(new CString(t));
  CString* duplicate = new CString("a");
  EXPECT_EQ(-1, texts.Add(duplicate));
  delete duplicate;
  ASSERT_EQ(4, texts.Count);
  EXPECT_STREQ("B", *texts.Array[0]);
  EXPECT_STREQ("a", *texts.Array[1]);
  EXPECT_STREQ("b", *texts.Array[2]);
  EXPECT_STREQ("Č", *texts.Array[3]);
  EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST(IdPtrArray, FindPtrLooksForThePointerItself) {
  TIdPtrArray<CTestChild> a(1, 1, 0);
  // x and y hold the same value, so only a comparison of addresses can give 1 for y.
  CTestChild x(1), y(1), z(2);
  a.Array.Add(&x);
  a.Array.Add(&y);
  a.Array.Add(&x);
  int index = -1;
  EXPECT_TRUE(a.FindPtr(&y, index));
  EXPECT_EQ(1, index);
  EXPECT_TRUE(a.FindPtr(1, &x, index));
  EXPECT_EQ(2, index);
  EXPECT_FALSE(a.FindPtr(&z, index));
  EXPECT_EQ(5001, a.GetClassID());
}

TEST(IdPtrArray, LoadedArrayKeepsTheFileOrder) {
  std::string path = testsupport::TempFolder("idptr_order") + "a.bin";
  {
    CIdStream s;
    RegisterTestClasses(s);
    TIdPtrArray<CTestChild> unsorted(1, 1, 1);
    unsorted.Array.Add(new CTestChild(30));
    unsorted.Array.Add(new CTestChild(10));
    ASSERT_TRUE(s.Open(path.c_str(), "wb", FALSE));
    EXPECT_TRUE(s.Put(&unsorted));
    // A stream destroyed with its written file still open ends the process, so Close2 has to come
    // before the end of this block.
    ASSERT_TRUE(s.Close2());
  }
  CIdStream s;
  RegisterTestClasses(s);
  TIdPtrArray<CTestChild> a(1, 1, 1);
  a.Array.Add(new CTestChild(99));  // loading appends
  ASSERT_TRUE(s.Open(path.c_str(), "rb", FALSE));
  ASSERT_TRUE(s.Get(&a));
  EXPECT_TRUE(s.Close2());
  // 20 is smaller than the leading 99, so the insertion below gives 0 although 10 is stored
  // further back.
  EXPECT_EQ((std::vector<int>{99, 30, 10}), Values(a));
  // A sorted insertion now works relative to that order.
  EXPECT_EQ(0, a.Add(new CTestChild(20)));
}

// An item that cannot be stored (a null, or an element type that is no
// stored class) fails the write wherever it stands, and an empty array of
// any type is only its count.
TEST(IdPtrArray, StoreStopsAtAnItemThatCannotBeStored) {
  const std::string folder = testsupport::TempFolder("idptr_store");
  struct Row {
    int nullAt;  // -1: none
    BOOL stored;
  } rows[] = {{-1, TRUE}, {0, FALSE}, {1, FALSE}, {4, FALSE}};
  for (const Row& row : rows) {
    CIdStream s;
    RegisterTestClasses(s);
    TIdPtrArray<CTestChild> a(1, 1, 1);
    for (int i = 0; i < 5; i++) a.Array.Add(i == row.nullAt ? nullptr : new CTestChild(i));
    ASSERT_TRUE(s.Open((folder + "a.bin").c_str(), "wb", FALSE));
    EXPECT_EQ(row.stored, s.Put(&a)) << row.nullAt;
    EXPECT_EQ(row.stored ? 0 : CIdStream::stWrite, s.Status) << row.nullAt;
    s.Close2();
  }
  TIdPtrArray<int> numbers(1, 1, 0);
  int number = 7;
  for (int count : {0, 1}) {
    if (count == 1) numbers.Array.Add(&number);
    CIdStream s;
    RegisterTestClasses(s);
    ASSERT_TRUE(s.Open((folder + "n.bin").c_str(), "wb", FALSE));
    EXPECT_EQ(count == 0 ? TRUE : FALSE, s.Put(&numbers)) << count;
    // Close2 reports the failed write again, so it succeeds only for the empty array.
    EXPECT_TRUE(s.Close2() == (count == 0)) << count;
    if (count == 0) {
      // Low byte first, 89 13 is 0x1389 = 5001, the number GetClassID gives above. The explicit
      // length 8 keeps the zero bytes, at which the string would otherwise end.
      EXPECT_EQ(std::string("\x89\x13\x00\x00\x00\x00\x00\x00", 8), ReadAll(folder + "n.bin"));
    }
  }
}
