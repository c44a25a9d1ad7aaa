// Printers, printing, the preview window, RTF and the clipboard. Printing
// uses the test printer of testprinter.h; the PostScript, screenshot and RTF
// files go to QIR_OUT_DIR for check_print.py on the Linux side.
#include <gtest/gtest.h>
#include <windows.h>

#include <math.h>

#include <string>
#include <thread>
#include <vector>

#include "displaylist.h"
#include "qirexports.h"
#include "testdocs.h"
#include "testprinter.h"

using namespace qirdocs;

namespace {

int g_noPrinter = 0;
// The comma operator makes the callback return 1 whatever the code is, and the comparison adds 1
// to the counter only for code 70.
int QIRAPI CountNoPrinter(QIRDOC, int code, const QIRErrorInfoW*, void*) { return g_noPrinter += code == 70, 1; }

// A context's bytes; empty when it fails.
std::vector<unsigned char> Context(QIRDOC doc, int id) {
  // Asks twice: with a null buffer PSGetContext only stores the byte count, then the vector of
  // that size is filled. A context of zero bytes is treated like a failure, so callers see an
  // empty vector in both cases.
  int size = 0;
  if (!PSGetContext(doc, id, nullptr, &size) || size <= 0) return {};
  std::vector<unsigned char> bytes(size);
  if (!PSGetContext(doc, id, bytes.data(), &size)) return {};
  return bytes;
}

std::wstring TextContext(QIRDOC doc, int id) {
  // Relies on the bytes ending in a wide terminator, which text contexts count in their size. A
  // failed call gives a visible marker, so a comparison with a printer name fails with a readable
  // message.
  std::vector<unsigned char> bytes = Context(doc, id);
  return bytes.empty() ? L"<failed>" : std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()));
}

