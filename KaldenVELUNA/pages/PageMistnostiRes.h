// Resource ids of the rooms page and the room dialog.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The rooms page
#define IDD_PAGE_MISTNOSTI 122
#define IDC_MISTNOSTI_GRID_PS 1025
#define IDC_MISTNOSTI_GRID_MI 1026
#define IDC_MISTNOSTI_ZAVRIT 1040

// The pages' list menu (defined in ProvSkup.rc) and the rooms page's commands
#define IDR_MENU_MISTNOSTI 105
#define ID_MISTNOST_NOVA 32775
#define ID_MISTNOST_ODSTRANIT 32776
#define ID_MISTNOST_VYBRAT_VSE 32778
#define ID_MISTNOST_DUPLIKOVAT 32781
#define ID_MISTNOST_OTEVRIT 32782
#define ID_MISTNOST_POCET_TELES 32783

// The room dialog
#define IDD_MISTNOST 124
#define IDC_MISTNOST_OK 1064
#define IDC_MISTNOST_SKUPINA 1065
#define IDC_MISTNOST_CISLO 1066
#define IDC_MISTNOST_PODLAZI 1068
#define IDC_MISTNOST_POPIS 1069
#define IDC_MISTNOST_TI 1070
#define IDC_MISTNOST_Q 1071
#define IDC_MISTNOST_NT 1072
