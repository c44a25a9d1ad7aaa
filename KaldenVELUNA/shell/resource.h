// Resource ids of the application shell's dialog templates.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Output calculator
#define IDD_VYPOCET_Q_N 1096
#include "KalkulatorResource.h"

// Main frame: menu, accelerators, toolbar, its bitmap and the icon share 104.
#define IDR_MAINFRAME 104
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1001
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_APP_ABOUT 0xE140
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
#define ID_UDAJE_ZAKAZKY 32771
#define ID_MOZNOSTI 32772
#define ID_IMPORT_V9 32773
