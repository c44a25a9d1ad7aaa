// The call trace: a fixed script through the built library (a document with
// a page header holding nested tables, a page footer with page fields, a
// body table, an error reported while printing) must give exactly the trace
// written by hand in script.trace.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "qirbinding.h"
#include "testsupport.h"

namespace {

const char* const kChildVariable = "QIR_TRACE_CHILD";  // the trace file
// The child's exit code for a script that ran to its end. Google Test ends a run with 0 or 1, so
// 72 cannot be mistaken for either.
const int kScriptDone = 72;

// The error callback gets a null user pointer from the script, so it reaches the engine through
// this; the child sets it before RunScript.
QirBinding* g_engine = nullptr;

// As the program's layout-problem callback does: asks for the text.
int QIRAPI OnError(QIRDOC, int code, const QIRErrorInfoW* info, void*) {
  g_engine->PSGetErrorLevel(code);
  g_engine->PSGetErrorText(code, info);
  return 0;
}

// The calls, their order and their arguments are what script.trace was written for, so a change
// here needs the matching change there.
void RunScript(QirBinding& e) {
  QIRDOC doc = e.PSCreateDocument();
  e.PSSetupSwitchB(doc, 1);
  e.PSSetupSwitchA(doc, 1);
  e.PSSetupSwitchC(doc, 1);
  e.QIRDocSetErrorCallback(doc, OnError, nullptr);
  QIRLINE plain = e.PSCreateLine(), thin = e.PSCreateLineWidth(0.1, 0), thick = e.PSCreateLineWidth(0.4, 0);
  e.PSSetNumbersFormat(doc, 0, 2, L',', L' ', L' ', 0, 0, 0);

  const QIRShape headerShape{1, 3, 0, 0}, pair{2, 1, 0, 0};
  QIRTABLE header = e.PSCreateHeaderTable(doc, 7, 2, &headerShape);
  e.PSTableSetSwitchA(header, 1);
  e.PSTableSetFont(header, L"Arial", 238, 3.5, 0, 1);
  e.PSTableSetBorders(header, 0, 0, 0, 0, 2, 31, plain, 1);
  e.PSTableSetBorders(header, 0, 0, 0, 0, 2, 8, thick, 1);
  // The result is untyped and is cast by the kind asked for: 2 with a shape gives a nested table,
  // 1 with a null shape gives the cell's text.
  auto nested = static_cast<QIRTABLE>(e.PSTableGetCell(header, 0, 0, 0, 2, &pair));
  e.PSTableSetCellAlignment(nested, 0, 1, 0, 3, 3, 0);
  auto left = static_cast<QIRTEXT>(e.PSTableGetCell(nested, 0, 0, 0, 1, nullptr));
  e.PSTextSetFont(left, L"Arial", 238, 4.0, 1);
  e.PSTextSetOption(left, 1);
  e.PSTextSetStyle(left, 1);
  e.PSTextAddText(left, L"Rozpočtování těles");
  e.PSTextAddText(static_cast<QIRTEXT>(e.PSTableGetCell(nested, 0, 1, 0, 1, nullptr)), L"VELUNA v.7.0.1 ");
  e.PSTableGetCell(header, 0, 0, 0, 2, nullptr);  // the same nested table again
  e.PSSetHeaderDistance(doc, 4.0, 1);

  const QIRShape footerShape{4, 1, 0, 0};
  QIRTABLE footer = e.PSCreateFooterTable(doc, 7, 2, &footerShape);
  e.PSTableSetPadding(footer, 0, 0, 0, 3, 0, 4, 0.5);
  auto pages = static_cast<QIRTEXT>(e.PSTableGetCell(footer, 0, 3, 0, 1, nullptr));
  e.PSTextAddPageNumber(pages);
  e.PSTextAddText(pages, L"\u00A0/\u00A0");
  e.PSTextAddPageCount(pages);
  e.PSSetFooterDistance(doc, 4.0, 1);

  QIRTEXT body = e.PSGetDocumentText(doc, 1, 0);
  QIRPageInfo margins = {};
  margins.left = 25.0;
  margins.top = margins.right = margins.bottom = 10.0;
  margins.mask = 124;
  e.PSSetPageMargins(doc, &margins);
  const QIRShape block{4, 6, 0, 0};
  QIRTABLE table = e.PSTextAddTable(body, 2, &block);
  e.PSTableSetColumnWidth(table, 1, 1, 40.0, 5, 0.0);
  e.PSTableMergeCells(table, 0, 1, 0, 3, 0);
  e.PSTableSetAlignment(table, 0, 0, 0, 3, 5, 2, 2, 0);
  e.PSTextAddText(static_cast<QIRTEXT>(e.PSTableGetCell(table, 0, 0, 0, 1, nullptr)), L"Stavba:");
  e.PSTextSetSpacing(body, 0.0, 4.0, 1, 1);
  e.PSTextTab(body, 20.0, 1);
  // A quote, a backslash and a tab in one text, the characters that are hardest to write
  // unambiguously on a trace line.
  e.PSTextAddText(body, L"\"Q\"\\\tW");
  e.PSTextNewLine(body);
  int level = 0;
  e.PSAddItemToContent(doc, &level, L"Kapitola", 0, 1, 0, 0);
  e.PSPrint(doc, nullptr, L"Tisk");

  HGLOBAL mode = nullptr, names = nullptr;
  e.PSDestroyDocument(doc, &mode, &names);
  e.PSTextNewLine(body);  // stale
  e.PSDeleteLine(plain);
  e.PSDeleteLine(thin);
  e.PSDeleteLine(thick);
  e.PSShutdown();
}

// The DISABLED_ prefix keeps this out of a normal run; the test below starts it by name in a
// process of its own.
TEST(QirTraceChild, DISABLED_RunsTheScript) {
  const char* trace = getenv(kChildVariable);
  ASSERT_NE(nullptr, trace);
  // Set ahead of Load, so the library finds the path however early it looks for it.
  SetEnvironmentVariableA("QIR_TRACE", trace);
  QirBinding engine;
  ASSERT_TRUE(engine.Load());
  g_engine = &engine;
  RunScript(engine);
  // Ends the process at once, without returning to Google Test. A failed ASSERT above returns
  // earlier, so the parent then sees another exit code.
  ExitProcess(kScriptDone);
}

std::string Text(const std::string& path) {
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(QirTrace, AFixedScriptGivesTheTraceWrittenByHand) {
  const std::string trace = testsupport::TempFolder("qirtrace") + "script.trace";
  ASSERT_EQ(static_cast<DWORD>(kScriptDone),
            testsupport::RunSelf("QirTraceChild.DISABLED_RunsTheScript", kChildVariable, trace.c_str()));
  const std::string expected = Text(std::string(QIR_TEST_DIR) + "script.trace");
  // Two empty texts would skip the loop below and pass, so an empty script must fail here.
  ASSERT_FALSE(expected.empty());
  const std::string actual = Text(trace);
  // Line by line, so a difference names its line.
  size_t e = 0, a = 0;
  for (int line = 1; e < expected.size() || a < actual.size(); ++line) {
    size_t eEnd = expected.find('\n', e), aEnd = actual.find('\n', a);
    // On a last line without a newline the end is npos; the count is then far too large and substr
    // cuts it at the end of the text.
    ASSERT_EQ(expected.substr(e, eEnd - e), actual.substr(a, aEnd - a)) << "line " << line;
    if (eEnd == std::string::npos || aEnd == std::string::npos) {
      // Both ends are npos when the texts finish together; if one still has a newline, the files
      // differ in length or in their last newline.
      EXPECT_EQ(eEnd, aEnd) << "line " << line;
      break;
    }
    e = eEnd + 1;
    a = aEnd + 1;
  }
}

}  // namespace
