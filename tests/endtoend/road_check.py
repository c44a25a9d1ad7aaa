#!/usr/bin/env python3
"""Reads what endtoend_road_tests left in its output folder: the grids of
"Radiátory" and "Sumarizace" as the pages showed them (radiators.txt,
summary.txt: one row a line, cells by tabs, code page 1250), the job's
rooms (job_before.txt), the budget printed to PDF (road.pdf) and the
radiators' grid exported to a workbook (road.xls).

The totals of "Sumarizace" are checked against sums worked out here from
the unit prices and counts the radiators' grid showed; the PDF must hold
the rooms, the radiators, their prices and the totals as the pages showed
them, have the pages worked out for it, none empty, and pass qpdf --check;
the workbook must hold the grid's cells.
With no rates on the road, every line offers at its price; the printed
budget names each body's line, model and type as the page does, and its own
catalogue row as its type in the radiator list and the bills.

Usage: road_check.py <output folder>"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pdfcheck import check, empty_pages, finish, page_lines, run  # noqa: E402

# Column ids of the radiators' grid and of the summary's calculation grid.
RAD_COUNT, RAD_TOS, RAD_UNIT_LIST, RAD_UNIT, RAD_TOTAL = "12", "10", "17", "18", "19"
SUM_NAME, SUM_COUNT, SUM_PRICES = "100", "101", ("102", "103", "104", "106")
TOTALS_ROW = "Součty"


def read_grid(path):
    """(column ids, rows as dicts id -> text)."""
    with open(path, encoding="cp1250") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    columns = [c for c in lines[0][1:] if c]
    rows = [dict(zip(columns, line[1:])) for line in lines[1:] if line[0] == "row"]
    return columns, rows


def number(text):
    """A number as a grid or a page shows it: spaces between thousands, a decimal comma."""
    return float(text.replace("\xa0", "").replace(" ", "").replace(",", "."))


def check_sums(radiators, summary):
    """The summary's totals against the unit prices times the counts, by hand."""
    count = 0
    total = 0.0
    for row in radiators:
        pieces, unit = int(row[RAD_COUNT]), number(row[RAD_UNIT])
        check(number(row[RAD_TOTAL]) == pieces * unit,
              "%s: %s pieces at %s show %s" % (row[RAD_TOS], pieces, unit, row[RAD_TOTAL]))
        check(number(row[RAD_UNIT_LIST]) >= unit, "%s: price after discount above the list price" % row[RAD_TOS])
        count += pieces
        total += pieces * unit
    check(len(radiators) == 3, "three bodies taken over, one a place: %d rows" % len(radiators))
    totals = [row for row in summary if row[SUM_NAME] == TOTALS_ROW]
    check(len(totals) == 1, "one totals row in the summary: %r" % summary)
    for row in totals:
        check(int(row[SUM_COUNT]) == count, "summary count %s, counted %d" % (row[SUM_COUNT], count))
        for column in SUM_PRICES:
            check(number(row[column]) == total,
                  "summary column %s shows %s, the prices sum to %g" % (column, row[column], total))
    return total


def printed_numbers(line):
    """The numbers of a line of pdftotext -layout: thousands split by one
    space, columns by more."""
    found = re.findall(r"(?<!\S)\d{1,3}(?: \d{3})*(?:,\d+)?(?!\S)|(?<!\S)\d+(?:,\d+)?(?!\S)", line)
    return [number(n) for n in found]


def line_with(lines, text):
    return next((line for line in lines if text in line), None)


def check_pdf(pdf, radiators, summary, rooms, total):
    check(os.path.exists(pdf), "no PDF %s" % pdf)
    qpdf = run("qpdf", "--check", pdf)
    check("No syntax or stream encoding errors found" in qpdf, "qpdf --check %s:\n%s" % (pdf, qpdf))
    text = run("pdftotext", "-layout", pdf, "-")
    lines = text.splitlines()
    for room in rooms:
        check(re.search(r"(^|\s)%s(\s|$)" % room, text), "room %s is not in the PDF" % room)
    # Each radiator's line: its count, unit price and price as the page showed them.
    for row in radiators:
        line = line_with(lines, row[RAD_TOS])
        check(line is not None, "radiator %s is not in the PDF" % row[RAD_TOS])
        shown = printed_numbers(line or "")
        for column in (RAD_COUNT, RAD_UNIT_LIST, RAD_UNIT, RAD_TOTAL):
            check(number(row[column]) in shown, "%s of %s (column %s) is not on its PDF line: %r"
                  % (row[column], row[RAD_TOS], column, line))
    # The totals line: the count and the prices the summary showed, and the hand-made sum.
    line = line_with(lines, TOTALS_ROW)
    check(line is not None, "no totals line in the PDF")
    shown = printed_numbers(line or "")
    for row in summary:
        if row[SUM_NAME] == TOTALS_ROW:
            for column in (SUM_COUNT,) + SUM_PRICES:
                check(number(row[column]) in shown, "total %s (column %s) is not on the PDF's totals line: %r"
                      % (row[column], column, line))
    check(total in shown, "the sum of the prices %g is not on the PDF's totals line: %r" % (total, line))


# ---- The offer and each body's row and type, worked out by hand --------------

RAD_LINE, RAD_TYPE, RAD_HEIGHT = "2", "4", "5"
SUM_SURCHARGED, SUM_OFFER = "103", "110"
# The sample radiator price list's brand and its model "TAMIR Kompakt": the
# model's line and type.
SAMPLE_BRAND, SAMPLE_LINE, SAMPLE_MODEL = "VELUNA radiátory", "TAMIR", "Kompakt"


