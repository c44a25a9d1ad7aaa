// The range check of a numeric dialog field, which the catalogue library adds
// to the transfer record.
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "Nenastaveno.h"
#include "transfer.h"

namespace {

// A bound as the field shows it: the field's format in the C library's
// locale, then the first point made the program's decimal separator.
void FormatBound(char (&text)[24], const char* format, double value) {
  _snprintf(text, sizeof(text) - 1, format, value);
  text[sizeof(text) - 1] = 0;
  char* point = strchr(text, '.');
  if (point) *point = PROGRAM_DECIMAL_SEPARATOR;
}

}  // namespace

void CTransfer::TransferCheckRange(int id, double low, double high, const char* format) {
  CALL_STACK_MESSAGE("CTransfer::TransferCheckRange(%d, %f, %f, %s)", id, low, high, format);
  HWND control = nullptr;
  if (Direction != FromDialog || !GetControl(&control, id, FALSE)) return;
  double value = NENASTAVENO;
  TransferDouble(id, &value, format, FALSE);
  if (value == value && value != NENASTAVENO && low <= value && value <= high && !BlizNuleNezVelicina(value)) return;

  char lowText[24], highText[24];
  FormatBound(lowText, format, low);
  FormatBound(highText, format, high);
  if (NotifyWnd && !Quiet)
    ::SendMessageA(NotifyWnd, NotifyMessage, NotifyParam, 0);
  if (!Quiet) {
    CString text;
    text.Format("Hodnota musí být v rozsahu %s až %s", lowText, highText);
    AfxMessageBox(text, MB_OK);
  }
  FailedID = id;
}
