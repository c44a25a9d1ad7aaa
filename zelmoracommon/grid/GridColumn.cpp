// Columns, sheets and the number-format table.
#include "GridColumn.h"

#include <afx.h>

#include <new>
#include <string.h>

#include "pstring.h"

// Builds and copies columns, converts their values between stored and displayed units, and keeps
// each sheet's list of sort keys. A column owns its header and description but only points to its
// physical units and image list, so copies share those. A sheet owns its columns, while its sort
// keys point to the same column objects. The table pairs each value type with a menu text and a
// printf format.
const structGridNumberFormat g_GridNumberFormats[GRID_FORMAT_COUNT] = {
    {GRDT_TEXT, "Text", nullptr},
    {GRDT_INT, "Celé číslo", "%d"},
    {GRDT_REAL, "Celé číslo\t179", "%.0f"},
    {GRDT_REAL, "Desetiny\t178.6", "%.1f"},
    {GRDT_REAL, "Setiny\t178.64", "%.2f"},
    {GRDT_REAL, "Tisíciny\t178.639", "%.3f"},
    {GRDT_REAL, "Desetitisíciny\t178.6392", "%.4f"},
    {GRDT_REAL, "Stotitisíciny\t178.63921", "%.5f"},
    {GRDT_REAL, "Plný rozsah\t178.639210", "%f"},
    {GRDT_REAL, "Vědecký tvar\t1.7864E+002", "%8.4E"},
    {GRDT_TIME, "Čas", nullptr},
    {GRDT_FORMULA, "Vzorec", nullptr},
    {GRDT_YESNO, "Ikona", nullptr},
    {GRDT_IMAGE, "Ikona", nullptr},
};

namespace {

// An owned copy; null for a null source or when memory is short.
char* CopyText(const char* text) {
  if (!text) return nullptr;
  const size_t size = strlen(text) + 1;
  char* copy = new char[size];
  if (copy) memcpy(copy, text, size);
  return copy;
}

}  // namespace

// The width is raised to the minimum before the weight is taken from it: a width_ of 2 gives width
// 4 and weight 4. This relies on width being declared before weight in the class.
CGridColumn::CGridColumn(int id_, int flags_, int flags2_, const char* header_, const char* description_,
                         int alignment_, int type_, int format_, int width_, int image, HIMAGELIST imageList_)
    : id(id_), minWidth(GRID_MIN_COLUMN_WIDTH), width(width_ < GRID_MIN_COLUMN_WIDTH ? GRID_MIN_COLUMN_WIDTH : width_),
      weight(width), x(0), sortOrder(GRDSORT_NONE), type(type_), format(format_), buttonKind(0),
      alignment(alignment_), textColor(::GetSysColor(COLOR_WINDOWTEXT)), headerColor(textColor), header(nullptr),
      description(nullptr), units(1, 2, 0), unit(-1), flags(flags_), flags2(flags2_), savedFlags(0),
      imageList(nullptr), imageIndex(0), imageWidth(0), imageHeight(0), buttonRect(), pressed(0), valid(1),
      maxChars(GRID_MAX_EDIT_CHARS), contentWidth(0), numberTextWidth(0) {
  // The header text is kept only under GRDCF2_TEXT, so header may be null in a valid column and
  // readers must allow for that.
  if ((flags2 & GRDCF2_TEXT) && header_ && !(header = CopyText(header_))) valid = 0;
  if (description_ && !(description = CopyText(description_))) valid = 0;
  if (flags2 & GRDCF2_IMAGE) {
    imageList = imageList_;
    imageIndex = image;
    IMAGEINFO info = {};
    // Without a list, or when the image can't be read, the image size stays 0 by 0.
    if (imageList && ImageList_GetImageInfo(imageList, image, &info)) {
      imageWidth = info.rcImage.right - info.rcImage.left;
      imageHeight = info.rcImage.bottom - info.rcImage.top;
    }
  }
}

CGridColumn::CGridColumn(const CGridColumn& s)
    : id(s.id), minWidth(s.minWidth), width(s.width), weight(s.weight), x(s.x), sortOrder(s.sortOrder),
      type(s.type), format(s.format), buttonKind(s.buttonKind), alignment(s.alignment), textColor(s.textColor),
      headerColor(s.headerColor), header(nullptr), description(nullptr), units(1, 2, 0), unit(s.unit),
      flags(s.flags), flags2(s.flags2), savedFlags(s.savedFlags), imageList(s.imageList),
      imageIndex(s.imageIndex), imageWidth(s.imageWidth), imageHeight(s.imageHeight), buttonRect(s.buttonRect),
      pressed(s.pressed), valid(s.valid), maxChars(s.maxChars), contentWidth(s.contentWidth),
      numberTextWidth(s.numberTextWidth) {
  // The order must be kept, because unit is an index into this array.
  for (int i = 0; i < s.units.Count; ++i) units.Add(s.units[i]);
  CopyTexts(s);
}

void CGridColumn::CopyTexts(const CGridColumn& s) {
  if ((flags2 & GRDCF2_TEXT) && s.header && !(header = CopyText(s.header))) valid = 0;
  if (s.description && !(description = CopyText(s.description))) valid = 0;
  // An invalid source passes its valid = 0 on to the copy, so the message also appears when this
  // copy's own texts succeeded.
  if (!valid) AfxMessageBox("Nedostatek pameti");
}

CGridColumn::~CGridColumn() {
  delete[] header;
  delete[] description;
}

// An index of -1, or one past the end, gives null, and both conversions then return the value
// unchanged.
const CGridPhysicalUnit* CGridColumn::DisplayedUnit() const {
  return unit >= 0 && unit < units.Count ? units[unit] : nullptr;
}

// With a factor of 100, a stored 1.5 is shown as 150, and FromDisplayed turns 150 back into 1.5.
double CGridColumn::ToDisplayed(double stored) const {
  const CGridPhysicalUnit* shown = DisplayedUnit();
  return shown ? stored * shown->factor : stored;
}

double CGridColumn::FromDisplayed(double shown) const {
  const CGridPhysicalUnit* displayed = DisplayedUnit();
  return displayed ? shown / displayed->factor : shown;
}

// The last array argument makes columns the owner and sortKeys not, so a column that is also a key
// is deleted once.
CGridView::CGridView(const char* name_, int flags_)
    : columns(5, 5, 1), sortKeys(4, 1, 0), flags(flags_), tabRegion(nullptr), tabOutline(), tabExtent(0),
      textWidth(0) {
  pstrncpy(name, name_ ? name_ : "", sizeof(name));
}

CGridView::~CGridView() {
  if (tabRegion) ::DeleteObject(tabRegion);
}

int CGridView::FindColumn(int columnId) const {
  for (int i = 0; i < columns.Count; ++i)
    if (columns[i]->id == columnId) return i;
  return -1;
}

// Compares pointers, not ids: a registered column is not a key even if this sheet's copy of it is.
bool CGridView::IsSortKey(const CGridColumn* column) const {
  for (int i = 0; i < sortKeys.Count; ++i)
    if (sortKeys[i] == column) return true;
  return false;
}

void CGridView::ClearSortKeys() {
  // The orders are reset while the keys can still be reached through the list; the columns
  // themselves stay in the sheet.
  for (int i = 0; i < sortKeys.Count; ++i) sortKeys[i]->sortOrder = GRDSORT_NONE;
  sortKeys.DeleteAll();
}
