// The fixture of the job-window tests (suite "Job", spread over several
// files): the program started once for the suite, each case beginning and
// ending without a job window; and what their cases share.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "ConfigVELUNA.h"
#include "jobsupport.h"
#include "ptabctrl.h"
#include "resource.h"
#include "winsupport.h"

namespace jobtest {

class Job : public testing::Test {
protected:
  static void SetUpTestSuite() {
    frame = StartProgram("velunajobwin");
    if (frame) jobs = g_Config.JobsFolder;
  }
  static void TearDownTestSuite() {
    EndProgram();
    frame = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(frame && frame->m_hWnd);
    ASSERT_FALSE(jobs.empty());
    CloseWithoutSaving();
    g_Config.AutoSaveInterval = 10;
    g_Config.UseJobWorkspace = 1;
  }
  void TearDown() override { CloseWithoutSaving(); }

  static void NewJob() {
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    testsupport::PumpMessages();
  }
  static std::string Title() { return testsupport::GetText(frame->m_hWnd); }
  // A folder of the jobs folder, made when missing; with a trailing backslash.
  static std::string Folder(const char* name) {
    std::string folder = jobs + name + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
  }
  // The frame at its smallest size, 800 x 630, or maximised on the screen.
  static void SizeFrame(bool maximised) {
    frame->ShowWindow(SW_RESTORE);
    frame->SetWindowPos(nullptr, 0, 0, 800, 630, SWP_NOZORDER | SWP_NOACTIVATE);
    if (maximised) frame->ShowWindow(SW_MAXIMIZE);
    testsupport::PumpMessages();
  }
  // The frame sized so, then the job file opened: its job window, null when
  // it did not open.
  static CDlg_Main* OpenSized(bool maximised, const char* path) {
    SizeFrame(maximised);
    return frame->OpenFile(path) ? JobWindow() : nullptr;
  }

  inline static CMainFrame* frame = nullptr;
  inline static std::string jobs;
};

// Shows the tab as the designer does, with a click on it.
inline void ClickTab(CPTabCtrl& tab, int index) {
  RECT r;
  ASSERT_TRUE(tab.SendMessage(TCM_GETITEMRECT, index, (LPARAM)&r));
  testsupport::ClickAt(tab.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  testsupport::PumpMessages();
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

}  // namespace jobtest
