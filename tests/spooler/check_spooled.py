#!/usr/bin/env python3
"""Checks the PDF files that the print spooler wrote for the printing test
program (tools/spooler.sh puts them beside the program's own files): for
each print the program made (jobN.expect: the pages and orientation asked,
texts the print must hold), the spooler's jobN.pdf has those pages, that
orientation, those texts and the words of the engine's own PDF of the same
pages (jobN.engine.pdf), read with poppler.

Usage: check_spooled.py <folder>"""
import collections
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pdfcheck import FAILURES, check, page_sizes, run  # noqa: E402

FOLDER = sys.argv[1]


# Letters that a printed Symbol font gives under their other Unicode names.
SAME_LETTER = {0x2206: 0x394, 0x2126: 0x3A9, 0xB5: 0x3BC}


def words(pdf):
    return collections.Counter(re.findall(r"\w+", run("pdftotext", pdf, "-").translate(SAME_LETTER)))


def read_expect(path):
    pages, orientation, texts = None, None, []
    with open(path, encoding="cp1250") as f:
        for line in f.read().splitlines():
            key, _, value = line.partition(" ")
            if key == "pages":
                pages = int(value)
            elif key == "orientation":
                orientation = value
            elif key == "text":
                texts.append(value)
    return pages, orientation, texts


def check_job(expect):
    name = os.path.basename(expect)[: -len(".expect")]
    pdf = os.path.join(FOLDER, name + ".pdf")
    if not os.path.exists(pdf):
        FAILURES.append(f"{name}: the spooler wrote no PDF for this print")
        return
    pages, orientation, texts = read_expect(expect)
    # The job's name, which the spooler shows and cups-pdf keeps as the title.
    check(re.search(r"^Title:\s+VELUNA$", run("pdfinfo", pdf), re.M), f"{name}: the job is not named VELUNA")
    sizes = page_sizes(pdf)
    check(len(sizes) == pages, f"{name}: {len(sizes)} pages printed, {pages} asked")
    # A4 as the driver describes it: 595 x 842 points.
    for number, (w, h) in enumerate(sizes, 1):
        landscape = w > h
        check(landscape == (orientation == "landscape"), f"{name}: page {number} is {w} x {h}, {orientation} asked")
        check(abs(min(w, h) - 595) < 2 and abs(max(w, h) - 842) < 2, f"{name}: page {number} is not A4: {w} x {h}")
    text = run("pdftotext", pdf, "-")
    for t in texts:
        check(t in text, f"{name}: {t!r} is not in the print")
    printed, engine = words(pdf), words(os.path.join(FOLDER, name + ".engine.pdf"))
    missing, extra = engine - printed, printed - engine
    check(not missing and not extra,
          f"{name}: the print's words differ from the engine's PDF of the same pages: "
          f"missing {sorted(missing.elements())[:20]}, extra {sorted(extra.elements())[:20]}")


def main():
    expects = sorted(glob.glob(os.path.join(FOLDER, "job*.expect")))
    pdfs = glob.glob(os.path.join(FOLDER, "job[0-9]*.pdf"))
    pdfs = [p for p in pdfs if re.fullmatch(r"job\d+\.pdf", os.path.basename(p))]
    check(expects, "the test program made no print")
    check(len(pdfs) == len(expects), f"{len(pdfs)} PDF files from the spooler for {len(expects)} prints")
    for expect in expects:
        check_job(expect)
    for failure in FAILURES:
        print("FAILED:", failure)
    print(f"{len(expects)} prints checked, {len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
