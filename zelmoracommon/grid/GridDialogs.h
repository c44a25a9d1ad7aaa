// The grid's configuration dialogs (templates in Grid.rc, Czech only): table
// settings with its sheet-name dialog, the column colours, the column chooser
// and the window that follows the cursor while a column is dragged.
#pragma once

#include <afxwin.h>

#include "Grid.h"
#include "pcontrols.h"

// Table settings: sheets (order, names, new and removed), lines and units line.
class CGridConfigurationDialog : public CDialog {
public:
  explicit CGridConfigurationDialog(CGrid* grid);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Whether another list item than the one being renamed has this text.
  BOOL NameExists(const char* name, BOOL renaming) const;

  CGrid* m_pGrid;
  HWND m_hList;
  int m_nActiveAtOpen;
  int m_nNextNew;  // item data of the next new sheet
  char m_szName[GRID_VIEW_NAME_SIZE];

private:
  void FillViews();
  void EnableControls();
  void MoveSelected(int step);
  void DeleteSelected();
  void NameView(BOOL rename);
  void ResetToDefaults();
  void ApplyLines();
  void RebuildViews();
  void DrawColorItem(const DRAWITEMSTRUCT* item);
};

// The name of a new or renamed sheet.
class CGridConfigurationDialogName : public CDialog {
public:
  CGridConfigurationDialogName(CGridConfigurationDialog* parent, BOOL rename);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridConfigurationDialog* m_pParent;
  BOOL m_bRename;
};

// Header and cell text colours of one column in the active sheet.
class CGridColorConfigurationDialog : public CDialog {
public:
  CGridColorConfigurationDialog(CGrid* grid, int columnId);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The system colour chooser; a test may replace it. Answers TRUE and the
  // colour when one was chosen.
  typedef BOOL (*ChooseColorFunction)(CWnd* parent, COLORREF initial, COLORREF* customColors, COLORREF* chosen);
  static ChooseColorFunction s_pChooseColor;

  CGrid* m_pGrid;
  int m_nColumnId;
  BOOL m_bChanged;
  CPBmpButton m_HeaderButton, m_TextButton;
};

class CGridSelectColumnDialog;

// The chooser's list: it starts a drag of its selected row into a grid.
class CGridSelectColumnLB : public CWnd {
public:
  CGridSelectColumnLB() : m_pDialog(nullptr) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CGridSelectColumnDialog* m_pDialog;
};

// A borderless popup showing one column's header while it is dragged.
class CGridDragWindow : public CWnd {
public:
  CGridDragWindow(CGrid* grid, CGridColumn* column, CGridSelectColumnDialog* chooser)
      : m_pGrid(grid), m_pColumn(column), m_pChooser(chooser) {}
  // Creates it at the screen point, size width x height, shown without
  // activation; owner may be null.
  BOOL CreateAt(HWND owner, int x, int y, int width, int height);
  void MoveTo(int x, int y);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CGrid* m_pGrid;
  CGridColumn* m_pColumn;
  CGridSelectColumnDialog* m_pChooser;
};

// The modeless column chooser, one per process.
class CGridSelectColumnDialog : public CDialog {
public:
  explicit CGridSelectColumnDialog(CGrid* grid);
  ~CGridSelectColumnDialog() override;

  BOOL CreateChooser();
  void SetGrid(CGrid* grid);
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;  // Escape and the close box

  // Dragging, driven by the list's mouse messages.
  void BeginDrag(POINT listPoint);
  void DragTo(POINT listPoint);
  void EndDrag(POINT listPoint, BOOL drop);

  CGrid* m_pGrid;
  CGridSelectColumnLB m_List;
  TIndirectArray<CGridColumn> m_Columns;  // offered, not owned
  int m_nWidest;                          // widest header text: where the long names start
  BOOL m_bDragging;
  CGridColumn* m_pDragColumn;
  POINT m_ptPress;   // list coordinates
  POINT m_ptOffset;  // press point within its row
  CGridDragWindow* m_pDragWindow;

  static WINDOWPLACEMENT s_Placement;  // kept while the program runs
  static BOOL s_bPlacement;

private:
  void FillList();
  void LayoutList();
  void DrawRow(const DRAWITEMSTRUCT* item);
  BOOL DropPosition(POINT listPoint, int* position);
  LRESULT OnDrawListRow(WPARAM wParam, LPARAM lParam);
  void OnClose() { OnCancel(); }
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void KeepPlacement();

  DECLARE_MESSAGE_MAP()
};
