// The frame's job files: new, open (dialog, file, recent list), close with
// the save question, save, save as, the job file written through a temporary
// file, the backup with its offer after a crash, and the V9 import.
#include <string.h>

#include "AppIdentity.h"
#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Dlg_Main.h"
#include "Folders.h"
#include "MainFrm.h"
#include "Program.h"
#include "SouborUlohy.h"
#include "TemporaryFile.h"
#include "UlohaVELUNA.h"
#include "V9Data.h"
#include "VELUNAFileInfo.h"
#include "idstream.h"
#include "resource.h"
#include "trace.h"

namespace {

const char* const NO_NAME = "BezJmena";

// Changes on any page count: the header and items mark the job, the
// dimensioning pages mark its data.
bool JobChanged() { return Uloha.m_Zmeneno || Uloha.m_Data.m_Zmeneno; }

void ClearChangeMarks() {
  Uloha.m_Zmeneno = 0;
  Uloha.m_Data.m_Zmeneno = 0;
}

void DeleteBackupFile(const char* path) {
  if (FileExists(path) && !::DeleteFileA(path)) TRACE_E("Zálozni soubor " << path << " nejde zrusit");
}

void AddRecent(const char* path) { AfxGetApp()->AddToRecentFileList(path); }

// Only the backup's own name makes a write a backup; a tilde in a folder's
// short name (C:\DOCUME~1) does not.
bool IsBackupPath(const char* path) {
  size_t length = strlen(path);
  return length >= 3 && _stricmp(path + length - 3, "~KV") == 0;
}

// A save killed part way leaves its temporary file; the next open or save of
// the same job takes it away, with the one of the job's backup.
void RemoveStaleTemporaryFiles(const char* jobPath) {
  const CString targets[] = {jobPath, BackupPath(jobPath, g_Config.JobsFolder)};
  for (const CString& target : targets)
    if (!RemoveTemporaryFile(target))
      TRACE_E("Docasny soubor " << (const char*)TemporaryFileOf(target) << " nejde zrusit");
}

bool ModifiedLater(const char* path, const char* than) {
  WIN32_FILE_ATTRIBUTE_DATA a, b;
  if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &a) ||
      !::GetFileAttributesExA(than, GetFileExInfoStandard, &b))
    return false;
  return ::CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) > 0;
}

// The job file a backup belongs to.
CString JobOfBackup(const char* backup) {
  CString path(backup);
  return path.Left(path.GetLength() - 3) + "KVX";
}

}  // namespace

CString BackupPath(const char* jobPath, const char* jobsFolder) {
  CString path(jobPath ? jobPath : "");
  if (path.IsEmpty() || path.CompareNoCase(NO_NAME) == 0 || path.GetLength() < 3)
    return CString(jobsFolder) + NO_NAME + ".~KV";
  return path.Left(path.GetLength() - 3) + "~KV";
}

// The remembered backup is deleted and forgotten, in the profile too, so that
// a crash after it offers nothing stale.
void CMainFrame::ForgetBackup() {
  if (!g_Config.AutoSaveFile[0]) return;
  DeleteBackupFile(g_Config.AutoSaveFile);
  g_Config.AutoSaveFile[0] = 0;
  AfxGetApp()->WriteProfileString("Adresare", "AutoSave soubor", "");
}

// Every way of putting another job in place of the open one closes it so:
// the remembered backup belonged to the job closed, whose edits were saved or
// discarded, and the next backup (of the job that comes) would forget it
// without deleting it.
BOOL CMainFrame::CloseForAnotherJob() {
  if (!CloseMainDlg()) return FALSE;
  ForgetBackup();
  return TRUE;
}

BOOL CMainFrame::JobWindowAgrees() { return JobOpen() && m_pMainDlg->QuerySave(); }

// ---- Commands --------------------------------------------------------------

void CMainFrame::OnFileNew() {
  CALL_STACK_MESSAGE("CMainFrame::OnFileNew()");
  if (CloseForAnotherJob()) CreateMainDlg();
}

void CMainFrame::OnFileOpen() { NactiUlohu(); }

void CMainFrame::OnFileSave() {
  if (JobWindowAgrees()) SaveFile();
}

void CMainFrame::OnFileSaveAs() {
  if (JobWindowAgrees()) SaveFileAs();
}

void CMainFrame::OnImportV9() { OnV9(); }

// ---- Opening ---------------------------------------------------------------

int CMainFrame::NactiUlohu() {
  CALL_STACK_MESSAGE("CMainFrame::NactiUlohu()");
  CIdStream stream;
  CVELUNAFileInfo info(&stream);
  CZelmoraFileDialog dialog(TRUE, &info, nullptr, nullptr, g_Config.JobsFolder,
                            OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                            "KALDEN-VELUNA (*.KVX)|*.KVX|KALDEN-VELUNA (*.KVX)|*.kvx||", nullptr);
  if (dialog.DoModal() != IDOK) return 0;
  CString path = dialog.GetPathName();
  // The pending backup belongs to the job still open: it goes only once that job is closed.
  if (!CloseForAnotherJob()) return 0;
  if (ReadJobFile(path)) UlozZalohu();
  return 1;
}

