#!/usr/bin/env python3
"""Reads what printdoc_tests wrote with poppler: the mark-up page's texts
and fonts (bold, Symbol) and the PDF whose title a writer callback replaced.

Usage: check_output.py <output folder>"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pdfcheck import check, finish, run  # noqa: E402

OUT = sys.argv[1]


def main():
    markup = os.path.join(OUT, "markup.pdf")
    text = run("pdftotext", "-layout", markup, "-")
    for expected in ("Rozpočet těles", "12 345,7 W", "75 °C", "Úhel α = 30", "Poznámka: sleva 5 % @t"):
        check(expected in text, "markup.pdf lacks %r:\n%s" % (expected, text))
    fonts = run("pdffonts", markup)
    for font in ("Helvetica-Bold", "Symbol", "Helvetica "):
        check(font in fonts, "markup.pdf does not use %s:\n%s" % (font, fonts))

    info = run("pdfinfo", os.path.join(OUT, "retitled.pdf"))
    check("Title:           Nový název" in info, "the callback's title is not in retitled.pdf:\n" + info)
    check("Author:          Projektant Šťastný" in info, "the author is not in retitled.pdf:\n" + info)

    finish()


if __name__ == "__main__":
    main()
