"""Reads every workbook of xls_cases.txt with Debian's xlrd and compares it with the table.

Usage: check_xlrd.py CASES_TABLE FOLDER. Exit code 0 only when every workbook reads back exactly."""
import io
import os
import sys

import xlrd
import xlrd.compdoc

from xls_cases import read_books

FAT_IN_HEADER = 109 * 128 * 512  # bytes the header's own sector table can reach
failures = []


def fail(book, message):
    failures.append("%s: %s" % (book.file, message))


def check_cell(book, sheet, xsheet, r, c, want):
    xcell = xsheet.cell(r, c) if r < xsheet.nrows and c < xsheet.ncols else None
    got = (xcell.ctype, xcell.value) if xcell else (xlrd.XL_CELL_EMPTY, "")
    if want is None:
        expected = (xlrd.XL_CELL_EMPTY, "")
    elif isinstance(want, str):
        expected = (xlrd.XL_CELL_TEXT, want)
    else:
        expected = (xlrd.XL_CELL_NUMBER, want)
    if got != expected:
        fail(book, "%s!(%d,%d): %s, expected %s" % (sheet.name, r, c, repr(got)[:100], repr(expected)[:100]))


def check_sheet(book, sheet, xsheet):
    rows = max((r for r, _ in sheet.cells), default=-1) + 1
    columns = max((c for _, c in sheet.cells), default=-1) + 1
    if (xsheet.nrows, xsheet.ncols) != (rows, columns):
        fail(book, "%s: %d x %d cells, expected %d x %d" % (sheet.name, xsheet.nrows, xsheet.ncols, rows, columns))
    for r in range(rows):
        for c in range(columns):
            check_cell(book, sheet, xsheet, r, c, sheet.cells.get((r, c)))
    for c, width in sheet.widths.items():
        info = xsheet.colinfo_map.get(c)
        if info is None or info.width != width:
            fail(book, "%s: column %d width %s, expected %d" % (sheet.name, c, info and info.width, width))


def workbook_stream(data):
    return xlrd.compdoc.CompDoc(data, logfile=io.StringIO()).get_named_stream("Workbook")


def continue_records_after_sst(data):
    """How many CONTINUE records follow the shared string table in the globals."""
    stream = workbook_stream(data)
    pos, previous, count = 0, None, 0
    while pos + 4 <= len(stream):
        kind = int.from_bytes(stream[pos:pos + 2], "little")
        size = int.from_bytes(stream[pos + 2:pos + 4], "little")
        if kind == 0x003C and previous in (0x00FC, 0x003C):
            count += 1
        elif kind == 0x000A:
            break
        if kind != 0x003C:
            previous = kind
        pos += 4 + size
    return count


def check_book(folder, book):
    path = os.path.join(folder, book.file)
    data = open(path, "rb").read()
    log = io.StringIO()
    xbook = xlrd.open_workbook(file_contents=data, formatting_info=True, logfile=log)
    if "WARNING" in log.getvalue() or "ERROR" in log.getvalue():
        fail(book, "xlrd complains: " + log.getvalue().strip())
    if xbook.biff_version != 80 or xbook.codepage != 1200:
        fail(book, "BIFF %s, code page %s" % (xbook.biff_version, xbook.codepage))
    names = [s.name for s in book.sheets]
    if xbook.sheet_names() != names:
        fail(book, "sheets %r, expected %r" % (xbook.sheet_names(), names))
        return data
    for sheet, xsheet in zip(book.sheets, xbook.sheets()):
        check_sheet(book, sheet, xsheet)
    return data


def check_sizes(folder, books):
    """The size cases: each needs a different part of the format."""
    by_file = {b.file: b for b in books}
    size = os.path.getsize(os.path.join(folder, "velky.xls"))
    with open(os.path.join(folder, "maly.xls"), "rb") as f:
        content = len(workbook_stream(f.read()).rstrip(b"\0"))
    if content >= 4096:
        fail(by_file["maly.xls"], "the small workbook's records take %d bytes, not under 4,096" % content)
    if size <= FAT_IN_HEADER:
        fail(by_file["velky.xls"], "only %d bytes: the extended sector table is not needed" % size)
    with open(os.path.join(folder, "velky.xls"), "rb") as f:
        difat_sectors = int.from_bytes(f.read(76)[72:76], "little")
    if difat_sectors == 0:
        fail(by_file["velky.xls"], "no extended sector table")
    if by_file["velky.xls"].sheets[0].cells and max(r for r, _ in by_file["velky.xls"].sheets[0].cells) != 65535:
        fail(by_file["velky.xls"], "the case table no longer fills 65,536 rows")
    with open(os.path.join(folder, "sst.xls"), "rb") as f:
        continues = continue_records_after_sst(f.read())
    if continues < 3:
        fail(by_file["sst.xls"], "the shared strings take only %d CONTINUE records" % continues)


def main():
    books = read_books(sys.argv[1])
    for book in books:
        check_book(sys.argv[2], book)
    check_sizes(sys.argv[2], books)
    for failure in failures:
        print(failure)
    print("%d workbooks read, %d failures" % (len(books), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
