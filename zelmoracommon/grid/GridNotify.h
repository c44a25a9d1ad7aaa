// The grid's owner protocol: the notification records and codes. The grid
// holds no cell data; it asks its owner for every value and reports what the
// user does through these records, each beginning with the standard NMHDR.
#pragma once

#include <windows.h>

class CGrid;
class CGridColumn;

// Notification codes (the code member of the header).
const int GRDN_SELCHANGING = -3000;      // answer non-zero refuses the change
const int GRDN_SELCHANGED = -3001;
const int GRDN_DBLCLK = -3002;
const int GRDN_INSERTKEY = -3003;
const int GRDN_DELETEKEY = -3004;
const int GRDN_RETURN = -3005;
const int GRDN_ITEMDELETED = -3006;
const int GRDN_ALLITEMSDELETED = -3007;
const int GRDN_SETFOCUS = -3008;
const int GRDN_KILLFOCUS = -3009;
const int GRDN_GETITEMINFO = -3010;      // request 2 answers the order of two rows
const int GRDN_QUERYVIEWS = -3011;
const int GRDN_PREPROCESS_KEY = -3012;   // answer non-zero consumes the key
const int GRDN_PREPROCESS_CHAR = -3013;  // answer non-zero consumes the character
const int GRDN_BEGINEDIT = -3014;
const int GRDN_ENDEDIT = -3015;
const int GRDN_QUERYREADONLY = -3016;    // answer non-zero makes the cell read-only
// -3017 is not used.
const int GRDN_CONTEXTMENU = -3018;
const int GRDN_FOCUSCLICK = -3019;       // answer non-zero consumes the press
const int GRDN_BUTTON = -3020;
const int GRDN_PASTLASTROW = -3021;
const int GRDN_VALIDATE = -3022;         // answers GRDV_*
const int GRDN_VIEWCHANGING = -3023;
const int GRDN_VIEWCHANGED = -3024;
const int GRDN_CONFIGURED = -3025;
const int GRDN_VIEWSRESET = -3026;
const int GRDN_SELECTCOLUMNS = -3027;

// structGridItemInfo::request.
const int GRDR_READ = 0;
const int GRDR_STORE = 1;
const int GRDR_COMPARE = 2;

// structGridViewsNotify::request.
const int GRDQ_DEFAULT_VIEWS = 0;
const int GRDQ_COLUMNS = 1;

// structGridNotify::checkScope of GRDN_VALIDATE.
const int GRDCHECK_ROW = 1;
const int GRDCHECK_CELL = 2;

// Answers to GRDN_VALIDATE.
const int GRDV_ACCEPT = 0;
const int GRDV_REJECT = 1;
const int GRDV_REJECT_QUIET = 2;

// structGridRowNotify::kind.
const int GRDROW_OVER_ROW = 0;
const int GRDROW_BELOW_ROWS = 1;

// The size of every text buffer the grid hands to its owner.
const int GRID_TEXT_SIZE = 1024;

// One cell, as asked for, stored or compared.
struct structGridItemInfo {
  int request;
  CGridColumn* column;  // its first field is the column id
  void* userData;       // request 2: the first row
  char* text;
  int textSize;
  int intValue;
  double realValue;     // in the column's base unit
  SYSTEMTIME time;
  int yesNo;
  int image;            // -1 none
  int noValue;          // the cell is empty
  COLORREF background;
  COLORREF textColor;
  int bold;
  void* userData2;      // request 2: the second row
  int tooLarge;         // a typed text that is no number the cell takes; noValue is set too
  int refused;          // request 1: set by an owner that refused the value and said why

  // Values "not set"; runs once per record when the grid is built.
  structGridItemInfo();
  // Orders two cells of the same column: negative, 0 or positive. An empty
  // cell (or a NaN real) sorts below every value and equals other empty cells.
  int Compare(const structGridItemInfo& other) const;
  bool IsEmpty() const;
  // The value as the cell shows it, into text (GridFormat.cpp).
  void FormatText();
  // The text as a value of the column's type (GridEdit.cpp), read whole by
  // ReadTypedNumber or ReadTypedInt. A text of nothing but blanks leaves the
  // cell without a value (emptied). Any other text that is not one number of
  // the column's type (text after the number, no number at all, a number
  // that is not whole in an int column, one beyond the readable or int range
  // or that would overflow in the column's unit) leaves it without a value
  // and is marked tooLarge as well, for the owner to refuse with its box
  // rather than take as emptied.
  int ParseText();
};

// Codes -3010, -3014, -3015, -3016, -3022.
struct structGridNotify {
  NMHDR hdr;
  structGridItemInfo item;
  int checkScope;  // GRDN_VALIDATE only
};

// Code -3011.
struct structGridViewsNotify {
  NMHDR hdr;
  int request;  // GRDQ_*
  CGrid* grid;
};

// Codes -3012, -3013.
struct structGridKeyNotify {
  NMHDR hdr;
  int key;       // virtual key (-3012) or character (-3013)
  int keyFlags;  // the key message's lParam
  structGridItemInfo item;
};

// Code -3020.
struct structGridButtonNotify {
  NMHDR hdr;
  structGridItemInfo item;
  RECT cellRect;    // the cell without its button, grid client coordinates
  RECT buttonRect;
};

// Codes -3018, -3019.
struct structGridRowNotify {
  NMHDR hdr;
  int kind;  // GRDROW_*
  void* userData;
  int index;
};

// Codes -3023, -3024.
struct structGridViewNotify {
  NMHDR hdr;
  int viewIndex;
};

class CPDialog;
// The owner's callback: the record (its header names the code and the
// record's kind) and the owner given to the grid's constructor.
typedef int (*GridNotifyCallback)(structGridNotify* record, CPDialog* owner);
