#!/usr/bin/env python3
"""Packs a folder into a gzip'd "newc" cpio archive, the form of a Linux
initramfs (the build machine has no cpio).  Usage: mkinitrd.py FOLDER OUT.gz"""
import gzip
import os
import stat
import sys


def header(number, mode, nlink, mtime, size, name):
    fields = (number, mode, 0, 0, nlink, mtime, size, 0, 0, 0, 0, len(name) + 1, 0)
    return b"070701" + "".join("%08X" % f for f in fields).encode()


def pad(data):
    return data + b"\0" * (-len(data) % 4)


def main(folder, out):
    entries = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(dirs) + sorted(files):
            entries.append(os.path.join(root, name))
    with gzip.open(out, "wb", compresslevel=1) as archive:
        for number, path in enumerate(entries, 1):
            st = os.lstat(path)
            if stat.S_ISLNK(st.st_mode):
                data = os.readlink(path).encode()
            elif stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    data = f.read()
            else:
                data = b""
            name = os.path.relpath(path, folder).encode()
            nlink = 2 if stat.S_ISDIR(st.st_mode) else 1
            archive.write(pad(header(number, st.st_mode, nlink, int(st.st_mtime), len(data), name) + name + b"\0"))
            archive.write(pad(data))
        archive.write(pad(header(0, 0, 1, 0, 0, b"TRAILER!!!") + b"TRAILER!!!\0"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
