#!/usr/bin/env python3
"""Checks the documents the Wine test program wrote with real readers
(poppler's pdfinfo, pdffonts, pdftotext, pdftoppm and qpdf), and line breaks,
column widths and rule positions against this script's own layout from the
AFM widths of URW's Nimbus Sans (Helvetica metrics).

Usage: check_output.py <output folder> <urw-base35 folder>"""
import os
import re
import subprocess
import sys

from rasters import centre, dark_runs, read_pgm

OUT, AFM_DIR = sys.argv[1], sys.argv[2]
FAILURES = []
SIZE = 3.5           # mm, the engine's default text size
LINE = SIZE * 1.15   # its line height
DPI = 300
PX = DPI / 25.4


def run(*args):
    # A missing reader raises here: the check fails, never skips.
    return subprocess.run(args, check=False, capture_output=True).stdout


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def afm(name):
    widths = {}
    with open(os.path.join(AFM_DIR, name), encoding="latin-1") as f:
        for line in f:
            m = re.match(r"C (-?\d+) ; WX (\d+) ; N (\S+)", line)
            if m:
                widths[m.group(3)] = int(m.group(2))
    return widths


NAMES = {" ": "space", ",": "comma", ";": "semicolon", ".": "period", "[": "bracketleft", "]": "bracketright",
         "á": "aacute", "é": "eacute", "ě": "ecaron", "í": "iacute", "ó": "oacute", "ú": "uacute", "ů": "uring",
         "ý": "yacute", "č": "ccaron", "ř": "rcaron", "š": "scaron", "ž": "zcaron", "ň": "ncaron", "Č": "Ccaron",
         "Ř": "Rcaron", "Š": "Scaron", "Ž": "Zcaron", "Ý": "Yacute", "Ú": "Uacute"}
DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
REGULAR = afm("NimbusSans-Regular.afm")


def width(text):
    total = 0
    for ch in text:
        name = NAMES.get(ch) or (DIGITS[int(ch)] if ch.isdigit() else ch)
        total += REGULAR[name]
    return total * SIZE / 1000


def greedy(text, limit):
    """Lines broken at spaces, or inside a word that is longer than a line."""
    lines, line = [], ""
    for ch in text:
        if ch != " " and line.strip() and width(line + ch) > limit + 1e-9:
            cut = line.rfind(" ")
            if cut > 0:
                lines.append(line[:cut])
                line = line[cut + 1:]
            else:
                lines.append(line)
                line = ""
        line += ch
    lines.append(line.rstrip())
    return lines


def pages_text(name):
    return run("pdftotext", "-layout", os.path.join(OUT, name), "-").decode("utf-8").split("\f")


def check_documents():
    for name in ("three.pdf", "three_z.pdf", "landscape.pdf", "geometry.pdf", "paragraph.pdf", "wide.pdf"):
        out = run("qpdf", "--check", os.path.join(OUT, name)).decode()
        check("No syntax or stream encoding errors" in out, f"qpdf --check {name}: {out}")
    info = run("pdfinfo", os.path.join(OUT, "three.pdf")).decode()
    check(re.search(r"Pages:\s+3\n", info), "three.pdf has 3 pages: " + info)
    check("595.276 x 841.89 pts (A4)" in info, "three.pdf is A4 portrait: " + info)
    info = run("pdfinfo", os.path.join(OUT, "landscape.pdf")).decode()
    check("841.89 x 595.276 pts (A4)" in info, "landscape.pdf is A4 landscape: " + info)
    check(b"FlateDecode" in open(os.path.join(OUT, "three_z.pdf"), "rb").read(), "three_z.pdf is compressed")
    check(b"FlateDecode" not in open(os.path.join(OUT, "three.pdf"), "rb").read(), "three.pdf is not compressed")
    fonts = run("pdffonts", os.path.join(OUT, "three.pdf")).decode()
    for font in ("Helvetica ", "Helvetica-Bold ", "Symbol "):
        check(re.search("^" + font + r".*Type 1\s.*\sno\s+no\s+yes", fonts, re.M), f"pdffonts {font}: {fonts}")
    for name in ("three.pdf", "three_z.pdf"):
        pages = pages_text(name)[:3]
        check("Příliš žluťoučký kůň úpěl ďábelské ódy." in pages[0], f"{name}: the pangram on page 1")
        for number, page in enumerate(pages, 1):
            check(re.search(r"^Výpočet těles\s+KaldenVELUNA v\.1\.0$", page, re.M), f"{name}: header on page {number}")
            check(f"Strana {number} / 3" in page, f"{name}: footer on page {number}")
        check(re.search(r"^Tabulka těles\n+Číslo\s+Typ tělesa\s+Výkon \[W\]\n+60\s", pages[1], re.M),
              f"{name}: header rows again on page 2:\n{pages[1][:400]}")
        check("Skupina konvektorů" not in pages[1] and re.search(r"^Skupina konvektorů\n+Konvektory\n", pages[2], re.M),
              f"{name}: the grouped heading moves to page 3 with its table:\n{pages[2][:300]}")


