#!/usr/bin/env python3
"""Checks what the Wine test program printed, showed and wrote as RTF, with
real readers: ghostscript (ps2pdf, rendering), poppler (pdfinfo, pdftotext,
pdftoppm), LibreOffice Writer (RTF to PDF), and a small RTF reader of its own.

Usage: check_print.py <output folder>"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from rasters import centre, dark_runs, read_pgm

OUT = sys.argv[1]
FAILURES = []
PANGRAM = "Příliš žluťoučký kůň úpěl ďábelské ódy."


def run(*args, **kwargs):
    # A missing reader raises here: the check fails, never skips.
    return subprocess.run(args, check=False, capture_output=True, **kwargs).stdout


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def path(name):
    return os.path.join(OUT, name)


def pdf_text(pdf, layout=False):
    args = ["pdftotext"] + (["-layout"] if layout else []) + [pdf, "-"]
    return run(*args).decode("utf-8", "replace").split("\f")


def page_sizes(pdf):
    """(width, height) of each page as shown, rotation applied."""
    info = run("pdfinfo", "-f", "1", "-l", "99", pdf).decode()
    sizes = []
    for m in re.finditer(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts.*\n(?:Page\s+\d+ rot:\s+(\d+))?", info):
        w, h, rot = float(m.group(1)), float(m.group(2)), int(m.group(3) or 0)
        sizes.append((h, w) if rot % 180 else (w, h))
    return sizes


def check_printed():
    pdf = path("printed_ps.pdf")
    run("ps2pdf", path("printed.ps"), pdf)
    sizes = page_sizes(pdf)
    check(len(sizes) == 3 and all(abs(w - 595.3) < 1.5 and abs(h - 841.9) < 1.5 for w, h in sizes),
          f"printed.ps: three A4 portrait pages: {sizes}")
    pages = pdf_text(pdf, layout=True)
    check(PANGRAM in pages[0], "printed.ps: the Czech pangram on page 1:\n" + pages[0][:300])
    for number in (1, 2, 3):
        check(number <= len(pages) and f"Strana {number} / 3" in pages[number - 1], f"printed.ps: page number {number}")
        check(number <= len(pages) and "Výpočet těles" in pages[number - 1], f"printed.ps: page header on {number}")
    pdf = path("printed_landscape_ps.pdf")
    run("ps2pdf", path("printed_landscape.ps"), pdf)
    sizes = page_sizes(pdf)
    check(sizes and all(w > h for w, h in sizes), f"printed_landscape.ps: landscape pages: {sizes}")
    check(PANGRAM in pdf_text(pdf)[0], "printed_landscape.ps: the pangram")


def rules(pgm, x_mm, y_mm, dpi):
    """Dark runs across the row at y_mm and down the column at x_mm."""
    w, h, pixels = read_pgm(pgm)
    px = dpi / 25.4
    y, x = round(y_mm * px), round(x_mm * px)
    across = dark_runs([pixels[y * w + i] for i in range(w)], 160)
    down = dark_runs([pixels[j * w + x] for j in range(h)], 160)
    return across, down


def same_runs(got, expected, shift, what, tolerance=2):
    ok = len(got) == len(expected) and all(abs(centre(g) - shift - centre(e)) <= tolerance for g, e in zip(got, expected))
    check(ok, f"{what}: {got} (less {shift}) expected at {expected} ±{tolerance}")


# Where to look in the geometry table: inside row 2 (its top padding) and in
# the first column's left padding, both free of text.
ROW_Y_MM = 20 + (3.5 * 1.15 + 2) * 2 + 0.5
COLUMN_X_MM = 20.5


def check_print_geometry():
    """The printed page rendered by ghostscript has its rules where the
    engine's own PDF has them: the physical offset was taken off."""
    tmp = tempfile.mkdtemp()
    run("gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pgmraw", "-r300", "-dGraphicsAlphaBits=1",
        "-sOutputFile=" + os.path.join(tmp, "gs.pgm"), path("printed_geometry.ps"))
    run("pdftoppm", "-r", "300", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
        path("printed_geometry.pdf"), os.path.join(tmp, "pdf"))
    pgms = sorted(p for p in os.listdir(tmp) if p.startswith("pdf"))
    check(os.path.exists(os.path.join(tmp, "gs.pgm")) and pgms, "ghostscript and pdftoppm rendered the page")
    if pgms and os.path.exists(os.path.join(tmp, "gs.pgm")):
        printed = rules(os.path.join(tmp, "gs.pgm"), COLUMN_X_MM, ROW_Y_MM, 300)
        own = rules(os.path.join(tmp, pgms[0]), COLUMN_X_MM, ROW_Y_MM, 300)
        check(len(own[0]) == 4 and len(own[1]) == 6, f"the PDF's rules: {own}")
        same_runs(printed[0], own[0], 0, "printed vertical rules")
        same_runs(printed[1], own[1], 0, "printed horizontal rules")
    shutil.rmtree(tmp)


