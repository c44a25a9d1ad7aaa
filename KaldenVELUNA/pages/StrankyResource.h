// Resource ids of the job window and its pages.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Job window: the tab control fills it.
#define IDD_MAIN 101
#define IDC_MAIN_TAB 1044

// A tab whose page is not built yet shows this empty page.

// Job page
#define IDD_ZAKAZKA 120
#define IDC_ZAK_POPIS 1041
#define IDC_ZAK_PROJEKTANT 1042
#define IDC_ZAK_ODBERATEL 1043
#define IDC_ZAK_STAVBA 1044
#define IDC_ZAK_MISTO 1186
#define IDC_ZAK_POZNAMKA 1055
#define IDC_ZAK_ZAVRIT 1040
#define IDC_ZAK_CENIK1 1046
#define IDC_ZAK_CENIK2 1048
#define IDC_ZAK_CENIK3 1051
#define IDC_ZAK_CENIK4 1053
