"""Writes the correction-factor dialogs' pictures (24-bit BMP, white ground,
black line drawings) into the given folder as <id>.bmp:

- 20989-20992 (110 x 90), the cover factor, a section through a radiator of
  depth B before a wall (left) on the floor: 20989 a screen in front at B/2,
  open at the top; 20990 free, open in front and at the top; 20991 under a
  shelf leaving a gap h above it; 20992 in a casing whose top is a
  perforated sheet wider than the radiator, openings S1 (bottom) and S2 (top);
- 20993-20998 (120 x 75), the connection factor, the radiator from the front
  with the supply pipe (red, arrow towards the radiator) and the return pipe
  (blue, arrow away): 20993 top / bottom of the same end, 20994 top of one
  end / bottom of the other, 20995 bottom / bottom of opposite ends, 20996
  bottom / top of the same end, 20997 bottom of one end / top of the other,
  20998 both at one point at the bottom of one end;
- 20999-21001 (150 x 150), the placement factor, a room in plan with the
  window in the left wall, the radiator (filled) under the window, beside it
  on the upper wall, or on the wall opposite, and the air's circulation
  dashed between the radiator and the window.
"""
import os
import struct
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRAY = (128, 128, 128)
RED = (220, 0, 0)
BLUE = (0, 0, 220)

# A 3 x 5 font for the few letters the drawings name.
FONT = {
    "B": ["110", "101", "110", "101", "110"],
    "/": ["001", "001", "010", "100", "100"],
    "2": ["110", "001", "010", "100", "111"],
    "1": ["010", "110", "010", "010", "111"],
    "h": ["100", "100", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[WHITE] * width for _ in range(height)]

    def dot(self, x, y, color=BLACK):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def line(self, x0, y0, x1, y1, color=BLACK, dash=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            if dash and (i // dash) % 2:
                continue
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), color)

    def rect(self, x0, y0, x1, y1, color=BLACK):
        self.line(x0, y0, x1, y0, color)
        self.line(x1, y0, x1, y1, color)
        self.line(x1, y1, x0, y1, color)
        self.line(x0, y1, x0, y0, color)

    def fill(self, x0, y0, x1, y1, color=BLACK):
        for y in range(y0, y1 + 1):
            self.line(x0, y, x1, y, color)

    def arrow(self, x0, y0, x1, y1, color=BLACK, dash=0):
        """A line with a head at (x1, y1)."""
        self.line(x0, y0, x1, y1, color, dash)
        dx = (x1 > x0) - (x1 < x0)
        dy = (y1 > y0) - (y1 < y0)
        for k in range(1, 4):
            if dx:
                self.dot(x1 - dx * k, y1 - k, color)
                self.dot(x1 - dx * k, y1 + k, color)
            else:
                self.dot(x1 - k, y1 - dy * k, color)
                self.dot(x1 + k, y1 - dy * k, color)

    def text(self, x, y, text, color=BLACK):
        for char in text:
            for row, bits in enumerate(FONT[char]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.dot(x + col, y + row, color)
            x += 4

    def bmp(self):
        stride = (self.width * 3 + 3) & ~3
        rows = []
        for row in reversed(self.pixels):
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
            rows.append(data + b"\0" * (stride - len(data)))
        data = b"".join(rows)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(data), 0, 0, 0, 0)
        return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info)) + info + data


# --- Cover: a section, wall at the left, floor at the bottom.
FLOOR = 80
RAD_LEFT, RAD_RIGHT, RAD_TOP = 22, 40, 38   # depth B = 18


def cover_base():
    c = Canvas(110, 90)
    c.fill(6, 6, 10, FLOOR, GRAY)           # the wall
    c.line(6, FLOOR, 104, FLOOR)            # the floor
    c.fill(RAD_LEFT, RAD_TOP, RAD_RIGHT, FLOOR - 8, BLACK)
    c.line(RAD_LEFT + 4, FLOOR - 8, RAD_LEFT + 4, FLOOR)  # feet
    c.line(RAD_RIGHT - 4, FLOOR - 8, RAD_RIGHT - 4, FLOOR)
    c.arrow(RAD_LEFT + 2, FLOOR + 4, RAD_RIGHT, FLOOR + 4)  # depth B
    c.arrow(RAD_RIGHT - 2, FLOOR + 4, RAD_LEFT, FLOOR + 4)
    c.text(RAD_RIGHT + 3, FLOOR + 2, "B")
    return c


def cover_screen():
    c = cover_base()
    screen = RAD_RIGHT + 9                  # B/2 in front
    c.fill(screen, 26, screen + 1, FLOOR - 12, BLACK)
    c.text(screen + 4, 16, "B/2")
    c.arrow(RAD_RIGHT + 5, 30, RAD_RIGHT + 5, 14)  # the air leaves at the top
    return c


def cover_free():
    c = cover_base()
    c.arrow(RAD_RIGHT - 9, RAD_TOP - 3, RAD_RIGHT - 9, 14)
    c.arrow(RAD_RIGHT + 14, FLOOR - 20, RAD_RIGHT + 4, FLOOR - 20)
    return c


