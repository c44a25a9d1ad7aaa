"""Writes the icon of the library's MDI dialog holders: one 32 x 32 image,
32 bits, a blue radiator body with white fins on a transparent ground."""
import struct
import sys

SIZE = 32


def pixel(x, y):
    if 6 <= x < 26 and 4 <= y < 28:
        fin = (x - 6) % 4 == 3
        return bytes([255, 255, 255, 255]) if fin else bytes([160, 64, 0, 255])  # BGRA
    return bytes([0, 0, 0, 0])


rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
xor = b"".join(reversed(rows))  # bottom-up
mask_row = b"\0" * 4  # 32 bits, padded to 4 bytes; alpha decides
and_mask = mask_row * SIZE
info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
image = info + xor + and_mask
header = struct.pack("<HHH", 0, 1, 1)
entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
with open(sys.argv[1], "wb") as f:
    f.write(header + entry + image)
