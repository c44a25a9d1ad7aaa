// The test host window template.
#pragma once
#define IDD_PAGE_HOST 9100