template <class T> T ValueContext(QIRDOC doc, int id) {
  std::vector<unsigned char> bytes = Context(doc, id);
  // The value stays -1 when the context fails or its size is not exactly that of T, so asking with
  // the wrong type shows up as -1 and not as a half-filled number.
  T value = T(-1);
  if (bytes.size() == sizeof(T)) memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

struct Paper {
  int orientation, size, source;
};
Paper PaperOf(QIRDOC doc) {
  // These three contexts are 16-bit values; reading them with a wider type would fail the size
  // check in ValueContext and give -1. They are widened to int here to compare with the DM
  // constants.
  return Paper{ValueContext<int16_t>(doc, 6), ValueContext<int16_t>(doc, 7), ValueContext<int16_t>(doc, 8)};
}

QIRPageInfo PageOf(QIRDOC doc) {
  QIRPageInfo info = {};
  info.mask = QIRPI_ALL;
  // The result is not checked: the structure starts zeroed, so if the call fails without filling
  // it, the sizes read 0 and the caller's expectation fails.
  PSGetPageInfo(doc, &info);
  return info;
}

class QirPrinter : public ::testing::Test {
protected:
  // Runs before every printer test, so a default printer changed by one test is put back for the
  // next. The fatal assertion skips the test body when the printer cannot be installed.
  void SetUp() override { ASSERT_TRUE(testprinter::Install()); }
};

// The first call, without a buffer, returns the number of entries; the second fills them. The
// width is the number of T in one entry: 1 for paper and bin numbers, 64 characters for a paper
// name, 24 for a bin name. A negative count gives an empty vector.
template <class T> std::vector<T> Capabilities(WORD what, size_t width = 1) {
  const int count = DeviceCapabilitiesW(testprinter::kName, L"FILE:", what, nullptr, nullptr);
  std::vector<T> values(count > 0 ? count * width : 0);
  if (count > 0) DeviceCapabilitiesW(testprinter::kName, L"FILE:", what, reinterpret_cast<wchar_t*>(values.data()), nullptr);
  return values;
}

std::vector<std::wstring> Names(WORD what, size_t width) {
  std::vector<wchar_t> all = Capabilities<wchar_t>(what, width);
  std::vector<std::wstring> names;
  // A name that fills its whole field has no terminator, hence the bounded length. With a width of
  // 64 the names start at 0, 64 and 128.
  for (size_t at = 0; at < all.size(); at += width) names.push_back(std::wstring(&all[at], wcsnlen(&all[at], width)));
  return names;
}

TEST_F(QirPrinter, ThePrinterListsThePapersAndBinsOfItsDescription) {
  EXPECT_EQ((std::vector<std::wstring>{L"A4", L"Letter", L"A5"}), Names(DC_PAPERNAMES, 64));
  EXPECT_EQ((std::vector<WORD>{DMPAPER_A4, DMPAPER_LETTER, DMPAPER_A5}), Capabilities<WORD>(DC_PAPERS));
  // Wine's driver adds its automatic choice and numbers the named slots from DMBIN_USER.
  EXPECT_EQ((std::vector<std::wstring>{L"Automatically Select", L"Upper Tray", L"Lower Tray"}), Names(DC_BINNAMES, 24));
  EXPECT_EQ((std::vector<WORD>{DMBIN_FORMSOURCE, DMBIN_USER, DMBIN_USER + 1}), Capabilities<WORD>(DC_BINS));
}

TEST_F(QirPrinter, ADocumentWithoutAPrinterIsA4AndStillWritesPdf) {
  CreateDirectoryW(kOut.c_str(), nullptr);
  QIRDOC doc = PSCreateDocument();
  QIRDocSetErrorCallback(doc, CountNoPrinter, nullptr);
  QIRDeviceW unknown = {L"Tiskárna, která není", 0, 0, 0};
  EXPECT_EQ(0, PSSetActivePrinter(doc, &unknown));
  EXPECT_EQ(0, PSSelectPrinter(doc, L"Tiskárna, která není", nullptr));
  // A null name means the printer the document already has. There is none here, so even a valid
  // orientation is refused and the paper must still read as portrait below.
  QIRDeviceW landscape = {nullptr, 0, DMORIENT_LANDSCAPE, 0};
  EXPECT_EQ(0, PSSelectOutputDevice(doc, 4, &landscape));
  int size = 100;
  EXPECT_EQ(0, PSGetContext(doc, 3, nullptr, &size));
  EXPECT_EQ(0, PSGetContext(doc, 5, nullptr, &size));
  EXPECT_EQ(DMORIENT_PORTRAIT, PaperOf(doc).orientation);
  EXPECT_EQ(DMPAPER_A4, PaperOf(doc).size);
  // Compared exactly, as the size comes from no printer; the tests with a printer allow half a
  // millimetre for the driver's own figures.
  EXPECT_EQ(210.0, PageOf(doc).width);
  EXPECT_EQ(297.0, PageOf(doc).height);
  // Cleared just before printing, so reports from the refused selections above cannot count
  // towards the single one expected from PSPrint.
  g_noPrinter = 0;
  EXPECT_EQ(0, PSPrint(doc, nullptr, L"VELUNA"));
  EXPECT_EQ(1, g_noPrinter);
  Text(PSGetDocumentText(doc, 1, 0), "Bez tiskárny");
  EXPECT_EQ(1, PSWritePDF(doc, (kOut + L"noprinter.pdf").c_str(), nullptr));
  // Both handles start as a value that is not null, so the checks below prove that
  // PSDestroyDocument writes null to them when the document has no printer.
  HGLOBAL mode = reinterpret_cast<HGLOBAL>(1), names = reinterpret_cast<HGLOBAL>(1);
  EXPECT_EQ(1, PSDestroyDocument(doc, &mode, &names));
  EXPECT_EQ(nullptr, mode);
  EXPECT_EQ(nullptr, names);
}

// The engine keeps the default printer's name between documents; a default
// changed during the run (here to a printer that is not there, then back)
// must reach the next document at once.
TEST_F(QirPrinter, ANewDefaultPrinterReachesTheNextDocument) {
  QIRDOC first = PSCreateDocument();
  ASSERT_EQ(1, PSSetActivePrinter(first, nullptr));
  EXPECT_EQ(std::wstring(testprinter::kName), TextContext(first, 3));
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows",
                                         0, KEY_SET_VALUE, &key));
  const wchar_t gone[] = L"Tiskárna není,winspool,FILE:";
  // The size covers the terminating zero, as REG_SZ data must. The value names the printer, the
  // driver and the port, separated by commas.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"Device", 0, REG_SZ, reinterpret_cast<const BYTE*>(gone), sizeof(gone)));
  RegCloseKey(key);
  QIRDOC second = PSCreateDocument();
  EXPECT_EQ(0, PSSetActivePrinter(second, nullptr));
  // Puts the real default back before the third document is made; the second document must already
  // have failed, which shows that the kept name was not used for it.
  ASSERT_TRUE(testprinter::Install());
  QIRDOC third = PSCreateDocument();
  EXPECT_EQ(1, PSSetActivePrinter(third, nullptr));
  EXPECT_EQ(std::wstring(testprinter::kName), TextContext(third, 3));
  for (QIRDOC doc : {first, second, third}) PSDeleteDocument(doc);
}