BOOL CMainFrame::OpenFile(const char* path) {
  CALL_STACK_MESSAGE("CMainFrame::OpenFile(%s)", path ? path : "");
  if (!path || !CloseForAnotherJob()) return FALSE;
  TRACE_I("CMainFrame::OpenFile - " << path);
  return ReadJobFile(path);
}

void CMainFrame::OnFileMruFile1(UINT id) {
  CALL_STACK_MESSAGE("CMainFrame::OnFileMruFile1(0x%X)", id);
  CRecentFileList* list = AfxGetApp()->m_pRecentFileList;
  int index = (int)(id - ID_FILE_MRU_FILE1);
  if (!list || index < 0 || index >= list->GetSize()) return;
  CString path = (*list)[index];
  if (path.IsEmpty() || !CloseForAnotherJob()) return;
  if (ReadJobFile(path)) UlozZalohu();
  else list->Remove(index);
}

// Every open of a job file, whichever way it comes, with no job window open.
// The crash report names the file from before its read, so that a crash
// inside the read packs the file that caused it.
BOOL CMainFrame::ReadJobFile(const char* path) {
  SetDocumentPath(path);
  if (CtiUlohu(path, &Uloha) && CreateMainDlg()) {
    ClearChangeMarks();
    RemoveStaleTemporaryFiles(path);
    AddRecent(path);
    SetAppTitle();
    return TRUE;
  }
  Uloha.Reset();
  CloseMainDlg();
  SetAppTitle();
  return FALSE;
}

// ---- Closing ---------------------------------------------------------------

BOOL CMainFrame::CloseMainDlg() {
  CALL_STACK_MESSAGE("CMainFrame::CloseMainDlg()");
  if (!m_pMainDlg) return 1;
  if (::IsWindow(m_pMainDlg->m_hWnd) && !m_pMainDlg->QuerySave()) return 0;
  if (JobChanged()) {
    CString question;
    question.Format("Mají se změny provedené v souboru %s uložit?", (const char*)Uloha.m_Cesta);
    int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES && !SaveFile()) return 0;
  }
  if (m_pMainDlg && ::IsWindow(m_pMainDlg->m_hWnd)) {
    m_bClosingMainDlg = TRUE;
    if (m_pMainDlg->m_pHolder) m_pMainDlg->m_pHolder->MDIDestroy();
    m_bClosingMainDlg = FALSE;
  }
  Uloha.Reset();
  m_pMainDlg = nullptr;
  SetAppTitle();
  return 1;
}

// ---- Saving ----------------------------------------------------------------

int CMainFrame::SaveFile() {
  CALL_STACK_MESSAGE("CMainFrame::SaveFile()");
  if (Uloha.m_Cesta.IsEmpty() || Uloha.m_Cesta.CompareNoCase(NO_NAME) == 0) return SaveFileAs();
  CString path = Uloha.m_Cesta;
  int result = UlozUlohu(path);
  if (result) AddRecent(path);
  return result;
}

int CMainFrame::SaveFileAs() {
  CALL_STACK_MESSAGE("CMainFrame::SaveFileAs()");
  CIdStream stream;
  CVELUNAFileInfo info(&stream);
  CZelmoraFileDialog dialog(FALSE, &info, "KVX", nullptr, g_Config.JobsFolder, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                            "KALDEN-VELUNA(*.KVX)|*.KVX||", nullptr);
  if (dialog.DoModal() != IDOK) return 0;
  CString path = dialog.GetPathName();
  SetDocumentPath(path);
  int result = UlozUlohu(path);
  if (result) {
    AddRecent(path);
    Uloha.NastavNazevSouboru(path);
    SetAppTitle();
  } else {
    // The job stays open under its old path.
    SetAppTitle();
  }
  return result;
}

int CMainFrame::UlozUlohu(const char* path) {
  CALL_STACK_MESSAGE("CMainFrame::UlozUlohu( %s )", path ? path : "");
  if (!path || strlen(path) < 5) return 0;
  const bool backup = IsBackupPath(path);
  CWaitCursor wait;
  m_wndStatusBar.SetPaneText(0, backup ? "Ukládám záložní soubor" : "Ukládám zakázku");
  CIdStream stream;
  int result = ZapisUlohuTise(path, &Uloha, stream);
  m_wndStatusBar.SetPaneText(0, "");
  if (!result) {
    UkazChybuZapisu(path, stream);
    return 0;
  }
  if (!backup) {
    ClearChangeMarks();
    RemoveStaleTemporaryFiles(path);
    if (g_Config.AutoSaveFile[0]) {
      ForgetBackup();
      // The next backup comes one full interval after this save.
      StopAutoSaveTimer();
      if (g_Config.AutoSaveInterval > 0) StartAutoSaveTimer(g_Config.AutoSaveInterval);
    }
  }
  return result;
}

