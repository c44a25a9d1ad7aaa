// The frame's road to the job window, which lives in an MDI child and is
// built with the job editor; until then no job window can be created.
#pragma once

#include <windows.h>

class CDlg_Main;
class CMainFrame;

// Creates the job window (template 101) with the frame as owner and parent; null on failure.
CDlg_Main* NewJobWindow(CMainFrame* frame);
// Refreshes every page of the job window.
void UpdateJobWindow(CDlg_Main* window);
HWND JobWindowHandle(const CDlg_Main* window);
