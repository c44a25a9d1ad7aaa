// Clipboard input: values that a measuring program puts on the clipboard
// are typed into consecutive editable cells of a GRDS_CLIPBOARD grid.
#include "Grid.h"

#include <string.h>

#include <string>
#include <vector>

#include "GridNumbers.h"
#include "pstring.h"

namespace {

std::string ClipboardText(UINT format) {
  HANDLE data = ::GetClipboardData(format);
  const char* text = data ? (const char*)::GlobalLock(data) : nullptr;
  if (!text) return std::string();
  const SIZE_T size = ::GlobalSize(data);
  const std::string copy(text, strnlen(text, size ? size : 0));
  ::GlobalUnlock(data);
  return copy;
}

// "a*b*c": each value whole, cut to 99 characters; the first empty one ends it.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> values;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('*', start);
    std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (value.empty()) break;
    values.push_back(value.substr(0, 99));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return values;
}

}  // namespace

void CGrid::OnClipboardUpdate() {
  if (!(m_nStyle & GRDS_CLIPBOARD) || !::IsWindowVisible(m_hWnd)) return;
  const bool one = ::IsClipboardFormatAvailable(s_ClipboardFormat) != 0;
  const bool list = !one && ::IsClipboardFormatAvailable(s_ClipboardListFormat);
  if ((!one && !list) || !::OpenClipboard(m_hWnd)) return;
  std::vector<std::string> values;
  if (one) values.push_back(ClipboardText(s_ClipboardFormat).substr(0, GRID_TEXT_SIZE - 1));
  else values = SplitList(ClipboardText(s_ClipboardListFormat));
  // Closed before the owner hears of the values, so that it may use the
  // clipboard itself while it stores them.
  ::CloseClipboard();
  for (const std::string& value : values) EnterClipboardValue(value.c_str());
}

void CGrid::EnterClipboardValue(const char* value) {
  const CGridView* view = ActiveView();
  if (!m_Items.Count || !view || m_nEditColumn < 0 || m_nEditColumn >= view->columns.Count) return;
  CGridColumn* column = view->columns[m_nEditColumn];
  if (!(column->flags & GRDCF_CLIPBOARD)) return;
  const int row = m_bEditing ? m_nEditRow : m_nFocus;
  if (row < 0 || row >= m_Items.Count) return;
  // The typed text of the open cell gives way to the value that arrived.
  m_bEditModified = 0;
  structGridItemInfo& info = m_Notify.item;
  info = structGridItemInfo();
  info.request = GRDR_STORE;
  info.userData = m_Items[row].userData;
  info.column = column;
  pstrncpy(m_szEditCopy, value, GRID_TEXT_SIZE);
  info.text = m_szEditCopy;
  info.textSize = GRID_TEXT_SIZE;
  info.noValue = 0;
  if (column->type == GRDT_REAL) {
    // Stored as read: the measuring program sends the base unit.
    double read = 0;
    const NumberRead result = ReadTypedNumber(value, &read);
    if (result == NUMBER_READ) info.realValue = read;
    else GridMarkUnread(info, result);
  } else if (column->type != GRDT_TEXT) {
    info.ParseText();
  }
  SendNotify(&m_Notify.hdr, GRDN_GETITEMINFO, TRUE);
  RecalcLayout();
  Refresh();
  // A refused value stays to be answered where it arrived.
  if ((m_nStyle & GRDS_MULTISELECT) || info.refused) return;
  int nextRow = 0, nextColumn = 0;
  if (FindNextEditableCell(m_nFocus, m_nEditColumn, TRUE, &nextRow, &nextColumn)) MoveEditToCell(nextRow, nextColumn);
}