TEST_F(QirPrinter, TheBlocksHandedBackGiveANewDocumentTheSameChoice) {
  QIRDOC doc = PSCreateDocument();
  ASSERT_EQ(1, PSSetActivePrinter(doc, nullptr));
  EXPECT_EQ(std::wstring(testprinter::kName), TextContext(doc, 3));
  EXPECT_EQ(L"FILE:", TextContext(doc, 5));
  // A buffer too small for the name fails and gives the size needed.
  const int needed = static_cast<int>((wcslen(testprinter::kName) + 1) * sizeof(wchar_t));
  // Four bytes cannot hold the name. The x characters show whether a failed call wrote into the
  // buffer anyway.
  wchar_t small[2] = {L'x', L'x'};
  int size = sizeof(small);
  EXPECT_EQ(0, PSGetContext(doc, 3, small, &size));
  EXPECT_EQ(needed, size);
  EXPECT_EQ(L'x', small[0]);
  EXPECT_EQ(DMPAPER_A4, PaperOf(doc).size);
  EXPECT_NEAR(210.0, PageOf(doc).width, 0.5);

  // Mode 4: A5 landscape from the lower tray, and the layout takes the paper.
  const int lowerTray = DMBIN_USER + 1;
  QIRDeviceW device = {nullptr, DMPAPER_A5, DMORIENT_LANDSCAPE, lowerTray};
  // Each refused choice differs from the accepted one in a single field, a bin or a paper the
  // printer does not list. Together with the A4 check that follows, this shows that a refused
  // choice leaves the paper alone.
  QIRDeviceW unknownBin = {nullptr, DMPAPER_A5, DMORIENT_LANDSCAPE, DMBIN_ENVELOPE};
  EXPECT_EQ(0, PSSelectOutputDevice(doc, 4, &unknownBin));
  QIRDeviceW unknownPaper = {nullptr, DMPAPER_B4, DMORIENT_LANDSCAPE, lowerTray};
  EXPECT_EQ(0, PSSelectOutputDevice(doc, 4, &unknownPaper));
  EXPECT_EQ(DMPAPER_A4, PaperOf(doc).size);
  ASSERT_EQ(1, PSSelectOutputDevice(doc, 4, &device));
  const Paper chosen = PaperOf(doc);
  EXPECT_EQ(DMORIENT_LANDSCAPE, chosen.orientation);
  EXPECT_EQ(DMPAPER_A5, chosen.size);
  EXPECT_EQ(lowerTray, chosen.source);
  // A5 is 148 by 210 mm upright; landscape swaps the sides, so the width is the longer one.
  EXPECT_NEAR(209.9, PageOf(doc).width, 0.5);
  EXPECT_NEAR(148.2, PageOf(doc).height, 0.5);

  HGLOBAL mode = nullptr, names = nullptr;
  ASSERT_EQ(1, PSDestroyDocument(doc, &mode, &names));
  ASSERT_NE(nullptr, mode);
  ASSERT_NE(nullptr, names);
  const DEVNAMES* devnames = static_cast<const DEVNAMES*>(GlobalLock(names));
  // The offsets in DEVNAMES count characters from the start of the block, not bytes, so the base
  // must be a wide character pointer before they are added.
  const wchar_t* base = reinterpret_cast<const wchar_t*>(devnames);
  EXPECT_EQ(std::wstring(testprinter::kName), base + devnames->wDeviceOffset);
  EXPECT_EQ(L"FILE:", std::wstring(base + devnames->wOutputOffset));
  const DEVMODEW* devmode = static_cast<const DEVMODEW*>(GlobalLock(mode));
  EXPECT_EQ(DMORIENT_LANDSCAPE, devmode->dmOrientation);

  QIRDOC next = PSCreateDocument();
  // The name and the mode point into the two locked blocks, so unlocking and freeing must wait
  // until this call has returned. After PSDestroyDocument the blocks belong to the caller, who
  // frees them.
  ASSERT_EQ(1, PSSelectPrinter(next, base + devnames->wDeviceOffset, devmode));
  GlobalUnlock(mode);
  GlobalUnlock(names);
  GlobalFree(mode);
  GlobalFree(names);
  EXPECT_EQ(std::wstring(testprinter::kName), TextContext(next, 3));
  EXPECT_EQ(L"FILE:", TextContext(next, 5));
  const Paper again = PaperOf(next);
  EXPECT_EQ(chosen.orientation, again.orientation);
  EXPECT_EQ(chosen.size, again.size);
  EXPECT_EQ(chosen.source, again.source);
  EXPECT_NEAR(209.9, PageOf(next).width, 0.5);
  PSDeleteDocument(next);
}

int PrintToFile(QIRDOC doc, const wchar_t* name) {
  // The variable is set for this one print and removed again by the null value. If it stayed set
  // it would reach later prints in the same process, such as the one in the cancel test, which
  // waits for a real dialog.
  SetEnvironmentVariableW(L"QIR_PRINT_TO_FILE", (kOut + name).c_str());
  const int printed = PSPrint(doc, nullptr, L"VELUNA");
  SetEnvironmentVariableW(L"QIR_PRINT_TO_FILE", nullptr);
  return printed;
}

