// The small controls: the owner-drawn static class, the colour swatch
// button, the multi-column combo box and the resolution-scaled toolbar.
#include <afxwin.h>
#include <afxext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogtest.h"
#include "pcontrols.h"
#include "pdialog.h"
#include "resource.h"
#include "testsupport.h"
#include "winsupport.h"

using namespace testsupport;

namespace {

void EnsureODStatic() {
  WNDCLASSA wc;
  if (::GetClassInfoA(::GetModuleHandleA(nullptr), CODSTATIC_CLASSNAME, &wc)) return;
  MessageBoxRecorder quiet;
  ASSERT_TRUE(CODStatic::RegisterClass(::GetModuleHandleA(nullptr)));
}

TEST(ODStatic, RegistersOnceAndOnlyForTheProgram) {
  HINSTANCE program = ::GetModuleHandleA(nullptr);
  ::UnregisterClassA(CODSTATIC_CLASSNAME, program);
  MessageBoxRecorder boxes;
  EXPECT_TRUE(CODStatic::RegisterClass(program));
  EXPECT_TRUE(boxes.Boxes().empty());

  EXPECT_FALSE(CODStatic::RegisterClass(program));
  HMODULE library = ::GetModuleHandleA("kernel32.dll");
  EXPECT_FALSE(CODStatic::RegisterClass(library));
  char path[MAX_PATH];
  ::GetModuleFileNameA(library, path, sizeof(path));
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("CODStatic::RegisterClass() selhalo, trida CODSTATIC_CLASSNAME je jiz registrovana! Registraci je "
            "nove treba volat pouze jednou a to z EXE.",
            boxes.Boxes()[0].text);
  EXPECT_EQ(std::string("CODStatic::RegisterClass() selhalo, tridu CODSTATIC_CLASSNAME je nove treba registrovat "
                        "pouze z EXE. Nevolate registraci z DLL?\n\nDLL: ") + path,
            boxes.Boxes()[1].text);

  WNDCLASSA wc;
  ASSERT_TRUE(::GetClassInfoA(program, CODSTATIC_CLASSNAME, &wc));
  EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
  EXPECT_EQ((int)sizeof(HFONT), wc.cbWndExtra);
  EXPECT_EQ(0, wc.cbClsExtra);
}

// A dialog that draws its mark-up labels and records each request.
class CControlsDialog : public CPDialog {
public:
  CControlsDialog() : CPDialog(IDD_CONTROLS, nullptr) {}
  struct Draw { UINT type, id, state; std::string text; };
  std::vector<Draw> m_Draws;
  CPBmpButton m_swatch;
  CMultiColumnCombo m_columns;
  BOOL OnInitDialog() override {
    CPDialog::OnInitDialog();
    m_swatch.SubclassDlgItem(IDC_SWATCH, this);
    m_columns.SubclassDlgItem(IDC_COLUMNS, this, &g_PGdi, FALSE);
    return TRUE;
  }
protected:
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
    if (dis->CtlType != ODT_STATIC) {
      CPDialog::OnDrawItem(id, dis);
      return;
    }
    m_Draws.push_back({dis->CtlType, dis->CtlID, dis->itemState, GetText(dis->hwndItem)});
    FlexWriteDrawItem(dis, &g_PGdi.m_FlexWriteAttr);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlsDialog, CPDialog)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class ControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureGdi();
    EnsureODStatic();
    ASSERT_TRUE(dialog_.Create(IDD_CONTROLS));
    dialog_.ShowWindow(SW_SHOW);
    dialog_.UpdateWindow();
    PumpMessages();
  }
  void TearDown() override { dialog_.DestroyWindow(); }
  HWND Item(int id) { return ::GetDlgItem(dialog_.m_hWnd, id); }
  int DrawsOf(int id, UINT state) {
    int n = 0;
    for (const auto& d : dialog_.m_Draws) n += d.id == (UINT)id && d.state == state;
    return n;
  }
  CControlsDialog dialog_;
};