def ink_rows(pgm, x1_mm, x2_mm, dpi, shift):
    """Runs of rows with ink between x1 and x2 (text lines and rules)."""
    w, h, pixels = read_pgm(pgm)
    px = dpi / 25.4
    x1, x2 = round(x1_mm * px) + shift, round(x2_mm * px) + shift
    darkest = [min(pixels[y * w + x1:y * w + x2]) for y in range(h)]
    return dark_runs(darkest, 128)


def check_preview():
    """The screenshot at zoom 0.5 (150 dpi), scrolled to the corner, shows the
    page 10 pixels in: rules and text lines where pdftoppm puts them."""
    tmp = tempfile.mkdtemp()
    run("pdftoppm", "-r", "150", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
        path("preview_geometry.pdf"), os.path.join(tmp, "pdf"))
    pgms = sorted(p for p in os.listdir(tmp) if p.startswith("pdf"))
    check(pgms, "pdftoppm rendered the preview's page")
    if pgms:
        reference = os.path.join(tmp, pgms[0])
        shot = path("preview_geometry.pgm")
        sw, sh, _ = read_pgm(shot)
        across, down = rules(shot, COLUMN_X_MM + 10 / (150 / 25.4), ROW_Y_MM + 10 / (150 / 25.4), 150)
        own_across, own_down = rules(reference, COLUMN_X_MM, ROW_Y_MM, 150)
        # The screenshot has the page's frame at 10 and the window's edge beyond the page.
        same_runs([r for r in across if r[0] > 12], own_across, 10, "preview vertical rules")
        same_runs([r for r in down if 12 < r[0] < sh - 1], own_down, 10, "preview horizontal rules")
        # Text lines of the first column: rows with ink between the rules.
        lines = [r for r in ink_rows(shot, 21, 45, 150, 10) if 12 < r[0] < sh - 1]
        own_lines = ink_rows(reference, 21, 45, 150, 0)
        check(len(lines) == len(own_lines) and all(abs(a[0] - 10 - b[0]) <= 2 and abs(a[1] - 10 - b[1]) <= 2
                                                   for a, b in zip(lines, own_lines)),
              f"preview text lines {lines} (less 10) expected at {own_lines}")
    shutil.rmtree(tmp)


# --- RTF: a reader of our own

def rtf_tokens(data):
    """Control words (with their parameter), control symbols, group marks and text bytes."""
    i, tokens = 0, []
    while i < len(data):
        c = data[i:i + 1]
        if c in (b"{", b"}"):
            tokens.append(("group", c.decode()))
            i += 1
        elif c == b"\\":
            m = re.match(rb"\\([a-z]+)(-?\d+)? ?", data[i:])
            if m:
                tokens.append(("word", m.group(1).decode(), int(m.group(2)) if m.group(2) is not None else None))
                i += m.end()
            elif data[i + 1:i + 2] == b"'":
                tokens.append(("byte", bytes([int(data[i + 2:i + 4], 16)])))
                i += 4
            else:
                tokens.append(("byte", data[i + 1:i + 2]))
                i += 2
        elif c in (b"\r", b"\n"):
            i += 1
        else:
            tokens.append(("byte", c))
            i += 1
    return tokens


SKIPPED = {"fonttbl", "info", "fldinst", "colortbl", "stylesheet"}


def rtf_read(data):
    """The text (cp1250 bytes decoded, \\uN taken and its fallback skipped),
    the control words used, and whether the groups balance."""
    depth, skip_at, text, words, fallback = 0, None, [], [], 0
    tokens = rtf_tokens(data)
    star = False
    for token in tokens:
        if token[0] == "group":
            depth += 1 if token[1] == "{" else -1
            if skip_at is not None and depth < skip_at:
                skip_at = None
            star = False
            continue
        if token[0] == "word":
            words.append(token[1:])
            if token[1] in SKIPPED and skip_at is None:
                skip_at = depth
            if skip_at is None:
                if token[1] == "u":
                    text.append(chr(token[2] % 65536))
                    fallback = 1
                elif token[1] in ("par", "row", "page"):
                    text.append("\n")
                elif token[1] in ("tab", "cell"):
                    text.append("\t")
            continue
        if token[1] == b"*":
            star = True
            if skip_at is None:
                skip_at = depth
            continue
        if skip_at is None:
            if fallback:
                fallback -= 1
            else:
                text.append(token[1].decode("cp1250"))
    return "".join(text), words, depth == 0


