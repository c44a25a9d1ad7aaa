// The program's side of the shared correction-factor dialogs and calculator:
// its templates (Dialogy.rc, shell/Kalkulator.rc), its GDI set and its help file.
#include "ModulDialogu.h"

#include "DialogyResource.h"
#include "Program.h"
#include "gdi.h"
#include "resource.h"

const structModulDialogu g_ModulDialogu = {
  IDD_SELECT_FI0, IDD_SELECT_FIP, IDD_SELECT_FIX, IDD_VYPOCET_Q_N, &g_PGdi.m_FlexWriteAttr, &ShowHelpTopic,
};
