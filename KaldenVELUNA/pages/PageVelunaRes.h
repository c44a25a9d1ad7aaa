// Resource ids of the "Radiátory" page.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_PAGE_VELUNA 102
#define IDC_VELUNA_CENIK_TEL 1023
#define IDC_VELUNA_GRID_TEL 1025
#define IDC_VELUNA_GRID_KON 1026
#define IDC_VELUNA_SPLITTER 1027
#define IDC_VELUNA_KON_LABEL 1029
#define IDC_VELUNA_KON_CENIK_LABEL 1030
#define IDC_VELUNA_CENIK_KON 1031
#define IDC_VELUNA_MRIZKY_LABEL 1032
#define IDC_VELUNA_CENIK_MRIZEK 1033
#define IDC_VELUNA_Z_MISTNOSTI 1034
#define IDC_VELUNA_ZAVRIT 1040
#define IDC_VELUNA_NACTI_V9 1056
#define IDC_VELUNA_ODEBER 1158

// The grids' context menu ("Grid Local Menu") and its commands.
#define IDR_VELUNA_MENU 118
#define ID_VELUNA_NOVY 32775
#define ID_VELUNA_ODSTRANIT 32776
#define ID_VELUNA_ODSTRANIT_VSE 32777
#define ID_VELUNA_VLOZIT 32779
#define ID_VELUNA_SLOUCIT 32780

// The main frame's import of a job of the older V9 format.
#define ID_VELUNA_IMPORT_V9 32773
// The cell value list's control id.
#define IDC_VELUNA_SEZNAM 10075