TEST_F(QirPrinter, PrintsThePagesIntoAFileWithTheTestAid) {
  CreateDirectoryW(kOut.c_str(), nullptr);
  Lines lines;
  QIRDOC three = ThreePages(lines);
  ASSERT_EQ(1, PSSetActivePrinter(three, nullptr));
  ASSERT_EQ(1, PrintToFile(three, L"printed.ps"));
  EXPECT_EQ("%!PS", Bytes(kOut + L"printed.ps").substr(0, 4));
  QIRDeviceW landscape = {nullptr, DMPAPER_A4, DMORIENT_LANDSCAPE, 0};
  ASSERT_EQ(1, PSSelectOutputDevice(three, 4, &landscape));
  // Choosing landscape must lay the document out again before the second print: the 297 mm side of
  // A4 is now the width.
  EXPECT_NEAR(297.0, PageOf(three).width, 0.5);
  ASSERT_EQ(1, PrintToFile(three, L"printed_landscape.ps"));
  PSDeleteDocument(three);

  // The geometry table printed and written as PDF, for the rule positions.
  QIRDOC geometry = Geometry(lines);
  ASSERT_EQ(1, PSSetActivePrinter(geometry, nullptr));
  ASSERT_EQ(1, PrintToFile(geometry, L"printed_geometry.ps"));
  ASSERT_EQ(1, PSWritePDF(geometry, (kOut + L"printed_geometry.pdf").c_str(), nullptr));
  PSDeleteDocument(geometry);
}

// Stops at a visible dialog box of this process and stores it in *out.
BOOL CALLBACK FindOwnDialog(HWND window, LPARAM out) {
  // EnumWindows passes the top-level windows of every process, so the owner is compared first. The
  // class #32770 is the one Windows gives its dialog boxes. TRUE goes on to the next window, FALSE
  // ends the search.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (process != GetCurrentProcessId() || wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(out) = window;
  return FALSE;
}

// Presses Cancel in the first dialog box this process shows.
void CancelTheDialog(bool& pressed) {
  // Runs on a second thread, because the tested call does not return while its dialog is open. It
  // looks every 100 ms for up to 600 rounds, about a minute; if no dialog appears, pressed stays
  // false and the test says so after the join.
  for (int i = 0; i < 600 && !pressed; ++i) {
    Sleep(100);
    HWND found = nullptr;
    EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&found));
    if (found) {
      // Posted rather than sent, so this thread does not wait for the dialog to close.
      PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
      pressed = true;
    }
  }
}

int Jobs() {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(testprinter::kName), &printer, nullptr)) return -1;
  DWORD needed = 0, count = 0;
  // Without a buffer EnumJobsW reports only the bytes it would need, which is 0 for an empty
  // queue. The result serves to compare the queue before and after a call; -1 means the printer
  // could not be opened.
  EnumJobsW(printer, 0, 100, 1, nullptr, 0, &needed, &count);
  ClosePrinter(printer);
  return static_cast<int>(needed ? needed / sizeof(JOB_INFO_1W) : 0);
}

TEST_F(QirPrinter, CancelInThePrintDialogPrintsNothing) {
  QIRDOC doc = PSCreateDocument();
  ASSERT_EQ(1, PSSetActivePrinter(doc, nullptr));
  Text(PSGetDocumentText(doc, 1, 0), "Netisknout");
  const int before = Jobs();
  bool pressed = false;
  // Must start before PSPrint, which blocks in the dialog. The reference wrapper is needed since a
  // thread copies its arguments, and pressed is read here only after the join.
  std::thread presser(CancelTheDialog, std::ref(pressed));
  EXPECT_EQ(0, PSPrint(doc, nullptr, L"VELUNA"));
  presser.join();
  EXPECT_TRUE(pressed) << "no print dialog was shown";
  EXPECT_EQ(before, Jobs());
  // The printer-setup dialog (mode 0) with Cancel changes nothing.
  pressed = false;
  HWND owner = nullptr;
  std::thread setup(CancelTheDialog, std::ref(pressed));
  // In mode 0 the last argument carries the address of the owner window's handle, not a device
  // description as in mode 4, hence the cast. The owner is null here.
  EXPECT_EQ(0, PSSelectOutputDevice(doc, 0, reinterpret_cast<const QIRDeviceW*>(&owner)));
  setup.join();
  EXPECT_TRUE(pressed) << "no printer-setup dialog was shown";
  EXPECT_EQ(std::wstring(testprinter::kName), TextContext(doc, 3));
  PSDeleteDocument(doc);
}

// --- The preview

QIRDOC g_previewDoc = nullptr;

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // While a document is set, the preview sees each message first, and an answer other than zero
  // means it dealt with it. WM_SETCURSOR then has to return TRUE, or Windows goes on to set its
  // own cursor. Without a document, as during creation and destruction, the default procedure does
  // everything.
  if (g_previewDoc) {
    LRESULT handled = PSPreviewWindowProc(g_previewDoc, message, wParam, lParam);
    if (handled) return message == WM_SETCURSOR ? TRUE : 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A top-level window whose client area is width × height.
HWND PreviewWindow(int width, int height) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = PreviewProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QirPreviewTest";
  // Each test calls this again; from the second time on the registration fails because the class
  // already exists, and the window is created from the existing one, so the result is ignored.
  RegisterClassW(&wc);
  RECT rect{0, 0, width, height};
  AdjustWindowRect(&rect, WS_POPUP, FALSE);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"QirPreviewTest", L"Náhled", WS_POPUP | WS_VISIBLE, 0, 0,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, wc.hInstance, nullptr);
  return window;
}

