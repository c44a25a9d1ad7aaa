// The fatal trace: its box, and the end of the process after it.
#include <trace.h>

#include <CallStack.h>

#include <testsupport.h>
#include <gtest/gtest.h>

#include <process.h>
#include <stdlib.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kTail[] =
    "\n\nTRACE_C message means that fatal error has occured. Application will be crashed by "
    "\"access violation\" exception after clicking OK. Please send us bug report to help us "
    "fix this problem. If you want to copy this message to clipboard, use Ctrl+C key.";

std::string Head(const std::string& file, int line) {
  return "TRACE_C message received!\n\nFile: " + file + "\nLine: " + std::to_string(line) + "\n\nMessage: ";
}

// A fatal trace without the site's hand-over, so the process goes on.
void FatalAt(const char* file, int line, const std::string& text) {
  CTrace& trace = GetTrace();
  trace.Enter();
  trace.SaveLastError();
  trace.Out() << text;
  trace.SetPosition(file, line).Emit(TRACE_KIND_ERROR, 1);
  trace.RestoreLastError();
}

TEST(TraceFatalBox, ShowsTextFileAndLineWithoutOwner) {
  testsupport::MessageBoxRecorder recorder;
  SetLastError(31);
  FatalAt("KaldenVELUNA\\data\\Pole.cpp", 88, "Index is out of range (index = 5, Count = 3).");
  EXPECT_EQ(31u, GetLastError());
  ASSERT_EQ(1u, recorder.Boxes().size());
  const auto& box = recorder.Boxes()[0];
  EXPECT_EQ(Head("KaldenVELUNA\\data\\Pole.cpp", 88) + "Index is out of range (index = 5, Count = 3)." + kTail, box.text);
  EXPECT_EQ("Debug message", box.caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR | MB_SETFOREGROUND), box.flags);
}

TEST(TraceFatalBox, TooLongTextIsCutSoTheClosingTextFits) {
  const std::string file = "Pole.cpp";
  const size_t room = 1000 - (sizeof(kTail) - 1) - Head(file, 12).size();
  const struct { size_t textLength; size_t shownLength; } kCases[] = {
      {0, 0}, {room - 1, room - 1}, {room, room}, {room + 1, room}, {5000, room}};
  for (const auto& c : kCases) {
    testsupport::MessageBoxRecorder recorder;
    std::string text(c.textLength, 'q');
    FatalAt(file.c_str(), 12, text);
    ASSERT_EQ(1u, recorder.Boxes().size());
    EXPECT_EQ(Head(file, 12) + text.substr(0, c.shownLength) + kTail, recorder.Boxes()[0].text)
        << "text of " << c.textLength;
    EXPECT_LE(recorder.Boxes()[0].text.size(), 1000u);
  }

  // Even a file name too long for the box leaves the closing text whole.
  testsupport::MessageBoxRecorder recorder;
  std::string longFile(1500, 'f');
  FatalAt(longFile.c_str(), 1, "zpráva");
  ASSERT_EQ(1u, recorder.Boxes().size());
  const std::string& shown = recorder.Boxes()[0].text;
  EXPECT_EQ(1000u, shown.size());
  EXPECT_EQ(kTail, shown.substr(shown.size() - (sizeof(kTail) - 1)));
}

// While the first box is up, a second fatal trace parks its thread.
MessageBoxHook g_innerHook = nullptr;
HANDLE g_secondThread = nullptr;
bool g_secondParked = false;

unsigned __stdcall SecondFatal(void*) {
  FatalAt("Druhy.cpp", 2, "druhá chyba");
  return 0;
}

int StartSecondFatalWhileShown(HWND owner, const char* text, const char* caption, UINT flags) {
  if (!g_secondThread) {
    g_secondThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, SecondFatal, nullptr, 0, nullptr));
    g_secondParked = WaitForSingleObject(g_secondThread, 1500) == WAIT_TIMEOUT;
  }
  return g_innerHook(owner, text, caption, flags);
}

