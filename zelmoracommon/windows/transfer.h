// The record that carries one run of a dialog's data cycle: which way the
// values go, whose controls are meant, and the first control that failed.
// A Transfer override is a flat list of the operations below, one a field,
// and runs unchanged in both directions.
#pragma once

#include <afxwin.h>
#include <limits.h>

// Numbers shown in dialogs carry this separator; the C library uses a point.
const char PROGRAM_DECIMAL_SEPARATOR = ',';

class CTransfer {
public:
  enum { NoFailure = INT_MAX };
  enum { ToDialog = 0, FromDialog = 1 };

  CTransfer(int direction, HWND dialog, BOOL quiet = FALSE)
      : FailedID(NoFailure), Direction(direction), Dialog(dialog), NotifyWnd(nullptr),
        NotifyMessage(0), NotifyParam(0), Quiet(quiet) {}

  BOOL Failed() const { return FailedID != NoFailure; }

  void TransferCheck(int id, int* value);
  void TransferRadio(int id, int buttonValue, int* value);
  // From the dialog: the field's text read whole (ReadTypedInt); an empty
  // field gives 0. A text that is no whole number within low..high (or an
  // empty one where 0 is outside) fails the field as TransferCheckRange
  // does, with "Hodnota musí být celé číslo v rozsahu low až high.", and
  // the value stays as it was.
  void TransferInt(int id, int* value, BOOL selectAll, int low = INT_MIN, int high = INT_MAX);
  void TransferDouble(int id, double* value, const char* format, BOOL selectAll);
  // A stored value the designer may edit. Into the dialog: shown in the
  // format, with as many more decimals as reading the text back needs to
  // give the same value (20,5 in "%.0f" shows 20,5, not 21). From the
  // dialog: a field that still shows the value as it was shown leaves the
  // value exactly as it is; any other text is read as TransferDouble reads it.
  void TransferStoredDouble(int id, double* value, const char* format, BOOL selectAll);
  // Whether the field still shows the value as TransferStoredDouble shows
  // it: the designer left it alone, and its checks need not look at it.
  BOOL ShowsStored(int id, double value, const char* format);
  // Only while values go from the dialog and the control is found (so no
  // control of this run has failed yet): reads the field as TransferDouble
  // does; an empty or unreadable field, or a value outside low..high, fails:
  // the window is notified, "Hodnota musí být v rozsahu %s až %s" shows the
  // bounds in the field's format (both unless quiet), and the control becomes
  // the failing control.
  void TransferCheckRange(int id, double low, double high, const char* format);
  void TransferText(int id, char* buffer, int size, BOOL selectAll);
  void TransferString(int id, CString& text, int size, BOOL selectAll);
  // Finds the control; a miss makes it the failing control. Without force,
  // nothing is looked up once a control of this run has failed.
  BOOL GetControl(HWND* control, int id, BOOL force);

  int FailedID;
  int Direction;
  HWND Dialog;
  HWND NotifyWnd;        // told of a failed range check; 0 in every record the program builds
  UINT NotifyMessage;
  WPARAM NotifyParam;
  BOOL Quiet;            // a failing check shows no message

private:
  bool Moves() const { return Direction == ToDialog || Direction == FromDialog; }
  void FailWholeNumber(int id, int low, int high);
  // The control when this operation is to run, else null.
  HWND Prepare(int id);
  static void SetText(HWND control, const char* text, int limit, BOOL selectAll);
};

#ifndef _WIN64
static_assert(sizeof(CTransfer) == 28, "the transfer record is seven 32-bit fields");
#endif