void Pump() {
  // Handles what is already queued for this thread and returns without waiting for more.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> rgb;
  // Pixels are stored row by row from the top, so with a width of 1200 the point (2, 3) is entry
  // 3602. The coordinates are not checked; callers must stay inside the picture.
  COLORREF At(int x, int y) const { return rgb[y * width + x]; }
};

// The window's client area as the preview paints it (WM_PRINTCLIENT into a
// bitmap, so another window on the shared test screen cannot cover it).
Pixels Screenshot(HWND window) {
  Pump();
  RECT client;
  GetClientRect(window, &client);
  Pixels shot;
  shot.width = client.right, shot.height = client.bottom;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  // The negative height makes the bitmap run from the top row down, the order At expects; a
  // positive one would turn the picture upside down.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), shot.width, -shot.height, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // GDI may still hold drawing calls in its batch. They must be carried out before the bits are
  // read directly from memory.
  GdiFlush();
  const uint32_t* data = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < shot.width * shot.height; ++i)
    shot.rgb.push_back(RGB((data[i] >> 16) & 255, (data[i] >> 8) & 255, data[i] & 255));
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first. The pixels are already copied, as the memory behind bits goes away with the
  // bitmap.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return shot;
}

// A pixel of the window as the screen shows it after a real paint.
COLORREF ScreenPixel(HWND window, int x, int y) {
  // RDW_UPDATENOW has the window painted before the call returns, so GetPixel reads fresh content.
  // Unlike Screenshot this goes through WM_PAINT and the visible window.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  HDC screen = GetDC(window);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(window, screen);
  return colour;
}

