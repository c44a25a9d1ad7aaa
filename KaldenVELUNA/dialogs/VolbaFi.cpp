/*
 * Table lookup, check marks and number text shared by the factor dialogs, which pass in their own
 * tables.
 */
#include <stdio.h>
#include <string.h>

#include "SelectFi.h"

namespace VolbaFi {

const structVolbaFi* Najdi(const structVolbaFi* volby, int pocet, int id) {
  for (int i = 0; i < pocet; ++i)
    if (volby[i].nID == id) return &volby[i];
  return nullptr;
}

void Zaskrtni(HWND dialog, const structVolbaFi* volby, int pocet, int id) {
  for (int i = 0; i < pocet; ++i) {
    HWND control = ::GetDlgItem(dialog, volby[i].nID);
    // The table lists pictures too, so only controls that report themselves as radio buttons get a
    // check state.
    if (control && (::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
      ::SendMessageA(control, BM_SETCHECK, volby[i].nID == id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void Text(double hodnota, char* text, int size) {
  snprintf(text, size, "%.2f", hodnota);
  if (char* point = strchr(text, '.')) *point = ',';
}

}  // namespace VolbaFi
