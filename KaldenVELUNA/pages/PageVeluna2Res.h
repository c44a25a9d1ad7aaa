// Resource ids of the summary page "Sumarizace".
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_PAGE_VELUNA2 103
#define IDC_VELUNA2_PRISLUSENSTVI 1025
#define IDC_VELUNA2_KALKULACE 1026
#define IDC_VELUNA2_MRIZKY 1028
#define IDC_VELUNA2_ZAVRIT 1040
#define IDC_VELUNA2_ZN_KALKULACE 1049
#define IDC_VELUNA2_ZN_PRISLUSENSTVI 1057

// The item lists' local menu (IDR_VELUNA_MENU) and its commands
#include "PageVelunaRes.h"

// The drop-down list of the grille cells
#define IDC_VELUNA2_SEZNAM 10075
