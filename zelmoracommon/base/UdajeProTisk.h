// The print data: the processor's contact data for the page footer, kept in
// the registry below the user's company ("Software\<company>\UdajeProTisk")
// and shared with the maker's other programs; and the job-data files
// "*.zak" with a job's header texts.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "cstring.h"

struct structUdajeProTisk {
  char Klic[15];          // "UdajeProTisk", also the registry key's name
  char Zpracovatel[56];
  char Projektant[56];
  char Email[56];
  char Telefon[56];
  char Web[71];
  int32_t index1;         // left footer: 0 nothing, 1 designer, 2 processor
  int32_t index2;         // middle: 0 nothing, 1 e-mail, 2 web
  int32_t index3;         // right: 0 nothing, 1 telephone

  structUdajeProTisk();
};
static_assert(sizeof(structUdajeProTisk) == 324, "print data: 310 text bytes, padding, three int32");
static_assert(offsetof(structUdajeProTisk, index1) == 312, "the indexes follow the texts");

// The program-wide print data that every printout reads.
extern structUdajeProTisk g_UdajeProTisk;

// The registry key name of the print data, also their section.
extern const char* const UDAJE_PRO_TISK;

// The common folder: the parent of the program's folder and "\spolecne\".
CString SpolecnaSlozkaTisku();
// The company key name of the common folder's "QKT\Register.txt", else "ZELMORA".
CString NazevRegistruTisku();

// Reads the print data into g_UdajeProTisk when their key exists; values
// that are missing keep what the record held.
void LoadPrintData();

// Reads into any record; answers 0 without the key.
int CtiUdajeProTisk(const char* company, structUdajeProTisk& udaje);
// Writes the five texts and the three positions.
void ZapisUdajeProTisk(const char* company, const structUdajeProTisk& udaje);

// The header texts of a job as a job-data file holds them.
struct structUdajeZakazky {
  CString Archiv, Stavba, Misto, Investor, Datum, Poznamka;
};

enum { ZAK_OK = 0, ZAK_NELZE_OTEVRIT = 1, ZAK_NENI_ZAK = 2, ZAK_NELZE_ZAPSAT = 3 };
// Reads a job-data file; keys it does not hold stay as they were. On
// ZAK_NELZE_OTEVRIT the reason holds the system's text.
int CtiSouborZakazky(const char* path, structUdajeZakazky& udaje, CString& reason);
// Writes a job-data file anew, through a temporary file: ZAK_OK, or
// ZAK_NELZE_ZAPSAT with the reason when the file could not be saved (the
// temporary file could not be made, or the writing failed); the old file then
// keeps its bytes.
int ZapisSouborZakazky(const char* path, const structUdajeZakazky& udaje, CString& reason);

// The first line of every job-data file.
extern const char* const ZAK_ZNACKA;
