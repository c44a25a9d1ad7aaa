#!/usr/bin/env python3
"""Checks what the preview tests wrote, with real readers: qpdf and poppler's
pdftotext for the saved and the mailed PDF, LibreOffice Writer for the saved
RTF (converted to text), and the screenshot of the open preview.

Usage: check_preview.py <output folder>"""
import os
import subprocess
import sys
import tempfile

OUT = sys.argv[1]
FAILURES = []
LINES = ["Příliš žluťoučký kůň, strana %d" % n for n in (1, 2, 3)]


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def run(*args, **kwargs):
    # A missing reader raises here: the check fails, never skips.
    return subprocess.run(args, check=False, capture_output=True, **kwargs)


def check_pdf(name):
    path = os.path.join(OUT, name)
    check(os.path.exists(path), name + " written")
    if not os.path.exists(path):
        return
    result = run("qpdf", "--check", path)
    check(result.returncode == 0, "qpdf --check " + name + ": " + result.stdout.decode(errors="replace"))
    text = run("pdftotext", "-enc", "UTF-8", path, "-").stdout.decode("utf-8")
    pages = text.split("\f")
    for n, line in enumerate(LINES):
        check(n < len(pages) and line in pages[n], "%s: page %d shows %r" % (name, n + 1, line))


def check_rtf():
    path = os.path.join(OUT, "preview.rtf")
    check(os.path.exists(path), "preview.rtf written")
    if not os.path.exists(path):
        return
    tmp = tempfile.mkdtemp()
    profile = "file://" + os.path.join(tmp, "profile")
    env = dict(os.environ, LC_ALL="C.UTF-8", HOME=tmp)
    run("soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "txt:Text (encoded):UTF8",
        "--outdir", tmp, path, env=env, timeout=240)
    txt = os.path.join(tmp, "preview.txt")
    check(os.path.exists(txt), "LibreOffice opened preview.rtf")
    if os.path.exists(txt):
        with open(txt, encoding="utf-8-sig") as f:
            text = f.read()
        for line in LINES:
            check(line in text, "preview.rtf in LibreOffice shows %r" % line)


check_pdf("preview.pdf")
check_pdf("mailed.pdf")
check_rtf()
check(os.path.getsize(os.path.join(OUT, "preview.png")) > 0 if os.path.exists(os.path.join(OUT, "preview.png"))
      else False, "screenshot of the preview saved")
for failure in FAILURES:
    print("FAILED:", failure)
print("checked;", len(FAILURES), "failures")
sys.exit(1 if FAILURES else 0)
