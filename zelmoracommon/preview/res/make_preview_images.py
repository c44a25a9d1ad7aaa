"""Writes the print preview's pictures from plain rules into the given folder:

- previewbar.bmp: the toolbar's eighteen 17 x 16 buttons side by side on light
  gray (192, 192, 192), in the toolbar's order: print, save, page setup, close,
  pan, zoom, select, snapshot, copy, whole page, page width, zoom in, zoom out,
  first, previous, next and last page, about;
- contents.bmp: the contents tree's two 15 x 16 images (a closed book, a page)
  on magenta (255, 0, 255), the transparent colour.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "grid", "res"))
from make_grid_images import bmp24, in_rect, on_frame  # noqa: E402

FACE = (192, 192, 192)
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GRAY = (128, 128, 128)
BLUE = (0, 64, 160)
RED = (200, 30, 30)
GREEN = (0, 140, 0)


def sheet(x, y):
    if on_frame(x, y, 4, 1, 12, 14):
        return BLACK
    if in_rect(x, y, 5, 2, 11, 13):
        return WHITE
    return None


def lens(x, y):
    d = (x - 7) ** 2 + (y - 7) ** 2
    if 9 <= d <= 18 or (x == y and 10 <= x <= 14):
        return BLACK
    return None


def arrow(x, y, left, bar):
    # A triangle pointing left or right, with a bar at its tip when asked.
    cx = 8
    dx = x - cx if not left else cx - x
    if abs(y - 8) <= 3 - dx and -3 <= dx <= 3:
        return BLACK
    if bar and x == (4 if left else 12) and 4 <= y <= 12:
        return BLACK
    return None


def button(kind):
    def pixel(x, y):
        p = None
        if kind == "print":
            p = BLACK if on_frame(x, y, 2, 7, 14, 12) else GRAY if in_rect(x, y, 3, 8, 13, 11) else \
                BLACK if on_frame(x, y, 5, 2, 11, 7) else WHITE if in_rect(x, y, 6, 3, 10, 6) else None
        elif kind == "save":
            p = BLACK if on_frame(x, y, 2, 2, 14, 14) else WHITE if in_rect(x, y, 5, 3, 11, 6) else \
                BLUE if in_rect(x, y, 3, 3, 13, 13) else None
        elif kind == "setup":
            p = sheet(x, y) or (GRAY if in_rect(x, y, 6, 4, 10, 11) else None)
        elif kind == "close":
            p = RED if (abs(x - y) <= 0 or abs(x + y - 16) <= 0) and in_rect(x, y, 3, 3, 13, 13) else None
        elif kind == "pan":
            p = BLACK if (x == 8 and 2 <= y <= 14) or (y == 8 and 2 <= x <= 14) else None
        elif kind == "zoom":
            p = lens(x, y)
        elif kind == "select":
            p = BLACK if on_frame(x, y, 3, 3, 13, 12) and (x + y) % 2 == 0 else None
        elif kind == "snapshot":
            p = BLACK if on_frame(x, y, 2, 5, 14, 13) else GRAY if in_rect(x, y, 6, 3, 10, 5) else None
        elif kind == "copy":
            p = BLACK if on_frame(x, y, 2, 2, 9, 10) or on_frame(x, y, 6, 5, 13, 14) else \
                WHITE if in_rect(x, y, 7, 6, 12, 13) else None
        elif kind == "whole":
            p = sheet(x, y)
        elif kind == "width":
            p = BLACK if on_frame(x, y, 1, 4, 15, 11) else WHITE if in_rect(x, y, 2, 5, 14, 10) else None
        elif kind == "zoomin":
            p = lens(x, y) or (BLACK if (x == 7 and 5 <= y <= 9) or (y == 7 and 5 <= x <= 9) else None)
        elif kind == "zoomout":
            p = lens(x, y) or (BLACK if y == 7 and 5 <= x <= 9 else None)
        elif kind == "first":
            p = arrow(x, y, True, True)
        elif kind == "previous":
            p = arrow(x, y, True, False)
        elif kind == "next":
            p = arrow(x, y, False, False)
        elif kind == "last":
            p = arrow(x, y, False, True)
        elif kind == "about":
            p = BLUE if (x == 8 and (y == 4 or 6 <= y <= 12)) else WHITE if in_rect(x, y, 4, 2, 12, 14) else None
        return p or FACE
    return pixel


KINDS = ["print", "save", "setup", "close", "pan", "zoom", "select", "snapshot", "copy", "whole", "width",
         "zoomin", "zoomout", "first", "previous", "next", "last", "about"]
BUTTONS = [button(k) for k in KINDS]


def toolbar(x, y):
    return BUTTONS[x // 17](x % 17, y)


def contents(x, y):
    image, x = divmod(x, 15)
    if image == 0:
        if on_frame(x, y, 2, 2, 12, 14):
            return BLACK
        return BLUE if in_rect(x, y, 3, 3, 11, 13) else MAGENTA
    return sheet(x, y) or MAGENTA


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "previewbar.bmp"), "wb") as f:
        f.write(bmp24(17 * len(BUTTONS), 16, toolbar))
    with open(os.path.join(out, "contents.bmp"), "wb") as f:
        f.write(bmp24(30, 16, contents))


if __name__ == "__main__":
    main()