def check_paragraph():
    text = ("Otopná tělesa se navrhují podle tepelné ztráty místnosti a podle teploty vody v soustavě; jmenovitý výkon "
            "se přepočítá na skutečné teploty, připojení a umístění tělesa pod oknem nebo u stěny. Nejdelšíslovobezmezer"
            "kterénelzezalomitjinaknežuvnitřslova se láme uvnitř.")
    expected = greedy(text, 80.0)
    got = [line.strip() for line in pages_text("paragraph.pdf")[0].splitlines() if line.strip()]
    check(got == expected, f"paragraph lines:\n{got}\nexpected:\n{expected}")


def column_edges(table, available):
    """Column widths: content minimum and maximum (plus padding 1 + 1), merged
    spans, then the rest shared by the maximum widths."""
    columns = len(table[0])
    lo, hi = [0.0] * columns, [0.0] * columns
    for row in table:
        for c, cell in enumerate(row):
            if cell is None or (c + 1 < columns and row[c + 1] is None):
                continue
            lo[c] = max(lo[c], max(width(w) for w in cell.split(" ")) + 2)
            hi[c] = max(hi[c], width(cell) + 2)
    for row in table:
        for c in range(columns - 1):
            if row[c + 1] is None:  # a merge of columns c and c + 1
                need_lo, need_hi = max(width(w) for w in row[c].split(" ")) + 2, width(row[c]) + 2
                if need_lo > lo[c] + lo[c + 1]:
                    extra = (need_lo - lo[c] - lo[c + 1]) / 2
                    lo[c] += extra
                    lo[c + 1] += extra
                if need_hi > hi[c] + hi[c + 1]:
                    extra = (need_hi - hi[c] - hi[c + 1]) / 2
                    hi[c] += extra
                    hi[c + 1] += extra
    widths = list(hi)
    rest = available - sum(hi)
    widths = [w + rest * h / sum(hi) for w, h in zip(widths, hi)]
    edges = [0.0]
    for w in widths:
        edges.append(edges[-1] + w)
    return edges


def check_geometry():
    table = [["Typ", "Popis tělesa", "Výkon"], ["A1", "Deskové těleso", "1,5"], ["B22", "Koupelnové", "123,25"],
             ["C", "Trubkové těleso", "12,125"], ["Sloučená buňka", None, "7,0"]]
    edges = [20 + x for x in column_edges(table, 170.0)]
    row = LINE + 2
    tops = [20 + row * i for i in range(6)]
    prefix = os.path.join(OUT, "geometry")
    run("pdftoppm", "-r", str(DPI), "-gray", "-f", "1", "-l", "1", os.path.join(OUT, "geometry.pdf"), prefix)
    pgm = [p for p in os.listdir(OUT) if p.startswith("geometry") and p.endswith(".pgm")]
    check(pgm, "pdftoppm wrote no page")
    if not pgm:
        return
    w, h, pixels = read_pgm(os.path.join(OUT, pgm[0]))
    at = lambda x, y: pixels[y * w + x]
    # Vertical rules, in the top padding of row 2 (no text there) and of the merged row.
    y = round((tops[2] + 0.5) * PX)
    runs = dark_runs([at(x, y) for x in range(w)])
    check(len(runs) == 4 and all(abs(centre(r) - e * PX) <= 1 for r, e in zip(runs, edges)),
          f"vertical rules {runs} expected at {[round(e * PX, 1) for e in edges]}")
    if len(runs) == 4:
        thick = [r[1] - r[0] + 1 for r in runs]
        check(thick[0] > thick[1] and thick[3] > thick[2], f"outer rules 0.4, inner 0.1: widths {thick}")
    y = round((tops[4] + 0.5) * PX)
    runs = dark_runs([at(x, y) for x in range(w)])
    merged = [edges[0], edges[2], edges[3]]
    check(len(runs) == 3 and all(abs(centre(r) - e * PX) <= 1 for r, e in zip(runs, merged)),
          f"merged row: rules {runs} expected at {[round(e * PX, 1) for e in merged]}")
    # Horizontal rules, in the left padding of column 0.
    x = round((edges[0] + 0.5) * PX)
    runs = dark_runs([at(x, y) for y in range(h)])
    check(len(runs) == 6 and all(abs(centre(r) - t * PX) <= 1 for r, t in zip(runs, tops)),
          f"horizontal rules {runs} expected at {[round(t * PX, 1) for t in tops]}")
    # Decimal alignment: the whole parts end at one x.
    bbox = run("pdftotext", "-bbox", os.path.join(OUT, "geometry.pdf"), "-").decode()
    ends = []
    for number in ("1,5", "123,25", "12,125", "7,0"):
        m = re.search(r'<word xMin="([\d.]+)"[^>]*>' + re.escape(number) + "</word>", bbox)
        check(m, f"bbox of {number}")
        if m:
            ends.append(float(m.group(1)) + width(number.split(",")[0]) * 72 / 25.4)
    check(ends and max(ends) - min(ends) < 0.2, f"whole parts end at {ends}")


check_documents()
check_paragraph()
check_geometry()
for failure in FAILURES:
    print("FAILED:", failure)
print("checked;", len(FAILURES), "failures")
sys.exit(1 if FAILURES else 0)
