#!/usr/bin/env python3
"""Reads the reports that createdoc_tests wrote as PDF with pdftotext and
looks for every number listed beside each one (<name>.numbers, one a line)
whole on one line: a number broken inside itself shows as two parts.

Usage: check_numbers.py <output folder>"""
import glob
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pdfcheck import check, finish, run  # noqa: E402


def main():
    folder = sys.argv[1]
    listed = sorted(glob.glob(os.path.join(folder, "*.numbers")))
    check(listed, "no reports in %s" % folder)
    for numbers in listed:
        pdf = numbers[: -len(".numbers")] + ".pdf"
        text = run("pdftotext", "-layout", pdf, "-")
        with open(numbers, encoding="utf-8") as f:
            expected = [line.strip("\n") for line in f if line.strip()]
        for number in expected:
            check(number in text, "%s: %r is not whole:\n%s" % (os.path.basename(pdf), number, text))
    finish()


if __name__ == "__main__":
    main()
