/*
 * Lays out the recurring tables of a printed job through the engine's table calls. VytvorHeader
 * and VytvorPaticku attach theirs to a document, VytvorHlavicku adds its own to a text object;
 * each creates and styles a table and fills cells that Bunka opens as text. Header and title block
 * labels go through Popisek, which reads g_JazykTisku at the call, so the language must be set
 * before. The footer takes its texts from the shared print data after LoadPrintData. The shared
 * lines used for the borders are made by PDCreateLines, which has to run first.
 */
#include "Hlavicka.h"

#include <stdio.h>
#include <string.h>

#include "PrintDocument.h"
#include "PrintMarkup.h"
#include "UdajeProTisk.h"
#include "pstring.h"

int g_JazykTisku = 0;

namespace {

const char kPismo[] = "Arial";
const int kZnakovaSada = 238;

// The values index the columns of kPopisky, and LPocet is their number. A new label needs the same
// place here and in all four language rows, or the texts behind it shift.
enum { LStavba, LMisto, LZadavatel, LZpracovatel, LZakazka, LProjektant, LDatum, LTelefon, LDatumTisku, LPocet };
const char* const kPopisky[4][LPocet] = {
    {"Stavba:", "Místo:", "Zadavatel:", "Zpracovatel:", "Zakázka:", "Projektant:", "Datum:", "Telefon:",
     "Datum tisku: "},
    {"Baustelle:", "Ort:", "Einsender:", "Verarbeiter:", "Projekt:", "Projektant:", "Datum:", "Telefon:",
     "Druckdatum: "},
    {"Building:", "Place:", "Client:", "Processor:", "The order:", "Designer:", "Date:", "Telephone:",
     "Printing date: "},
    {"Stavba:", "Miesto", "Zadávateľ:", "Spracovatel:", "Zakázka:", "Projektant:", "Dátum:", "Telefon:",
     "Dátum tlače: "},
};

// A language outside 0 to 3 falls back to row 0, so 7 prints Czech labels. ktery is not checked
// and must be below LPocet.
const char* Popisek(int ktery) {
  int jazyk = (g_JazykTisku >= 0 && g_JazykTisku < 4) ? g_JazykTisku : 0;
  return kPopisky[jazyk][ktery];
}

// Takes the column before the row, the opposite of the order in the pole list of VytvorHlavicku.
QIRTEXT Bunka(QIRTABLE table, int column, int row) {
  return static_cast<QIRTEXT>(PSTableGetCell(table, 0, column, row, QIR_CELL_TEXT, nullptr));
}

// The two-cell row of the header: the left cell starts, the right cell ends.
QIRTABLE RadekHlavicky(QIRTABLE table, int row) {
  // Two columns and one row. Each header line is a table of its own inside the single column of
  // the outer table.
  QIRShape tvar = {2, 1, 0, 0};
  QIRTABLE vnorena = static_cast<QIRTABLE>(PSTableGetCell(table, 0, 0, row, QIR_CELL_TABLE, &tvar));
  PSTableSetSwitchA(vnorena, 1);
  PSTableSetBorders(vnorena, 0, 0, 0, 1, 0, 31, g_hLineDefault, 1);
  PSTableSetCellAlignment(vnorena, 0, 0, 0, 2, 3, 0);
  PSTableSetCellAlignment(vnorena, 0, 1, 0, 3, 3, 0);
  return vnorena;
}

// The user's short date, or day.month.year when the system cannot format it.
void DatumTisku(const SYSTEMTIME* datum, char* buffer, int size) {
  // Declared outside the if because datum may point to it until the end of the function.
  SYSTEMTIME ted;
  if (!datum) {
    GetLocalTime(&ted);
    datum = &ted;
  }
  // GetDateFormatA answers 0 on failure, also when the buffer is too small. The fallback has no
  // leading zeros: 5 March 2024 becomes 5.3.2024.
  if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, datum, nullptr, buffer, size) <= 0)
    snprintf(buffer, size, "%d.%d.%d", datum->wDay, datum->wMonth, datum->wYear);
}

}  // namespace

