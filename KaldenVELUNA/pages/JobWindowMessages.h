// The messages between the job window, its holder and its pages. Senders and
// answerers both include this, so a search for a name finds both halves.
#pragma once

#include <windows.h>

// To the job window (its holder passes it on): wParam non-zero refills the
// current page, 0 every page; answers 1.
const UINT WM_MAINDLG_REFRESH = 50184;
// The next or previous tab: the frame's WM_NEXT_TAB (shell/MainFrm.h).
// To a page: refill it from the job. The job window's refresh number, as a
// page gets it when it stands in a holder by itself.
const UINT WM_UPDATE_PAGE = WM_MAINDLG_REFRESH;

// Job objects are about to be deleted (a V9 import, a deletion, a count or a
// merge): to the job window, which passes it to every page but the one named
// in wParam (the page that acts, which keeps its own rows right; 0 for none).
// A page empties every grid and pointer that shows a job object, while the
// objects still live; its next refill shows the job again. Answers 1. (A
// number of its own: the catalogue's messages to the design page are 0xC4xx.)
const UINT WM_JOB_OBJECTS_GOING = 50592;

// Sent by a page before it deletes job objects.
inline void TellJobObjectsGoing(HWND actingPage) {
  if (HWND window = ::GetParent(actingPage)) ::SendMessageA(window, WM_JOB_OBJECTS_GOING, (WPARAM)actingPage, 0);
}
