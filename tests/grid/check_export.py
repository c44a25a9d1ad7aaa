"""Reads the grid's exported workbooks with Debian's xlrd and compares each with the expectation that
the export test wrote beside it ("<file>.expect", code page 1250); converts one of them to CSV with
headless LibreOffice and compares that too.

Usage: check_export.py FOLDER. Exit code 0 only when every workbook reads back as expected.

Expectation lines (tab-separated): "sheet NAME" starts a sheet; "text R C TEXT", "number R C VALUE",
"width C WIDTH", "nowidths" (no width set), "size ROWS COLUMNS"; a first line "partial" checks only the
listed cells and sizes, otherwise every other cell must be empty."""
import csv
import glob
import io
import math
import os
import shutil
import subprocess
import sys
import tempfile

import xlrd

CONVERTED = "pojmenovany.xls"
CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
EXPECTED_BOOKS = {"pojmenovany.xls", "bez_jednotek.xls", "nepojmenovany.xls", "bez_listu.xls", "legenda.xls",
                  "radky.xls", "sloupce.xls"}
failures = []


class Sheet:
    def __init__(self, name):
        self.name = name
        self.cells = {}
        self.widths = {}
        self.no_widths = False
        self.size = None


def read_expectation(path):
    partial, sheets = False, []
    with open(path, encoding="cp1250", newline="") as f:
        for line in f.read().split("\n"):
            if not line:
                continue
            fields = line.split("\t")
            kind = fields[0]
            if kind == "partial":
                partial = True
            elif kind == "sheet":
                sheets.append(Sheet(fields[1]))
            elif kind == "text":
                sheets[-1].cells[(int(fields[1]), int(fields[2]))] = fields[3]
            elif kind == "number":
                sheets[-1].cells[(int(fields[1]), int(fields[2]))] = float(fields[3])
            elif kind == "width":
                sheets[-1].widths[int(fields[1])] = int(fields[2])
            elif kind == "nowidths":
                sheets[-1].no_widths = True
            elif kind == "size":
                sheets[-1].size = (int(fields[1]), int(fields[2]))
    return partial, sheets


def expected_value(want):
    if want is None:
        return (xlrd.XL_CELL_EMPTY, "")
    if isinstance(want, str):
        return (xlrd.XL_CELL_TEXT, want)
    return (xlrd.XL_CELL_NUMBER, want)


def check_sheet(book, sheet, xsheet, partial):
    where = "%s!%s" % (book, sheet.name)
    if sheet.size and (xsheet.nrows, xsheet.ncols) != sheet.size:
        failures.append("%s: %d x %d cells, expected %d x %d" % ((where, xsheet.nrows, xsheet.ncols) + sheet.size))
    cells = set(sheet.cells)
    if not partial:
        cells |= {(r, c) for r in range(xsheet.nrows) for c in range(xsheet.ncols)
                  if xsheet.cell_type(r, c) != xlrd.XL_CELL_EMPTY}
    for r, c in sorted(cells):
        inside = r < xsheet.nrows and c < xsheet.ncols
        got = (xsheet.cell_type(r, c), xsheet.cell_value(r, c)) if inside else (xlrd.XL_CELL_EMPTY, "")
        if got[0] == xlrd.XL_CELL_BLANK:
            got = (xlrd.XL_CELL_EMPTY, "")
        want = expected_value(sheet.cells.get((r, c)))
        if got != want:
            failures.append("%s(%d,%d): %r, expected %r" % (where, r, c, repr(got)[:80], repr(want)[:80]))
    for c, width in sheet.widths.items():
        info = xsheet.colinfo_map.get(c)
        if info is None or info.width != width:
            failures.append("%s: column %d width %s, expected %d" % (where, c, info and info.width, width))
    if sheet.no_widths and xsheet.colinfo_map:
        failures.append("%s: widths set: %r" % (where, sorted(xsheet.colinfo_map)))


def check_book(folder, name):
    partial, sheets = read_expectation(os.path.join(folder, name + ".expect"))
    log = io.StringIO()
    xbook = xlrd.open_workbook(os.path.join(folder, name), formatting_info=True, logfile=log)
    if "WARNING" in log.getvalue() or "ERROR" in log.getvalue():
        failures.append("%s: xlrd complains: %s" % (name, log.getvalue().strip()))
    names = [s.name for s in sheets]
    if xbook.sheet_names() != names:
        failures.append("%s: sheets %r, expected %r" % (name, xbook.sheet_names(), names))
        return sheets
    for sheet, xsheet in zip(sheets, xbook.sheets()):
        check_sheet(name, sheet, xsheet, partial)
    return sheets


def same(got, want):
    if isinstance(want, str):
        return got == want
    try:
        return math.isclose(float(got), want, rel_tol=1e-12)
    except ValueError:
        return False


def check_libreoffice(folder, name, sheets):
    if not shutil.which("soffice"):
        failures.append("LibreOffice (soffice) is missing: install libreoffice-calc-nogui (tools/setup.sh)")
        return
    with tempfile.TemporaryDirectory() as work:
        result = subprocess.run(
            ["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
             "--convert-to", CSV_FILTER, "--outdir", work, os.path.join(folder, name)],
            capture_output=True, text=True, timeout=240, env=dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8"))
        stem = os.path.splitext(name)[0]
        for sheet in sheets:
            path = os.path.join(work, "%s-%s.csv" % (stem, sheet.name))
            if not os.path.exists(path):
                failures.append("%s: LibreOffice wrote no CSV of %s (%s%s; %s)" % (
                    name, sheet.name, result.stdout.strip(), result.stderr.strip(),
                    [os.path.basename(p) for p in glob.glob(os.path.join(work, "*"))]))
                continue
            with open(path, encoding="utf-8", newline="") as f:
                rows = list(csv.reader(f))
            for (r, c), want in sheet.cells.items():
                got = rows[r][c] if r < len(rows) and c < len(rows[r]) else ""
                if not same(got, want):
                    failures.append("%s (LibreOffice): %s!(%d,%d) %r, expected %r" % (
                        name, sheet.name, r, c, got[:60], want if isinstance(want, float) else want[:60]))


def main():
    folder = sys.argv[1]
    books = sorted(os.path.basename(p)[:-len(".expect")] for p in glob.glob(os.path.join(folder, "*.xls.expect")))
    missing = EXPECTED_BOOKS - set(books)
    if missing:
        failures.append("the export test wrote no %s" % sorted(missing))
    for name in books:
        sheets = check_book(folder, name)
        if name == CONVERTED:
            check_libreoffice(folder, name, sheets)
    for failure in failures[:50]:
        print(failure)
    print("%d workbooks read, %d failures" % (len(books), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
