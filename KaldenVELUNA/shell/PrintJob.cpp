#include "PrintJob.h"

#include "Dlg_Main.h"
#include "MainFrm.h"

namespace {

BOOL JobWindowOpen(CMainFrame* frame) {
  return frame && frame->m_pMainDlg && ::IsWindow(JobWindowHandle(frame->m_pMainDlg));
}

// The job window asks its pages, which may refuse.
BOOL JobWindowQuerySave(CMainFrame* frame) { return JobWindowOpen(frame) ? frame->m_pMainDlg->QuerySave() : TRUE; }

PrintJobRoad g_road = {&JobWindowOpen, &JobWindowQuerySave};

}  // namespace

PrintJobRoad SetPrintJobRoad(const PrintJobRoad& road) {
  PrintJobRoad previous = g_road;
  g_road.IsOpen = road.IsOpen ? road.IsOpen : &JobWindowOpen;
  g_road.QuerySave = road.QuerySave ? road.QuerySave : &JobWindowQuerySave;
  return previous;
}

BOOL PrintJobOpen(CMainFrame* frame) { return g_road.IsOpen(frame); }

BOOL PrintJobQuerySave(CMainFrame* frame) { return g_road.QuerySave(frame); }
