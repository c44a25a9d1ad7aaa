// A cell's value as text: the column's type and number format, its
// displayed unit and the program's decimal comma.
#include <afx.h>

#include <cmath>
#include <string.h>

#include "Grid.h"
#include "GridNumbers.h"
#include "pstring.h"
#include "trace.h"

namespace {

// "-0.00" and the like: a negative value that rounds to zero.
bool IsMinusZero(const char* text) {
  if (text[0] != '-' || !text[1]) return false;
  for (const char* p = text + 1; *p; ++p)
    if (*p != '0' && *p != '.' && *p != ',') return false;
  return true;
}

void Put(char* target, int size, const char* text) {
  if (target && size > 0) pstrncpy(target, text, size);
}

}  // namespace

void structGridItemInfo::FormatText() {
  if (!text || textSize <= 0) return;
  const int type = column ? column->type : GRDT_TEXT;
  if (noValue) {
    text[0] = 0;
    return;
  }
  CString out;
  switch (type) {
    case GRDT_INT:
      out.Format("%d", intValue);
      break;
    case GRDT_REAL: {
      const CGridPhysicalUnit* unit = column->DisplayedUnit();
      const double factor = unit ? unit->factor : 1.0;
      if (!GridProductIsNormal(realValue, factor)) {
        text[0] = 0;
        return;
      }
      const int index = column->format;
      const char* format = index >= 0 && index < GRID_FORMAT_COUNT && g_GridNumberFormats[index].format &&
                                   g_GridNumberFormats[index].type == GRDT_REAL
                               ? g_GridNumberFormats[index].format
                               : "%f";
      out.Format(format, realValue * factor);
      if (IsMinusZero(out)) out = CString((const char*)out + 1);
      const int point = out.Find('.');
      if (point >= 0) out.SetAt(point, ',');
      break;
    }
    case GRDT_TIME:
      if (!::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, textSize)) text[0] = 0;
      return;
    case GRDT_FORMULA:
      TRACE_E("neni implementovano");
      return;
    case GRDT_YESNO:
      out = yesNo ? "Ano" : "Ne";
      break;
    default:
      return;  // text and image: as the owner wrote it
  }
  Put(text, textSize, out);
}
