#include "PrintJob.h"

#include "JobWindowSeam.h"
#include "MainFrm.h"

namespace {

BOOL JobWindowOpen(CMainFrame* frame) {
  return frame && frame->m_pMainDlg && ::IsWindow(JobWindowHandle(frame->m_pMainDlg));
}

// The job window's pages come with the job editor; until then none refuses.
BOOL JobWindowQuerySave(CMainFrame*) { return TRUE; }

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
