// Dialog data exchange: DDX_ moves a value between a control and a member,
// DDV_ checks it; a failure shows its message, focuses the control and ends
// UpdateData with FALSE.
#include "afxwin.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {
struct DataExchangeFailure {};

void FailWithMessage(CDataExchange* dx, const char* text) {
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  dx->Fail();
}
}  // namespace

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailure&) {
    return FALSE;
  }
  return TRUE;
}

HWND CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = id;
  return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
    if (control) {
      ::SetFocus(control);
      ::SendMessageA(control, EM_SETSEL, 0, -1);
    }
  }
  throw DataExchangeFailure();
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareEditCtrl(id);
  char text[64];
  if (!dx->m_bSaveAndValidate) {
    snprintf(text, sizeof(text), "%d", value);
    ::SetWindowTextA(control, text);
    return;
  }
  ::GetWindowTextA(control, text, sizeof(text));
  // A number beyond the int range is refused like any other bad text, not wrapped.
  errno = 0;
  char* end = text;
  const long long parsed = strtoll(text, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  if (end == text || *end || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX ||
      ::GetWindowTextLengthA(control) >= (int)sizeof(text) - 1)
    FailWithMessage(dx, "Zadejte celé číslo.");
  value = (int)parsed;
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  int signedValue = (int)value;
  DDX_Text(dx, id, signedValue);
  if (dx->m_bSaveAndValidate && signedValue < 0) FailWithMessage(dx, "Zadejte kladné celé číslo.");
  value = (UINT)signedValue;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextA(control, value);
    return;
  }
  CWnd::FromHandle(control)->GetWindowText(value);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = (int)::SendMessageA(control, BM_GETCHECK, 0, 0);
  else ::SendMessageA(control, BM_SETCHECK, value, 0);
}

// The group of radio buttons that starts at `id`: value is the index of the
// checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT), ++index) {
    if (button != control && (::GetWindowLongPtrA(button, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(button, BM_SETCHECK, index == value, 0);
    }
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) index = (int)::SendMessageA(control, CB_GETCURSEL, 0, 0);
  else ::SendMessageA(control, CB_SETCURSEL, index, 0);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) index = (int)::SendMessageA(control, LB_GETCURSEL, 0, 0);
  else ::SendMessageA(control, LB_SETCURSEL, index, 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND hWnd = dx->PrepareCtrl(id);
  if (!hWnd || !control.SubclassWindow(hWnd)) dx->Fail();
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  char text[128];
  snprintf(text, sizeof(text), "Zadejte celé číslo od %d do %d.", minValue, maxValue);
  FailWithMessage(dx, text);
}

void LimitControlText(HWND control, int count) {
  if (!control) return;
  // A combo box takes its own message for the edit inside it; the edit's
  // message would reach only the combo box, which ignores it.
  char kind[16] = "";
  ::GetClassNameA(control, kind, sizeof(kind));
  ::SendMessageA(control, _stricmp(kind, "ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT, (WPARAM)count, 0);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (!dx->m_bSaveAndValidate) {
    LimitControlText(::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl), count);
    return;
  }
  if (value.GetLength() <= count) return;
  char text[128];
  snprintf(text, sizeof(text), "Zadejte nejvýše %d znaků.", count);
  FailWithMessage(dx, text);
}
