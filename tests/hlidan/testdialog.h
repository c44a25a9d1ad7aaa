#pragma once
#define IDD_TEST 900
#define IDC_TEST_FIRST 901
#define IDC_TEST_SECOND 902
