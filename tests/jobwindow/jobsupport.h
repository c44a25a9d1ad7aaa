// What the job-window tests share: the program started once in this process
// through its application object, the job window's page and fields, answers
// to the file dialogs, and job files written for a test.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "Dlg_Main.h"
#include "KaldenVELUNAApp.h"
#include "MainFrm.h"
#include "UlohaVELUNA.h"

namespace jobtest {

extern CKaldenVELUNAApp& App();

// Starts the program in this process (fresh profile named name) with the
// command line; the frame, or null.
CMainFrame* StartProgram(const char* name, const char* commandLine = "");
// Ends it as the test suites end: frame closed, ExitInstance.
void EndProgram();

CDlg_Main* JobWindow();
HWND PageField(int id);
// The tab captions of the job window, in order.
std::vector<std::string> TabCaptions();

// Answers the next file dialog (the one about to open) with the path and OK,
// or with Cancel for an empty path.
void AnswerFileDialog(const std::string& path);

// A job file written with the given header texts (description, designer,
// customer, building, place, note); its path.
std::string WriteJob(const std::string& path, const std::vector<std::string>& texts);
// The six header texts of a job, in the order above.
std::vector<std::string> HeaderOf(const CUlohaVELUNA& job);
// Reads a job file into a job of its own; false when it does not read.
bool ReadJob(const std::string& path, CUlohaVELUNA& job);

// Every start (period) and stop (0) of timer 1 while the object lives.
class TimerLog {
public:
  TimerLog();
  ~TimerLog();
  const std::vector<UINT>& Events() const;
};

// Closes the job window without saving (No to the question), and forgets a
// pending backup of an earlier test.
void CloseWithoutSaving();

}  // namespace jobtest
