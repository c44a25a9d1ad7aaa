"""Writes the test toolbar's bitmap: two 16 x 15 images, red and blue, 24 bits."""
import struct
import sys

WIDTH, HEIGHT = 32, 15


def pixel(x):
    return bytes([0, 0, 255]) if x < 16 else bytes([255, 0, 0])  # blue, green, red


row = b"".join(pixel(x) for x in range(WIDTH))
row += b"\0" * ((4 - len(row) % 4) % 4)
data = row * HEIGHT
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
with open(sys.argv[1], "wb") as f:
    f.write(header + info + data)
