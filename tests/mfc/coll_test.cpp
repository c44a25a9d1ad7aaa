// The arrays of the stand-in layer.
#include <afxcoll.h>
#include <gtest/gtest.h>

namespace {

TEST(Arrays, AddInsertRemoveKeepTheOrder) {
  CStringArray texts;
  EXPECT_EQ(0, texts.Add("b"));
  EXPECT_EQ(1, texts.Add("d"));
  texts.InsertAt(0, "a");
  texts.InsertAt(2, "c");
  texts.InsertAt(4, "e");
  ASSERT_EQ(5, texts.GetSize());
  CString joined;
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) joined += texts[i];
  EXPECT_STREQ("abcde", joined);
  texts.RemoveAt(1, 3);
  EXPECT_STREQ("a", texts.GetAt(0));
  EXPECT_STREQ("e", texts.GetAt(1));
  EXPECT_EQ(1, texts.GetUpperBound());
}

TEST(Arrays, BadIndexesThrowInsteadOfTouchingMemory) {
  CObArray objects;
  objects.Add(nullptr);
  EXPECT_THROW(objects.GetAt(1), std::out_of_range);
  EXPECT_THROW(objects.GetAt(-1), std::out_of_range);
  EXPECT_THROW(objects.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(objects.InsertAt(-1, nullptr), std::out_of_range);
  objects.SetAtGrow(3, nullptr);
  EXPECT_EQ(4, objects.GetSize());
}

}  // namespace
