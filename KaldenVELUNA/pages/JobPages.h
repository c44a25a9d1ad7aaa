// The job window's tabs, one line each in JobPages.cpp: the captions and the
// function that makes the page object. Adding a page means changing its line.
#pragma once

#include "Dlg_Main.h"

struct structJobPage {
  const char* Czech;
  const char* Slovak;
  // Makes the page object (its window comes later from the page's template,
  // with the job window as parent). It runs after the holder exists, so it
  // may hand the page the holder (window->m_pHolder) and the job window.
  CPTabCtrlPage* (*Make)(CDlg_Main* window);
};

// In tab order; tests may swap a line's maker.
extern structJobPage g_JobPages[CDlg_Main::PAGES];
