"""What the Linux-side checks of printed and written documents share: the
readers run (poppler, ghostscript), failures gathered, page sizes."""
import itertools
import re
import subprocess
import sys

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


def page_count(pdf):
    found = re.search(r"^Pages:\s+(\d+)", run("pdfinfo", pdf), re.M)
    return int(found.group(1)) if found else 0


def page_lines(pdf):
    """Each page's non-blank lines as pdftotext -layout reads them (it ends
    every page with a form feed)."""
    pages = run("pdftotext", "-layout", pdf, "-").split("\f")[:page_count(pdf)]
    return [[line for line in page.splitlines() if line.strip()] for page in pages]


def _frame_lengths(pages):
    """How many lines open and close every page alike (digits aside, for the
    page number): the page header's and the footer's."""
    pages = [[re.sub(r"\d+", "#", " ".join(line.split())) for line in lines] for lines in pages]
    if len(pages) < 2:
        return 0, 0

    def common(ends):
        n = 0
        while all(len(lines) > n for lines in pages) and len({ends(lines, n) for lines in pages}) == 1:
            n += 1
        return n

    return common(lambda lines, n: lines[n]), common(lambda lines, n: lines[-1 - n])


def body_lines(lines_of_pages):
    """Each page's lines (page_lines) without its page header and footer."""
    head, foot = _frame_lengths(lines_of_pages)
    return [lines[head:len(lines) - foot] for lines in lines_of_pages]


def empty_pages(lines_of_pages):
    """1-based numbers of the pages (page_lines) that hold nothing but the
    page header and footer: the lines that open and close every page alike
    (digits aside, for the page number)."""
    if len(lines_of_pages) < 2:
        return []
    return [number for number, lines in enumerate(body_lines(lines_of_pages), 1) if not lines]


def heading_pages(lines_of_pages, is_heading):
    """1-based numbers of the pages whose body ends with a line is_heading
    takes for a heading (or a table's header line): a heading left without
    what it heads, and so also a page of headings alone."""
    return [number for number, lines in enumerate(body_lines(lines_of_pages), 1)
            if lines and is_heading(lines[-1])]


def opening_pages(lines_of_pages, is_header, is_alone):
    """1-based numbers of the pages after the first whose body opens, past
    the lines is_header takes for a table's repeated header, with a line
    is_alone takes for one that must not open a page without what it belongs
    to (a table's totals row, its closing line)."""
    pages = []
    for number, lines in enumerate(body_lines(lines_of_pages)[1:], 2):
        rest = list(itertools.dropwhile(is_header, lines))
        if rest and is_alone(rest[0]):
            pages.append(number)
    return pages


def finish():
    """Prints the failures and ends the script with 1 when there were any."""
    for failure in FAILURES:
        print("FAIL:", failure)
    print("%d failure(s)" % len(FAILURES))
    sys.exit(1 if FAILURES else 0)
