#!/usr/bin/env python3
"""Reads the reports that createdoc_tests wrote as PDF with pdftotext and
looks for every number listed beside each one (<name>.numbers, one a line)
whole on one line: a number broken inside itself shows as two parts.

Usage: check_numbers.py <output folder>"""
import glob
import os
import subprocess
import sys


def main():
    folder = sys.argv[1]
    failures = []
    listed = sorted(glob.glob(os.path.join(folder, "*.numbers")))
    if not listed:
        failures.append("no reports in %s" % folder)
    for numbers in listed:
        pdf = numbers[: -len(".numbers")] + ".pdf"
        # A missing reader raises here: the check fails, never skips.
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True).stdout.decode()
        with open(numbers, encoding="utf-8") as f:
            expected = [line.strip("\n") for line in f if line.strip()]
        for number in expected:
            if number not in text:
                failures.append("%s: %r is not whole" % (os.path.basename(pdf), number))
        if failures:
            print(text)
    for failure in failures:
        print("FAIL:", failure)
    print("%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