TEST(TraceFatalBox, SecondFatalTraceWhileABoxIsShownParksItsThread) {
  testsupport::MessageBoxRecorder recorder;
  g_innerHook = SetMessageBoxHook(StartSecondFatalWhileShown);
  FatalAt("Prvni.cpp", 1, "první chyba");
  SetMessageBoxHook(g_innerHook);
  ASSERT_NE(nullptr, g_secondThread);
  EXPECT_TRUE(g_secondParked);
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(g_secondThread, 1500));
  ASSERT_EQ(1u, recorder.Boxes().size());
  EXPECT_EQ(Head("Prvni.cpp", 1) + "první chyba" + kTail, recorder.Boxes()[0].text);
  // It never wakes by itself: in a real run the process ends through the first box's hand-over.
  TerminateThread(g_secondThread, 0);
  CloseHandle(g_secondThread);

  // The box is shown again for a later fatal trace.
  FatalAt("Treti.cpp", 3, "třetí");
  EXPECT_EQ(2u, recorder.Boxes().size());
}

// ---- a fatal trace ends the process (run as a child) ----

testsupport::MessageBoxRecorder* g_childRecorder = nullptr;
MessageBoxHook g_recorderHook = nullptr;
std::string g_childOutput;

// The process ends right after the box: write what the recorder saw at once.
int RecordAndWrite(HWND owner, const char* text, const char* caption, UINT flags) {
  int answer = g_recorderHook(owner, text, caption, flags);
  std::string out;
  for (const auto& box : g_childRecorder->Boxes())
    out += box.text + '\x01' + box.caption + '\x01' + std::to_string(box.flags) + '\x02';
  testsupport::WriteFileBytes(g_childOutput, std::vector<unsigned char>(out.begin(), out.end()));
  return answer;
}

const char kChildOutputVar[] = "TRACE_FATAL_CHILD_OUTPUT";

TEST(TraceFatalChild, DISABLED_FatalTraceOnBadIndex) {
  const char* output = getenv(kChildOutputVar);
  ASSERT_NE(nullptr, output);
  g_childOutput = output;
  testsupport::MessageBoxRecorder recorder;
  g_childRecorder = &recorder;
  g_recorderHook = SetMessageBoxHook(RecordAndWrite);
  CCallStack stack(0);  // as in the program: the first stack installs the crash path
  int index = 7, count = 3;
  TRACE_C("Index is out of range (index = " << index << ", Count = " << count << ").");
  testsupport::WriteFileBytes(g_childOutput + ".after", {'!'});
}

// The crash path ends the process with exit code 1 (there is no monitor here, so no report).
TEST(TraceFatal, FatalTraceShowsItsBoxThenEndsTheProcess) {
  std::string output = testsupport::TempFolder("trace_fatal") + "box.txt";
  DWORD code = testsupport::RunSelf("TraceFatalChild.DISABLED_FatalTraceOnBadIndex", kChildOutputVar, output.c_str());
  EXPECT_EQ(1u, code);
  std::vector<unsigned char> bytes = testsupport::ReadFileBytes(output);
  std::string recorded(bytes.begin(), bytes.end());
  const std::string start = "TRACE_C message received!\n\nFile: ";
  const std::string end = "\n\nMessage: Index is out of range (index = 7, Count = 3)." + std::string(kTail) + '\x01' +
                          "Debug message" + '\x01' + std::to_string(MB_OK | MB_ICONERROR | MB_SETFOREGROUND) + '\x02';
  ASSERT_GT(recorded.size(), start.size() + end.size());
  EXPECT_EQ(start, recorded.substr(0, start.size()));
  EXPECT_EQ(end, recorded.substr(recorded.size() - end.size()));
  EXPECT_NE(std::string::npos, recorded.find("trace_fatal_test.cpp\nLine: "));
  EXPECT_EQ(1, std::count(recorded.begin(), recorded.end(), '\x02'));  // one box
  EXPECT_TRUE(testsupport::ReadFileBytes(output + ".after").empty());   // the site never returned
}

}  // namespace
