#!/usr/bin/env python3
"""Reads the workbooks that veluna_page_tests exported from the items page's
grids with Debian's xlrd and compares the amounts on each sheet's last row
with the expectation written beside it (<file>.expect: "COLUMN<TAB>VALUE" a
line, columns counted from 0).

Usage: check_workbook.py FOLDER. Exit code 0 only when every amount is held."""
import glob
import os
import sys

import xlrd


def main():
    folder = sys.argv[1]
    failures = []
    expectations = sorted(glob.glob(os.path.join(folder, "*.xls.expect")))
    if not expectations:
        failures.append("no workbooks in %s" % folder)
    for expect in expectations:
        book = expect[: -len(".expect")]
        sheet = xlrd.open_workbook(book).sheet_by_index(0)
        with open(expect, encoding="ascii") as f:
            for line in f.read().split("\n"):
                if not line:
                    continue
                column, value = line.split("\t")
                got = sheet.cell_value(sheet.nrows - 1, int(column))
                if got != float(value):
                    failures.append("%s: column %s holds %r, expected %s" % (os.path.basename(book), column, got, value))
    for failure in failures:
        print(failure)
    print("%d workbooks read, %d failures" % (len(expectations), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
