// The start-up logo read from the picture file beside the program.
#include <gtest/gtest.h>

#include <string>

#include "ProgramLogo.h"
#include "testsupport.h"
#include "winsupport.h"

// Checks CProgramLogo against a picture file placed beside the test executable: what appears, how
// long it stays and how it closes. The LogoTest fixture deletes that file before and after each
// test, so a test that needs a picture calls InstallPicture before it constructs the logo.
// GetLogoResourceId gives 0 to the code under test.
int GetLogoResourceId() { return 0; }

namespace {

// Swaps the extension of the executable's path, so C:\t\logo.exe gives C:\t\logo.LGO. The + 1
// keeps the dot; without any dot, npos + 1 wraps to 0 and the result is just LGO.
std::string LogoPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string text(path);
  return text.substr(0, text.rfind('.') + 1) + "LGO";
}

class LogoTest : public ::testing::Test {
protected:
  void SetUp() override { DeleteFileA(LogoPath().c_str()); }
  void TearDown() override { DeleteFileA(LogoPath().c_str()); }
  void InstallPicture(const char* fixture) {
    std::vector<unsigned char> bytes = testsupport::ReadFileBytes(testsupport::FixturePath(fixture));
    // A failed ASSERT here leaves only this helper; the calling test runs on without a picture.
    ASSERT_FALSE(bytes.empty());
    testsupport::WriteFileBytes(LogoPath(), bytes);
  }
};

TEST_F(LogoTest, WithoutThePictureFileNothingShowsAndNothingWaits) {
  CProgramLogo logo;
  EXPECT_EQ(nullptr, logo.Window());
  DWORD start = GetTickCount();
  logo.Hide();
  logo.WaitForHide();
  EXPECT_LT(GetTickCount() - start, 30000u);  // returns at all: there is nothing to wait for
}

TEST_F(LogoTest, ShowsThePictureCentredAboveAllWindows) {
  InstallPicture("logo_planar16.pcx");
  CProgramLogo logo;
  HWND window = logo.Window();
  ASSERT_NE(nullptr, window);
  testsupport::ScreenshotOnFailure shot(window, "logo");
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(640, rect.right - rect.left);
  EXPECT_EQ(480, rect.bottom - rect.top);
  EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 640) / 2, rect.left);
  EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 480) / 2, rect.top);
  // Not a taskbar window of its own: an invisible owner carries that.
  HWND owner = GetWindow(window, GW_OWNER);
  ASSERT_NE(nullptr, owner);
  EXPECT_FALSE(IsWindowVisible(owner));

  testsupport::PumpMessages();
  testsupport::Bitmap pixels = testsupport::CaptureWindow(window);
  ASSERT_EQ(640, pixels.width);
  for (int y : {0, 200, 479})
    for (int x : {0, 45, 600}) {
      // At (45, 200) this is 1 + 1 = 2, so red 32, green 223, blue 74.
      int i = (x / 40 + y / 120) % 16;
      uint32_t expected = ((i * 16) << 16) | ((255 - i * 16) << 8) | ((i * 37) % 256);
      EXPECT_EQ(expected, pixels.At(x, y) & 0xFFFFFF) << x << "," << y;
    }
}

TEST_F(LogoTest, AHideSoonAfterShowingKeepsTheLogoThreeSeconds) {
  InstallPicture("logo_truecolour_odd.pcx");
  // Taken before construction, so the measured time cannot come out shorter than the time the logo
  // was up.
  DWORD shown = GetTickCount();
  CProgramLogo logo;
  ASSERT_NE(nullptr, logo.Window());
  logo.Hide();
  logo.WaitForHide();
  EXPECT_EQ(nullptr, logo.Window());
  EXPECT_GE(GetTickCount() - shown, 3000u);
}

TEST_F(LogoTest, CloseMessageEndsItAtOnce) {
  InstallPicture("logo_truecolour_odd.pcx");
  CProgramLogo logo;
  HWND window = logo.Window();
  ASSERT_NE(nullptr, window);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(nullptr, logo.Window());
  EXPECT_FALSE(IsWindow(window));
  // Must also return when the window is already gone.
  logo.WaitForHide();
}

}  // namespace
