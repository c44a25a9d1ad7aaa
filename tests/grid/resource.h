// Ids of the grid test resources.
#pragma once

#define IDD_GRID 100
#define IDC_GRID 1001

// The editing tests' dialog: the grid, a control after it and Cancel.
#define IDD_GRID_EDIT 101
#define IDC_AFTER 1002
