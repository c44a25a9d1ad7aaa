// Shared by the documents layer's tests: the real engine loaded through the
// program's own start (PDLoadLibrary) with the engine's call trace on, and
// the trace read back line by line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintDocument.h"
#include "QIRBinding.h"

namespace printdoc {

// The engine's call trace since the last Take(), in the program's code page
// (the engine writes UTF-8).
class EngineTrace {
public:
  static EngineTrace& Get();
  std::vector<std::string> Take();
  // Take() with every handle named like the given one (for example "text7")
  // written as the placeholder instead, so cases compare without counting.
  std::vector<std::string> TakeNamed(const std::string& handle, const std::string& placeholder);
  const std::string& Path() const { return path_; }

private:
  EngineTrace();
  std::string path_;
  long long offset_ = 0;
};

// The engine's name for a handle in the trace ("doc3", "text7"): the last
// line that answered it.
std::string TraceName(const std::vector<std::string>& lines);

// Loads the real engine once for a test suite and unloads it after.
class EngineSuite : public ::testing::Test {
public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

protected:
  void SetUp() override;
};

// A new document with its body text; deleted with the object.
struct TestDocument {
  TestDocument();
  ~TestDocument();
  QIRDOC document;
  QIRTEXT body;
  std::string bodyName;  // the body's trace name
};

// A Windows path in the output folder that the Linux-side check reads.
std::string OutputPath(const char* name);
// The file's bytes as text.
std::string ReadText(const std::string& path);

}  // namespace printdoc
