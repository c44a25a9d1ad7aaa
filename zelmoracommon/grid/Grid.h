// CGrid: the in-house table control of every page and job dialog. It takes
// over a "GridClass" control of a dialog template, keeps registered columns,
// sheets and rows, and asks its owner for every cell (GridNotify.h).
//
// The class is spread over several source files, one per family of
// operations (see README.md). Members marked "later" are declared for the
// parts that draw the grid, store its layout and edit its cells in place.
#pragma once

#include <afxwin.h>

#include "GridColumn.h"
#include "GridNotify.h"
#include "array.h"

struct structFlexWriteAttr;
class CGridConfiguration;
class CGridColumnConfiguration;
class CGridViewConfiguration;
class CGridSelectColumnDialog;
class CPDialog;
class CGridDragWindow;
class CXlsWorkbook;
class CXlsWorksheet;

// Plain text of an @-mark-up text, Symbol letters by their Czech names
// (GridExport.cpp). Always 1; out holds at most outSize - 1 characters.
int TranslateFlexToLatin(const char* text, char* out, int outSize);

// Style bits (CGrid::SetStyle replaces the whole word).
const int GRDS_MULTISELECT = 0x1;
const int GRDS_SHOWSELALWAYS = 0x2;
const int GRDS_EDITVIEWS = 0x4;
const int GRDS_VIEWTABS = 0x10;
const int GRDS_SORTHEADER = 0x20;
const int GRDS_AUTOUNITS = 0x40;
const int GRDS_EDITABLE = 0x80;
const int GRDS_PREPROCESS_KEYS = 0x100;
const int GRDS_PREPROCESS_CHARS = 0x200;
const int GRDS_FOCUSCLICK = 0x400;
const int GRDS_APPENDROW = 0x800;
const int GRDS_CLIPBOARD = 0x1000;

// Row state bits of GetItemState/SetItemState and flags of GetNextItem.
const int GRDIS_FOCUSED = 4;
const int GRDIS_SELECTED = 8;
const int GRDNI_PREVIOUS = 1;

// The grid's own messages for key actions an owner asks for (PostOpenList,
// PostNextCell).
const UINT GRDM_OPENLIST = WM_USER + 2;
const UINT GRDM_NEXTCELL = WM_USER + 3;

// The parent of the grid's modeless dialogs; set once at start.
void SetGridDialogParent(CWnd* parent);
CWnd* GetGridDialogParent();

class CGrid : public CWnd {
public:
  CGrid(HWND parentDialog, int controlId, CGridConfiguration* configuration, WORD configurationVersion,
        structFlexWriteAttr* markupAttributes, COLORREF* customColors, GridNotifyCallback callback,
        CPDialog* owner);
  ~CGrid() override;

  // --- Process-wide registration (GridClass.cpp, GridUnits.cpp).
  static BOOL RegisterClass(HINSTANCE instance);
  static int RegisterPhysicalUnit(int id, const char* name, double factor, int flags);
  static BOOL RegisterPhysicalUnits();
  static const CGridPhysicalUnit* FindPhysicalUnit(int id);

  static TIndirectArray<CGridPhysicalUnit> s_PhysicalUnits;  // owns the units
  static CString s_DragWindowClass;
  static HINSTANCE s_hInstance;
  static UINT s_ClipboardFormat;      // "CF_ZELMORA_CAD": one value
  static UINT s_ClipboardListFormat;  // a "*"-separated list of values

  // --- Columns and sheets (GridViews.cpp).
  void SetStyle(int style) { m_nStyle = style; }
  int GetStyle() const { return m_nStyle; }
  BOOL RegisterColumn(int id, int flags, int flags2, const char* header, const char* description, int alignment,
                      int type, int format, int width, int image);
  BOOL SetColumnUnit(int columnId, int unitId);
  BOOL SetColumnMaxChars(int columnId, int maxChars);
  int AddView(const char* name, int flags);
  BOOL AddViewColumn(int viewIndex, int columnId, int width);
  CGridColumn* FindRegisteredColumn(int columnId) const;
  CGridView* ActiveView() const;  // null when the active index is invalid
  int GetActiveViewIndex() const { return m_nActiveView; }

