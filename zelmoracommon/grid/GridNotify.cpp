// The owner protocol: the cell record, the value comparison and delivery.
#include "Grid.h"

#include <cmath>
#include <string.h>

#include "Nenastaveno.h"
#include "trace.h"

namespace {

template <class T> int Order(T a, T b) { return (a > b) - (a < b); }

// Quiet comparisons: a NaN never reaches them, yet no comparison of reals
// may raise the invalid-operation trap.
int OrderReal(double a, double b) { return std::isless(a, b) ? -1 : std::isgreater(a, b) ? 1 : 0; }

int OrderText(const char* a, const char* b) {
  const int result = ::lstrcmpA(a ? a : "", b ? b : "");
  return Order(result, 0);
}

}  // namespace

structGridItemInfo::structGridItemInfo()
    : request(GRDR_READ), column(nullptr), userData(nullptr), text(nullptr), textSize(0),
      intValue(NENASTAVENO_INT), realValue(NENASTAVENO), time(), yesNo(0), image(0), noValue(0), background(0),
      textColor(0), bold(0), userData2(nullptr), tooLarge(0), refused(0) {}

bool structGridItemInfo::IsEmpty() const {
  if (noValue) return true;
  return column && column->type == GRDT_REAL && std::isnan(realValue);
}

int structGridItemInfo::Compare(const structGridItemInfo& other) const {
  const bool empty = IsEmpty(), otherEmpty = other.IsEmpty();
  if (empty || otherEmpty) return (int)otherEmpty - (int)empty;
  const int type = column ? column->type : -1;
  switch (type) {
    case GRDT_TEXT: return OrderText(text, other.text);
    case GRDT_INT: return Order(intValue, other.intValue);
    case GRDT_REAL: return OrderReal(realValue, other.realValue);
    case GRDT_YESNO: return Order(yesNo != 0, other.yesNo != 0);
    case GRDT_IMAGE: return Order(image, other.image);
    case GRDT_TIME:
    case GRDT_FORMULA:
      // Not comparable yet: equal, so that the order stays defined.
      TRACE_E("tohle to bude chtit dopsat...");
      return 0;
    default:
      TRACE_E("Neznamy typ = " << type);
      return 0;
  }
}

int CGrid::SendNotify(NMHDR* record, int code, BOOL wantAnswer) {
  record->hwndFrom = m_hWnd;
  record->idFrom = (UINT_PTR)m_nControlId;
  record->code = (UINT)code;
  if (m_pCallback) {
    const int answer = m_pCallback(reinterpret_cast<structGridNotify*>(record), m_pOwner);
    return wantAnswer ? answer : 1;
  }
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : m_hParentDialog;
  // A dialog that sets no result for this notification answers 0, not
  // whatever an earlier notification left there.
  if (wantAnswer) ::SetWindowLongPtrA(parent, DWLP_MSGRESULT, 0);
  ::SendMessageA(parent, WM_NOTIFY, (WPARAM)m_nControlId, (LPARAM)record);
  return wantAnswer ? (int)::GetWindowLongPtrA(parent, DWLP_MSGRESULT) : 1;
}

int CGrid::QueryViews(int request) {
  m_ViewsNotify.request = request;
  m_ViewsNotify.grid = this;
  return SendNotify(&m_ViewsNotify.hdr, GRDN_QUERYVIEWS, FALSE);
}
