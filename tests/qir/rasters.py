"""Grey-level pictures (PGM) and the dark runs on their scan lines, for the
checks that compare where rules and text lie."""
import re


def read_pgm(path):
    """(width, height, pixels) of a binary PGM file."""
    data = open(path, "rb").read()
    # The header's fields, skipping comments (ghostscript writes one).
    header = re.sub(rb"#[^\n]*\n", b"", data[:200]).split()
    w, h = int(header[1]), int(header[2])
    return w, h, data[-w * h:]


def dark_runs(values, threshold=128):
    """(first, last) index of every run of values below the threshold."""
    runs, start = [], None
    for i, v in enumerate(list(values) + [255]):
        if v < threshold and start is None:
            start = i
        elif v >= threshold and start is not None:
            runs.append((start, i - 1))
            start = None
    return runs


def centre(run):
    return (run[0] + run[1]) / 2
