/*
 * Gives the shared dialog the placement factor's table, in which each picture has a radio button
 * of the same value.
 */
#include "ModulDialogu.h"
#include "SelectFi.h"
#include "SelectFiResource.h"

namespace {

const structVolbaFi VOLBY_FIP[] = {
  {IDC_FIP_POD_OKNEM, 1.00, TRUE}, {IDC_FIP_VEDLE_OKNA, 0.95, TRUE}, {IDC_FIP_PROTI_OKNU, 0.90, TRUE},
  {IDC_FIP_R1, 1.00, FALSE},       {IDC_FIP_R2, 0.95, FALSE},        {IDC_FIP_R3, 0.90, FALSE},
};

}  // namespace

// With 0 as the field, a choice is not shown as text.
CDlgSelectFip::CDlgSelectFip(CWnd* parent)
  : CDlgSelectFi(g_ModulDialogu.SablonaFip, parent, VOLBY_FIP, sizeof(VOLBY_FIP) / sizeof(VOLBY_FIP[0]),
                 "OpravSoucUmisteni.html", 0) {}