def cover_shelf():
    c = cover_base()
    shelf = RAD_TOP - 14
    c.fill(10, shelf - 3, RAD_RIGHT + 16, shelf, BLACK)
    c.arrow(RAD_RIGHT + 8, RAD_TOP - 6, RAD_RIGHT + 8, shelf + 1)
    c.arrow(RAD_RIGHT + 8, shelf + 6, RAD_RIGHT + 8, RAD_TOP)
    c.line(RAD_RIGHT, RAD_TOP, RAD_RIGHT + 10, RAD_TOP)
    c.text(RAD_RIGHT + 12, shelf + 5, "h")
    return c


def cover_casing():
    c = cover_base()
    front = RAD_RIGHT + 9
    top = RAD_TOP - 12
    c.fill(front, top, front + 1, FLOOR - 14, BLACK)   # the casing's front, open below (S1)
    c.line(10, top, front + 12, top, BLACK, dash=2)    # the perforated top, wider (S2)
    c.line(10, top + 1, front + 12, top + 1, BLACK, dash=2)
    c.text(front + 12, FLOOR - 12, "S1")
    c.text(front + 4, top - 8, "S2")
    c.arrow(front + 12, FLOOR - 3, front + 4, FLOOR - 3)
    c.arrow(RAD_LEFT + 9, top - 1, RAD_LEFT + 9, 8)
    return c


# --- Connection: the radiator from the front.
LEFT, RIGHT, TOP, BOTTOM = 30, 90, 14, 58


def radiator_front():
    c = Canvas(120, 75)
    c.rect(LEFT, TOP, RIGHT, BOTTOM)
    for x in range(LEFT + 6, RIGHT, 6):
        c.line(x, TOP + 2, x, BOTTOM - 2, GRAY)
    return c


def pipe(c, end, level, supply):
    """A pipe stub at the left or right end, top or bottom row."""
    y = TOP + 5 if level == "top" else BOTTOM - 5
    color = RED if supply else BLUE
    outer, inner = (4, LEFT) if end == "left" else (116, RIGHT)
    for dy in (-1, 0, 1):
        c.line(outer, y + dy, inner, y + dy, color)
    if supply:
        c.arrow(outer + (inner - outer) // 2 - (6 if end == "left" else -6), y - 5,
                outer + (inner - outer) // 2 + (6 if end == "left" else -6), y - 5, color)
    else:
        c.arrow(outer + (inner - outer) // 2 + (6 if end == "left" else -6), y - 5,
                outer + (inner - outer) // 2 - (6 if end == "left" else -6), y - 5, color)


def connection(supply, ret):
    c = radiator_front()
    pipe(c, *supply, True)
    pipe(c, *ret, False)
    return c


def connection_one_point():
    c = radiator_front()
    for x, color, down in ((LEFT + 5, RED, False), (LEFT + 11, BLUE, True)):
        for dx in (-1, 0, 1):
            c.line(x + dx, BOTTOM, x + dx, 74, color)
        if down:
            c.arrow(x + 6, 62, x + 6, 72, color)
        else:
            c.arrow(x - 6, 72, x - 6, 62, color)
    return c


# --- Placement: a room in plan, window in the left wall.
def room(radiator, circulation):
    c = Canvas(150, 150)
    c.fill(10, 10, 140, 14, GRAY)
    c.fill(10, 136, 140, 140, GRAY)
    c.fill(10, 10, 14, 140, GRAY)
    c.fill(136, 10, 140, 140, GRAY)
    c.fill(10, 55, 14, 95, WHITE)             # the window's opening
    c.line(10, 55, 10, 95)
    c.line(14, 55, 14, 95)
    c.line(12, 55, 12, 95)
    c.fill(*radiator, BLACK)
    for (x0, y0), (x1, y1) in zip(circulation, circulation[1:]):
        c.line(x0, y0, x1, y1, BLACK, dash=3)
    (x0, y0), (x1, y1) = circulation[-2], circulation[-1]
    c.arrow(x0, y0, x1, y1, BLACK, dash=3)
    return c


PICTURES = {
    20989: cover_screen,
    20990: cover_free,
    20991: cover_shelf,
    20992: cover_casing,
    20993: lambda: connection(("left", "top"), ("left", "bottom")),
    20994: lambda: connection(("left", "top"), ("right", "bottom")),
    20995: lambda: connection(("left", "bottom"), ("right", "bottom")),
    20996: lambda: connection(("left", "bottom"), ("left", "top")),
    20997: lambda: connection(("left", "bottom"), ("right", "top")),
    20998: connection_one_point,
    20999: lambda: room((18, 60, 24, 90), [(28, 75), (110, 40), (120, 110), (30, 100)]),
    21000: lambda: room((30, 18, 70, 24), [(50, 28), (120, 60), (100, 120), (22, 60)]),
    21001: lambda: room((126, 55, 132, 95), [(120, 75), (40, 40), (30, 110), (115, 100)]),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for number, draw in PICTURES.items():
        with open(os.path.join(folder, "%d.bmp" % number), "wb") as f:
            f.write(draw().bmp())


if __name__ == "__main__":
    main()
