#!/usr/bin/env python3
"""Checks the 7z archives a Windows test program wrote, with the real 7-Zip.

The test program lists in FOLDER/expected.tsv, one line each (UTF-8, tabs):
  A <archive>                               an archive, relative to FOLDER
  F <name> <method> =<file> <t or nothing>  an entry of the archive above: its
                                            bytes are those of <file>; with t
                                            also its time and read-only flag
  F <name> <method> ^<text>                 an entry whose bytes begin with <text>
<method> is 7-Zip's name ("Copy", "Deflate"), empty for an empty file, or *.
Every archive must pass "7z t", list exactly the named entries ("7z l -slt")
and extract to the expected bytes under the expected names ("7z x").
A missing 7z is a failure.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

ENV = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")


def seven_zip(*args):
    result = subprocess.run(["7z", *args], capture_output=True, env=ENV)
    return result.returncode, result.stdout.decode("utf-8", "replace") + result.stderr.decode("utf-8", "replace")


def read_expected(folder):
    archives = []
    with open(os.path.join(folder, "expected.tsv"), encoding="utf-8") as listing:
        for line in listing:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "A":
                archives.append((fields[1], []))
            elif fields[0] == "F":
                archives[-1][1].append(fields[1:] + [""] * (4 - len(fields[1:])))
    return archives


def listed_entries(text):
    """The entries of "7z l -slt": a dict of properties per path."""
    entries = {}
    body = text.split("\n----------\n", 1)
    if len(body) < 2:
        return entries
    for block in body[1].split("\n\n"):
        props = dict(line.split(" = ", 1) for line in block.splitlines() if " = " in line)
        if "Path" in props:
            entries[props["Path"]] = props
    return entries


def check_entry(folder, extracted, name, method, check, flags, props, fail):
    if method != "*" and props.get("Method", "") != method:
        fail(f"{name}: method {props.get('Method')!r}, expected {method!r}")
    path = os.path.join(extracted, name)
    if not os.path.isfile(path):
        return fail(f"{name}: not extracted under this name")
    with open(path, "rb") as f:
        data = f.read()
    if check.startswith("^"):
        if not data.startswith(check[1:].encode("utf-8")):
            fail(f"{name}: begins {data[:40]!r}, expected {check[1:]!r}")
        return
    source = os.path.join(folder, check[1:])
    with open(source, "rb") as f:
        if data != f.read():
            fail(f"{name}: extracted bytes differ from {check[1:]}")
    if "t" in flags:
        stat = os.stat(source)
        modified = datetime.datetime.fromtimestamp(stat.st_mtime).strftime("%Y-%m-%d %H:%M:%S")
        if not props.get("Modified", "").startswith(modified):
            fail(f"{name}: modified {props.get('Modified')}, expected {modified}")
        read_only = stat.st_mode & 0o222 == 0
        if read_only != ("R" in props.get("Attributes", "").split(" ")[0]):
            fail(f"{name}: attributes {props.get('Attributes')!r}, read-only {read_only}")


def check_archive(folder, archive, expected, fail):
    path = os.path.join(folder, archive)
    code, out = seven_zip("t", path)
    if code != 0 or "Everything is Ok" not in out:
        return fail(f"7z t {archive} failed ({code}):\n{out}")
    code, out = seven_zip("l", "-slt", path)
    entries = listed_entries(out)
    names = sorted(e[0] for e in expected)
    if code != 0 or sorted(entries) != names:
        return fail(f"{archive} lists {sorted(entries)}, expected {names}")
    extracted = tempfile.mkdtemp(prefix="7zcheck")
    try:
        code, out = seven_zip("x", "-y", "-o" + extracted, path)
        if code != 0:
            return fail(f"7z x {archive} failed ({code}):\n{out}")
        for name, method, check, flags in expected:
            check_entry(folder, extracted, name, method, check, flags, entries[name], fail)
    finally:
        shutil.rmtree(extracted, ignore_errors=True)


def main(folder):
    if shutil.which("7z") is None:
        print("check_7z: 7z is missing (Debian package p7zip-full)")
        return 1
    failures = []
    archives = read_expected(folder)
    if not archives:
        failures.append("no archive listed: the test program did not run")
    for archive, expected in archives:
        check_archive(folder, archive, expected, lambda text: failures.append(text))
    for text in failures:
        print("FAILED:", text)
    print(f"{len(archives)} archives checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