TEST_F(ControlsTest, LabelAsksItsParentToDrawAndRepaintsAtOnceOnANewText) {
  ScreenshotOnFailure shot(dialog_.m_hWnd, "odstatic");
  EXPECT_GT(DrawsOf(IDC_MARKUP, 0), 0);
  dialog_.m_Draws.clear();
  ::SetWindowTextA(Item(IDC_MARKUP), "m@h3@n");
  ASSERT_EQ(1, DrawsOf(IDC_MARKUP, 0)) << "drawn inside SetWindowText, without pumping";
  EXPECT_EQ("m@h3@n", dialog_.m_Draws.back().text);
  EXPECT_EQ((UINT)ODT_STATIC, dialog_.m_Draws.back().type);

  ::EnableWindow(Item(IDC_MARKUP), FALSE);
  ::RedrawWindow(Item(IDC_MARKUP), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(1, DrawsOf(IDC_MARKUP, ODS_DISABLED));

  Bitmap pixels = CaptureWindow(Item(IDC_MARKUP));
  int gray = 0;
  const COLORREF g = ::GetSysColor(COLOR_GRAYTEXT);
  const uint32_t rgb = GetRValue(g) << 16 | GetGValue(g) << 8 | GetBValue(g);
  for (uint32_t p : pixels.pixels) gray += p == rgb;
  EXPECT_GT(gray, 3) << "the disabled label is on the screen in grey";
}

TEST_F(ControlsTest, LabelKeepsTheFontItIsGiven) {
  HWND label = Item(IDC_MARKUP);
  ::SendMessageA(label, WM_SETFONT, (WPARAM)g_PGdi.m_BoldFont.m_hObject, FALSE);
  EXPECT_EQ((LRESULT)g_PGdi.m_BoldFont.m_hObject, ::SendMessageA(label, WM_GETFONT, 0, 0));
}

TEST_F(ControlsTest, SwatchButtonShowsItsColour) {
  CPBmpButton& swatch = dialog_.m_swatch;
  EXPECT_EQ(RGB(255, 255, 128), swatch.m_Color);
  swatch.InitBitmap(RGB(0, 128, 255));
  RECT client;
  swatch.GetClientRect(&client);
  BITMAP info = {};
  ASSERT_TRUE(swatch.m_Bitmap.GetBitmap(&info));
  EXPECT_EQ(client.right - 8, info.bmWidth);
  EXPECT_EQ(client.bottom - 8, info.bmHeight);
  EXPECT_EQ((LRESULT)swatch.m_Bitmap.m_hObject, swatch.SendMessage(BM_GETIMAGE, IMAGE_BITMAP));

  swatch.SetColor(RGB(255, 0, 0));
  EXPECT_EQ(RGB(255, 0, 0), swatch.m_Color);
  HDC memory = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(memory, swatch.m_Bitmap.m_hObject);
  EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(memory, 0, 0));
  EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(memory, info.bmWidth - 1, info.bmHeight - 1));
  ::SelectObject(memory, old);
  ::DeleteDC(memory);

  swatch.RedrawWindow();
  Bitmap pixels = CaptureWindow(swatch.m_hWnd);
  EXPECT_EQ(0xFF0000u, pixels.At(pixels.width / 2, pixels.height / 2));
}

TEST_F(ControlsTest, ComboColumnsLineUpAcrossEntries) {
  CMultiColumnCombo& combo = dialog_.m_columns;
  EXPECT_EQ(g_PGdi.m_nCharHeight + 2, combo.GetItemHeight(0));
  const char* rows[] = {"Krátký\t12", "Mnohem delší text\t12"};
  EXPECT_EQ(0, combo.AddString(rows[0]));
  EXPECT_EQ(1, combo.AddString(rows[1]));
  structFlexWriteAttr* attr = &g_PGdi.m_FlexWriteAttr;
  Canvas probe;
  const int first = FlexWriteGetTextWidth(probe.dc(), "Mnohem delší text", attr) + 20;
  const int second = FlexWriteGetTextWidth(probe.dc(), "12", attr) + 20;
  ASSERT_EQ(2, combo.m_nColumns);
  EXPECT_EQ(first, combo.m_pWidths[0]);
  EXPECT_EQ(second, combo.m_pWidths[1]);
  EXPECT_EQ(first + second + 4, (int)combo.SendMessage(CB_GETDROPPEDWIDTH));

  const char* firstColumns[] = {"Krátký", "Mnohem delší text"};
  for (int i = 0; i < 2; ++i) {
    Canvas drawn, expected;
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = (UINT)i;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = combo.m_hWnd;
    dis.hDC = drawn.dc();
    dis.rcItem = {0, 2, 230, 22};
    combo.DrawItem(&dis);
    ::FillRect(expected.dc(), &dis.rcItem, ::GetSysColorBrush(COLOR_WINDOW));
    structFlexWriteAttr colours = *attr;
    colours.Color1 = ::GetSysColor(COLOR_WINDOWTEXT);
    FlexWriteTextOut(expected.dc(), 2, 2, firstColumns[i], &colours);
    FlexWriteTextOut(expected.dc(), 2 + first, 2, "12", &colours);
    EXPECT_TRUE(drawn.SameAs(expected)) << rows[i];
  }
}

