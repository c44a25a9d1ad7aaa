"""The references of the report benchmark (bench_pdf.sh), paired round by round
with bench_pdf.exe: the same cells through groff+tbl and ps2pdf (two process
starts, timed from outside), and drawn by python3-reportlab (timed inside this
process, after its import). Prints the medians and the ratios' medians with
their quartiles.

    pdf_refs.py FOLDER RUNS

FOLDER holds the program's cells.txt (UTF-8; a table row's cells joined by
TAB, an empty line between pages); each round waits for FOLDER/goN (the
program's milliseconds) and answers with FOLDER/doneN.
"""
import os
import statistics
import subprocess
import sys
import time

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.units import mm
from reportlab.platypus import SimpleDocTemplate, Spacer, Table, TableStyle
from reportlab.platypus import Paragraph
from reportlab.lib.styles import ParagraphStyle
from xml.sax.saxutils import escape


def blocks(lines):
    """Consecutive lines with a TAB are one table; other lines are text."""
    table = []
    for line in lines:
        if "\t" in line:
            table.append(line.split("\t"))
            continue
        if table:
            yield "table", table
            table = []
        yield "text", line
    if table:
        yield "table", table


def troff_text(text):
    text = text.replace("\\", "\\e")
    return "\\&" + text if text[:1] in (".", "'") or text in ("_", "=") else text


def tbl_source(lines):
    out = [".pl 21c", ".ll 27.7c", ".po 1c", ".ps 7", ".vs 9p", ".nf"]
    for kind, part in blocks(lines):
        if kind == "text":
            out.append(troff_text(part) if part else ".sp 0.5")
            continue
        columns = max(len(row) for row in part)
        out += [".TS", "allbox tab(\t);", " ".join(["l"] * columns) + "."]
        out += ["\t".join(troff_text(cell) for cell in row) for row in part]
        out.append(".TE")
    return "\n".join(out) + "\n"


def reportlab_pdf(lines, path):
    style = ParagraphStyle("text", fontName="Helvetica", fontSize=7, leading=9)
    grid = TableStyle([("GRID", (0, 0), (-1, -1), 0.25, colors.black),
                       ("FONT", (0, 0), (-1, -1), "Helvetica", 7),
                       ("TOPPADDING", (0, 0), (-1, -1), 1), ("BOTTOMPADDING", (0, 0), (-1, -1), 1)])
    story = []
    for kind, part in blocks(lines):
        if kind == "text":
            story.append(Paragraph(escape(part), style) if part else Spacer(1, 3 * mm))
            continue
        columns = max(len(row) for row in part)
        story.append(Table([row + [""] * (columns - len(row)) for row in part], style=grid))
    margin = 10 * mm
    # Compressed page content, as the program's PDF has it.
    SimpleDocTemplate(path, pagesize=landscape(A4), leftMargin=margin, rightMargin=margin,
                      topMargin=margin, bottomMargin=margin, pageCompression=1).build(story)


def pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    return next((line.split()[1] for line in info.splitlines() if line.startswith("Pages:")), "?")


def compressed(path):
    """Whether the PDF's page content is compressed (a Flate filter)."""
    with open(path, "rb") as f:
        return b"/FlateDecode" in f.read()


def wait_for(path):
    for _ in range(60000):
        if os.path.exists(path):
            return
        time.sleep(0.01)
    sys.exit("pdf_refs: the program did not finish a round")


def quartiles(values):
    values = sorted(values)
    pick = lambda q: values[int(q * (len(values) - 1) + 0.5)]
    return pick(0.5), pick(0.25), pick(0.75)


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    wait_for(os.path.join(folder, "go0"))
    with open(os.path.join(folder, "cells.txt"), encoding="utf-8-sig") as f:
        lines = f.read().replace("\r", "").split("\n")
    source = os.path.join(folder, "cells.tr")
    with open(source, "w", encoding="utf-8") as f:
        f.write(tbl_source(lines))
    ps, groff_pdf, reportlab_out = (os.path.join(folder, name) for name in ("cells.ps", "groff.pdf", "reportlab.pdf"))
    ours, groff, drawn = [], [], []
    for run in range(runs):
        go = os.path.join(folder, "go%d" % run)
        wait_for(go)
        with open(go) as f:
            ours.append(float(f.read()))
        start = time.perf_counter()
        with open(ps, "wb") as out:
            subprocess.run(["groff", "-t", "-Kutf8", "-Tps", "-P-l", "-P-pa4", source], stdout=out,
                           stderr=subprocess.DEVNULL, check=True)
        subprocess.run(["ps2pdf", "-sPAPERSIZE=a4", ps, groff_pdf], check=True)
        groff.append((time.perf_counter() - start) * 1000)
        start = time.perf_counter()
        reportlab_pdf(lines, reportlab_out)
        drawn.append((time.perf_counter() - start) * 1000)
        open(os.path.join(folder, "done%d" % run), "w").close()
    for path in (os.path.join(folder, "report.pdf"), reportlab_out):
        if not compressed(path):
            sys.exit("pdf_refs: %s is not compressed" % path)
    to_groff = quartiles([o / g for o, g in zip(ours, groff)])
    than_reportlab = quartiles([r / o for o, r in zip(ours, drawn)])
    print("| report to PDF | pages | groff+tbl, ps2pdf | pages | ratio (quartiles) | reportlab | pages | reportlab / ours (quartiles) |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|")
    print("| %.0f ms | %s | %.0f ms | %s | %.2fx (%.2f-%.2f) | %.0f ms | %s | %.1fx (%.1f-%.1f) |" % (
        statistics.median(ours), pages(os.path.join(folder, "report.pdf")), statistics.median(groff),
        pages(groff_pdf), *to_groff, statistics.median(drawn), pages(reportlab_out), *than_reportlab))


if __name__ == "__main__":
    main()
