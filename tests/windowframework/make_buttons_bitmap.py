"""Writes the test toolbar's bitmap: three 16 x 15 images, red, green and blue, 24 bits."""
import struct
import sys

WIDTH, HEIGHT = 48, 15
COLOURS = [bytes([0, 0, 255]), bytes([0, 255, 0]), bytes([255, 0, 0])]  # blue, green, red bytes

row = b"".join(COLOURS[x // 16] for x in range(WIDTH))
row += b"\0" * ((4 - len(row) % 4) % 4)
data = row * HEIGHT
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
with open(sys.argv[1], "wb") as f:
    f.write(header + info + data)
