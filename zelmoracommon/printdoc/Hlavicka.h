// The frame of every printed document of a job: the page header, the page
// footer with the processor's contact data and the title block at the top of
// the body.
#pragma once

#include <windows.h>

#include "qirapi.h"

// The page header record.
struct structHeader {
  char NazevProgramu[21];
  char Verze[11];
  char Text1[71];
  char Text2[128];
  char Text3[128];   // mark-up once a print font was set
};
static_assert(sizeof(structHeader) == 359, "page header record");

// The title block record: fixed-width texts in this order.
struct structHlavicka {
  char Zpracovatel[131];
  char Stavba[131];
  char Misto[56];
  char Rezerva[56];      // not printed
  char Zadavatel[56];
  char Projektant[56];
  char Archiv[128];
  char Datum[11];
  char Zakazka[128];
  char Web[56];          // not printed
  char Email[56];
  char Telefon[56];
};
static_assert(sizeof(structHlavicka) == 921, "title block record");
static_assert(offsetof(structHlavicka, Zakazka) == 625, "title block record");

// Label language of the header and the title block: 0 Czech, 1 German,
// 2 English, 3 Slovak.
extern int g_JazykTisku;

// date null: now.
void VytvorHeader(QIRDOC document, const structHeader* header, const char* title, int printDate,
                  const SYSTEMTIME* date);
void VytvorPaticku(QIRDOC document);
void VytvorHlavicku(QIRTEXT text, const structHlavicka* titleBlock);