// ---- Backup ----------------------------------------------------------------

void CMainFrame::AutoSave() {
  CALL_STACK_MESSAGE("AutoSave()");
  StopAutoSaveTimer();
  UlozZalohu();
  if (g_Config.AutoSaveInterval > 0) StartAutoSaveTimer(g_Config.AutoSaveInterval);
}

// A backup name longer than the profile keeps is not remembered cut (a cut
// name is another file): its write says why it cannot be made.
void CMainFrame::UlozZalohu() {
  CALL_STACK_MESSAGE("UlozZalohu( )");
  if (JobOpen()) m_pMainDlg->StoreTypedTexts();
  const CString backup = BackupPath(Uloha.m_Cesta, g_Config.JobsFolder);
  const bool fits = backup.GetLength() < (int)sizeof(g_Config.AutoSaveFile);
  lstrcpynA(g_Config.AutoSaveFile, fits ? (const char*)backup : "", sizeof(g_Config.AutoSaveFile));
  AfxGetApp()->WriteProfileString("Adresare", "AutoSave soubor", g_Config.AutoSaveFile);
  TRACE_I("Ukladam zalohu \"" << (const char*)backup << "\"");
  UlozUlohu(backup);
}

// A restored job stays marked changed and its backup stays pending until the
// next save or a normal exit: closing at once, or a second crash, keeps the work.
void CMainFrame::LoadAutoSaveFile() {
  CALL_STACK_MESSAGE("LoadAutoSaveFile( )");
  if (!CloseMainDlg()) return;
  CString backup = g_Config.AutoSaveFile;
  // A backup that is gone (deleted by hand, or by the save before a crash) is not offered.
  if (!FileExists(backup)) {
    TRACE_I("Zálozni soubor " << (const char*)backup << " neexistuje");
    ForgetBackup();
    return;
  }
  SetDocumentPath(backup);
  // A job file saved after its backup holds the later work: the program
  // died between the save and the backup's removal. The question says so
  // and No, keeping the saved job, is the default.
  CString question;
  question.Format("Mám načíst záložní soubor \"%s\"", (const char*)FileTitleOf(backup));
  UINT buttons = MB_YESNO;
  const CString job = JobOfBackup(backup);
  if (ModifiedLater(job, backup)) {
    question += "\n\nSoubor zakázky " + job + " byl uložen později než záložní soubor.";
    buttons |= MB_ICONEXCLAMATION | MB_DEFBUTTON2;
  }
  if (AfxMessageBox(question, buttons) == IDYES) {
    if (CtiUlohu(backup, &Uloha) && CreateMainDlg()) {
      Uloha.NastavNazevSouboru(JobOfBackup(Uloha.m_Cesta));
      RemoveStaleTemporaryFiles(Uloha.m_Cesta);
      Uloha.m_Zmeneno = 1;
      SetAppTitle();
      return;
    }
    Uloha.Reset();
    CloseMainDlg();
  }
  SetAppTitle();
  ForgetBackup();
}

// ---- V9 import -------------------------------------------------------------

// The header, items and path stay; so does the changed state: an import alone asks nothing.
void CMainFrame::OnV9() {
  CALL_STACK_MESSAGE("CMainFrame::OnV9()");
  AddBackslashInPlace(g_Config.V9Folder);
  CString name = CString(g_Config.V9Folder) + "*.V9";
  CFileDialog dialog(TRUE, nullptr, name, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     "Import data V9 (*.V9)|*.V9||", this);
  if (dialog.DoModal() != IDOK) return;
  const int marked = Uloha.m_Data.m_Zmeneno;
  // The import replaces every group, room and radiator: no page may show them meanwhile.
  if (JobOpen()) EmptyJobWindow(m_pMainDlg);
  const int imported = ImportujV9(dialog.GetPathName(), &Uloha.m_Data);
  if (imported) Uloha.m_Data.m_Zmeneno = marked;
  if (!JobOpen()) return;
  UpdateJobWindow(m_pMainDlg);
  if (!imported) return;
  for (int tab = 3; tab < CDlg_Main::PAGES; ++tab) {
    CPTabCtrlPage* page = m_pMainDlg->m_Pages[tab];
    if (page && page->m_hWnd) page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  if (CPTabCtrlPage* design = m_pMainDlg->m_Pages[5]) {
    if (design->m_hWnd) design->SetFocus();
  }
}
