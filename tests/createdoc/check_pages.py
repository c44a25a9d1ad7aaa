#!/usr/bin/env python3
"""Reads the reports that createdoc_tests wrote for every length of the
sample job's budget (breaks_[note_]<rows>.pdf, one accessory row more each) with
pdftotext: no page may hold only its header and footer, one more row adds
at most one page, and the rows moved the final calculation on to another
page at least once (the budget's end passed a page's end).

Usage: check_pages.py <output folder>"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pdfcheck import check, empty_pages, finish, page_lines  # noqa: E402

CALCULATION = "Výsledná kalkulace"


def main():
    folder = sys.argv[1]
    for series in ("breaks_note_", "breaks_"):
        check_series(sorted(glob.glob(os.path.join(folder, series + "[0-9]*.pdf")),
                            key=lambda path: int(re.search(r"(\d+)\.pdf$", path).group(1))))
    finish()


def check_series(reports):
    check(len(reports) > 1, "no reports: %s" % reports)
    counts, calculation = [], set()
    for pdf in reports:
        pages = page_lines(pdf)
        empty = empty_pages(pages)
        check(not empty, "%s: page(s) %s of %d hold only the header and footer"
              % (os.path.basename(pdf), empty, len(pages)))
        counts.append(len(pages))
        calculation |= {n for n, lines in enumerate(pages, 1) if any(CALCULATION in line for line in lines)}
    for i in range(1, len(reports)):
        check(counts[i - 1] <= counts[i] <= counts[i - 1] + 1,
              "%s has %d pages, one row less had %d" % (os.path.basename(reports[i]), counts[i], counts[i - 1]))
    check(len(calculation) > 1, "the calculation always printed on page %s" % calculation)


if __name__ == "__main__":
    main()
