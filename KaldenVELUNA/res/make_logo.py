"""Writes the start-up picture KaldenVELUNA.LGO (a 256-colour PCX) from plain
rules: 480 x 240 pixels; a background running from deep red at the top to
orange at the bottom (palette entries 0-199); a radiator of 12 white panels
with grey gaps (entries 250-252) in the middle; a dark band (entry 253) along
the bottom edge. Usage: make_logo.py OUTPUT"""
import struct
import sys

W, H = 480, 240
WHITE, GREY, SHADOW, BAND = 250, 251, 252, 253


def pixel(x, y):
    if y >= H - 24:
        return BAND
    left, top, right, bottom = 120, 60, 360, 180
    if left <= x < right and top <= y < bottom:
        column = (x - left) % 20
        if column >= 16:
            return GREY
        return SHADOW if y >= bottom - 6 else WHITE
    return y * 199 // (H - 1)


def palette():
    colours = [(160 + i * 95 // 199, 20 + i * 120 // 199, 10) for i in range(200)]
    colours += [(0, 0, 0)] * 50
    colours += [(250, 250, 250), (140, 140, 140), (200, 200, 200), (40, 30, 30)]
    colours += [(0, 0, 0)] * (256 - len(colours))
    return bytes(c for rgb in colours for c in rgb)


def encode_line(line):
    out = bytearray()
    i = 0
    while i < len(line):
        n = 1
        while i + n < len(line) and line[i + n] == line[i] and n < 63:
            n += 1
        if n > 1 or line[i] >= 0xC0:
            out += bytes((0xC0 | n, line[i]))
        else:
            out.append(line[i])
        i += n
    return out


header = struct.pack('<BBBBHHHHHH', 10, 5, 1, 8, 0, 0, W - 1, H - 1, 96, 96)
header += bytes(48) + bytes((0, 1)) + struct.pack('<HH', W, 1)
header = header.ljust(128, b'\0')
body = b''.join(encode_line(bytes(pixel(x, y) for x in range(W))) for y in range(H))
with open(sys.argv[1], 'wb') as f:
    f.write(header + body + bytes((12,)) + palette())
