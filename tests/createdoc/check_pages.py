#!/usr/bin/env python3
"""Reads the reports that createdoc_tests wrote for every length of the
sample job's budget (breaks_[note_]<rows>.pdf, one accessory row more each) with
pdftotext: no page may hold only its header and footer, one more row adds
at most one page, and the rows moved the final calculation on to another
page at least once (the budget's end passed a page's end). The long lists
and the documents with sections that print nothing (headings_*.pdf): no
page ends with a heading or a table's header lines, and a group's heading
went on to a new page at least once; no page opens, under a table's repeated
header, with the table's totals row or its closing line. The job's note
under a list a row longer each time (notes_<rows>.pdf): no page ends with
the note's heading, which went on to a new page with the note at least once.

Usage: check_pages.py <output folder>"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pdfcheck import body_lines, check, empty_pages, finish, heading_pages, opening_pages, page_lines  # noqa: E402

CALCULATION = "Výsledná kalkulace"
SECTIONS = {"Dimenzování těles", "Seznam těles", "Kusovník", "Seznam místností", "Zakázka celkem"}
GROUP = "Provozní skupina číslo"
# The first words of the lists' header lines (as pdftotext lays them out).
HEADER_WORDS = {"Číslo", "místnosti", "Těleso", "Obchodní", "značka"}
# What belongs to the rows above it: a totals row, a table's closing lines.
BELONGS_ABOVE = ("Σ", "Sumarizace je včetně počtu kusů", "Výkon otopných těles", "Výkon podlahového vytápění")
NOTE = "Poznámka k zakázce:"


def is_heading(line):
    words = line.split()
    return (" ".join(words) in SECTIONS or " ".join(words).startswith(GROUP)
            or (bool(words) and words[0] in HEADER_WORDS))


def is_header(line):
    words = line.split()
    return bool(words) and words[0] in HEADER_WORDS


def belongs_above(line):
    return " ".join(line.split()).startswith(BELONGS_ABOVE)


def is_note_heading(line):
    return " ".join(line.split()) == NOTE


def check_openings(pdf, pages):
    for number in opening_pages(pages, is_header, belongs_above):
        check(False, "%s: page %d of %d opens with what belongs to the page before:\n%s"
              % (os.path.basename(pdf), number, len(pages), "\n".join(body_lines(pages)[number - 1][:4])))


def main():
    folder = sys.argv[1]
    for series in ("breaks_note_", "breaks_"):
        check_series(sorted(glob.glob(os.path.join(folder, series + "[0-9]*.pdf")),
                            key=lambda path: int(re.search(r"(\d+)\.pdf$", path).group(1))))
    check_headings(sorted(glob.glob(os.path.join(folder, "headings_*.pdf"))))
    check_notes(glob.glob(os.path.join(folder, "notes_[0-9]*.pdf")))
    finish()


def check_series(reports):
    check(len(reports) > 1, "no reports: %s" % reports)
    counts, calculation = [], set()
    for pdf in reports:
        pages = page_lines(pdf)
        empty = empty_pages(pages)
        check(not empty, "%s: page(s) %s of %d hold only the header and footer"
              % (os.path.basename(pdf), empty, len(pages)))
        check(not heading_pages(pages, is_note_heading), "%s: page(s) %s end with the note's heading"
              % (os.path.basename(pdf), heading_pages(pages, is_note_heading)))
        check_openings(pdf, pages)
        counts.append(len(pages))
        calculation |= {n for n, lines in enumerate(pages, 1) if any(CALCULATION in line for line in lines)}
    for i in range(1, len(reports)):
        check(counts[i - 1] <= counts[i] <= counts[i - 1] + 1,
              "%s has %d pages, one row less had %d" % (os.path.basename(reports[i]), counts[i], counts[i - 1]))
    check(len(calculation) > 1, "the calculation always printed on page %s" % calculation)


def check_headings(reports):
    check(len(reports) > 2, "no reports of long lists: %s" % reports)
    moved = 0
    for pdf in reports:
        pages = page_lines(pdf)
        name = os.path.basename(pdf)
        check(not empty_pages(pages), "%s: page(s) %s hold only the header and footer" % (name, empty_pages(pages)))
        for number in heading_pages(pages, is_heading):
            check(False, "%s: page %d of %d ends with a heading:\n%s"
                  % (name, number, len(pages), "\n".join(body_lines(pages)[number - 1][-4:])))
        moved += sum(1 for lines in body_lines(pages)[1:] if lines and lines[0].split()[:1] == ["Provozní"])
        check_openings(pdf, pages)
    check(moved > 0, "no group's heading opened a page")


def check_notes(reports):
    check(len(reports) > 1, "no reports with the note: %s" % reports)
    moved = 0
    for pdf in reports:
        pages = page_lines(pdf)
        name = os.path.basename(pdf)
        check(not empty_pages(pages), "%s: page(s) %s hold only the header and footer" % (name, empty_pages(pages)))
        for number in heading_pages(pages, is_note_heading):
            check(False, "%s: page %d of %d ends with the note's heading" % (name, number, len(pages)))
        moved += sum(1 for lines in body_lines(pages)[1:] if lines and is_note_heading(lines[0]))
    check(moved > 0, "the note's heading never opened a page")


if __name__ == "__main__":
    main()
