// The frame's print commands before the documents layer exists: each says
// plainly that it is not there yet.
#include "MainFrm.h"

void CMainFrame::OnPageSetup() { NotThereYet("Vzhled stránky"); }
void CMainFrame::OnPrintPreview() { NotThereYet("Náhled"); }
void CMainFrame::OnPrint() { NotThereYet("Tisk"); }
void CMainFrame::OnJobData() { NotThereYet("Údaje o zakázce"); }
void CMainFrame::ClosePreview() { m_pPreview = nullptr; }
