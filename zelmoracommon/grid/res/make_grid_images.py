"""Writes the grid's images from plain rules into the given folder:

- sortarrows.bmp: two 8 x 8 images side by side, an upward (ascending) and a
  downward (descending) gray triangle on magenta (transparent);
- checkboxes.bmp: two 11 x 11 boxes, a gray frame on white, the second with
  a black tick;
- glyphs.bmp: monochrome, 9 pixels high, five 7-pixel glyphs: 0 a dot,
  1 three dots, 2 a down arrow, 3 a plus, 4 a down arrow over a bar
  (black = drawn);
- separator.bmp: one black pixel;
- resize.cur, drag.cur: 32 x 32 monochrome cursors, a double-headed
  horizontal arrow through a vertical bar, and an arrow with a small box.
"""
import os
import struct
import sys

MAGENTA = (255, 0, 255)


def in_rect(x, y, left, top, right, bottom):
    """Whether (x, y) lies in the rectangle, its edges included."""
    return left <= x <= right and top <= y <= bottom


def on_frame(x, y, left, top, right, bottom):
    """Whether (x, y) lies on the rectangle's one-pixel edge."""
    return in_rect(x, y, left, top, right, bottom) and (x in (left, right) or y in (top, bottom))


def bmp24(width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        rows.append(row + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 0, 0, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info)) + info + data


def mono_rows(width, height, bit):
    stride = ((width + 31) // 32) * 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if bit(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def bmp1(width, height, white):
    data = mono_rows(width, height, white)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(data), 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + info + palette + data


def sort_arrow(x, y):
    image, x = divmod(x, 8)
    half = y - 1 if image == 0 else 6 - y  # rows grow wider downwards for "up"
    if 1 <= y <= 6 and abs(x - 3.5) <= half * 0.6 + 0.5 and half >= 0:
        return (128, 128, 128)  # a colour of the 16-colour image lists
    return MAGENTA


def check_box(x, y):
    image, x = divmod(x, 11)
    if x in (0, 10) or y in (0, 10):
        return (128, 128, 128)
    if image == 1 and ((2 <= x <= 4 and y == x + 3) or (4 <= x <= 8 and y == 11 - x)):
        return (0, 0, 0)
    return (255, 255, 255)


def glyph_drawn(x, y):
    glyph, x = divmod(x, 7)
    if glyph == 0:
        return 2 <= x <= 4 and 3 <= y <= 5
    if glyph == 1:
        return y == 6 and x in (0, 3, 6)
    if glyph == 2:
        return 2 <= y <= 6 and abs(x - 3) <= 6 - y - 1 + 1 and y >= 3 or (y == 2 and x in range(7))
    if glyph == 3:
        return (x == 3 and 1 <= y <= 7) or (y == 4 and 0 <= x <= 6)
    return (1 <= y <= 4 and abs(x - 3) <= 4 - y) or y == 7


def cursor(hotspot, drawn):
    size = 32
    xor = mono_rows(size, size, drawn)  # 1 = white where the AND mask keeps 0
    and_mask = mono_rows(size, size, lambda x, y: not drawn(x, y) and not outline(drawn, x, y))
    xor = mono_rows(size, size, lambda x, y: drawn(x, y))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(and_mask), 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = info + palette + xor + and_mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return header + entry + image


def outline(drawn, x, y):
    """Black border pixels around the white shape, so it reads on any ground."""
    return any(drawn(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def resize_shape(x, y):
    if not (0 <= x < 32 and 0 <= y < 32):
        return False
    if 15 <= x <= 16 and 8 <= y <= 23:
        return True  # the bar
    if y == 15 or y == 16:
        return 6 <= x <= 25
    d = abs(y - 15.5)
    return (6 <= x <= 10 and x - 6 + 0.5 >= d - 0.5 and d <= 4.5) or (21 <= x <= 25 and 25 - x + 0.5 >= d - 0.5 and d <= 4.5)


def drag_shape(x, y):
    if not (0 <= x < 32 and 0 <= y < 32):
        return False
    if 1 <= y <= 12 and 1 <= x <= y:
        return True  # the arrow
    return 10 <= x <= 20 and 16 <= y <= 24 and (x in (10, 20) or y in (16, 24))


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {
        "sortarrows.bmp": bmp24(16, 8, sort_arrow),
        "checkboxes.bmp": bmp24(22, 11, check_box),
        "glyphs.bmp": bmp1(35, 9, lambda x, y: not glyph_drawn(x, y)),
        "separator.bmp": bmp24(1, 1, lambda x, y: (0, 0, 0)),
        "resize.cur": cursor((16, 16), resize_shape),
        "drag.cur": cursor((1, 1), drag_shape),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
