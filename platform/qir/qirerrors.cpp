/*
 * Turns an error code and its info record into a level and a Czech sentence, and passes errors on
 * to the callbacks. ErrorText picks a builder by code, and the builders leave out the parts whose
 * field still holds its unknown value from EmptyErrorInfo. ReportError sends only the code and the
 * record; it builds no text itself.
 */
#include "qirerrors.h"

#include <stdio.h>

#include "qirengine.h"

namespace qir {
namespace {

std::wstring Number(int value) { return std::to_wstring(value); }

// Hundredths of a millimetre with the decimal comma.
std::wstring Millimetres(int hundredths) {
  wchar_t text[32];
  // The remainder comes from the magnitude, so the minus sign appears once: -1250 gives "-12,50".
  swprintf(text, 32, L"%d,%02d", hundredths / 100, (hundredths < 0 ? -hundredths : hundredths) % 100);
  return text;
}

// Pages count from 1 with 0 as unknown, columns from 0 with -1 as unknown: page 3 and column 0
// give " (strana 3, sloupec 1)". With nothing known the result is empty, so callers append it
// without a test.
std::wstring Where(const QIRErrorInfoW& info, bool withColumn) {
  std::wstring where;
  if (info.page > 0) where = L"strana " + Number(info.page);
  if (withColumn && info.column >= 0) where += (where.empty() ? L"" : L", ") + (L"sloupec " + Number(info.column + 1));
  return where.empty() ? where : L" (" + where + L")";
}

std::wstring TableTooWide(const QIRErrorInfoW& info) {
  std::wstring text = info.table > 0 ? L"Tabulka č. " + Number(info.table) : L"Tabulka";
  text += L" se nevejde na šířku stránky" + Where(info, true) + L".";
  if (info.needed > 0)
    text += L" Potřebuje " + Millimetres(info.needed) + L" mm, k dispozici je " + Millimetres(info.available) + L" mm.";
  return text;
}

std::wstring RowTooTall(const QIRErrorInfoW& info) {
  std::wstring text = info.row >= 0 ? L"Řádek č. " + Number(info.row + 1) : L"Řádek";
  if (info.table > 0) text += L" tabulky č. " + Number(info.table);
  return text + L" je vyšší než tisková plocha stránky" + Where(info, false) + L" a vytiskne se oříznutý.";
}

std::wstring FrameTooTall(const QIRErrorInfoW& info) {
  // Every place other than 2, including the 0 of an empty record, reads as the header.
  std::wstring what = info.place == 2 ? L"Zápatí stránky" : L"Záhlaví stránky";
  return what + L" je vyšší, než dovolují okraje stránky" + Where(info, false) + L".";
}

// Brings its own leading space, so a null or empty text leaves no gap in the sentence.
std::wstring Quoted(const wchar_t* text) { return text && *text ? L" „" + std::wstring(text) + L"“" : L""; }

}  // namespace

int ErrorLevel(int code) {
  switch (code) {
    case QIR_ERROR_TABLE_TOO_WIDE:
    case QIR_ERROR_ROW_TOO_TALL:
    case QIR_ERROR_FRAME_TOO_TALL: return QIR_LEVEL_WARNING;
    case QIR_ERROR_NO_PRINTER: return QIR_LEVEL_NOTICE;
    case QIR_ERROR_WRITE_FAILED: return QIR_LEVEL_ERROR;
    default: return 0;
  }
}

std::wstring ErrorText(int code, const QIRErrorInfoW* given) {
  const QIRErrorInfoW info = given ? *given : EmptyErrorInfo();
  switch (code) {
    case QIR_ERROR_TABLE_TOO_WIDE: return TableTooWide(info);
    case QIR_ERROR_ROW_TOO_TALL: return RowTooTall(info);
    case QIR_ERROR_FRAME_TOO_TALL: return FrameTooTall(info);
    case QIR_ERROR_NO_PRINTER: return L"Není k dispozici žádná tiskárna" + Quoted(info.text) + L".";
    case QIR_ERROR_WRITE_FAILED: return L"Soubor" + Quoted(info.text) + L" se nepodařilo zapsat.";
    default: return L"Neznámá chyba tiskového modulu č. " + Number(code) + L".";
  }
}

QIRErrorInfoW EmptyErrorInfo() {
  QIRErrorInfoW info = {};
  // Zero is a valid index for these two, so it cannot stand for unknown.
  info.column = info.row = -1;
  return info;
}

void ReportError(Document* document, int code, const QIRErrorInfoW& info) {
  // Take both callbacks first: either callback may delete the document.
  QIRDocErrorCallbackW own = document ? document->errorCallback : nullptr;
  void* user = document ? document->errorUser : nullptr;
  QIRDOC handle = document ? static_cast<QIRDOC>(document->handle()) : nullptr;
  QIRErrorCallbackW global = Engine::Get().errorCallback;
  // The process-wide callback runs in addition to this one, not instead of it, and gets neither
  // the handle nor the user pointer.
  if (own) own(handle, code, &info, user);
  if (global) global(code, &info);
}

}  // namespace qir
