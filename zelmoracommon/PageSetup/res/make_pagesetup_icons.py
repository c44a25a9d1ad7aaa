"""The orientation pictures of the page setup's paper page: a sheet of paper
with lines of text, upright (portrait) and on its side (landscape), 32 x 32
with a transparent surround. Usage: make_pagesetup_icons.py FOLDER"""
import os
import struct
import sys

SIZE = 32


def sheet(width, height):
    left, top = (SIZE - width) // 2, (SIZE - height) // 2
    right, bottom = left + width - 1, top + height - 1

    def pixel(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return None
        if x in (left, right) or y in (top, bottom):
            return (0, 0, 0)
        row = y - top - 4
        if 3 <= x - left <= width - 5 and row >= 0 and row % 3 == 0 and y < bottom - 3:
            return (90, 90, 90)
        return (255, 255, 255)
    return pixel


def icon(pixel):
    xor = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            colour = pixel(x, y)
            xor += bytes((0, 0, 0, 0)) if colour is None else bytes((colour[2], colour[1], colour[0], 255))
    mask = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if pixel(x, y) is None else 0)
        mask += struct.pack(">I", bits)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return head + entry + image


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (w, h) in (("page_portrait.ico", (20, 28)), ("page_landscape.ico", (28, 20))):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(icon(sheet(w, h)))


if __name__ == "__main__":
    main(sys.argv[1])
