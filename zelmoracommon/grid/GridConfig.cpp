// The stored layout in the grid: the version rule of the constructor, the
// sheets built from the stored layout at creation, the live layout written
// back when the window is destroyed, and the owner's defaults on demand.
#include "Grid.h"

#include <stdio.h>

#include "GridConfiguration.h"
#include "trace.h"

namespace {

// A stored version that a grid of version 1 still accepts.
const WORD kAcceptedByVersion1 = 0xF0F0;

// The displayed unit a stored index gives, or the registered default.
int StoredUnit(const CGridColumn& column, int stored) {
  if (stored < 0) return column.units.Count ? 0 : -1;
  return stored < column.units.Count ? stored : column.unit;
}

}  // namespace

void CGrid::CheckConfigurationVersion(WORD version) {
  m_wConfigurationVersion = version;
  if (!m_pConfiguration) return;
  CGridConfiguration& stored = *m_pConfiguration;
  if (stored.valid && stored.version != version && !(stored.version == kAcceptedByVersion1 && version == 1))
    stored.Empty();
  stored.version = version;
}

// A copy of the registered column with the stored values put in; null for an
// id that is not registered (after its message box).
CGridColumn* CGrid::MakeStoredColumn(const CGridColumnConfiguration& stored) {
  const CGridColumn* registered = FindRegisteredColumn(stored.id);
  if (!registered) {
    char text[128];
    snprintf(text, sizeof(text), "Sloupec ID = %d není registrován. Nebude zařazen.", (int)stored.id);
    PMessageBox(m_hWnd, text, "Chyba", MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  CGridColumn* column = new CGridColumn(*registered);
  if (column->flags & GRDCF_STRETCH) {
    column->width = stored.width < column->minWidth ? column->minWidth : stored.width;
    column->weight = column->width;
  }
  column->sortOrder = stored.sortOrder >= GRDSORT_NONE && stored.sortOrder <= GRDSORT_DESCENDING ? stored.sortOrder
                                                                                               : GRDSORT_NONE;
  column->format = stored.format;
  column->unit = StoredUnit(*column, stored.unit);
  column->alignment = stored.alignment;
  column->textColor = stored.textColor;
  column->headerColor = stored.headerColor;
  return column;
}

// One stored sheet appended to the grid; FALSE when a sort key names a column
// the sheet does not have.
BOOL CGrid::AddStoredView(const CGridViewConfiguration& stored) {
  const int index = AddView(stored.name, stored.flags);
  if (index < 0) return FALSE;
  CGridView* view = m_Views[index];
  for (int i = 0; i < stored.columns.Count; ++i)
    if (CGridColumn* column = MakeStoredColumn(*stored.columns[i])) view->columns.Add(column);
  for (int k = 0; k < stored.sortKeys.Count; ++k) {
    const int column = view->FindColumn((int)stored.sortKeys[k]);
    if (column < 0) return FALSE;
    view->sortKeys.Add(view->columns[column]);
  }
  return TRUE;
}

BOOL CGrid::ApplyConfiguration() {
  const CGridConfiguration* stored = m_pConfiguration;
  if (!stored || !stored->valid || !stored->views.Count) return 0;
  m_Views.DeleteAll();
  m_nActiveView = stored->activeView;
  m_bShowUnits = stored->showUnits ? 1 : 0;
  SetVerticalLines(stored->vertLineStyle, stored->vertLineColor);
  SetHorizontalLines(stored->horzLineStyle, stored->horzLineColor);
  for (int i = 0; i < stored->views.Count; ++i) {
    // A sort key without its column drops the whole stored layout.
    if (!AddStoredView(*stored->views[i])) {
      TRACE_E("CGrid::ApplyConfiguration(): radici sloupec neni v listu " << i);
      m_Views.DeleteAll();
      m_nActiveView = 0;
      return 0;
    }
    if (i == m_nActiveView && m_Views[i]->sortKeys.Count) Sort();
  }
  return 1;
}

void CGrid::StoreConfiguration() {
  if (!m_pConfiguration) return;
  CGridConfiguration& stored = *m_pConfiguration;
  stored.Empty();
  stored.activeView = m_nActiveView;
  stored.showUnits = m_bShowUnits;
  stored.vertLineStyle = m_nVertLineStyle;
  stored.vertLineColor = m_crVertLine;
  stored.horzLineStyle = m_nHorzLineStyle;
  stored.horzLineColor = m_crHorzLine;
  for (int v = 0; v < m_Views.Count; ++v) {
    const CGridView* view = m_Views[v];
    CGridViewConfiguration* record = new CGridViewConfiguration;
    stored.views.Add(record);
    for (int i = 0; i < view->columns.Count; ++i) {
      const CGridColumn* column = view->columns[i];
      CGridColumnConfiguration* c = new CGridColumnConfiguration;
      c->id = column->id;
      c->width = column->width;
      c->sortOrder = column->sortOrder;
      c->format = column->format;
      c->unit = column->unit;
      c->alignment = column->alignment;
      c->textColor = column->textColor;
      c->headerColor = column->headerColor;
      record->columns.Add(c);
    }
    for (int k = 0; k < view->sortKeys.Count; ++k) record->sortKeys.Add((uint32_t)view->sortKeys[k]->id);
    record->SetName(view->name);
    record->flags = view->flags;
  }
  stored.valid = 1;
}

void CGrid::ResetViews() {
  m_Views.DeleteAll();
  m_nActiveView = 0;
  m_nTabOffset = 0;
  QueryViews(GRDQ_DEFAULT_VIEWS);
  RecalcLayout();
  RedrawHeader();
  RedrawRows();
  if (m_nStyle & GRDS_VIEWTABS) PaintFooter();
  NotifyHeader(GRDN_VIEWSRESET, FALSE);
}