// A grey-level picture (PGM) for check_print.py.
void SavePgm(const Pixels& shot, const std::wstring& path) {
  std::string bytes = "P5\n" + std::to_string(shot.width) + " " + std::to_string(shot.height) + "\n255\n";
  // The weights add up to 100, so white stays 255 and a grey keeps its level: 0xB0 in all three
  // channels gives 176 again. Each pixel is one byte, row by row, right after the header.
  for (COLORREF c : shot.rgb) bytes += static_cast<char>((GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

SCROLLINFO Bar(QIRDOC doc, bool horizontal) {
  // Only the structure's size is set; the mask stays 0. The tests still read range, page and
  // position from the result, so the engine has to fill them without being asked by mask.
  SCROLLINFO info = {sizeof(info)};
  (horizontal ? PSGetHScrollInfo : PSGetVScrollInfo)(doc, &info);
  return info;
}

// A ratio of 1.0 means 300 pixels per inch; -1 means the context could not be read.
double Zoom(QIRDOC doc) { return ValueContext<double>(doc, 2); }

int Round(double value) { return static_cast<int>(lround(value)); }

class QirPreview : public ::testing::Test {
protected:
  void SetUp() override {
    window = PreviewWindow(1200, 1000);
    ASSERT_NE(nullptr, window);
  }
  void TearDown() override {
    // The document is detached from the window procedure before the window goes, so the messages
    // of its destruction do not reach the preview. The document itself is deleted last.
    g_previewDoc = nullptr;
    DestroyWindow(window);
    Pump();
    if (doc) PSDeleteDocument(doc);
  }
  void Attach(QIRDOC document) {
    doc = document;
    // Set before the attach call, so messages the window gets during it already go to this
    // document. The fixture now owns the document and deletes it in TearDown.
    g_previewDoc = doc;
    ASSERT_EQ(1, PSSetPreviewColors(doc, 0xB0B0B0, 0xFFFFFF, 4, 0x989898, 0, 0xFFFFFF));
    ASSERT_EQ(1, PSAttachPreviewWindow(doc, window, 1, 1, 3));
    PSSetViewSwitchA(doc, 1);
    PSSetViewSwitchB(doc, 1);
    ASSERT_EQ(1, PSUpdateViews(doc));
  }
  // Turns page millimetres into client pixels. At zoom 1.0 a point 25.4 mm from the left edge lies
  // at 10 + 300 = 310. It holds only with both bars at 0 and a page too wide to be centred in the
  // window.
  POINT PixelOf(double xmm, double ymm) const {
    // Scrolled to the top left: the page starts 10 pixels in.
    const double scale = 300 / 25.4 * Zoom(doc);
    return POINT{Round(10 + xmm * scale), Round(10 + ymm * scale)};
  }
  LRESULT Mouse(UINT message, POINT at) {
    // The button flag is sent with presses and moves, so a move counts as part of a drag; on
    // release the button is already up. SendMessageW returns only when the handler has finished,
    // so the caller can check the result at once.
    return SendMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  HWND window = nullptr;
  Lines lines;
  QIRDOC doc = nullptr;
};

TEST_F(QirPreview, WithoutAWindowTheOperationsAnswerZero) {
  QIRDOC plain = PSCreateDocument();
  SCROLLINFO info = {sizeof(info)};
  EXPECT_EQ(0, PSShowPage(plain, 1));
  EXPECT_EQ(0, PSGetHScrollInfo(plain, &info));
  EXPECT_EQ(0, PSPreviewWindowProc(plain, WM_PAINT, 0, 0));
  EXPECT_EQ(0, PSZoomAt(plain, 10, 10, 1.4, 1));
  EXPECT_EQ(0, PSAttachPreviewWindow(plain, nullptr, 1, 1, 3));
  EXPECT_EQ(0, PSWriteRTFToClipboard(plain, nullptr, 1));
  EXPECT_EQ(1, PSGetPageCount(plain));
  EXPECT_EQ(1, PSSetPreviewColors(plain, 0xB0B0B0, 0xFFFFFF, 4, 0x989898, 0, 0xFFFFFF));  // kept for later
  EXPECT_EQ(0, PSUpdateViews(plain));
  PSDeleteDocument(plain);
}

TEST_F(QirPreview, ScrollRangesPagesAndZoomFollowThePageMaths) {
  Attach(ThreePages(lines));
  EXPECT_EQ(3, PSGetPageCount(doc));
  EXPECT_EQ(1.0, Zoom(doc));
  // A4 at 300 dpi: 2480 × 3508 pixels, plus 10 before and 14 after.
  EXPECT_EQ(0, Bar(doc, true).nMin);
  // 210 mm / 25.4 × 300 is 2480.3 and 297 mm gives 3507.9, rounded to 2480 and 3508. The 24 is the
  // sum of both margins.
  EXPECT_EQ(2480 + 24, Bar(doc, true).nMax);
  EXPECT_EQ(3508 + 24, Bar(doc, false).nMax);
  RECT client;
  GetClientRect(window, &client);
  // A Windows scroll bar stops at nMax - nPage + 1. With one more than the client height as the
  // page, that is nMax minus the client height, the end position expected below: 3532 - 1000 =
  // 2532 for a client 1000 pixels high.
  EXPECT_EQ(static_cast<UINT>(client.bottom + 1), Bar(doc, false).nPage);

  // Code 4 goes to a position, clamped to the range; code 6 to the start.
  EXPECT_EQ(1, PSVScroll(doc, 4, 500));
  EXPECT_EQ(500, Bar(doc, false).nPos);
  PSVScroll(doc, 4, 30000 + 5000);
  EXPECT_EQ(3508 + 24 - client.bottom, Bar(doc, false).nPos);
  PSVScroll(doc, 4, -40000);
  EXPECT_EQ(0, Bar(doc, false).nPos);
  PSHScroll(doc, 4, 300);
  EXPECT_EQ(300, Bar(doc, true).nPos);
  PSHScroll(doc, 6, 0);
  EXPECT_EQ(0, Bar(doc, true).nPos);

  // Whole page: the page and its margins fit the window.
  ASSERT_EQ(1, PSFitWholePage(doc));
  // Measured again, because a change of zoom may show or hide scroll bars and so change the client
  // area.
  GetClientRect(window, &client);
  // The tighter direction decides. For a client of 1200 by 1000 the width would allow 1176 /
  // 2480.3 = 0.474 but the height only 976 / 3507.9 = 0.278, so the zoom is 0.278.
  const double whole = std::min((client.right - 24) / (210 / 25.4 * 300), (client.bottom - 24) / (297 / 25.4 * 300));
  EXPECT_NEAR(whole, Zoom(doc), 1e-3);
  EXPECT_EQ(Round(3508 * Zoom(doc)) + 24, Bar(doc, false).nMax);
  ASSERT_EQ(1, PSFitPageWidth(doc));
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, Round(2480 * Zoom(doc)) + 24);

  // Two zooms by 1.4 about a point multiply the ratio by 1.96.
  const double before = Zoom(doc);
  PSZoomAt(doc, 300, 200, 1.4, 1);
  PSZoomAt(doc, 300, 200, 1.4, 1);
  EXPECT_NEAR(before * 1.96, Zoom(doc), 1e-9);

  EXPECT_EQ(1, ValueContext<int32_t>(doc, 1));
  EXPECT_EQ(1, PSShowPage(doc, 3));
  EXPECT_EQ(3, ValueContext<int32_t>(doc, 1));
  // The document has three pages; a number past the end is refused and the current page stays as
  // it was.
  EXPECT_EQ(0, PSShowPage(doc, 4));
  EXPECT_EQ(3, ValueContext<int32_t>(doc, 1));
}

TEST_F(QirPreview, TheToolsZoomAtTheClickAndPanByDragging) {
  Attach(ThreePages(lines));
  PSZoomAt(doc, 0, 0, 0.5, 1);
  // Both bars go to the start, since the expected positions further down are worked out from a
  // scroll position of 0.
  PSHScroll(doc, 6, 0);
  PSVScroll(doc, 6, 0);
  ASSERT_EQ(1, PSSetPreviewTool(doc, 1));
  Mouse(WM_LBUTTONDOWN, POINT{400, 300});
  EXPECT_NEAR(0.7, Zoom(doc), 1e-9);
  // The page point under the click stays under it.
  const int h = Bar(doc, true).nPos, v = Bar(doc, false).nPos;
  // The page's origin lies 10 pixels in and does not scale. The point was 390 pixels into the
  // page, is now 390 × 1.4 = 546, and so the bar has to stand at 546 + 10 - 400 = 156; vertically
  // it is 116. One pixel is allowed for rounding.
  EXPECT_NEAR((400 - 10) * 1.4 + 10 - 400, h, 1);
  EXPECT_NEAR((300 - 10) * 1.4 + 10 - 300, v, 1);
  PSSetPreviewTool(doc, 2);
  Mouse(WM_LBUTTONDOWN, POINT{400, 300});
  EXPECT_NEAR(0.5, Zoom(doc), 1e-9);
  PSSetPreviewTool(doc, 3);
  // Dragging left and up moves the page with the mouse, so both positions grow by the distance
  // dragged. At zoom 0.5 the content is 1264 pixels wide, which leaves at least 64 to scroll in a
  // 1200 pixel window; a drag much longer than 50 would meet the end of the range.
  const int h0 = Bar(doc, true).nPos, v0 = Bar(doc, false).nPos;
  Mouse(WM_LBUTTONDOWN, POINT{500, 500});
  Mouse(WM_MOUSEMOVE, POINT{450, 420});
  Mouse(WM_LBUTTONUP, POINT{450, 420});
  EXPECT_EQ(h0 + 50, Bar(doc, true).nPos);
  EXPECT_EQ(v0 + 80, Bar(doc, false).nPos);
}

TEST_F(QirPreview, TheScreenShowsThePageWhereThePdfHasIt) {
  CreateDirectoryW(kOut.c_str(), nullptr);
  Attach(Geometry(lines));
  ASSERT_EQ(1, PSWritePDF(doc, (kOut + L"preview_geometry.pdf").c_str(), nullptr));
  // 150 pixels per inch, scrolled to the top left corner.
  PSZoomAt(doc, 0, 0, 0.5, 1);
  PSHScroll(doc, 6, 0);
  PSVScroll(doc, 6, 0);
  const Pixels shot = Screenshot(window);
  // Fatal, because the pixel checks below index the picture without a bounds check.
  ASSERT_GT(shot.width, 1100);
  EXPECT_EQ(RGB(0xB0, 0xB0, 0xB0), shot.At(2, 2)) << "the corner has the background colour";
  EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), shot.At(40, 40)) << "the white page";
  EXPECT_EQ(RGB(0, 0, 0), shot.At(10, 40)) << "the page's frame";
  // The page ends at 10 + 1240 pixels: its shadow (4 pixels) beside it when
  // in view; the page is taller than the window, so check the shadow of the
  // right edge only where the window is wide enough.
  if (shot.width > 10 + 1240 + 4) {
    EXPECT_EQ(RGB(0x98, 0x98, 0x98), shot.At(10 + 1240 + 2, 40));
  }
  SavePgm(shot, kOut + L"preview_geometry.pgm");
  // The window's own painting puts the same on the screen.
  EXPECT_EQ(RGB(0xB0, 0xB0, 0xB0), ScreenPixel(window, 2, 2));
  EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), ScreenPixel(window, 40, 40));
  EXPECT_EQ(RGB(0, 0, 0), ScreenPixel(window, 10, 40));

  // The shadow and the page on a smaller zoom, both in view.
  PSZoomAt(doc, 0, 0, 0.5, 1);
  const Pixels small = Screenshot(window);
  // The zoom is now 0.25, so the page measures 620 by 877 pixels and fits the window with its
  // margins.
  const int width = Round(2480 * Zoom(doc)), height = Round(3508 * Zoom(doc));
  // A page narrower than the window is centred together with its 24 pixels of margin. In a window
  // 1200 wide that is (1200 - 620 - 24) / 2 + 10 = 288.
  const int left = (small.width - width - 24) / 2 + 10, top = 10;
  EXPECT_EQ(RGB(0x98, 0x98, 0x98), small.At(left + width + 2, top + height / 2)) << "shadow at the right";
  EXPECT_EQ(RGB(0x98, 0x98, 0x98), small.At(left + width / 2, top + height + 2)) << "shadow below";
  // The shadow is shifted down as well as right, so it begins a little below the page's top edge
  // and the background shows here.
  EXPECT_EQ(RGB(0xB0, 0xB0, 0xB0), small.At(left + width + 2, top + 2)) << "no shadow beside the top corner";
  EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), small.At(left + 5, top + height - 5)) << "white page";
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<busy>";
  // The handle belongs to the clipboard: it is locked and copied before CloseClipboard and never
  // freed here. Without text on the clipboard the result is empty.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string ClipboardRtf() {
  std::string rtf;
  if (!OpenClipboard(nullptr)) return "<busy>";
  // Registering a name that already exists returns its existing number, so this finds the format
  // whoever put it there.
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"Rich Text Format"))) {
    rtf = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return rtf;
}

