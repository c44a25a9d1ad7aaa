"""The same sheet as xlsbench.cpp, written by python3-xlwt; prints the seconds taken."""
import sys
import time

import xlwt

rows, path = int(sys.argv[1]), sys.argv[2]
start = time.perf_counter()
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("List1")
for r in range(rows):
    sheet.write(r, 0, "Místnost č. %d" % r)
    for c in range(1, 4):
        sheet.write(r, c, r * c)
    for c in range(4, 8):
        sheet.write(r, c, r / 7.0 + c)
book.save(path)
print("%.3f" % (time.perf_counter() - start))
