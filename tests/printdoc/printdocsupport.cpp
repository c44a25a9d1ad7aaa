/*
 * Reads back the engine's call trace from a file in the temp folder, and ties the engine's loading
 * and the test documents to it. The suite's set-up creates the trace object before it loads the
 * engine, because the file's path is passed through the environment. All readers share one offset:
 * a Take() returns only what was written since the one before, and the fixtures and documents call
 * it to throw away the lines of their own set-up and clean-up.
 */
#include "printdocsupport.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "testprinter.h"

namespace printdoc {

EngineTrace& EngineTrace::Get() {
  static EngineTrace trace;
  return trace;
}

// The engine opens its trace file when it is first used after loading, so
// the variable is set before any test loads it.
EngineTrace::EngineTrace() {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  path_ = std::string(temp) + "printdoc_trace_" + std::to_string(GetCurrentProcessId()) + ".txt";
  DeleteFileA(path_.c_str());
  SetEnvironmentVariableA("QIR_TRACE", path_.c_str());
}

std::vector<std::string> EngineTrace::Take() {
  std::ifstream file(path_, std::ios::binary);
  std::vector<std::string> lines;
  if (!file) return lines;
  file.seekg(offset_);
  std::string line;
  while (std::getline(file, line)) {
    // UTF-8 to the program's code page, as the tests write their texts.
    int wideSize = MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::wstring wide(wideSize, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, &wide[0], wideSize);
    int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &ansi[0], size, nullptr, nullptr);
    // The size counts the terminator, which is dropped here.
    ansi.resize(size > 0 ? size - 1 : 0);
    lines.push_back(ansi);
  }
  // Reading to the end leaves the stream in a failed state, in which tellg would answer -1, so the
  // state is cleared first.
  file.clear();
  file.seekg(0, std::ios::end);
  offset_ = file.tellg();
  return lines;
}

namespace {
void ReplaceWord(std::string& line, const std::string& word, const std::string& by) {
  size_t at = 0;
  while ((at = line.find(word, at)) != std::string::npos) {
    size_t end = at + word.size();
    // Only whole names are replaced: "text7" must not match inside "text71".
    bool whole = (at == 0 || !isalnum((unsigned char)line[at - 1])) &&
                 (end >= line.size() || !isalnum((unsigned char)line[end]));
    if (whole) {
      line.replace(at, word.size(), by);
      // Continues after the inserted text, so a replacement that contains the word cannot loop for
      // ever.
      at += by.size();
    } else {
      at = end;
    }
  }
}
}  // namespace

std::vector<std::string> EngineTrace::TakeNamed(const std::string& handle, const std::string& placeholder) {
  std::vector<std::string> lines = Take();
  for (std::string& line : lines) ReplaceWord(line, handle, placeholder);
  return lines;
}

std::string TraceName(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::string();
  const std::string& last = lines.back();
  // Searches from the end, since a quoted text within the line may contain " = " too.
  size_t at = last.rfind(" = ");
  return at == std::string::npos ? std::string() : last.substr(at + 3);
}

void EngineSuite::SetUpTestSuite() {
  EngineTrace::Get();
  ASSERT_TRUE(testprinter::Install());
  HINSTANCE handle = nullptr;
  ASSERT_EQ(1, PDLoadLibrary(COMMON_FOLDER, &handle));
  EngineTrace::Get().Take();
}

void EngineSuite::TearDownTestSuite() { PDUnloadLibrary(); }

void EngineSuite::SetUp() {
  ASSERT_EQ(2u, QIRBindState());
  EngineTrace::Get().Take();
}

TestDocument::TestDocument() {
  document = PSCreateDocument();
  body = PSGetDocumentText(document, 1, 0);
  // The last call traced is the one that returned the body, so its answer is the body's name.
  bodyName = TraceName(EngineTrace::Get().Take());
}

TestDocument::~TestDocument() {
  if (document) PSDeleteDocument(document);
  EngineTrace::Get().Take();
}

std::string OutputPath(const char* name) {
  CreateDirectoryA(PRINTDOC_OUT, nullptr);
  return std::string(PRINTDOC_OUT) + "\\" + name;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace printdoc
