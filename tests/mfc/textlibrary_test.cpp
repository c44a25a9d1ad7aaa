// Texts read by the program from a group may be changed and freed by the
// catalogue library, which has its own copy of the text code.
#include <afx.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

namespace {

CString Grouped(CStringGroup& group, const char* text) {
  CString s;
  const int n = static_cast<int>(strlen(text));
  memcpy(s.GetBufferSetLength(n, group), text, n);
  s.ReleaseBuffer(n);
  return s;
}

TEST(CStringGroup, TheLibraryGrowsAndFreesTheProgramsTexts) {
  HMODULE library = ::LoadLibraryA("mfc_testdll.dll");
  ASSERT_TRUE(library != nullptr);
  auto append = reinterpret_cast<void (*)(CString*, const char*)>(::GetProcAddress(library, "AppendInLibrary"));
  auto empty = reinterpret_cast<void (*)(CString*)>(::GetProcAddress(library, "EmptyInLibrary"));
  auto chunks = reinterpret_cast<long (*)()>(::GetProcAddress(library, "LibraryChunksAlive"));
  ASSERT_TRUE(append && empty && chunks);
  const long before = CStringGroup::ChunksAlive();
  CString grown, freed, last;
  {
    CStringGroup group;
    grown = Grouped(group, "Deskové těleso");
    freed = Grouped(group, "VK 22");
    last = Grouped(group, "600x1000");
  }
  append(&grown, " s bočním připojením");
  empty(&freed);
  EXPECT_STREQ("Deskové těleso s bočním připojením", grown);
  EXPECT_STREQ("600x1000", last);
  // The library releases the chunk's last text: its code frees the chunk.
  const long libraryBefore = chunks();
  empty(&last);
  EXPECT_EQ(libraryBefore - 1, chunks());
  EXPECT_EQ(before + 1, CStringGroup::ChunksAlive());  // counted as made here, freed there
  EXPECT_EQ(_HEAPOK, _heapchk());
  grown.Empty();
  ::FreeLibrary(library);
}

}  // namespace
