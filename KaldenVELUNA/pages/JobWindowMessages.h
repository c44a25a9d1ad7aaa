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
