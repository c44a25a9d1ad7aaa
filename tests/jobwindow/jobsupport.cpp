/*
 * Runs the real program inside the test process around one global application object and gives the
 * tests handles on its windows, dialogs and files. StartProgram comes first: the window helpers
 * find the frame through GetMainFrame and give null or an empty result without a job window.
 * WriteJob and ReadJob work on job objects passed or made for them, so the open job stays
 * untouched.
 */
#include "jobsupport.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include "ConfigVELUNA.h"
#include "Program.h"
#include "ProgramLogo.h"
#include "SouborUlohy.h"
#include "StrankyResource.h"
#include "programsupport.h"
#include "testsupport.h"
#include "winsupport.h"

// What the program's own entry files supply.
char g_VersionText[25] = "7.0.1";
int GetLogoResourceId() { return 0; }
CProgramLogo ZelmoraProgramLogo;   // no picture beside the test program: nothing shown
CKaldenVELUNAApp theApp;

using namespace testsupport;

namespace jobtest {

CKaldenVELUNAApp& App() { return theApp; }

CMainFrame* StartProgram(const char* name, const char* commandLine) {
  // A null name skips this step and leaves the profile as it stands.
  if (name) programtest::FreshProfile(name);
  // Static because m_lpCmdLine keeps pointing into this buffer after the function returns.
  static std::string line;
  line = commandLine ? commandLine : "";
  theApp.m_lpCmdLine = &line[0];
  theApp.m_nCmdShow = SW_SHOWNORMAL;
  if (!theApp.InitInstance()) return nullptr;
  return GetMainFrame();
}

void EndProgram() {
  if (CMainFrame* frame = GetMainFrame()) {
    MessageBoxRecorder boxes;
    // No to the save question, so an edited job cannot keep the frame open.
    boxes.Answer(IDNO);
    frame->SendMessage(WM_CLOSE);
  }
  theApp.ExitInstance();
  MSG msg;
  // A WM_QUIT left in the queue would end the next message loop run in this thread.
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  theApp.m_pMainWnd = nullptr;
}

CDlg_Main* JobWindow() {
  CMainFrame* frame = GetMainFrame();
  return frame && frame->m_pMainDlg && ::IsWindow(frame->m_pMainDlg->m_hWnd) ? frame->m_pMainDlg : nullptr;
}

HWND PageField(int id) {
  CDlg_Main* window = JobWindow();
  // Looks on the first page only, whichever tab is shown.
  if (!window || !window->m_Pages[0]) return nullptr;
  return ::GetDlgItem(window->m_Pages[0]->m_hWnd, id);
}

std::vector<std::string> TabCaptions() {
  std::vector<std::string> captions;
  CDlg_Main* window = JobWindow();
  if (!window) return captions;
  for (int i = 0; i < window->m_Tab.GetItemCount(); ++i) {
    char text[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ::SendMessageA(window->m_Tab.m_hWnd, TCM_GETITEMA, i, (LPARAM)&item);
    captions.push_back(text);
  }
  return captions;
}

void AnswerFileDialog(const std::string& path) {
  // The call that opens the dialog blocks in its modal loop, so the answer is posted beforehand
  // and runs inside that loop; path is captured by value because this function has returned by
  // then.
  PostTask([path] {
    HWND box = nullptr;
    const bool ready = PumpUntil([&] {
      box = ::GetActiveWindow();
      return box && (::GetDlgItem(box, cmb13) || ::GetDlgItem(box, edt1));
    }, 20000);
    if (!ready) {
      ADD_FAILURE() << "no file dialog came";
      return;
    }
    if (path.empty()) {
      ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    for (int id : {cmb13, edt1})
      if (HWND field = ::GetDlgItem(box, id)) ::SetWindowTextA(field, path.c_str());
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
}

std::string WriteJob(const std::string& path, const std::vector<std::string>& texts) {
  CUlohaVELUNA job;
  CString* fields[] = {&job.m_Popis, &job.m_Projektant, &job.m_Odberatel, &job.m_Stavba, &job.m_Misto,
                       &job.m_Poznamka};
  // Missing texts leave their fields as constructed: {"Druhá"} sets m_Popis alone. Texts after the
  // sixth are ignored.
  for (size_t i = 0; i < texts.size() && i < 6; ++i) *fields[i] = texts[i].c_str();
  EXPECT_EQ(1, ZapisUlohu(path.c_str(), &job)) << path;
  return path;
}

std::vector<std::string> HeaderOf(const CUlohaVELUNA& job) {
  return {(const char*)job.m_Popis, (const char*)job.m_Projektant, (const char*)job.m_Odberatel,
          (const char*)job.m_Stavba, (const char*)job.m_Misto, (const char*)job.m_Poznamka};
}

bool ReadJob(const std::string& path, CUlohaVELUNA& job) {
  // Catches an error box that would otherwise wait for a click.
  MessageBoxRecorder quiet;
  return CtiUlohu(path.c_str(), &job) == 1;
}

namespace {
// Global because the recorder is a plain function; a second TimerLog would clear the first one's
// events.
std::vector<UINT> g_timerEvents;
void RecordTimer(UINT period) { g_timerEvents.push_back(period); }
}  // namespace

TimerLog::TimerLog() {
  g_timerEvents.clear();
  SetAutoSaveTimerRecorder(RecordTimer);
}
TimerLog::~TimerLog() { SetAutoSaveTimerRecorder(nullptr); }
const std::vector<UINT>& TimerLog::Events() const { return g_timerEvents; }

void CloseWithoutSaving() {
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  frame->CloseMainDlg();
  PumpMessages();
  // Runs after the close, while the name of a leftover backup is still known.
  if (g_Config.AutoSaveFile[0]) {
    ::DeleteFileA(g_Config.AutoSaveFile);
    g_Config.AutoSaveFile[0] = 0;
  }
}

}  // namespace jobtest
