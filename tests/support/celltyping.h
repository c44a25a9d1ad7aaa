// Typing into a grid cell as a designer does, for the tests of the job's
// pages. A header only: the tests that use it link the grid already.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "Grid.h"
#include "winsupport.h"

namespace testsupport {

// Opens the cell's in-place edit, lets enter put the text in and ends the
// edit, which stores it. A value list left open by an earlier edit (list, the
// page's) is closed first, so that the keys reach the cell.
inline void EnterIntoCell(CGrid& grid, int row, int columnId, CWnd* list, const std::function<void()>& enter) {
  ASSERT_GE(row, 0) << "no row for column " << columnId;
  ASSERT_TRUE(grid.SetEditField(row, columnId, TRUE)) << columnId;
  PumpMessages();
  if (list && list->m_hWnd) list->DestroyWindow();
  grid.SetFocus();
  enter();
  grid.EndEditField();
  PumpMessages();
}

// The row that shows the item, -1 for none.
inline int RowOf(CGrid& grid, const void* item) {
  int row = -1;
  return grid.FindItem(item, &row) ? row : -1;
}

// Deletes what the cell holds and types the text key by key (an empty text
// empties the cell).
inline void TypeIntoCell(CGrid& grid, int row, int columnId, const std::string& text, CWnd* list = nullptr) {
  EnterIntoCell(grid, row, columnId, list, [&] {
    PressKey(VK_DELETE);
    if (!text.empty()) TypeText(grid.m_hWnd, text);
  });
}

inline void TypeIntoCell(CGrid& grid, const void* item, int columnId, const std::string& text,
                         CWnd* list = nullptr) {
  TypeIntoCell(grid, RowOf(grid, item), columnId, text, list);
}

// The text pasted (Ctrl+V) over the cell's whole text.
inline void PasteIntoCell(CGrid& grid, int row, int columnId, const std::string& text, CWnd* list = nullptr) {
  EnterIntoCell(grid, row, columnId, list, [&] {
    PutOnClipboard(grid.m_hWnd, text);
    PressKey('V', kCtrl);
  });
}

inline void PasteIntoCell(CGrid& grid, const void* item, int columnId, const std::string& text,
                          CWnd* list = nullptr) {
  PasteIntoCell(grid, RowOf(grid, item), columnId, text, list);
}

// Draws every sheet of the grids in turn, as a designer paging through them
// does: each cell's value is read and formatted.
inline void DrawEveryView(std::initializer_list<CGrid*> grids) {
  for (CGrid* grid : grids)
    for (int view = 0; view < grid->m_Views.Count; view++) {
      grid->SetActiveView(view);
      grid->Refresh();
      ::UpdateWindow(grid->m_hWnd);
    }
}

}  // namespace testsupport
