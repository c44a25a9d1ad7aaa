// Until the job window is built: no window, so every job command stays greyed.
#include "JobWindowSeam.h"

CDlg_Main* NewJobWindow(CMainFrame*) { return nullptr; }
void UpdateJobWindow(CDlg_Main*) {}
HWND JobWindowHandle(const CDlg_Main*) { return nullptr; }
