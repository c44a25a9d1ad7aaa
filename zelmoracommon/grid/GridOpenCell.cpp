#include "GridOpenCell.h"

namespace {

struct Walk {
  bool stored = true;
};

BOOL CALLBACK StoreCellOf(HWND child, LPARAM data) {
  Walk& walk = *reinterpret_cast<Walk*>(data);
  CGrid* grid = dynamic_cast<CGrid*>(CWnd::FromHandlePermanent(child));
  // A hidden grid (another page's) gave its edit up when it was hidden.
  if (!grid || !grid->m_bEditing || !::IsWindowVisible(child)) return TRUE;
  walk.stored = grid->StoreOpenCell() != 0;
  return walk.stored;
}

}  // namespace

bool OpenCellsStored(HWND window) {
  if (!window || !::IsWindow(window)) return true;
  Walk walk;
  ::EnumChildWindows(window, StoreCellOf, reinterpret_cast<LPARAM>(&walk));
  return walk.stored;
}
