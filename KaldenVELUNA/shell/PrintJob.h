// The print commands' road to the open job window: whether one is open and
// its QuerySave. Today it goes through the job-window seam (no job window is
// made yet, and without pages nothing can refuse); the job window answers
// here when it is merged. Tests put a road of their own in its place.
#pragma once

#include <windows.h>

class CMainFrame;

struct PrintJobRoad {
  BOOL (*IsOpen)(CMainFrame* frame);
  // Every page of the job window stores its edits; FALSE when one refuses.
  BOOL (*QuerySave)(CMainFrame* frame);
};

// Answers the previous road; null members take the default.
PrintJobRoad SetPrintJobRoad(const PrintJobRoad& road);
BOOL PrintJobOpen(CMainFrame* frame);
BOOL PrintJobQuerySave(CMainFrame* frame);
