// Resource ids of the job editor's small query and correction-factor dialogs.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Small query dialogs
#define IDD_DOTAZ_QTP 1088
#define IDD_POCET_TELES 1090
#define IDD_DUPL_MI2 1094
#define IDD_ZMENA_FI 1095
#define IDC_HODNOTA 1052
#define IDC_VOLBA1 1103
#define IDC_VOLBA2 1104
#define IDC_VOLBA3 1143

// Correction-factor dialogs: the program's templates; the controls and
// pictures are the ones the catalogue library shares.
#define IDD_SELECT_FIP 1091
#define IDD_SELECT_FIX 1092
#define IDD_SELECT_FI0 1093

#include "SelectFiResource.h"