void VytvorHeader(QIRDOC document, const structHeader* header, const char* title, int printDate,
                  const SYSTEMTIME* date) {
  // One column and three rows, each filled below with a nested table from RadekHlavicky.
  QIRShape tvar = {1, 3, 0, 0};
  QIRTABLE table = PSCreateHeaderTable(document, QIR_PAGES_ALL, QIR_CELL_TABLE, &tvar);
  PSTableSetSwitchA(table, 1);
  PSTableSetFontA(table, kPismo, kZnakovaSada, 3.5, 0, 1);
  PSTableSetBorders(table, 0, 0, 0, 0, 2, 31, g_hLineDefault, 1);
  PSTableSetBorders(table, 0, 0, 0, 0, 2, 8, g_hLine04, 1);

  QIRTABLE radek = RadekHlavicky(table, 0);
  QIRTEXT vlevo = Bunka(radek, 0, 0);
  PSTextSetFontA(vlevo, kPismo, kZnakovaSada, 4.0, 1);
  PSTextSetOption(vlevo, 1);
  PSTextSetStyle(vlevo, 1);
  PSTextAddTextA(vlevo, title);
  char program[80];
  // With full fields this takes 20 + 3 + 10 + 1 = 34 characters of the 80.
  snprintf(program, sizeof program, "%s v.%s ", header->NazevProgramu, header->Verze);
  PSTextAddTextA(Bunka(radek, 1, 0), program);

  radek = RadekHlavicky(table, 1);
  PSTextAddTextA(Bunka(radek, 0, 0), header->Text1);
  // Without printDate the right cell of this row stays empty and date is not used.
  if (printDate) {
    QIRTEXT vpravo = Bunka(radek, 1, 0);
    PSTextSetOption(vpravo, 1);
    PSTextClearStyle(vpravo, 1);
    char datum[80];
    DatumTisku(date, datum, sizeof datum);
    PSTextAddTextA(vpravo, Popisek(LDatumTisku));
    PSTextAddTextA(vpravo, datum);
  }

  radek = RadekHlavicky(table, 2);
  PSTextAddTextA(Bunka(radek, 0, 0), header->Text2);
  // Both branches fill the same cell, column 1 of row 0 in the nested table. Without a valid print
  // font the text goes in as it stands, with its mark-up unprocessed.
  if (g_PrintFont.valid)
    PDCellPrintf(radek, 0, 1, 0, header->Text3);
  else
    PSTextAddTextA(Bunka(radek, 1, 0), header->Text3);
  PSSetHeaderDistance(document, 4.0, 1);
}

void VytvorPaticku(QIRDOC document) {
  // Four columns and one row: name, e-mail or web, telephone, page number.
  QIRShape tvar = {4, 1, 0, 0};
  QIRTABLE table = PSCreateFooterTable(document, QIR_PAGES_ALL, QIR_CELL_TABLE, &tvar);
  PSTableSetFontA(table, kPismo, kZnakovaSada, 3.5, 0, 1);
  PSTableSetBorders(table, 0, 0, 0, 3, 0, 31, g_hLineDefault, 1);
  PSTableSetBorders(table, 0, 0, 0, 3, 0, 4, g_hLine04, 1);
  PSTableSetSwitchA(table, 1);
  PSTableSetCellAlignment(table, 0, 0, 0, 2, 1, 0);
  PSTableSetCellAlignment(table, 0, 1, 0, 1, 1, 0);
  PSTableSetCellAlignment(table, 0, 2, 0, 1, 1, 0);
  PSTableSetCellAlignment(table, 0, 3, 0, 3, 1, 0);
  PSTableSetPadding(table, 0, 0, 0, 3, 0, 4, 0.5);

  // Has to come before the reads of g_UdajeProTisk below.
  LoadPrintData();
  const structUdajeProTisk& udaje = g_UdajeProTisk;
  // The index fields choose what each cell shows; a value not tested here leaves the cell empty.
  // An empty telephone also drops its "Tel.: " prefix.
  if (udaje.index1 == 1) PSTextAddTextA(Bunka(table, 0, 0), udaje.Projektant);
  if (udaje.index1 == 2) PSTextAddTextA(Bunka(table, 0, 0), udaje.Zpracovatel);
  if (udaje.index2 == 1) PSTextAddTextA(Bunka(table, 1, 0), udaje.Email);
  if (udaje.index2 == 2) PSTextAddTextA(Bunka(table, 1, 0), udaje.Web);
  if (udaje.index3 == 1 && udaje.Telefon[0]) {
    QIRTEXT telefon = Bunka(table, 2, 0);
    PSTextAddTextA(telefon, "Tel.: ");
    PSTextAddTextA(telefon, udaje.Telefon);
  }
  QIRTEXT strana = Bunka(table, 3, 0);
  PSTextAddPageNumber(strana);
  // Non-breaking spaces around the slash keep number and count on one line: page 3 of 12 reads "3
  // / 12".
  PSTextAddTextA(strana, "\xA0/\xA0");
  PSTextAddPageCount(strana);
  PSSetFooterDistance(document, 4.0, 1);
}

