// Control ids of the output calculator, the same in every module that carries
// it; each module numbers the template itself.
#pragma once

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
