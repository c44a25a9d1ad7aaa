// The system's file and colour dialogs through their wrappers.
#include <afxdlgs.h>
#include <gtest/gtest.h>

#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

// The common dialogs run their own loop; a posted task still reaches us there.
void PressOkInTheActiveDialog() {
  PostTask([] {
    ASSERT_TRUE(PumpUntil([] { return ::GetActiveWindow() != nullptr; }));
    ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
  });
}

TEST(FileDialog, SaveDialogAnswersThePathAndItsParts) {
  ModalWatchdog watchdog;
  std::string folder = TempFolder("filedialog");
  CFileDialog dialog(FALSE, "KVX", "Dům", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Zakázky (*.KVX)|*.KVX|Všechny soubory (*.*)|*.*||");
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  PressOkInTheActiveDialog();
  ASSERT_EQ(IDOK, dialog.DoModal());
  // Wine appends the extension in lower case; names compare without case.
  EXPECT_STRCASEEQ((folder + "Dům.KVX").c_str(), dialog.GetPathName());
  EXPECT_STRCASEEQ("Dům.KVX", dialog.GetFileName());
  EXPECT_STRCASEEQ("KVX", dialog.GetFileExt());
  EXPECT_STREQ("Dům", dialog.GetFileTitle());
  EXPECT_EQ(1u, dialog.m_ofn.nFilterIndex);
}

TEST(ColorDialog, OkAnswersTheInitialColourAndKeepsTheCustomColours) {
  ModalWatchdog watchdog;
  COLORREF custom[16] = {};
  custom[3] = RGB(1, 2, 3);
  CColorDialog dialog(RGB(0, 0, 160), CC_RGBINIT);
  dialog.m_cc.lpCustColors = custom;
  PressOkInTheActiveDialog();
  ASSERT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(RGB(0, 0, 160), dialog.GetColor());
  EXPECT_EQ(RGB(1, 2, 3), custom[3]);
}

}  // namespace