TEST_F(QirPreview, ASelectDragOverOneCellCopiesOnlyItsText) {
  Attach(Geometry(lines));
  PSHScroll(doc, 6, 0);
  PSVScroll(doc, 6, 0);
  // Where the layout put the cell's text.
  const qir::Layout layout = qir::LayoutDocument(*qir::FindDocument(doc));
  const qir::DrawText* cell = nullptr;
  for (const qir::DrawText& text : layout.pages[0].texts)
    if (text.text == Wide("Koupelnové")) cell = &text;
  ASSERT_NE(nullptr, cell);
  EXPECT_EQ(0, ValueContext<int32_t>(doc, 13));
  ASSERT_EQ(1, PSSetPreviewTool(doc, 4));
  // The drag starts half a millimetre left of the text and ends 0.3 mm beyond it. The cells have 1
  // mm of padding, so both ends stay clear of the neighbours.
  Mouse(WM_LBUTTONDOWN, PixelOf(cell->x - 0.5, cell->baseline - cell->size));
  Mouse(WM_MOUSEMOVE, PixelOf(cell->x + cell->width / 2, cell->baseline));
  Mouse(WM_LBUTTONUP, PixelOf(cell->x + cell->width + 0.3, cell->baseline + 0.3));
  EXPECT_EQ(1, ValueContext<int32_t>(doc, 13));
  ASSERT_EQ(1, PSWriteRTFToClipboard(doc, nullptr, 1));
  EXPECT_EQ(Wide("Koupelnové") + L"\r\n", ClipboardText());
  const std::string rtf = ClipboardRtf();
  EXPECT_EQ(0u, rtf.find("{\\rtf1\\ansi\\ansicpg1250"));
  // RTF writes é as its code page 1250 byte, E9. The next check looks for the start of another
  // row's text, cut before its first accented letter, which would be escaped too.
  EXPECT_NE(std::string::npos, rtf.find("Koupelnov\\'e9"));
  EXPECT_EQ(std::string::npos, rtf.find("Deskov"));

  EXPECT_EQ(1, PSClearSelection(doc));
  EXPECT_EQ(0, ValueContext<int32_t>(doc, 13));
  // A last argument of 1 asks for the selection only, so with nothing selected the call must fail;
  // 0 below takes the whole document.
  EXPECT_EQ(0, PSWriteRTFToClipboard(doc, nullptr, 1));

  // Everything: the whole document's RTF and its text.
  ASSERT_EQ(1, PSWriteRTFToClipboard(doc, nullptr, 0));
  EXPECT_NE(std::string::npos, ClipboardRtf().find("\\trowd"));
  const std::wstring all = ClipboardText();
  EXPECT_NE(std::wstring::npos, all.find(Wide("Typ\tPopis tělesa\tVýkon")));
  EXPECT_NE(std::wstring::npos, all.find(Wide("Trubkové těleso")));
}

