// Resource ids of the options sheet's pages.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_PP_ADRESARE 110
#define IDD_PP_BARVY 111
#define IDD_PP_VYCHOZI 112
#define IDD_PP_AUTOSAVE 113

// Folders: edit fields and their browse buttons.
#define IDC_ADR_ZAKAZKY 1017
#define IDC_ADR_PDF 1018
#define IDC_ADR_VX 1020
#define IDC_ADR_CENIKY 1054
#define IDC_ADR_ZAKAZKY_HLEDAT 1019
#define IDC_ADR_PDF_HLEDAT 1021
#define IDC_ADR_VX_HLEDAT 1022
#define IDC_ADR_CENIKY_HLEDAT 1024

// Colours: switches and swatches.
#define IDC_BARVY_VELICINY 1004
#define IDC_BARVY_VELICINY_BARVA 1005
#define IDC_BARVY_JEDNOTKY 1006
#define IDC_BARVY_JEDNOTKY_BARVA 1007

// Default temperatures (without effect).
#define IDC_VYCH_VSTUPNI 1014
#define IDC_VYCH_SPAD 1015
#define IDC_VYCH_OKOLI 1016

// Autosave interval.
#define IDC_AUTOSAVE_INTERVAL 1012
#define IDC_AUTOSAVE_SPIN 1013
