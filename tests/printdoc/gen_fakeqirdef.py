#!/usr/bin/env python3
"""Writes the export definition of a fake print engine: every export of
qirapi.h's tables (as gen_qirdef.py numbers them) bound to fakeqir.cpp's
functions, less what the variant drops.

Usage: gen_fakeqirdef.py qirapi.h OUTPUT.def [--drop-ordinal N] [--drop-name NAME] [--no-qirversion]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "qir"))
import gen_qirdef  # noqa: E402

# The few the binding calls during its own start and end have real bodies.
REAL = {1: "FakeGetVersion", 147: "FakeCreateLine", 148: "FakeCreateLineWidth", 150: "FakeDeleteLine",
        240: "FakeShutdown"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("header")
    parser.add_argument("out")
    parser.add_argument("--drop-ordinal", type=int, action="append", default=[])
    parser.add_argument("--drop-name", action="append", default=[])
    parser.add_argument("--no-qirversion", action="store_true")
    args = parser.parse_args()
    _, named = gen_qirdef.read_tables(args.header)
    lines = ['LIBRARY "QIR.DLL"', "EXPORTS"]
    for number in range(1, gen_qirdef.ORDINAL_COUNT + 1):
        if number not in args.drop_ordinal:
            lines.append("  FakeOrdinal%d = %s @%d NONAME" % (number, REAL.get(number, "FakeStub"), number))
    for index, (name, _) in enumerate(named):
        if name not in args.drop_name:
            lines.append("  %s = FakeStub @%d" % (name, gen_qirdef.FIRST_NAMED + index))
    if not args.no_qirversion:
        lines.append("  QIRVersion = FakeQIRVersion @%d" % (gen_qirdef.FIRST_NAMED + gen_qirdef.NAMED_COUNT))
    with open(args.out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
