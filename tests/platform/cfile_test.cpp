#include <afx.h>
#include <gtest/gtest.h>

#include "testsupport.h"

TEST(CFile, WritesReadsAndSeeks) {
  std::string path = testsupport::TempFolder("cfile") + "a.bin";
  {
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    f.Write("hello world", 11);
    EXPECT_EQ(11u, f.GetLength());
    f.Close();
  }
  CFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  char buffer[16] = {};
  f.Seek(6, CFile::begin);
  EXPECT_EQ(5u, f.Read(buffer, sizeof(buffer)));
  EXPECT_STREQ("world", buffer);
  EXPECT_EQ(0u, f.Read(buffer, sizeof(buffer)));
  EXPECT_STREQ("a.bin", f.GetFileName());
}

TEST(CFile, ReportsFailuresAsFileExceptions) {
  CFile f;
  CFileException error;
  std::string missing = testsupport::TempFolder("cfile2") + "missing.bin";
  EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead, &error));
  EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);

  bool thrown = false;
  try {
    CFile::Remove(missing.c_str());
  } catch (CFileException* e) {
    thrown = true;
    EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}
