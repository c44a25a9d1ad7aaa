// The catalogue library's template ids of the shared correction-factor
// dialogs and output calculator (controls and pictures as in the program).
#pragma once

#define IDD_VYPOCET_Q_N 20852
#define IDD_SELECT_FI0 20854
#define IDD_SELECT_FIP 20855
#define IDD_SELECT_FIX 20856
