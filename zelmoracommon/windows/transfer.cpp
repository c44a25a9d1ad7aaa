#include "transfer.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Nenastaveno.h"
#include "TextNumbers.h"
#include "trace.h"

namespace {
const int kIntChars = 15;
const int kDoubleChars = 30;
// What a number field takes: far more than any number needs, so that a long
// typed or pasted text is read whole and refused, never cut into another number.
const int kTypedChars = 1024;

// The first `from` becomes `to`; the rest stays.
void ReplaceFirst(char* text, char from, char to) {
  if (char* p = strchr(text, from)) *p = to;
}

// The shown form of a real number; empty for "not set" and NaN. msvcrt's own
// formatting gives the rounding the program has always shown.
void FormatDouble(char* out, double value, const char* format) {
  out[0] = 0;
  if (isnan(value) || value == NENASTAVENO) return;
  int length = _snprintf(out, kDoubleChars + 1, format, value);
  // A number too long for the field keeps its value in exponent form rather
  // than being cut into a different number.
  if (length < 0 || length > kDoubleChars) _snprintf(out, kDoubleChars + 1, "%.15G", value);
  out[kDoubleChars] = 0;
  ReplaceFirst(out, '.', PROGRAM_DECIMAL_SEPARATOR);
}

bool ReadsBackAs(const char* text, double value) {
  double read = 0;
  return ReadTypedNumber(text, &read) == NUMBER_READ && read == value;
}

// The shown form of a stored value: the format's, unless that reads back as
// another number; then the fewest decimals, or else significant digits in
// exponent form, that read back as the value itself. A value beyond what a
// text reads keeps the format's form.
void FormatStored(char* out, double value, const char* format) {
  FormatDouble(out, value, format);
  if (!out[0] || ReadsBackAs(out, value)) return;
  char candidate[kDoubleChars + 1];
  for (const char* kind : {"f", "G"}) {
    for (int digits = 1; digits <= 17; digits++) {
      FormatDouble(candidate, value, ("%." + std::to_string(digits) + kind).c_str());
      if (!ReadsBackAs(candidate, value)) continue;
      strcpy(out, candidate);
      return;
    }
  }
}

// The control's whole text: a number is read from all of it, never from the
// start of a longer text.
std::string WholeText(HWND control) {
  const LRESULT length = ::SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
  std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
  ::SendMessageA(control, WM_GETTEXT, text.size(), (LPARAM)&text[0]);
  return text;
}

// Not set for an empty field and for any text that is not one number
// within the readable range: the field's range check then refuses it.
double ParseDouble(const char* text) {
  double value = NENASTAVENO;
  ReadTypedNumber(text, &value);
  return value;
}
}  // namespace

BOOL CTransfer::GetControl(HWND* control, int id, BOOL force) {
  if (!force && Failed()) return FALSE;
  *control = ::GetDlgItem(Dialog, id);
  if (*control) return TRUE;
  FailedID = id;
  return FALSE;
}

HWND CTransfer::Prepare(int id) {
  HWND control = nullptr;
  if (!Moves() || !GetControl(&control, id, FALSE)) return nullptr;
  return control;
}

void CTransfer::SetText(HWND control, const char* text, int limit, BOOL selectAll) {
  LimitControlText(control, limit);
  ::SendMessageA(control, WM_SETTEXT, 0, (LPARAM)text);
  if (selectAll) ::SendMessageA(control, EM_SETSEL, 0, -1);
}

void CTransfer::TransferCheck(int id, int* value) {
  HWND control = Prepare(id);
  if (!control) return;
  if (Direction == ToDialog) ::SendMessageA(control, BM_SETCHECK, (WPARAM)*value, 0);
  else *value = (int)::SendMessageA(control, BM_GETCHECK, 0, 0);
}

void CTransfer::TransferRadio(int id, int buttonValue, int* value) {
  HWND control = Prepare(id);
  if (!control) return;
  if (Direction == ToDialog) ::SendMessageA(control, BM_SETCHECK, *value == buttonValue ? BST_CHECKED : BST_UNCHECKED, 0);
  else if (::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) *value = buttonValue;
}

void CTransfer::TransferInt(int id, int* value, BOOL selectAll, int low, int high) {
  HWND control = Prepare(id);
  if (!control) return;
  char text[kIntChars + 1];
  if (Direction == ToDialog) {
    _snprintf(text, sizeof(text), "%d", *value);
    text[kIntChars] = 0;
    SetText(control, text, kTypedChars, selectAll);
    return;
  }
  int read = 0;
  const NumberRead result = ReadTypedInt(WholeText(control).c_str(), &read);
  if (result == NUMBER_READ && read >= low && read <= high) *value = read;
  else if (result == NUMBER_EMPTY && low <= 0 && 0 <= high) *value = 0;
  else FailWholeNumber(id, low, high);
}

// The field's text is no whole number within low..high: its box (unless
// quiet), and the field fails.
void CTransfer::FailWholeNumber(int id, int low, int high) {
  if (NotifyWnd && !Quiet) ::SendMessageA(NotifyWnd, NotifyMessage, NotifyParam, 0);
  if (!Quiet) {
    CString text;
    if (low == INT_MIN && high == INT_MAX) text = "Hodnota musí být celé číslo.";
    else text.Format("Hodnota musí být celé číslo v rozsahu %d až %d.", low, high);
    AfxMessageBox(text, MB_OK);
  }
  FailedID = id;
}

void CTransfer::TransferDouble(int id, double* value, const char* format, BOOL selectAll) {
  HWND control = Prepare(id);
  if (!control) return;
  char text[kDoubleChars + 1];
  if (Direction == ToDialog) {
    FormatDouble(text, *value, format);
    SetText(control, text, kTypedChars, selectAll);
  } else {
    *value = ParseDouble(WholeText(control).c_str());
  }
}

void CTransfer::TransferStoredDouble(int id, double* value, const char* format, BOOL selectAll) {
  HWND control = Prepare(id);
  if (!control) return;
  char text[kDoubleChars + 1];
  if (Direction == ToDialog) {
    FormatStored(text, *value, format);
    SetText(control, text, kTypedChars, selectAll);
  } else if (!ShowsStored(id, *value, format)) {
    *value = ParseDouble(WholeText(control).c_str());
  }
}

BOOL CTransfer::ShowsStored(int id, double value, const char* format) {
  HWND control = ::GetDlgItem(Dialog, id);
  if (!control) return FALSE;
  char shown[kDoubleChars + 1];
  FormatStored(shown, value, format);
  return strcmp(WholeText(control).c_str(), shown) == 0;
}

void CTransfer::TransferText(int id, char* buffer, int size, BOOL selectAll) {
  if (!Moves()) return;
  HWND control = nullptr;
  if (!GetControl(&control, id, FALSE)) {
    TRACE_I("Control s ctrlID " << id << " neni v dialogu");
    return;
  }
  if (Direction == ToDialog) SetText(control, buffer, size - 1, selectAll);
  else ::SendMessageA(control, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

void CTransfer::TransferString(int id, CString& text, int size, BOOL selectAll) {
  if (Direction == ToDialog) {
    TransferText(id, const_cast<char*>((const char*)text), size, selectAll);
    return;
  }
  if (Direction != FromDialog) return;
  // The buffer keeps the old text, so a failed lookup leaves it unchanged.
  TransferText(id, text.GetBuffer(size), size, selectAll);
  text.ReleaseBuffer();
}
