// Ids of the framework test resources.
#pragma once

#define IDD_PAGE_VALUES 110
#define IDD_PAGE_NOTE 111
#define IDD_SPLIT_HOST 112

#define IDC_COUNT 1101
#define IDC_NOTE 1102
#define IDC_SECOND 1103
#define IDC_THIRD 1104
