// Resource ids of the heating-links dialog.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_VAZBY 1089
#define IDC_VAZBY_OK 1064
#define IDC_VAZBY_ZADNA 1097
#define IDC_VAZBY_MISTNOST 1098
#define IDC_VAZBY_POCET 1099
#define IDC_VAZBY_VYBER 1140
#define IDC_VAZBY_GRID 1142