std::vector<int> g_reported;
int QIRAPI KeepReported(QIRDOC, int code, const QIRErrorInfoW*, void*) { return g_reported.push_back(code), 1; }

// The preview lays the document out itself and reports what does not fit,
// as formatting does: a table of long words far wider than the page.
TEST_F(QirPreview, ATableTooWideForThePageIsReportedWhenShown) {
  QIRDOC wide = PSCreateDocument();
  // Thirty columns and a single row, without header rows.
  QIRShape shape{30, 1, 0, 0};
  QIRTABLE table = PSTextAddTable(PSGetDocumentText(wide, 1, 0), 2, &shape);
  for (int column = 0; column < 30; ++column) Text(CellText(table, 0, column, 0), "Specifikace");
  g_reported.clear();
  ASSERT_EQ(1, QIRDocSetErrorCallback(wide, KeepReported, nullptr));
  Attach(wide);  // attaches, then updates the views: two layouts
  EXPECT_EQ((std::vector<int>{QIR_ERROR_TABLE_TOO_WIDE, QIR_ERROR_TABLE_TOO_WIDE}), g_reported);
}

TEST(QirRtf, WritesTheDocumentsForTheLinuxChecks) {
  CreateDirectoryW(kOut.c_str(), nullptr);
  Lines lines;
  QIRDOC three = ThreePages(lines);
  QIRPageInfo mirrored = {};
  mirrored.mirrored = 1;
  mirrored.left = 25;
  // The mask names the fields to apply, so the zeros in the rest of the structure do not become
  // margins.
  mirrored.mask = QIRPI_MIRRORED | QIRPI_LEFT;
  PSSetPageMargins(three, &mirrored);
  EXPECT_EQ(1, PSWriteRTF(three, (kOut + L"three.rtf").c_str(), nullptr));
  PSDeleteDocument(three);
  QIRDOC geometry = Geometry(lines);
  EXPECT_EQ(1, PSWriteRTF(geometry, (kOut + L"geometry.rtf").c_str(), nullptr));
  // The test does not create this subfolder, so the file cannot be opened and the call must answer
  // 0.
  EXPECT_EQ(0, PSWriteRTF(geometry, (kOut + L"chybi\\x.rtf").c_str(), nullptr));
  PSDeleteDocument(geometry);
}

}  // namespace
