// The grid's parts: physical units, columns (registered, and copied into
// sheets), sheets and rows, with the column flags, types and number formats.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "array.h"

// Column flags (first flag word).
const int GRDCF_STRETCH = 0x8;
const int GRDCF_ENABLE_EDIT = 0x10;
const int GRDCF_DESCENDING_FIRST = 0x20;
const int GRDCF_OWNER_COMPARE = 0x40;
const int GRDCF_STORE_ON_CHANGE = 0x80;
const int GRDCF_BUTTON = 0x100;
const int GRDCF_BUTTONONLY = 0x200;
const int GRDCF_MANDATORY = 0x400;
const int GRDCF_MARKUP = 0x800;
const int GRDCF_CLIPBOARD = 0x1000;
const int GRDCF_SHOWBUTTON = 0x2000;
const int GRDCF_HIDDEN = 0x4000;

// Second flag word.
const int GRDCF2_IMAGE = 1;
const int GRDCF2_TEXT = 2;
const int GRDCF2_MARKUP = 4;

// Column value types.
const int GRDT_TEXT = 0;
const int GRDT_INT = 1;
const int GRDT_REAL = 2;
const int GRDT_TIME = 3;
const int GRDT_FORMULA = 4;
const int GRDT_YESNO = 5;
const int GRDT_IMAGE = 6;

// Column alignment.
const int GRDA_LEFT = 1;
const int GRDA_CENTER = 2;
const int GRDA_RIGHT = 3;

// Sort order of a column copy.
const int GRDSORT_NONE = 0;
const int GRDSORT_ASCENDING = 1;
const int GRDSORT_DESCENDING = 2;

const int GRID_MIN_COLUMN_WIDTH = 4;
const int GRID_MAX_EDIT_CHARS = 1024;
const int GRID_VIEW_NAME_SIZE = 30;

// The fixed number-format table: the header menu's text (name, tab, example)
// and the output format (null where the grid formats otherwise).
struct structGridNumberFormat {
  int type;
  const char* menuText;
  const char* format;
};
const int GRID_FORMAT_COUNT = 14;
extern const structGridNumberFormat g_GridNumberFormats[GRID_FORMAT_COUNT];

// One physical unit of the program-wide table.
class CGridPhysicalUnit {
public:
  CGridPhysicalUnit(int id, const char* name, double factor, int flags);

  int id;
  char name[50];  // @-mark-up
  double factor;  // how many of this unit make one base unit
  int flags;      // 1: the name is mark-up text
};

const int GRDU_MARKUP = 1;

class CGridColumn {
public:
  CGridColumn(int id, int flags, int flags2, const char* header, const char* description, int alignment,
              int type, int format, int width, int image, HIMAGELIST imageList);
  CGridColumn(const CGridColumn& source);
  ~CGridColumn();
  CGridColumn& operator=(const CGridColumn&) = delete;

  // The displayed unit, null when none.
  const CGridPhysicalUnit* DisplayedUnit() const;
  // A stored real value as shown, and a shown value as stored.
  double ToDisplayed(double stored) const;
  double FromDisplayed(double shown) const;

  int id;  // first: owners switch on it
  int minWidth;
  int width;
  double weight;
  int x;
  int sortOrder;
  int type;
  int format;
  int buttonKind;
  int alignment;
  COLORREF textColor;
  COLORREF headerColor;
  char* header;
  char* description;
  TIndirectArray<CGridPhysicalUnit> units;  // not owned
  int unit;                                 // index into units, -1 none
  int flags;
  int flags2;
  int savedFlags;
  HIMAGELIST imageList;
  int imageIndex;
  int imageWidth;
  int imageHeight;
  RECT buttonRect;
  int pressed;
  int valid;
  int maxChars;
  // What the widest number of the column needed at the last measure, with
  // the cell's margins (0 for text); the layout never goes below it. Not stored.
  int contentWidth;
  // The same for a text column's whole numbers (a room's number): held only
  // where the grid holds them with every number. Not stored.
  int numberTextWidth;

private:
  void CopyTexts(const CGridColumn& source);
};

// A sheet: copies of registered columns, its sort keys and its name.
class CGridView {
public:
  CGridView(const char* name, int flags);
  ~CGridView();
  CGridView(const CGridView&) = delete;
  CGridView& operator=(const CGridView&) = delete;

  int FindColumn(int columnId) const;  // index in the sheet, -1 none
  bool IsSortKey(const CGridColumn* column) const;
  void ClearSortKeys();                // every key's order back to none

  TIndirectArray<CGridColumn> columns;   // owned
  TIndirectArray<CGridColumn> sortKeys;  // this sheet's own columns, most significant first
  char name[GRID_VIEW_NAME_SIZE];
  int flags;  // GRDVF_*
  HRGN tabRegion;
  POINT tabOutline[5];
  int tabExtent;
  int textWidth;
};

const int GRDVF_LOCKED = 1;

// Row flag bits.
const unsigned char GRDIF_SELECTED = 0x01;
const unsigned char GRDIF_ANCHOR_MARK = 0x40;  // only inside CGrid::Sort
const unsigned char GRDIF_FOCUS_MARK = 0x80;   // only inside CGrid::Sort

// A row: the owner's pointer, its place in the order of adding, its flags.
struct CGridItem {
  void* userData;
  int insertion;
  unsigned char flags;
};
#ifndef _WIN64
static_assert(sizeof(CGridItem) == 12, "CGridItem is a 12-byte record");
#endif
