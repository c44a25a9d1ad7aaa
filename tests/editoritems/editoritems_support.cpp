/*
 * Prepares the picture folder that the library's settings point at, and drives a modal dialog from
 * a task queued before its loop starts. The body passed to RunModal runs inside that loop, where
 * Press and ComboItems act on the live window.
 */
#include "editoritems_support.h"

#include <gtest/gtest.h>

#include "Knihovna.h"
#include "pcontrols.h"
#include "testsupport.h"
#include "winsupport.h"

namespace itemstest {

std::string PictureTree(const char* name) {
  // A function-local static, so the class is registered on the first call only.
  static const bool registered = CODStatic::RegisterClass(AfxGetInstanceHandle()) != FALSE;
  (void)registered;
  const std::string common = testsupport::TempFolder(name);
  const std::string pictures = common + "GrafDok\\Telesa\\";
  // CreateDirectoryA makes one level per call, so parents come first.
  CreateDirectoryA((common + "GrafDok").c_str(), nullptr);
  CreateDirectoryA(pictures.c_str(), nullptr);
  CreateDirectoryA((pictures + "Detail").c_str(), nullptr);
  const bool copied =
      CopyFileA(testsupport::FixturePath("obr_maly.bmp").c_str(), (pictures + "obr_maly.bmp").c_str(), FALSE) &&
      CopyFileA(testsupport::FixturePath("obr_bloky.jpg").c_str(), (pictures + "Detail\\obr_bloky.jpg").c_str(), FALSE) &&
      CopyFileA(testsupport::FixturePath("obr_vadny.jpg").c_str(), (pictures + "obr_vadny.jpg").c_str(), FALSE);
  if (!copied) {
    ADD_FAILURE() << "the fixture pictures could not be copied into " << pictures;
    return std::string();
  }
  // Reached only when every copy succeeded; a failure returns an empty string and leaves the
  // setting as it was.
  Nastaveni().SpolecnaSlozka = common.c_str();
  return common;
}

INT_PTR RunModal(CDialog& dialog, const std::function<void(HWND)>& body) {
  // Queued first because DoModal returns only once the dialog has closed.
  testsupport::PostTask([&] {
    testsupport::PumpUntil([&] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }, 20000);
    if (!dialog.m_hWnd) {
      ADD_FAILURE() << "the dialog did not open";
      return;
    }
    testsupport::ScreenshotOnFailure shot(dialog.m_hWnd, "editoritems");
    body(dialog.m_hWnd);
    // Skipped when the body has already closed the dialog.
    if (dialog.m_hWnd && IsWindow(dialog.m_hWnd)) PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  });
  testsupport::ModalWatchdog watchdog(60000);
  return dialog.DoModal();
}

void Press(HWND dialog, int id) {
  // SendMessageA returns after the handler has run, so callers can check the outcome at once.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

std::string ComboItems(HWND combo) {
  std::string items;
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  const int selected = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  for (int i = 0; i < count; i++) {
    char text[512] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
    if (i) items += "|";
    // With b selected, a, b, c gives "a|[b]|c"; with no selection the index is -1 and nothing is
    // bracketed.
    items += i == selected ? "[" + std::string(text) + "]" : std::string(text);
  }
  return items;
}

}  // namespace itemstest
