// Resource ids of the application shell's dialog templates.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Output calculator
#define IDD_VYPOCET_Q_N 1096
#define IDC_VQN_VYSLEDNE_Q 1100
#define IDC_VQN_QN 1101
#define IDC_VQN_TW1N 1102
#define IDC_VQN_TW1 1014
#define IDC_VQN_DT 1015
#define IDC_VQN_N 1141
#define IDC_VQN_POCITAT_Q 1144
#define IDC_VQN_POCITAT_N 1145
#define IDC_VQN_TI 1146
#define IDC_VQN_DTN 1147
#define IDC_VQN_TIN 1148
#define IDC_VQN_TOPENI 1155
#define IDC_VQN_CHLAZENI 1156
