"""Converts workbooks of xls_cases.txt to CSV with headless LibreOffice and compares texts and numbers.

Usage: check_libreoffice.py CASES_TABLE FOLDER. Exit code 0 only when LibreOffice opens every
converted workbook and each sheet's CSV matches the table."""
import csv
import glob
import math
import os
import shutil
import subprocess
import sys
import tempfile

from xls_cases import read_books

CONVERTED = ("dva_listy.xls", "sst.xls")  # both sheets of the first; the long shared strings of the second
CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
failures = []


def same(got, want):
    if isinstance(want, str):
        return got == want
    try:
        return math.isclose(float(got), want, rel_tol=1e-14, abs_tol=0)
    except ValueError:
        return False


def compare(book, sheet, rows):
    height = max([r for r, _ in sheet.cells] + [len(rows) - 1]) + 1
    for r in range(height):
        row = rows[r] if r < len(rows) else []
        width = max([c for rr, c in sheet.cells if rr == r] + [len(row) - 1]) + 1
        for c in range(width):
            got = row[c] if c < len(row) else ""
            want = sheet.cells.get((r, c))
            if not (same(got, want) if want is not None else got == ""):
                failures.append("%s: %s!(%d,%d) %r, expected %r" % (book.file, sheet.name, r, c, got[:80], want))


# UTF-8 file names and a decimal point in the CSV, whatever locale the tests run in.
def convert(folder, book, work):
    result = subprocess.run(
        ["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
         "--convert-to", CSV_FILTER, "--outdir", work, os.path.join(folder, book.file)],
        capture_output=True, text=True, timeout=240, env=dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8"))
    stem = os.path.splitext(book.file)[0]
    for sheet in book.sheets:
        path = os.path.join(work, "%s-%s.csv" % (stem, sheet.name))
        if not os.path.exists(path):
            failures.append("%s: no CSV of sheet %s (%s%s; files: %s)" % (
                book.file, sheet.name, result.stdout.strip(), result.stderr.strip(),
                [os.path.basename(p) for p in glob.glob(os.path.join(work, "*.csv"))]))
            continue
        with open(path, encoding="utf-8", newline="") as f:
            compare(book, sheet, list(csv.reader(f)))


def main():
    if not shutil.which("soffice"):
        print("LibreOffice (soffice) is missing: install libreoffice-calc-nogui (tools/setup.sh)")
        return 1
    books = [b for b in read_books(sys.argv[1]) if b.file in CONVERTED]
    with tempfile.TemporaryDirectory() as work:
        for book in books:
            convert(sys.argv[2], book, work)
    for failure in failures[:50]:
        print(failure)
    print("%d workbooks converted, %d failures" % (len(books), len(failures)))
    return 1 if failures or len(books) != len(CONVERTED) else 0


if __name__ == "__main__":
    sys.exit(main())
