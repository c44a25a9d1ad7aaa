// Construction, defaults, fonts and the window procedure of the grid.
#include "Grid.h"

#include <string.h>

#include "pstring.h"
#include "themeapi.h"
#include "trace.h"

namespace {

const char* const kDefaultHints[3] = {
    "Klikněte pravým tlačítkem na pracovní ploše okna.",
    "Klikněte pravým tlačítkem na hlavičce tabulky a přidejte listy.",
    "Klikněte pravým tlačítkem na hlavičce tabulky a přidejte sloupce.",
};

void DeleteGdi(HGDIOBJ& object) {
  if (object) ::DeleteObject(object);
  object = nullptr;
}

template <class H> void DeleteHandle(H& handle) {
  HGDIOBJ object = handle;
  DeleteGdi(object);
  handle = nullptr;
}

HFONT CopyFont(HFONT source, LONG weight) {
  LOGFONTA font = {};
  if (!::GetObjectA(source, sizeof(font), &font)) return nullptr;
  if (weight) font.lfWeight = weight;
  return ::CreateFontIndirectA(&font);
}

HFONT ShellDialogFont(LONG weight) {
  HDC screen = ::GetDC(nullptr);
  const int height = -(8 * ::GetDeviceCaps(screen, LOGPIXELSY) / 72);
  ::ReleaseDC(nullptr, screen);
  return ::CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEVICE_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg 2");
}

}  // namespace

CGrid::CGrid(HWND parentDialog, int controlId, CGridConfiguration* configuration, WORD configurationVersion,
             structFlexWriteAttr* markupAttributes, COLORREF* customColors, GridNotifyCallback callback,
             CPDialog* owner)
    : m_Columns(5, 5, 1), m_Views(4, 4, 1), m_nActiveView(0), m_Items(40, 80), m_pCallback(callback),
      m_pOwner(owner), m_pConfiguration(configuration), m_wConfigurationVersion(configurationVersion),
      m_pCustomColors(customColors), m_pMarkup(markupAttributes), m_hParentDialog(parentDialog),
      m_nControlId(controlId), m_nVisibleRows(0), m_bSorted(0), m_hDC(nullptr), m_hFont(nullptr),
      m_hBoldFont(nullptr), m_hHeaderFont(nullptr), m_hRowFont(nullptr), m_hFooterFont(nullptr),
      m_hFacePen(nullptr), m_hShadowPen(nullptr), m_hSelectionPen(nullptr), m_hWindowBrush(nullptr),
      m_hHighlightBrush(nullptr), m_hFaceBrush(nullptr), m_hColumnImages(nullptr), m_rcItems(),
      m_rcClient(), m_rcHeader(), m_rcFooter(), m_nHeaderHeight(0), m_nHeaderHeightNoUnits(0), m_nFooterHeight(0),
      m_nRowHeight(1), m_nTextHeight(0), m_bUnitsLine(0), m_hHorzPen(nullptr), m_hVertPen(nullptr),
      m_hLineBitmap(nullptr), m_nLineWidth(0), m_nLineHeight(0), m_hMemDC(nullptr), m_hSortImages(nullptr),
      m_hCheckImages(nullptr), m_hGlyphs(nullptr), m_hSeparator(nullptr), m_bDropMark(0), m_nDropPosition(-1),
      m_NotifyHeader() {
  CheckConfigurationVersion(configurationVersion);
  HWND control = ::GetDlgItem(parentDialog, controlId);
  if (!control || !SubclassWindow(control)) TRACE_E("CGrid: Nenalezen ovladaci prvek ID = " << controlId);
  OnWMCreate();
  RecalcLayout();
  m_nWheel = 0;
}

CGrid::~CGrid() {
  DeleteGdiObjects();
  ReleaseWindowResources();
  if (m_hColumnImages) ImageList_Destroy(m_hColumnImages);
}

void CGrid::DeleteGdiObjects() {
  DeleteHandle(m_hFont);
  DeleteHandle(m_hBoldFont);
  m_hHeaderFont = m_hRowFont = m_hFooterFont = nullptr;
  DeleteHandle(m_hFacePen);
  DeleteHandle(m_hShadowPen);
  DeleteHandle(m_hSelectionPen);
  DeleteHandle(m_hWindowBrush);
  DeleteHandle(m_hHighlightBrush);
  DeleteHandle(m_hFaceBrush);
  DeleteHandle(m_hHorzPen);
  DeleteHandle(m_hVertPen);
  DeleteHandle(m_hLineBitmap);
}

