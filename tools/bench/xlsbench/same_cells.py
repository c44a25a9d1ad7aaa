"""Exit code 0 when two workbooks hold the same sheets, cells (type and value) and column widths,
as python3-xlrd reads them. Usage: same_cells.py A.xls B.xls"""
import sys

import xlrd


def content(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    result = []
    for s in book.sheets():
        cells = {(r, c): (s.cell_type(r, c), s.cell_value(r, c)) for r in range(s.nrows) for c in range(s.ncols)
                 if s.cell_type(r, c) not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)}
        widths = {c: info.width for c, info in s.colinfo_map.items()}
        result.append((s.name, cells, widths))
    return result


a, b = content(sys.argv[1]), content(sys.argv[2])
if a != b:
    print("the workbooks differ: sheets %r and %r" % ([s[0] for s in a], [s[0] for s in b]))
    sys.exit(1)
print("same cells: %s" % ", ".join("%s %d cells" % (s[0], len(s[1])) for s in a))
