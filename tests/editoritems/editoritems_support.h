// What the editor's dialogs take from the library, for a test program, and
// running one modal dialog from inside its own loop.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>

namespace itemstest {

// A fresh common folder with "GrafDok\Telesa\Detail" and the fixture
// pictures copied in (obr_maly.bmp at the top, obr_bloky.jpg in Detail,
// obr_vadny.jpg at the top); the library's settings point at it.
std::string PictureTree(const char* name);

// Runs the dialog modally; the body acts once its window is visible, and the
// dialog is cancelled afterwards if it is still open.
INT_PTR RunModal(CDialog& dialog, const std::function<void(HWND)>& body);

// Presses a push button of the dialog as a click does (BN_CLICKED).
void Press(HWND dialog, int id);

std::string ComboItems(HWND combo);  // "a|b|c", the selected one in [ ]

}  // namespace itemstest
