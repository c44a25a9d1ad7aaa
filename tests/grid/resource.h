// Ids of the grid test resources.
#pragma once

#define IDD_GRID 100
#define IDC_GRID 1001
