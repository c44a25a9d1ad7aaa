// Resource ids of the radiator-design page.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_PAGE_NAVRH_TELES 123
#define IDC_NAVRH_GRID_MI 1025
#define IDC_NAVRH_GRID_TE 1026
#define IDC_NAVRH_ZAVRIT 1040
#define IDC_NAVRH_SPLITTER 1045
#define IDC_NAVRH_TELESA_LABEL 1047
#define IDC_NAVRH_KATALOG 1060
#define IDC_NAVRH_QTP_ZACHOVAT 1061
#define IDC_NAVRH_QTP_NAHRADIT 1062
#define IDC_NAVRH_QTP_DOTAZ 1063
#define IDC_NAVRH_VAROVANI 1085
#define IDC_NAVRH_VYSVETLENI 1086
#define IDC_NAVRH_KALKULATOR 1087

// The commands of the page's two context menus (built on menu 105).
#define ID_NAVRH_VYBRAT_VSE 32778
#define ID_NAVRH_POCET_TELES 32783
#define ID_NAVRH_VYBRAT_SKUPINU 32784
#define ID_NAVRH_ODSTRANIT_SPEC 32785
#define ID_NAVRH_ODSTRANIT_SPEC_VSE 32786
#define ID_NAVRH_QTP_PODLE_LTZ 32788
#define ID_NAVRH_PRIDAT_TELESO 32789
#define ID_NAVRH_ODEBRAT_TELESO 32790
#define ID_NAVRH_ODSTRANIT_FIX 32791
#define ID_NAVRH_ODSTRANIT_FIX_VSE 32792
#define ID_NAVRH_QTP_PODLE_QTR 32793
#define ID_NAVRH_HLEDAT_SPEC 32794

// The page's private messages: move the current room up or down (lParam the
// asking window object, answered with WM_ROOM_MOVED), and empty both lists.
#define WM_ROOM_MOVED 50588
#define WM_ROOM_UP 50589
#define WM_ROOM_DOWN 50590
#define WM_CLEAR_LISTS 50591
