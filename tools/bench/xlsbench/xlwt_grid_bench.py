"""The grid export's workload written by python3-xlwt: reads the cells, widths and sheets of the
workbook that bench_export wrote (untimed, with xlrd), then writes the same with xlwt and prints
the seconds the writing took.

Usage: xlwt_grid_bench.py OURS.xls OUT.xls"""
import sys
import time

import xlrd
import xlwt

source, path = sys.argv[1], sys.argv[2]
book_in = xlrd.open_workbook(source, formatting_info=True)
sheets = []
for s in book_in.sheets():
    cells = [(r, c, s.cell_type(r, c), s.cell_value(r, c)) for r in range(s.nrows) for c in range(s.ncols)
             if s.cell_type(r, c) in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER)]
    widths = {c: info.width for c, info in s.colinfo_map.items()}
    sheets.append((s.name, cells, widths))

start = time.perf_counter()
book = xlwt.Workbook(encoding="utf-8")
for name, cells, widths in sheets:
    sheet = book.add_sheet(name)
    for r, c, _, value in cells:
        sheet.write(r, c, value)
    for c, width in widths.items():
        sheet.col(c).width = width
book.save(path)
print("%.3f" % (time.perf_counter() - start))
