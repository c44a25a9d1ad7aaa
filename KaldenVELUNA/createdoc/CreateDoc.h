// The job's printed report: the document filled from the job, its budget
// tables and the dimensioning tables of the operating groups.
#pragma once

#include <afx.h>

#include "PrintDocument.h"
#include "PrintMarkup.h"
#include "array.h"

class CUlohaVELUNA;
class CDataKALV;
class CProvozniSkupina;
class CPolozkaVELUNA;
class CMrizka;
class CPrislusenstvi;
class CPolozkaKalkulace;
template <class T> class TIdPtrArray;

// Fills a document created and prepared by the documents layer; always 1.
int FillDocument(CUlohaVELUNA* job, QIRDOC document);

// The dimensioning data whose report choices the table routines follow
// (the job being printed).
extern CDataKALV* g_pTiskDataKALV;
// The one scratch text of the table routines: constant formats (a totals
// label, a closing line) are put here before they are printed.
extern CString g_TiskText;

// Budget tables: each builds one table from its source list.
void TiskniTelesa(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky);
void TiskniKonvektory(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky);
void TiskniMrizkyKonvektoru(QIRTEXT text, const TIdPtrArray<CPolozkaVELUNA>& polozky);
void TiskniMrizkySamostatne(QIRTEXT text, const TIdPtrArray<CMrizka>& mrizky);
void TiskniPrislusenstvi(QIRTEXT text, const TIdPtrArray<CPrislusenstvi>& prislusenstvi);
void TiskniKalkulaci(QIRTEXT text, const TIndirectArray<CPolozkaKalkulace>& kalkulace);
// The design code of a convector item ("P2ERU3", "SL", "------").
CString KodProvedeni(const CPolozkaVELUNA& polozka);
// Whether a convector item of the line QUIRENT carries a grille order code.
bool MaMrizku(CPolozkaVELUNA& polozka);
// Whether the list holds an accessory that is not an empty row.
bool MaPrislusenstvi(const TIdPtrArray<CPrislusenstvi>& prislusenstvi);

// Dimensioning tables: 1 when something was printed, 0 when nothing was.
int FillTable_SeznamTeles(CProvozniSkupina* group, QIRTEXT* text, double f, double p);
int FillTable_Kusovnik(CProvozniSkupina* group, QIRTEXT* text, double f, double p);
int FillTable_ZakazkaCelkem(CDataKALV* data, QIRTEXT* text, double f, double p);
int FillTable_SeznamMistnosti(CProvozniSkupina* group, QIRTEXT* text, double f, double p);

// The physical column of a logical column of table kind 3 (the room list);
// 0 for any other kind. choices: the dimensioning data's report choices.
int DejSloupec(const int* choices, int kind, int logical);

// Shared by the table routines.
namespace tisk {
const char kPismo[] = "Arial";
const int kZnakovaSada = 238;
inline void Pismo(QIRTEXT text, double size) { PDSetTextFont(text, kPismo, kZnakovaSada, size, 1); }
// Set (neither the not-set value nor NaN) and greater than 0.
bool Kladna(double value);
bool Nastavena(double value);
}  // namespace tisk