void VytvorHlavicku(QIRTEXT text, const structHlavicka* h) {
  QIRShape tvar = {4, 6, 0, 0};
  QIRTABLE table = PSTextAddTable(text, QIR_CELL_TABLE, &tvar);
  PSTableSetSwitchA(table, 1);
  PSTableSetSwitchB(table, 1);
  PSTableSetFontA(table, kPismo, kZnakovaSada, 3.5, 0, 1);
  PSTableSetColumnWidth(table, 0, 1, 0.0, 1, 0.0);
  PSTableSetColumnWidth(table, 1, 1, 40.0, 5, 0.0);
  PSTableSetColumnWidth(table, 2, 1, 0.0, 1, 0.0);
  PSTableSetColumnWidth(table, 3, 3, 0.0, 5, 0.0);
  PSTableSetPadding(table, 0, 0, 0, 3, 5, 12, 0.5);
  PSTableSetPadding(table, 0, 0, 0, 0, 5, 2, 2.0);
  PSTableSetPadding(table, 0, 2, 0, 2, 5, 3, 2.0);
  // Rows 0 and 2 hold a single long text each, so columns 1 to 3 become one cell there; the pole
  // list therefore has no entries for their columns 2 and 3.
  PSTableMergeCells(table, 0, 1, 0, 3, 0);
  PSTableMergeCells(table, 0, 1, 2, 3, 2);
  PSTableSetBorders(table, 0, 0, 0, 3, 5, 31, g_hLineDefault, 1);
  PSTableSetBorders(table, 0, 0, 2, 3, 2, 4, g_hLine01, 1);
  PSTableSetBorders(table, 0, 0, 0, 3, 5, 12, g_hLine04, 1);
  PSTableSetAlignment(table, 0, 0, 0, 3, 5, 2, 2, 0);

  struct Pole {
    int row, column;
    const char* text;
  };
  // Holds pointers into h and the label table, not copies. The processor's name is missing here
  // because its cell gets a style first, below.
  const Pole pole[] = {
      {0, 0, Popisek(LStavba)},      {0, 1, h->Stavba},
      {1, 0, Popisek(LMisto)},       {1, 1, h->Misto},      {1, 2, Popisek(LZadavatel)}, {1, 3, h->Zadavatel},
      {2, 0, Popisek(LZpracovatel)},
      {3, 0, Popisek(LZakazka)},     {3, 1, h->Zakazka},    {3, 2, "Archiv:"},           {3, 3, h->Archiv},
      {4, 0, Popisek(LProjektant)},  {4, 1, h->Projektant}, {4, 2, Popisek(LDatum)},     {4, 3, h->Datum},
      {5, 0, "E-mail:"},             {5, 1, h->Email},      {5, 2, Popisek(LTelefon)},   {5, 3, h->Telefon},
  };
  for (const Pole& p : pole) PSTextAddTextA(Bunka(table, p.column, p.row), p.text);
  QIRTEXT zpracovatel = Bunka(table, 1, 2);
  PSTextSetStyle(zpracovatel, 1);
  PSTextAddTextA(zpracovatel, h->Zpracovatel);
  // Set on the text that received the table, not on the table itself.
  PSTextSetSpacing(text, 0.0, 4.0, 1, 1);
}
