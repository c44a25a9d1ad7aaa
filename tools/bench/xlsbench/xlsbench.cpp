// Times the workbook writer on the export benchmark's sheet (see bench_xls.sh):
// ROWS rows of 8 columns, a text, three integers and four reals per row.
#include "xlswriter.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: xlsbench ROWS OUTPUT.xls\n");
    return 2;
  }
  const int rows = atoi(argv[1]);
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  CXlsWorkbook book;
  book.NewWorkbook(1);
  CXlsWorksheet* sheet = book.GetWorksheet(0);
  for (int r = 0; r < rows; r++) {
    sheet->Cell(r, 0)->SetText((L"Místnost č. " + std::to_wstring(r)).c_str());
    for (int c = 1; c < 4; c++) sheet->Cell(r, c)->SetNumber(r * c);
    for (int c = 4; c < 8; c++) sheet->Cell(r, c)->SetNumber(r / 7.0 + c);
  }
  bool saved = book.SaveAs(argv[2]);
  QueryPerformanceCounter(&end);
  printf("%.3f\n", double(end.QuadPart - start.QuadPart) / frequency.QuadPart);
  return saved ? 0 : 1;
}
