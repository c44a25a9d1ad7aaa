"""Every help topic that a window of the programs asks for is a page of the
compiled help file it names, and no window asks for a topic this table does
not know (a new request needs its page).
Usage: check_help.py <Help folder> <source root>."""
import os
import re
import struct
import sys

# (help file, topic, who asks). The program's pages and dialogs ask VELUNA.chm
# through its help path; the library asks Rezududa.CHM through its own.
REQUESTS = [
    ("VELUNA.chm", "VELUNA.html", "main frame, F1 and the help command"),
    ("VELUNA.chm", "Veluna.htm", "job page, radiators page, summary page"),
    ("VELUNA.chm", "20ProvozniSkupiny.html", "operating-groups page"),
    ("VELUNA.chm", "30mistnosti.html", "rooms page"),
    ("VELUNA.chm", "31vytapejiciMistnosti.html", "heating-links dialog"),
    ("VELUNA.chm", "40Navrh1.html", "radiator-design page"),
    ("VELUNA.chm", "Mistnost.html", "room dialog"),
    ("VELUNA.chm", "Moznosti.html", "options"),
    ("VELUNA.chm", "OpravSoucPripojeni.html", "correction-factor dialogs of the program"),
    ("VELUNA.chm", "OpravSoucUmisteni.html", "correction-factor dialogs of the program"),
    ("VELUNA.chm", "OpravSoucZakryt.html", "correction-factor dialogs of the program"),
    ("Rezududa.CHM", "OpravSoucPripojeni.html", "correction-factor dialogs of the library"),
    ("Rezududa.CHM", "OpravSoucUmisteni.html", "correction-factor dialogs of the library"),
    ("Rezududa.CHM", "OpravSoucZakryt.html", "correction-factor dialogs of the library"),
    ("Rezududa.CHM", "ExportXLS.html", "catalogue editor's workbook export"),
    ("Rezududa.CHM", "TelesaEditace.html", "catalogue editor"),
    ("Rezududa.CHM", "TelesaModelyRS.html", "models dialog"),
    ("Rezududa.CHM", "TelesaRadyRS.html", "rows dialog"),
    ("Rezududa.CHM", "TelesaRS.html", "radiators dialog"),
    ("Rezududa.CHM", "TelesaModul.html", "module dialog"),
    ("Rezududa.CHM", "TelesaVyber.html", "choice dialog"),
    ("Kalden2.chm", "VybranaTelesa.html", "dimensioning dialog"),
    ("QIR.chm", "Nahled.html", "print preview"),
    ("Zakazka.chm", "Zakazka.html", "print data dialog, job page"),
    ("Zpracovatel.chm", "Zpracovatel.html", "print data dialog, designer page"),
]

# Names in the sources that look like topics but are examples in comments.
NOT_REQUESTS = {"Topic.html", "page.html", "<page>.html"}


def encint(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def chm_names(path):
    """The names of a CHM file's directory (its PMGL listing chunks)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"ITSF":
        raise ValueError("%s: no ITSF header" % path)
    directory = struct.unpack_from("<Q", data, 0x48)[0]
    if data[directory:directory + 4] != b"ITSP":
        raise ValueError("%s: no ITSP header" % path)
    header_len = struct.unpack_from("<I", data, directory + 8)[0]
    chunk_size = struct.unpack_from("<I", data, directory + 0x10)[0]
    chunks = struct.unpack_from("<I", data, directory + 0x2C)[0]
    names = set()
    for i in range(chunks):
        chunk = directory + header_len + i * chunk_size
        if data[chunk:chunk + 4] != b"PMGL":
            continue
        free = struct.unpack_from("<I", data, chunk + 4)[0]
        pos, end = chunk + 0x14, chunk + chunk_size - free
        while pos < end:
            length, pos = encint(data, pos)
            names.add(data[pos:pos + length].decode("utf-8"))
            pos += length
            for _ in range(3):   # section, offset, length
                _, pos = encint(data, pos)
    return names


def requested_in_sources(root):
    """Every .htm/.html name that the programs' sources mention."""
    found = {}
    for folder in ("KaldenVELUNA", "Tobrask", "zelmoracommon", "Hlidan"):
        for base, _, files in os.walk(os.path.join(root, folder)):
            if os.path.basename(base) == "help":
                continue
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                    for topic in re.findall(r'([A-Za-z0-9_<>]+\.html?)"', f.read()):
                        found.setdefault(topic, os.path.join(base, name))
    return found


def main(help_folder, source_root):
    errors = []
    listing = {}
    for chm, topic, who in REQUESTS:
        path = os.path.join(help_folder, chm)
        if chm not in listing:
            listing[chm] = chm_names(path) if os.path.exists(path) else None
        if listing[chm] is None:
            errors.append("%s (asked by the %s) is not built" % (chm, who))
        elif "/" + topic not in listing[chm]:
            errors.append("%s has no page %s (asked by the %s)" % (chm, topic, who))
    known = {topic for _, topic, _ in REQUESTS} | NOT_REQUESTS
    for topic, source in sorted(requested_in_sources(source_root).items()):
        if topic not in known:
            errors.append("%s asks for %s, which no help file of the table has" % (source, topic))
    for e in errors:
        print(e)
    print("%d topics checked, %d problems" % (len(REQUESTS), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
