// Resource ids of the operating-groups page and the job pages' context menu.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_PAGE_PROVSKUP 121

#define IDC_PS_GRID 1025
#define IDC_PS_ZAVRIT 1040
#define IDC_PS_OBJEM 1073
#define IDC_PS_HMOTNOST 1074
#define IDC_PS_CENA 1075
#define IDC_PS_PLOCHA 1076
#define IDC_PS_MENA 1077
#define IDC_PS_ZN_OBJEM 1078
#define IDC_PS_ZN_HMOTNOST 1079
#define IDC_PS_ZN_PLOCHA 1080
#define IDC_PS_ZN_CENA 1081
#define IDC_PS_JED_OBJEM 1082
#define IDC_PS_JED_HMOTNOST 1083
#define IDC_PS_JED_PLOCHA 1084

// The job pages' list menu: its first pop-up serves every grid of the pages.
#define IDR_MENU_SEZNAM 105
#define ID_SEZNAM_NOVY 32775
#define ID_SEZNAM_ODSTRANIT 32776
#define ID_SEZNAM_DUPLIKOVAT 32781
#define ID_SEZNAM_OTEVRIT 32782
