"""What the Linux-side checks of printed and written documents share: the
readers run (poppler, ghostscript), failures gathered, page sizes."""
import sys
import re
import subprocess

FAILURES = []


def run(*args):
    # A missing reader raises here: the check fails, never skips.
    return subprocess.run(args, check=False, capture_output=True).stdout.decode("utf-8", "replace")


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def page_sizes(pdf):
    """(width, height) in points of each page as shown, rotation applied."""
    info = run("pdfinfo", "-f", "1", "-l", "9999", pdf)
    sizes = []
    for m in re.finditer(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts.*\n(?:Page\s+\d+ rot:\s+(\d+))?", info):
        w, h, rot = float(m.group(1)), float(m.group(2)), int(m.group(3) or 0)
        sizes.append((h, w) if rot % 180 else (w, h))
    return sizes


def finish():
    """Prints the failures and ends the script with 1 when there were any."""
    for failure in FAILURES:
        print("FAIL:", failure)
    print("%d failure(s)" % len(FAILURES))
    sys.exit(1 if FAILURES else 0)
