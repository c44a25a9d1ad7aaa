// The messages between the print preview and the main frame that holds it.
// Senders and answerers both include this, so a search for a name finds both
// halves.
#pragma once

#include <windows.h>

// To the active MDI child, asked by the main frame before it closes: a
// preview answers 1.
const UINT WM_PREVIEW_QUERY = 50375;
// To the main window when the preview's window is destroyed; the frame passes
// it on to its descendants when it closes the preview itself.
const UINT WM_PREVIEW_DESTROYED = 50476;
