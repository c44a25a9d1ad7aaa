// Registered columns and sheets, built while the owner answers
// GRDN_QUERYVIEWS.
#include "Grid.h"

#include <new>
#include <stdio.h>

#include "pstring.h"
#include "trace.h"

namespace {

// A mark-up column or unit in a grid constructed without mark-up attributes.
void WarnMarkup(const char* format, const char* name) {
  // The format must hold exactly one %s. A longer message is cut to the buffer, and a null name
  // prints as nothing.
  char message[512];
  snprintf(message, sizeof(message), format, name ? name : "");
  TRACE_E(message);
  AfxMessageBox(message);
}

}  // namespace

// Adds a column to the grid's register, from which AddViewColumn later makes copies for the
// sheets. Ids are not checked for duplicates, and FindRegisteredColumn returns the first match.
BOOL CGrid::RegisterColumn(int id, int flags, int flags2, const char* header, const char* description,
                           int alignment, int type, int format, int width, int image) {
  CGridColumn* column = new (std::nothrow)
      CGridColumn(id, flags, flags2, header, description, alignment, type, format, width, image, m_hColumnImages);
  if (!column) {
    AfxMessageBox("Nedostatek pameti");
    return FALSE;
  }
  column->headerColor = column->textColor = ::GetSysColor(COLOR_WINDOWTEXT);
  if (m_Columns.Add(column) < 0) {
    AfxMessageBox("Nedostatek pameti");
    // The register did not take the column, so it is still owned here.
    delete column;
    return FALSE;
  }
  // A warning only: the column stays registered and the call succeeds.
  if (((flags & GRDCF_MARKUP) || (flags2 & GRDCF2_MARKUP)) && !m_pMarkup)
    WarnMarkup("Sloupec %s pouziva FlexWrite, ale v konstruktoru objektu CGrid nejsou predany jeho atributy",
               column->header);
  return TRUE;
}

CGridColumn* CGrid::FindRegisteredColumn(int columnId) const {
  for (int i = 0; i < m_Columns.Count; ++i)
    if (m_Columns[i]->id == columnId) return m_Columns[i];
  return nullptr;
}

BOOL CGrid::SetColumnUnit(int columnId, int unitId) {
  CGridColumn* column = FindRegisteredColumn(columnId);
  if (!column) {
    TRACE_E("Nenalezen sloupec ID = " << columnId);
    return 0;
  }
  const CGridPhysicalUnit* unit = FindPhysicalUnit(unitId);
  if (!unit) {
    TRACE_E("Nenalezena jednotka ID = " << unitId);
    return 0;
  }
  if ((unit->flags & GRDU_MARKUP) && !m_pMarkup)
    WarnMarkup("Jendotka %s pouziva FlexWrite, ale v konstruktru objektu CGrid nejsou predany jeho atributy",
               unit->name);
  // The column's list points to the unit in the program-wide table, not to a copy; the cast is
  // there only because the list takes non-const pointers.
  if (column->units.Add(const_cast<CGridPhysicalUnit*>(unit)) < 0) return 0;
  // A negative value means no unit is chosen yet, so the first one added becomes current and later
  // ones leave the choice alone.
  if (column->unit < 0) column->unit = 0;
  return 1;
}

BOOL CGrid::SetColumnMaxChars(int columnId, int maxChars) {
  CGridColumn* column = FindRegisteredColumn(columnId);
  if (!column) {
    TRACE_E("Nenalezen sloupec ID = " << columnId);
    return 0;
  }
  // Changes the registered column only. Copies already placed in sheets keep their value, so this
  // is to be called before AddViewColumn.
  column->maxChars = maxChars;
  return 1;
}

// Returns the new sheet's index, or -1 on failure. A missing name under visible tabs is traced,
// but the sheet is still added.
int CGrid::AddView(const char* name, int flags) {
  if ((!name || !*name) && (m_nStyle & GRDS_VIEWTABS))
    TRACE_E("List gridu nemá nastaven název a zárovň je zobrazena patička se záložkama. "
            "Kontaktujte autora programu a požádejte o opravu.");
  CGridView* view = new (std::nothrow) CGridView(name, flags);
  const int index = view ? m_Views.Add(view) : -1;
  if (index < 0) {
    AfxMessageBox("Nedostatek pameti");
    delete view;
  }
  return index;
}

BOOL CGrid::AddViewColumn(int viewIndex, int columnId, int width) {
  if (viewIndex < 0 || viewIndex >= m_Views.Count) {
    TRACE_E("Pristup na neexistujici polozku. ViewIndex = " << viewIndex);
    return 0;
  }
  const CGridColumn* registered = FindRegisteredColumn(columnId);
  // A column that was never registered is passed over and counts as success, so the owner can go
  // on with the next.
  if (!registered) return 1;
  // Each sheet gets its own copy, so width and sort order can differ between sheets.
  CGridColumn* column = new (std::nothrow) CGridColumn(*registered);
  if (column && (column->flags & GRDCF_STRETCH)) {
    // The width argument counts only for stretching columns and never goes below the minimum: 40
    // with a minimum of 60 gives width and weight 60.
    column->width = width < column->minWidth ? column->minWidth : width;
    column->weight = column->width;
  }
  if (!column || m_Views[viewIndex]->columns.Add(column) < 0) {
    AfxMessageBox("Nedostatek pameti");
    delete column;
    return 0;
  }
  return 1;
}

// Null while no valid sheet is active; callers must test for it.
CGridView* CGrid::ActiveView() const {
  return m_nActiveView >= 0 && m_nActiveView < m_Views.Count ? m_Views[m_nActiveView] : nullptr;
}

CGridColumn* CGrid::ActiveColumn(int columnIndex) const {
  CGridView* view = ActiveView();
  return view && columnIndex >= 0 && columnIndex < view->columns.Count ? view->columns[columnIndex] : nullptr;
}