  // --- Rows, focus and selection (GridRows.cpp).
  int AddItem(void* userData, BOOL sorted, BOOL redraw);
  int InsertItem(void* userData, int index, BOOL redraw);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  BOOL GetItemData(int index, void** userData) const;
  BOOL FindItem(const void* userData, int* index) const;
  int GetItemState(int index, int mask) const;
  int GetNextItem(int start, int flags) const;
  BOOL SetItemState(int index, int state, int mask);
  void DeselectAll() { SelectRange(0, m_Items.Count - 1, FALSE); }
  BOOL SelectRange(int from, int to, BOOL select);
  int GetItemCount() const { return m_Items.Count; }
  int CountSelected() const {
    int n = 0;
    for (int i = 0; i < m_Items.Count; ++i) n += m_Items.Items[i].flags != 0;
    return n;
  }
  void ClearSelectionFlags() {
    for (int i = 0; i < m_Items.Count; ++i) m_Items.Items[i].flags = 0;
  }
  void SelectAllRows() {
    if (!(m_nStyle & GRDS_MULTISELECT)) return;
    SelectRange(0, m_Items.Count - 1, TRUE);
    Refresh();
  }
  void GetItemsRect(RECT* rect) const { *rect = m_rcItems; }

  // --- Sorting (GridSort.cpp).
  BOOL Sort();
  BOOL SetSortColumn(int viewIndex, int columnId, int order);
  int CompareItems(const CGridItem& a, const CGridItem& b);
  // A released left press on the header of column index of the active sheet.
  void SortByHeaderClick(int columnIndex, BOOL shift);
  // The header menu's "Seřadit v&zestupně" (1) or "Seřadit &sestupně" (2).
  void SortByHeaderMenu(int columnIndex, int order);

  // --- The owner protocol (GridNotify.cpp).
  int SendNotify(NMHDR* record, int code, BOOL wantAnswer);
  int NotifyHeader(int code, BOOL wantAnswer) { return SendNotify(&m_NotifyHeader, code, wantAnswer); }
  int QueryViews(int request);

  // --- Window (Grid.cpp).
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnWMCreate();
  void InitDefaults();
  void SetHintText(int index, const char* text);

  // --- Layout, scrolling and repaint (GridLayout.cpp, GridWindow.cpp, GridPaint.cpp).
  void RecalcLayout();
  void UpdateScrollRange();
  void UpdateScrollPosition();
  void Refresh();
  BOOL RedrawItem(int row);
  void RedrawRows();
  void RedrawHeader();
  void SetTopKeepingOffset(int offset);
  void UpdateScrollPos() { UpdateScrollPosition(); }

  // --- Layout and appearance (GridLayout.cpp).
  void SetUnitColor(COLORREF color);
  void SetShowUnits(BOOL show);
  // Each column of the active sheet as wide as its header, unit and widest
  // cell need; stretched columns share the width in those proportions.
  void FitColumnsToContents();
  // Whether the grid took its sheets from a stored layout when it was made.
  BOOL HasStoredLayout() const { return m_bStoredLayout; }
  // The widths a column's header (with its unit) and a cell's text of this
  // width need in the column, with their margins.
  int HeaderWidthNeeded(const CGridColumn* column) const;
  int CellWidthNeeded(const CGridColumn* column, int textWidth) const;
  // The pixels a cell's text has as a row paints it: the cell less its
  // margins, its column line and a shown cell button (none when plain).
  int CellTextRoom(const CGridColumn* column, BOOL plain) const;
  // The header tooltip's text for a column of the shown sheet: the long name,
  // after the header's whole text when the header is cut.
  void HeaderTooltipText(int columnIndex, char* text, int size) const;
  BOOL SetHorizontalLines(int penStyle, COLORREF color);
  BOOL SetVerticalLines(int penStyle, COLORREF color);
  void SetHeaderFont(HFONT font);
  void SetRowFont(HFONT font);
  void SetFooterFont(HFONT font);
  static void SetTooltipFont(HFONT font);
  static HWND s_hHeaderTooltip, s_hCellTooltip;
  static HFONT s_hTooltipFont;
  TEXTMETRICA TextMetrics(HFONT font) const;
  int TextHeight(HFONT font) const { return TextMetrics(font).tmHeight; }
  int TextWidth(HFONT font, const char* text) const;