def check_offer(summary, total):
    """No rates on the road: every line offers at its price with surcharges
    and the totals line offers the sum of the prices."""
    for row in summary:
        check(row[SUM_OFFER] == row[SUM_SURCHARGED] != "",
              "%s offers %r at the price %r" % (row[SUM_NAME], row[SUM_OFFER], row[SUM_SURCHARGED]))
        if row[SUM_NAME] == TOTALS_ROW and row[SUM_OFFER]:
            check(number(row[SUM_OFFER]) == total, "the offer %s, the prices sum to %g" % (row[SUM_OFFER], total))


def check_printed_offer(lines, count, total):
    """The printed totals line: the count, then the sum of the prices as the
    price, the price with surcharges, both bases and the offer; no rates, no
    commission, no discount."""
    line = line_with(lines, TOTALS_ROW) or ""
    check(printed_numbers(line) == [count] + [total] * 5,
          "the totals line should read %d and %g five times: %r" % (count, total, line))


def own_row(radiator):
    """The sample price list names a row by its type and height ("Kompakt
    22/600"), and a body by its row and length ("Kompakt 22/600/1200")."""
    return "%s %s/%s" % (SAMPLE_MODEL, radiator[RAD_TYPE], radiator[RAD_HEIGHT])


def check_rows_and_types(lines, radiators):
    """The radiators' table prints the line, model and type the page shows;
    the radiator list, the group's bill and the job's bill (the lines that
    name the brand) print each body's own row as its type."""
    for row in radiators:
        tos = row[RAD_TOS]
        check(row[RAD_LINE] == SAMPLE_LINE, "%s: the page shows the line %r" % (tos, row[RAD_LINE]))
        check(tos.startswith(own_row(row) + "/"), "%s is not a body of the row %s" % (tos, own_row(row)))
        budget = r"^\s*\d+\s+%s\s+%s\s+%s\s.*%s" % (SAMPLE_LINE, SAMPLE_MODEL, row[RAD_TYPE], re.escape(tos))
        check(any(re.search(budget, line) for line in lines), "%s: no radiators' table line %s" % (tos, budget))
        listed = [line for line in lines if tos in line and SAMPLE_BRAND in line]
        check(len(listed) == 3, "%s in the radiator list and both bills: %r" % (tos, listed))
        for line in listed:
            check(re.search(r"\s%s\s+%s\s" % (re.escape(own_row(row)), re.escape(tos)), line),
                  "%s: the type is not %s: %r" % (tos, own_row(row), line))


# The printed budget's pages, worked out by hand from the road's job and the
# sections it chose: the budget (three items and the calculation) fills part
# of page 1; the dimensioning part starts a page, where the radiator list and
# the bill of the one group fit; the job total starts a page (ticking it
# ticks its "Nová stránka"), and the room list of two rooms follows it there.
PAGE_HEADINGS = {
    1: ["Tělesa", "Výsledná kalkulace"],
    2: ["Dimenzování těles", "Seznam těles", "Kusovník"],
    3: ["Zakázka celkem", "Seznam místností"],
}


def check_pages(pdf):
    """As many pages as worked out, none with nothing but its header and
    footer, each section's heading on its page."""
    pages = page_lines(pdf)
    check(len(pages) == len(PAGE_HEADINGS), "the PDF has %d pages, not %d" % (len(pages), len(PAGE_HEADINGS)))
    empty = empty_pages(pages)
    check(not empty, "page(s) %s of the PDF hold only the header and footer" % empty)
    for page, headings in PAGE_HEADINGS.items():
        for heading in headings:
            found = [n for n, lines in enumerate(pages, 1) if any(line.strip() == heading for line in lines)]
            check(found == [page], "%r on page(s) %s of the PDF, not on page %d" % (heading, found, page))


READ_BOOK = """
import json, sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(json.dumps([sheet.row_values(r) for r in range(sheet.nrows)]))
"""


def book_rows(book):
    """The first sheet's rows, read by xlrd under the first python3 on PATH
    that has it (a distribution's reader may live beside another python)."""
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        python = os.path.join(folder, "python3")
        if not os.access(python, os.X_OK):
            continue
        result = subprocess.run([python, "-c", READ_BOOK, book], capture_output=True, text=True)
        if result.returncode == 0:
            return json.loads(result.stdout)
    check(False, "no python3 on PATH reads %s with xlrd" % book)
    return []


def check_workbook(book, radiators):
    check(os.path.exists(book), "no workbook %s" % book)
    cells = set()
    for row in book_rows(book):
        for value in row:
            cells.add(value if isinstance(value, str) else float(value))
    for row in radiators:
        for column, text in row.items():
            if not text:
                continue
            try:
                wanted = number(text)
            except ValueError:
                wanted = text
            check(wanted in cells or text in cells,
                  "column %s %r of %s is not in the workbook" % (column, text, row[RAD_TOS]))


def main():
    folder = sys.argv[1]
    _, radiators = read_grid(os.path.join(folder, "radiators.txt"))
    _, summary = read_grid(os.path.join(folder, "summary.txt"))
    with open(os.path.join(folder, "job_before.txt"), encoding="cp1250") as f:
        rooms = [line.split()[1] for line in f if line.startswith(" room ")]
    check(rooms == ["101", "102"], "the job's rooms: %r" % rooms)
    total = check_sums(radiators, summary)
    check_pdf(os.path.join(folder, "road.pdf"), radiators, summary, rooms, total)
    check_offer(summary, total)
    pdf_lines = run("pdftotext", "-layout", os.path.join(folder, "road.pdf"), "-").splitlines()
    check_printed_offer(pdf_lines, sum(int(row[RAD_COUNT]) for row in radiators), total)
    check_rows_and_types(pdf_lines, radiators)
    check_pages(os.path.join(folder, "road.pdf"))
    check_workbook(os.path.join(folder, "road.xls"), radiators)
    finish()


if __name__ == "__main__":
    main()