// Copies of the dialog's font, or the shell dialog font when it has none.
void CGrid::CreateFonts() {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : m_hParentDialog;
  HFONT dialogFont = parent ? (HFONT)::SendMessageA(parent, WM_GETFONT, 0, 0) : nullptr;
  if (dialogFont) {
    m_hFont = CopyFont(dialogFont, 0);
    m_hBoldFont = CopyFont(dialogFont, FW_BOLD);
  }
  if (!m_hFont) m_hFont = ShellDialogFont(FW_THIN);
  if (!m_hBoldFont) m_hBoldFont = ShellDialogFont(FW_BOLD);
  m_hHeaderFont = m_hRowFont = m_hFooterFont = m_hFont;
}

void CGrid::InitDefaults() {
  DeleteGdiObjects();
  for (int i = 0; i < 3; ++i) m_Hints[i] = kDefaultHints[i];
  m_nStyle = 0;
  m_bEnabled = 1;
  m_bHasFocus = 0;
  m_bClaimTab = 1;
  m_bShowUnits = 0;
  m_crUnits = ::GetSysColor(COLOR_WINDOWTEXT);
  m_nActiveView = 0;
  m_nTabOffset = 0;
  m_nTop = m_nFocus = m_nSelected = 0;
  m_nAnchor = m_nRangeAnchor = -1;
  m_nTabStart = 32;
  m_nHorzLineStyle = m_nVertLineStyle = PS_NULL;
  m_crHorzLine = m_crVertLine = 0;
  m_bEditing = m_nEditRow = m_nEditColumn = m_bEditReadOnly = m_bEditModified = 0;
  m_nEditMaxChars = GRID_MAX_EDIT_CHARS;
  m_nCaret = m_nSelStart = 0;
  m_szEdit[0] = 0;
  InitEditState();
  m_nWheel = 0;
  m_nTabLeftState = 64;
  m_nTabRightState = 80;
  m_nMouseMode = 0;
  m_hFacePen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
  m_hShadowPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CreateFonts();
  m_hWindowBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
  m_hHighlightBrush = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
  m_hFaceBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  m_hSelectionPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT));
}

void CGrid::SetHintText(int index, const char* text) {
  if (index >= 0 && index < 3) m_Hints[index] = text ? text : "";
}

int CGrid::OnWMCreate() {
  InitDefaults();
  if (m_hWnd) {
    m_bEnabled = ::IsWindowEnabled(m_hWnd);
    m_hDC = ::GetDC(m_hWnd);
    if (!m_hDC) return -1;
  }
  UpdateScrollRange();
  CreateWindowResources();
  QueryViews(GRDQ_COLUMNS);
  if (m_hWnd && themeapi::Active()) themeapi::SetWindowTheme(m_hWnd, L"explorer");
  m_bStoredLayout = ApplyConfiguration();
  if (!m_bStoredLayout) {
    // Without a stored layout a grid that drops an empty units line by itself
    // shows its units: columns that differ only by unit (a heat flow in W
    // and in %) are told apart from the first start.
    if (m_nStyle & GRDS_AUTOUNITS) m_bShowUnits = 1;
    QueryViews(GRDQ_DEFAULT_VIEWS);
  }
  CreateSharedTooltips();
  if ((m_nStyle & GRDS_CLIPBOARD) && m_hWnd) m_bClipboardListener = ::AddClipboardFormatListener(m_hWnd);
  return 0;
}

// Enter never reaches the dialog's default button while the grid has it. It
// still stores what was typed into the open cell: the owner acts on the key
// first (it may take a value list's choice or move on), then a text still
// modified is checked by the owner and stored, keeping the cell open as the
// key leaves the grid in use.
BOOL CGrid::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    HWND self = m_hWnd;
    NotifyHeader(GRDN_RETURN, FALSE);
    if (!::IsWindow(self)) return TRUE;  // the owner closed its dialog
    StopQuickSearch();
    if (CheckEditCell()) EndEditField();
    return TRUE;
  }
  return FALSE;
}

// The grid's one window procedure; the later parts add their messages here.
LRESULT CGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (OnInputMessage(message, wParam, lParam, &result)) return result;
  if (OnWindowMessage(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_CREATE:
      return OnWMCreate();
    case WM_DESTROY:
      DeleteTools();
      StoreConfiguration();
      CloseColumnChooser();
      break;
    case WM_USER + 1:
      // The column chooser closed: only the chooser goes; the grid lives on.
      CloseColumnChooser();
      return 0;
    case GRDM_OPENLIST:
      OpenEditList();
      return 0;
    case GRDM_NEXTCELL:
      MoveToNextCell();
      return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