TEST_F(ControlsTest, ComboSelectionFieldShowsOnlyTheFirstColumn) {
  ClassicLook classic;
  CMultiColumnCombo& combo = dialog_.m_columns;
  combo.AddString("A1\tKuchyně");
  Canvas drawn, expected;
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ODT_COMBOBOX;
  dis.itemID = 0;
  dis.itemState = ODS_COMBOBOXEDIT | ODS_SELECTED;
  dis.hwndItem = combo.m_hWnd;
  dis.hDC = drawn.dc();
  dis.rcItem = {0, 2, 230, 22};
  combo.DrawItem(&dis);
  ::FillRect(expected.dc(), &dis.rcItem, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  structFlexWriteAttr colours = g_PGdi.m_FlexWriteAttr;
  colours.Color1 = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  FlexWriteTextOut(expected.dc(), 1, 2, "A1", &colours);
  EXPECT_TRUE(drawn.SameAs(expected));
}

// ---- Toolbar -------------------------------------------------------------------

TEST(ToolBarScale, ImagesAndButtonsFollowTheResolution) {
  const struct { int dpi; SIZE image, button; } cases[] = {
      {96, {16, 15}, {23, 22}}, {120, {20, 19}, {29, 28}}, {144, {24, 23}, {35, 34}}};
  for (const auto& c : cases) {
    SIZE image, button;
    ScaleToolBarSizes(16, 15, c.dpi, c.dpi, &image, &button);
    EXPECT_EQ(c.image.cx, image.cx) << c.dpi;
    EXPECT_EQ(c.image.cy, image.cy) << c.dpi;
    EXPECT_EQ(c.button.cx, button.cx) << c.dpi;
    EXPECT_EQ(c.button.cy, button.cy) << c.dpi;
  }
}

TEST(ToolBar, LoadsButtonsAndTheScaledImageStrip) {
  CDialog host(IDD_HOST);
  ASSERT_TRUE(host.Create(IDD_HOST));
  CPToolBar bar;
  ASSERT_TRUE(bar.Create(&host));
  EXPECT_FALSE(bar.LoadToolBar(4321));
  ASSERT_TRUE(bar.LoadToolBar(IDR_BUTTONS));
  EXPECT_EQ(4, (int)bar.SendMessage(TB_BUTTONCOUNT));
  EXPECT_EQ(2, bar.CommandToIndex(32781));
  EXPECT_NE(nullptr, bar.m_hRsrcImageWell);

  HDC screen = ::GetDC(nullptr);
  SIZE image, button;
  ScaleToolBarSizes(16, 15, ::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY), &image,
                    &button);
  ::ReleaseDC(nullptr, screen);
  LRESULT size = bar.SendMessage(TB_GETBUTTONSIZE);
  EXPECT_EQ(button.cx, LOWORD(size));
  EXPECT_EQ(button.cy, HIWORD(size));

  HIMAGELIST images = (HIMAGELIST)bar.SendMessage(TB_GETIMAGELIST);
  ASSERT_NE(nullptr, images);
  EXPECT_EQ(3, ImageList_GetImageCount(images));
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(image.cx, cx);
  EXPECT_EQ(image.cy, cy);
  EXPECT_FALSE(bar.LoadBitmap("MISSING", 16, 16, 15));
  host.DestroyWindow();
}

}  // namespace
