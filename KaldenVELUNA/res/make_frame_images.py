"""Writes the main frame's pictures from plain rules into the given folder:

- toolbar.bmp: seven 16 x 16 buttons side by side on light gray (192, 192,
  192, shown as the button face): New (a white sheet with a folded corner),
  Open (a yellow folder), Save (a blue diskette), Preview (a sheet under a
  magnifier ring), Print (a gray printer with a white sheet), Help (a blue
  question mark on white) and the V9 import (a sheet with a green arrow);
- KaldenVELUNA.ico: 32 x 32 and 16 x 16, a red radiator of five ribs on a
  white square with a dark frame.
"""
import os
import struct
import sys

# The grid's picture rules write the same 24-bit bitmaps and give the rectangle tests
# (no byte code left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "zelmoracommon", "grid", "res"))
from make_grid_images import bmp24, in_rect, on_frame  # noqa: E402

FACE = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GRAY = (128, 128, 128)
YELLOW = (240, 200, 60)
BLUE = (0, 64, 160)
GREEN = (0, 140, 0)
RED = (200, 30, 30)


def sheet(x, y):
    if on_frame(x, y, 3, 1, 12, 14) or (x - 9 == 1 - y + 3 and 9 <= x <= 12):
        return BLACK
    if in_rect(x, y, 4, 2, 11, 13):
        return WHITE
    return None


def new_button(x, y):
    return sheet(x, y) or FACE


def open_button(x, y):
    if on_frame(x, y, 1, 4, 14, 13) or on_frame(x, y, 1, 3, 6, 4):
        return BLACK
    if in_rect(x, y, 2, 5, 13, 12):
        return YELLOW
    return FACE


def save_button(x, y):
    if on_frame(x, y, 2, 2, 13, 13):
        return BLACK
    if in_rect(x, y, 5, 3, 10, 6):
        return WHITE
    if in_rect(x, y, 5, 9, 10, 12):
        return GRAY
    if in_rect(x, y, 3, 3, 12, 12):
        return BLUE
    return FACE


def preview_button(x, y):
    d = (x - 9) ** 2 + (y - 9) ** 2
    if 9 <= d <= 16 or (x == y and 11 <= x <= 14):
        return BLACK
    return sheet(x - 2 if x >= 2 else 0, y) or FACE


def print_button(x, y):
    if on_frame(x, y, 1, 7, 14, 12):
        return BLACK
    if in_rect(x, y, 2, 8, 13, 11):
        return GRAY
    if on_frame(x, y, 4, 2, 11, 7):
        return BLACK
    if in_rect(x, y, 5, 3, 10, 6):
        return WHITE
    return FACE


QUESTION = ["..XXXX..", ".XX..XX.", "......XX", ".....XX.", "....XX..", "...XX...", "...XX...", "........",
            "...XX...", "...XX..."]


def help_button(x, y):
    if 4 <= x < 12 and 3 <= y < 13 and QUESTION[y - 3][x - 4] == "X":
        return BLUE
    if in_rect(x, y, 2, 1, 13, 14):
        return WHITE
    return FACE


def import_button(x, y):
    if (6 <= y <= 8 and 1 <= x <= 6) or (6 <= x <= 10 and abs(y - 7) <= 10 - x):
        return GREEN
    return sheet(x, y) or FACE


BUTTONS = [new_button, open_button, save_button, preview_button, print_button, help_button, import_button]


def toolbar(x, y):
    return BUTTONS[x // 16](x % 16, y)


def radiator(size):
    def pixel(x, y):
        s = size / 32.0
        if on_frame(x, y, 0, 0, size - 1, size - 1):
            return (40, 40, 40)
        rib = int(x / s - 4) // 5
        inside = 4 * s <= x < 28 * s and 8 * s <= y < 26 * s
        if inside and 0 <= rib < 5 and (x / s - 4) % 5 < 3.5:
            return RED
        if 4 * s <= x < 28 * s and 6 * s <= y < 8 * s:
            return (150, 20, 20)
        return WHITE
    return pixel


def icon_image(size):
    pixel = radiator(size)
    xor = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b = pixel(x, y)
            xor += bytes((b, g, r, 255))
    and_stride = ((size + 31) // 32) * 4
    mask = bytes(and_stride * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + mask


def ico(sizes):
    images = [icon_image(s) for s in sizes]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for s, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return head + entries + b"".join(images)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "toolbar.bmp"), "wb") as f:
        f.write(bmp24(16 * len(BUTTONS), 16, toolbar))
    with open(os.path.join(folder, "KaldenVELUNA.ico"), "wb") as f:
        f.write(ico([32, 16]))


if __name__ == "__main__":
    main(sys.argv[1])