def check_rtf():
    data = open(path("three.rtf"), "rb").read()
    check(all(b < 128 for b in data), "three.rtf is 7-bit")
    text, words, balanced = rtf_read(data)
    names = [w[0] for w in words]
    check(balanced and data.startswith(b"{\\rtf1"), "three.rtf: the groups balance")
    check(("ansicpg", 1250) in words and ("fcharset", 238) in words and ("fcharset", 2) in words,
          "three.rtf: code page 1250, a charset 238 font and the Symbol font")
    check(("paperw", 11906) in words and ("paperh", 16838) in words, "three.rtf: A4 paper")
    check(("margl", 1417) in words and "margmirror" in names, "three.rtf: left margin 25 mm, mirrored")
    check(PANGRAM in text, "three.rtf: the pangram")
    check("Tabulka těles" in text and "Skupina konvektorů" in text and "Typ tělesa" in text, "three.rtf: table texts")
    check(names.count("row") == 81, f"three.rtf: 79 body rows and the header's and footer's: {names.count('row')}")
    check(names.count("trhdr") >= 4 * 2, "three.rtf: header rows repeat (\\trhdr)")
    check(re.search(rb"\\fldinst PAGE\}", data) and re.search(rb"\\fldinst NUMPAGES\}", data),
          "three.rtf: page and page-count fields")
    check(re.search(rb"\{\\footer[^{]*(\{[^}]*\})*[^}]*Strana", data) is not None or "footer" in names,
          "three.rtf: a footer")
    check(("clvmgf" not in names) and names.count("cellx") >= 81, "three.rtf: cell edges")

    data = open(path("geometry.rtf"), "rb").read()
    text, words, balanced = rtf_read(data)
    check(balanced, "geometry.rtf: the groups balance")
    check("Sloučená buňka" in text and "Koupelnové" in text, "geometry.rtf: cell texts")
    # Cell edges where the engine's PDF has the vertical rules (1 px at 300 dpi is 4.8 twips).
    tmp = tempfile.mkdtemp()
    run("pdftoppm", "-r", "300", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1", path("geometry.pdf"),
        os.path.join(tmp, "g"))
    pgms = [p for p in os.listdir(tmp) if p.startswith("g")]
    if pgms:
        across, _ = rules(os.path.join(tmp, pgms[0]), COLUMN_X_MM, ROW_Y_MM, 300)
        edges = [(centre(r) / (300 / 25.4) - 20) * 1440 / 25.4 for r in across[1:]]
        cellx = [w[1] for w in words if w[0] == "cellx"]
        first_row = cellx[:3]
        check(len(edges) == 3 and all(abs(a - b) <= 10 for a, b in zip(first_row, edges)),
              f"geometry.rtf: cell edges {first_row} at the PDF's rules {edges}")
        check(cellx[-2:] == [first_row[1], first_row[2]], f"geometry.rtf: the merged row has two cells: {cellx[-4:]}")
    shutil.rmtree(tmp)
    widths = sorted({w[1] for w in words if w[0] == "brdrw"})
    check(widths == [6, 23], f"geometry.rtf: rules of 0.1 and 0.4 mm: {widths}")


def check_libreoffice():
    tmp = tempfile.mkdtemp()
    profile = "file://" + os.path.join(tmp, "profile")
    env = dict(os.environ, LC_ALL="C.UTF-8", HOME=tmp)
    run("soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir", tmp,
        path("three.rtf"), env=env, timeout=240)
    pdf = os.path.join(tmp, "three.pdf")
    check(os.path.exists(pdf), "LibreOffice converted three.rtf")
    if os.path.exists(pdf):
        pages = pdf_text(pdf)
        everything = "".join(pages)
        check(PANGRAM in pages[0], "LibreOffice: the pangram on page 1")
        check("Výpočet těles" in pages[0] and "Strana 1 / " in pages[0], "LibreOffice: header and footer fields")
        for needed in ("Tabulka těles", "Typ tělesa", "Výkon [W]", "Skupina konvektorů", "Konvektory", "Článkové"):
            check(needed in everything, f"LibreOffice: {needed}")
    shutil.rmtree(tmp)


check_printed()
check_print_geometry()
check_preview()
check_rtf()
check_libreoffice()
for failure in FAILURES:
    print("FAILED:", failure)
print("checked;", len(FAILURES), "failures")
sys.exit(1 if FAILURES else 0)