  // --- Window behaviour (GridWindow.cpp).
  int HitTest(int x, int y, int* index, int* flags) const;
  BOOL SetActiveView(int view);
  BOOL EnsureVisible(int row, int* scrolled);
  void RedrawSelection();
  void OnVScroll(int request);
  void OnMouseWheel(int delta);
  void ScrollTabs(int dx);
  void ScrollTabsLeft();
  void ScrollTabsRight();
  void EnsureTabVisible(int view);
  void UpdateTabButtons();
  int LastTabRight() const;
  void DeleteTools();
  void RelayToTooltips(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateWindowResources();
  static void CreateSharedTooltips();
  void ReleaseWindowResources();
  BOOL OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT OnTooltipNotify(NMHDR* header);
  int m_nTabLeftState, m_nTabRightState;  // 0/32/64 and 16/48/80
  int m_nMouseMode;
  void OpenEditOnFocusRow();
  void EndEditWithoutStoring();
  BOOL CloseEdit();  // FALSE: the owner refused the value, the edit stays open
  void CloseOrDropEdit();
  void KeepRefusedEdit();

  // --- The in-cell edit field (GridEdit.cpp, GridEditKeys.cpp, GridEditPaint.cpp).
  BOOL SetEditField(int row, int columnId, BOOL select);
  BOOL SetEditFieldValue(structGridItemInfo* info);
  void SetEditModified() { m_bEditModified = 1; }
  int StartEdit(int row, int column);
  BOOL EditFocusedCell(int column);
  int EndEditField();  // 0: the owner refused the value, the edit stays open
  BOOL ValidateEdit(BOOL wholeRow);
  int AskValidate();
  int CheckEditCell();  // 0: the owner refused the typed text, the edit stays open
  BOOL CloseCheckedEdit();
  // A typed text still open: checked and stored as Enter does, the edit
  // staying on its cell; FALSE when refused (the owner's box said why).
  BOOL StoreOpenCell() { return !m_bEditing || (CheckEditCell() && EndEditField() != 0); }
  void OnEditChanged();
  void DeleteEditChar(BOOL forward);
  void DeleteEditSelection();
  void CancelEdit();
  void OnEditChar(int c);
  void ToggleYesNo();
  // Key actions an owner asks for while it answers a notification, done once
  // the grid comes to its message. A message of the grid, not a posted
  // keystroke: the message loop reads a key with the modifiers then held, and
  // the Ctrl of Ctrl+Ins made a posted F4 the job window's Ctrl+F4.
  void PostOpenList() { if (m_hWnd) PostMessage(GRDM_OPENLIST); }  // F4
  void PostNextCell() { if (m_hWnd) PostMessage(GRDM_NEXTCELL); }  // Tab
  void OpenEditList();  // the open cell's value list (its button), as F4
  void MoveToNextCell();  // the next editable cell, as Tab
  void EditBox(const char* text, const char* caption, UINT flags);
  int OnEditClipboardCommand(int c);  // 1: answered
  BOOL IsEditWritable() const { return m_bEditing && !m_bEditReadOnly; }
  CGridColumn* EditColumn() const;
  void PrepareEditRecord(structGridItemInfo& info);
  void SendButtonNotify();
  BOOL IsInEditButton(POINT point) const;
  void SelectEditWord(int index);
  BOOL MoveEditCaret(int caret, BOOL extend);
  void PaintEditField(HDC dc, int row, int y);
  int CaretFromX(int x, BOOL keepVisible);
  void DestroyEditCaret();
  void ShowEditCaret(BOOL show);
  int QueryReadOnly(int row, CGridColumn* column);
  BOOL FindEditColumnAt(int row, int x, int* column, int* readOnly);
  BOOL FindNearestEditColumn(int row, int x, int wanted, int* column);
  BOOL FindEditColumnNear(int row, int x, int* column, int* readOnly);
  BOOL FindNextEditableColumn(int row, int from, BOOL forward, int* column);
  BOOL FindNextEditColumn(int row, int from, BOOL forward, int* column);
  BOOL FindNextEditableCell(int row, int column, BOOL forward, int* foundRow, int* foundColumn);
  BOOL IsOverEditText(int row, int x);
  void ReopenEdit(int from);
  void MoveEditToCell(int row, int column);
  void PressEditCell(int column, int readOnly, POINT point, BOOL* buttonPressed);
  void InitEditState();
  void ReadCellText(structGridNotify& record, int row, CGridColumn* column, char* text);

  // --- Quick search (GridSearch.cpp).
  BOOL QuickSearchFind(int start, BOOL forward, BOOL skipStart, char c, int* found);
  int EndQuickSearch();
  void StopQuickSearch() { if (m_bSearching) EndQuickSearch(); }
  void OnQuickSearchChar(char c);
  void QuickSearchMoveTo(int row, BOOL justStarted);
  void PaintSearchCaret(HDC dc, int row, int y);
  int QuickSearchStep(int key);  // candidate row for a navigation key, -1 none

  // --- Mouse and keyboard (GridMouse.cpp, GridKeyboard.cpp).
  void OnLeftButtonDown(POINT point, BOOL doubleClick);
  void OnRowPress(int row, POINT point);
  BOOL PressSingleSelectRow(int row, POINT point, BOOL* buttonPressed);
  BOOL PressMultiSelectRow(int row, BOOL ctrl, BOOL shift);
  void OnMouseMove(POINT point);
  void OnButtonUp(POINT point);
  // Releases the capture and stops the mouse timers (every mode's end).
  void ReleaseMouse();
  void OnGridTimer(UINT_PTR id);
  void SelectRow(int newFocus, int oldFocus, BOOL toggle, BOOL ctrl, BOOL shift);
  LRESULT OnKeyDown(WPARAM key, LPARAM flags);
  LRESULT OnSysKeyDown(WPARAM key, LPARAM flags, BOOL* handled);
  BOOL OnChar(WPARAM c, LPARAM flags);  // TRUE: answered, no default processing
  int OnTabKey(BOOL forward);           // 0 handled or dropped, 1 to the dialog
  BOOL ActionKey(WPARAM key, LPARAM flags, LRESULT* result);
  int NavigationCandidate(WPARAM key, BOOL* moves);
  int EditCaretKey(WPARAM key);
  BOOL LeaveRowAllowed();
  BOOL PassKeyToDialog(WPARAM key, LPARAM flags);
  int PreprocessKey(WPARAM key, LPARAM flags);
  BOOL OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  static BOOL KeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

  // --- Clipboard input (GridClipboard.cpp).
  void OnClipboardUpdate();
  void EnterClipboardValue(const char* value);

  // --- State. Public for the parts that build on it.
  TIndirectArray<CGridColumn> m_Columns;  // registered, owned
  TIndirectArray<CGridView> m_Views;      // owned
  int m_nActiveView;
  TDirectArray<CGridItem> m_Items;

  GridNotifyCallback m_pCallback;
  CPDialog* m_pOwner;
  CGridConfiguration* m_pConfiguration;
  WORD m_wConfigurationVersion;
  COLORREF* m_pCustomColors;
  structFlexWriteAttr* m_pMarkup;
  HWND m_hParentDialog;
  int m_nControlId;

  int m_nStyle;
  int m_nTop;
  int m_nFocus;
  int m_nAnchor;       // -1 none; in a single-select grid the one selected row
  int m_nRangeAnchor;  // -1 none
  int m_nSelected;
  int m_nVisibleRows;
  int m_bSorted;       // the last sort had keys

  int m_bEditing;
  int m_nEditRow;
  int m_nEditColumn;
  int m_bEditReadOnly;
  int m_nEditMaxChars;
  int m_nCaret;
  int m_nSelStart;
  char m_szEdit[GRID_TEXT_SIZE];
  int m_bEditModified;
  int m_bEditRefused;  // the owner refused the text as it stands
  int m_bStoringEdit;  // the edit text is being checked or stored, or a box about it is open
  // In-cell edit, quick search and mouse state of the editing part.
  int m_bCaretToCreate, m_bCaretExists, m_bCaretHidden;
  int m_nEditRowY;
  int m_bMouseSelecting;
  char m_szEditCopy[GRID_TEXT_SIZE];  // the text handed to the owner
  int m_bSearching, m_bSearchCaretToCreate, m_bSearchCaretExists, m_nSearchColumn;
  char m_szSearch[GRID_TEXT_SIZE];
  char m_szSearchCell[GRID_TEXT_SIZE];
  int m_bLeftDown, m_bCapture, m_bRightDown, m_bDoubleClick;
  int m_nHitIndex;
  POINT m_ptPress;
  int m_nResizeOffset, m_nResizeEdge, m_nResizeLow, m_nResizeHigh;
  int m_nAutoScroll;  // 0 none, 1 up, 2 down
  int m_bTabTimer;
  int m_bClipboardListener;
  int m_bFocusBeforePress;

  int m_bEnabled;
  int m_bHasFocus;
  int m_bClaimTab;
  int m_bShowUnits;
  BOOL m_bStoredLayout = FALSE;
  COLORREF m_crUnits;
  int m_nTabStart;
  int m_nTabOffset;
  int m_nWheel;
  int m_nHorzLineStyle, m_nVertLineStyle;
  COLORREF m_crHorzLine, m_crVertLine;
  CString m_Hints[3];

  HDC m_hDC;  // the class has its own DC
  HFONT m_hFont, m_hBoldFont;
  HFONT m_hHeaderFont, m_hRowFont, m_hFooterFont;  // the base font unless set
  HPEN m_hFacePen, m_hShadowPen, m_hSelectionPen;
  HBRUSH m_hWindowBrush, m_hHighlightBrush, m_hFaceBrush;
  HIMAGELIST m_hColumnImages;
  RECT m_rcItems;
  // Layout (GridLayout.cpp).
  RECT m_rcClient, m_rcHeader, m_rcFooter;
  int m_nHeaderHeight, m_nHeaderHeightNoUnits, m_nFooterHeight, m_nRowHeight, m_nTextHeight;
  int m_bUnitsLine;  // the units line is shown now
  HPEN m_hHorzPen, m_hVertPen;
  HBITMAP m_hLineBitmap;
  int m_nLineWidth, m_nLineHeight;
  HDC m_hMemDC;  // holds the line bitmap; made at the first paint
  HIMAGELIST m_hSortImages, m_hCheckImages;
  HBITMAP m_hGlyphs, m_hSeparator;
  structGridNotify m_PaintNotify;
  char m_PaintText[GRID_TEXT_SIZE];

  // --- Painting (GridPaint.cpp).
  void OnPaint();
  void PaintHeader();
  void PaintHeaderCell(HDC dc, CGridColumn* column, int x, int y, BOOL pressed);
  void PaintHeaderBackground(HDC dc, int x, int y, int width, int height, BOOL pressed, BOOL sorted);
  void PaintRows(const RECT* limit);
  void PaintRowBackground(HDC dc, int row);
  void PaintRow(HDC dc, int row, int y);
  void PaintCellBackground(HDC dc, int row, CGridColumn* column);
  void PaintCell(HDC dc, int row, CGridColumn* column);
  void PaintFooter();
  void PaintTabButtons(HDC dc);
  void PaintTab(HDC dc, int view, BOOL active);
  void PaintHint();
  BOOL EnsureMemDC();
  BOOL RedrawColumn(int columnId, int row);
  BOOL RedrawSelectedItem();
  int IsRowVisible(int row) const { return row >= 0 && row < m_Items.Count && row >= m_nTop && row < m_nTop + m_nVisibleRows; }

  // --- Stored layout (GridConfig.cpp).
  void CheckConfigurationVersion(WORD version);
  BOOL ApplyConfiguration();
  void StoreConfiguration();
  void ResetViews();
  CGridColumn* MakeStoredColumn(const CGridColumnConfiguration& stored);
  BOOL AddStoredView(const CGridViewConfiguration& stored);

  // --- Configuration dialogs and the column chooser (GridConfigDialogs.cpp,
  // GridColumnChooser.cpp). The header menu's commands.
  BOOL RunConfigurationDialog();  // GRDN_CONFIGURED after OK
  void RunColorDialog(int columnId);
  void ToggleColumnChooser();
  void CloseColumnChooser();     // when it serves this grid
  BOOL IsColumnChooserOpen() const;
  static CGridSelectColumnDialog* s_pColumnChooser;

  // --- Drop position and drag window (GridDrag.cpp).
  BOOL GetDropPosition(int x, int y, int* position) const;
  static BOOL IsDragDistance(int x1, int y1, int x2, int y2);
  void SetDropMark(BOOL on, int position);
  // A copy of the registered column into the active sheet at position.
  BOOL InsertColumnCopy(int position, int columnId);
  void PaintDropMark(HDC dc);
  void PaintColumnItem(HDC dc, CGridColumn* column, int x, int y, int width, int height, BOOL pressed,
                       int textWidth);
  int m_bDropMark;      // a drop mark is shown in the header
  int m_nDropPosition;  // the column after which a drop goes, -1 before the first

  // The notification records, reused for every call.
  NMHDR m_NotifyHeader;
  structGridNotify m_Notify;
  structGridViewsNotify m_ViewsNotify;
  structGridKeyNotify m_KeyNotify;
  structGridButtonNotify m_ButtonNotify;
  structGridRowNotify m_RowNotify;
  structGridViewNotify m_ViewNotify;
  // Two cell records and their texts for comparing rows.
  structGridNotify m_SortNotify[2];
  char m_SortText[2][GRID_TEXT_SIZE];

  // --- The resize cursor and the cell tooltip (GridMouseLook.cpp).
  // The allowed right edges of a resized column; FALSE when it may not be resized.
  BOOL GetResizeRange(int columnIndex, int* lowest, int* highest) const;
  HCURSOR CursorAt(int x, int y);
  // The row under the point and the column whose header lies at its x.
  BOOL HitTestCell(int x, int y, int* row, int* columnIndex) const;
  void UpdateCellTooltip(int x, int y);
  LRESULT OnCellTooltipNotify(NMHDR* header);
  int m_nTipRow = -1, m_nTipColumn = -1;
  char m_szTipText[GRID_TEXT_SIZE] = {};
  HFONT m_hTipFont = nullptr;  // the font the recorded cell is painted in
  HFONT TipFont() const { return m_hTipFont ? m_hTipFont : m_hRowFont; }
  // The cell tooltip's outer height for one line of the recorded cell's font.
  int CellTooltipHeight(HWND tip) const;

  // --- Themed pieces, cells, buttons and the frame (GridLook.cpp).
  BOOL IsThemed() const;  // visual themes active, Windows Vista or later
  BOOL OnLookMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void PaintHeaderSeparator(HDC dc, int x, int y, int height);
  void PaintBitmapTransparent(HDC dc, const RECT* rect, HBITMAP bitmap, int glyphWidth, int index);
  // A read (request 0) of one cell into text (GRID_TEXT_SIZE).
  void PrepareCellRead(structGridItemInfo& info, int row, CGridColumn* column, char* text);
  void PaintRowCell(HDC dc, int row, CGridColumn* column, BOOL plain);
  void PaintCellText(HDC dc, int row, CGridColumn* column, const RECT& area, int filled, BOOL plain);
  void PaintCellButton(HDC dc, int row, const RECT& area);
  void DrawMarkup(HDC dc, const char* text, RECT* rect, COLORREF color);
  void PaintSortArrow(HDC dc, CGridColumn* column, int x, int y, const RECT& area);
  HMENU m_hHeaderMenu = nullptr;  // while the header menu is tracked

  // --- The right button and the header menu (GridHeaderMenu.cpp).
  void OnRightButtonDown(POINT point);
  void OnRightButtonUp(POINT point);
  // The owner's context menu acts on the rows: the open edit is checked,
  // stored and closed first. FALSE: the owner refused it (its box said why),
  // so no menu is shown and no command runs.
  BOOL CloseEditForMenu();
  static BOOL IsMenuKey(WPARAM key) { return key == VK_APPS || (key == VK_F10 && KeyDown(VK_SHIFT)); }
  static BOOL IsRowKey(WPARAM key) { return (key == VK_INSERT || key == VK_DELETE) && KeyDown(VK_CONTROL); }
  // The menu for a hit-test code (as HitTest answers) and a column index of the
  // active sheet (-1: not over a column header); the caller destroys it.
  HMENU BuildHeaderMenu(int hitCode, int columnIndex);
  void ShowHeaderMenu(int hitCode, int columnIndex, POINT point);
  void RunHeaderCommand(int command, int columnIndex);
  // Tracks the menu at a screen point and answers the chosen command (0 none);
  // tests replace it.
  typedef int (*HeaderMenuTracker)(CGrid* grid, HMENU menu, POINT screenPoint);
  static HeaderMenuTracker s_pHeaderMenuTracker;

  // --- Header drag, press and resize modes (GridColumnDrag.cpp).
  int RemoveViewColumn(int viewIndex, int columnIndex);
  BOOL MoveViewColumn(int viewIndex, int from, int to);
  BOOL CanRemoveViewColumn(int viewIndex, int columnIndex) const;
  void OnHeaderModeMove(POINT point);
  void StartColumnDrag(POINT point);
  void DragColumnTo(POINT point);
  void EndColumnDrag();
  void DestroyDragWindow();
  // A header press or column drag that is given up (cancel mode, Esc, the
  // capture or the focus lost): no click, the columns stay as they were.
  BOOL InHeaderPressOrDrag() const;
  void CancelHeaderPressOrDrag();
  void ResizeColumnTo(POINT point);
  CGridDragWindow* m_pDragWindow = nullptr;
  POINT m_ptDragOffset = {};     // the press point within the pressed header cell
  int m_nLayoutFixedThrough = -1;  // one layout run: stretch columns up to here count as fixed
  // A number was painted wider than its column's floor: the next paint lays
  // the columns out again.
  BOOL m_bContentsChanged = TRUE;

  // --- Workbook export (GridExport.cpp).
  int ExportToXLS();  // always 0
  BOOL AskXLSFileName(CString& path);
  // Gives the path instead of the save dialog (tests); null: the dialog.
  typedef BOOL (*XLSFileNameSeam)(CGrid* grid, CString& path);
  static XLSFileNameSeam s_pXLSFileNameSeam;
  void ExportColumn(CXlsWorksheet* sheet, CGridColumn* column, int c, int firstRow, int rowCount);
  void ExportLegend(CXlsWorkbook& book, CGridView* view);

private:
  void CreateFonts();
  void LayoutHeader();
  void LayoutColumns(CGridView* view);
  void StretchColumns(CGridView* view, int target);
  void LayoutTabs();
  void RebuildTools();
  void RecreateLineBitmap();
  void UpdateRowHeight();
  BOOL SetLines(int& style, COLORREF& color, HPEN& pen, int penStyle, COLORREF newColor);
  void DeleteGdiObjects();
  int IsValidRow(int index) const;
  int KeyComparison(CGridColumn* key, const CGridItem& a, const CGridItem& b);
  void ReadCellForSort(int slot, CGridColumn* column, void* userData);
  void QuickSort(int lo, int hi);
  void SwapItems(int i, int j);
  int FindSortedPlace(const CGridItem& item);
  void MoveIndexesForInsert(int place);
  bool RowInsertFailed();
  void AfterInsert(int place, BOOL redraw);
  void MoveIndexesForDelete(int index);
  void MoveEditToSelection();
  void ResortAfterKeyChange();
  CGridColumn* ActiveColumn(int columnIndex) const;
};
