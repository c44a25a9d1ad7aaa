// Control and picture ids of the correction-factor dialogs, the same in every
// module that carries them; each module numbers the templates itself.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Cover factor: pictures, radios, labels, the selected-value field
#define IDC_FI0_OBR_ZASTENA 1112
#define IDC_FI0_OBR_VOLNE 1113
#define IDC_FI0_OBR_PARAPET 1114
#define IDC_FI0_OBR_SKRIN 1115
#define IDC_FI0_110 1105
#define IDC_FI0_100 1106
#define IDC_FI0_H100 1107
#define IDC_FI0_H80 1108
#define IDC_FI0_H60 1109
#define IDC_FI0_H40 1110
#define IDC_FI0_087 1111
#define IDC_FI0_A75 1152
#define IDC_FI0_A60 1153
#define IDC_FI0_A50 1154
#define IDC_FI0_A40 1150
#define IDC_FI0_A30 1151
#define IDC_FI0_ZNACKA 1116
#define IDC_FI0_ZNACKA_H 1117
#define IDC_FI0_ZNACKA_A 1119
#define IDC_FI0_VYBRANA 1149

// Connection factor
#define IDC_FIX_OBR1 1118
#define IDC_FIX_OBR2 1120
#define IDC_FIX_OBR3 1121
#define IDC_FIX_OBR4 1122
#define IDC_FIX_OBR5 1123
#define IDC_FIX_OBR6 1124
#define IDC_FIX_R1 1125
#define IDC_FIX_R2 1126
#define IDC_FIX_R3 1127
#define IDC_FIX_R4 1128
#define IDC_FIX_R5 1129
#define IDC_FIX_R6 1130
#define IDC_FIX_ZNACKA1 1131
#define IDC_FIX_ZNACKA2 1132

// Placement factor
#define IDC_FIP_POD_OKNEM 1133
#define IDC_FIP_VEDLE_OKNA 1134
#define IDC_FIP_PROTI_OKNU 1135
#define IDC_FIP_R1 1136
#define IDC_FIP_R2 1137
#define IDC_FIP_R3 1138
#define IDC_FIP_ZNACKA 1139

// Pictures
#define IDB_FI0_ZASTENA 20989
#define IDB_FI0_VOLNE 20990
#define IDB_FI0_PARAPET 20991
#define IDB_FI0_SKRIN 20992
#define IDB_FIX_1 20993
#define IDB_FIX_2 20994
#define IDB_FIX_3 20995
#define IDB_FIX_4 20996
#define IDB_FIX_5 20997
#define IDB_FIX_6 20998
#define IDB_FIP_POD_OKNEM 20999
#define IDB_FIP_VEDLE_OKNA 21000
#define IDB_FIP_PROTI_OKNU 21001
