/*
 * Builds a dialog on CDlgSelectFi from a table of choices; each of the six positions gives its
 * value twice, in a TRUE and a FALSE entry, so both must be changed together.
 */
#include "ModulDialogu.h"
#include "SelectFi.h"
#include "SelectFiResource.h"

namespace {

const structVolbaFi VOLBY_FIX[] = {
  {IDC_FIX_OBR1, 1.00, TRUE}, {IDC_FIX_OBR2, 1.00, TRUE}, {IDC_FIX_OBR3, 0.90, TRUE},
  {IDC_FIX_OBR4, 0.78, TRUE}, {IDC_FIX_OBR5, 0.85, TRUE}, {IDC_FIX_OBR6, 0.87, TRUE},
  {IDC_FIX_R1, 1.00, FALSE},  {IDC_FIX_R2, 1.00, FALSE},  {IDC_FIX_R3, 0.90, FALSE},
  {IDC_FIX_R4, 0.78, FALSE},  {IDC_FIX_R5, 0.85, FALSE},  {IDC_FIX_R6, 0.87, FALSE},
};

}  // namespace

CDlgSelectFix::CDlgSelectFix(CWnd* parent)
  : CDlgSelectFi(g_ModulDialogu.SablonaFix, parent, VOLBY_FIX, sizeof(VOLBY_FIX) / sizeof(VOLBY_FIX[0]),
                 "OpravSoucPripojeni.html", 0) {}
