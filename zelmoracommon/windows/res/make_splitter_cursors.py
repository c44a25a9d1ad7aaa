"""Writes the splitter bars' cursors from plain rules into the given folder:

- splitv.cur (group cursor 20196, the bar dragged left and right): 32 x 32
  monochrome, two vertical lines two pixels apart with an arrow pointing
  out of each side, hot spot in the middle (16, 16);
- splith.cur (group cursor 20197, the bar dragged up and down): the same
  shape turned a quarter, hot spot (16, 16).
"""
import os
import sys

# The grid's picture rules write the same cursor files (no byte code left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "grid", "res"))
from make_grid_images import cursor  # noqa: E402


def vertical_bar(x, y):
    if not (0 <= x < 32 and 0 <= y < 32):
        return False
    if x in (14, 17) and 7 <= y <= 24:
        return True  # the two lines of the bar
    if y in (15, 16) and (5 <= x <= 12 or 19 <= x <= 26):
        return True  # the shafts
    d = abs(y - 15.5) - 0.5
    # Arrow heads: 4 pixels long, widening away from their tips at x 5 and 26.
    return (5 <= x <= 9 and d <= x - 5) or (22 <= x <= 26 and d <= 26 - x)


def horizontal_bar(x, y):
    return vertical_bar(y, x)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {
        "splitv.cur": cursor((16, 16), vertical_bar),
        "splith.cur": cursor((16, 16), horizontal_bar),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
