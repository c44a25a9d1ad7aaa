// The frame's job-file commands before the job editor exists: each says
// plainly that it is not there yet. Opening a file names the file, so the
// ways in (command line, shell, drop, recent list) can be seen to reach it.
#include "MainFrm.h"

#include "CallStack.h"
#include "trace.h"

BOOL CMainFrame::OpenFile(const char* path) {
  CALL_STACK_MESSAGE("CMainFrame::OpenFile(%s)", path ? path : "");
  TRACE_I("CMainFrame::OpenFile(" << (path ? path : "") << ")");
  CString text;
  text.Format("Otevření zakázky zatím není k dispozici:\n%s", path ? path : "");
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
  return FALSE;
}

// No job window can be open yet: nothing to ask about.
BOOL CMainFrame::CloseMainDlg() { return m_pMainDlg == nullptr; }

void CMainFrame::LoadAutoSaveFile() { NotThereYet("Obnovení zálohy zakázky"); }

void CMainFrame::AutoSave() {}

void CMainFrame::OnFileMruFile1(UINT id) {
  CWinApp* app = AfxGetApp();
  int index = (int)(id - ID_FILE_MRU_FILE1);
  if (app && app->m_pRecentFileList && index >= 0 && index < app->m_pRecentFileList->GetSize()) {
    CString path = (*app->m_pRecentFileList)[index];
    if (!path.IsEmpty()) OpenFile(path);
  }
}

void CMainFrame::OnFileNew() { NotThereYet("Nová zakázka"); }
void CMainFrame::OnFileOpen() { NotThereYet("Načíst zakázku"); }
void CMainFrame::OnFileSave() { NotThereYet("Uložit zakázku"); }
void CMainFrame::OnFileSaveAs() { NotThereYet("Uložit zakázku jako"); }
void CMainFrame::OnImportV9() { NotThereYet("Import ze souboru V9"); }
