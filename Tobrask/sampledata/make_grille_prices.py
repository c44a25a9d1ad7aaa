#!/usr/bin/env python3
"""Writes the sample grille price list VelunaMrizky.csv from the rules in
README.md ("Grille price list"): one row per grille width and finish, a price
for every length 80 to 300 cm."""
import sys

WIDTHS = (20, 26, 32)  # cm: the floor convectors' depths 200, 260, 320 mm
# Finish code, material text, price per metre of a 26 cm grille (Kč). The
# texts are the names the "Radiátory" page and the budget show for the codes.
FINISHES = (
    (11, 'Hliník - stříbrný', 1800), (12, 'Hliník - bronz tmavý', 1900), (13, 'Hliník - bronz světlý', 2000),
    (20, 'Buk', 3200), (21, 'Dub', 3400), (22, 'Mahagon', 3600),
    (30, 'Nerez', 4200), (40, 'Lineo', 1500), (41, 'Ocel', 1600),
    (50, 'Kvadra - stříbrný', 2400), (51, 'Kvadra - bronz tmavý', 2500), (52, 'Kvadra - bronz světlý', 2600),
)
LENGTHS = range(80, 301, 10)  # cm


def price(per_metre, width, length):
    # Fixed part 150 Kč, the rest in proportion to width and length.
    return int(150 + per_metre * width / 26 * length / 100 + 0.5)


def main(path):
    lines = ['cenik_mrizky_VELUNA', 'verze;1',
             ';'.join(['Orientace', 'Sirka', 'M-Kod', 'Material'] + [str(n) for n in LENGTHS])]
    for width in WIDTHS:
        for code, material, per_metre in FINISHES:
            prices = [str(price(per_metre, width, n)) for n in LENGTHS]
            lines.append(';'.join(['R/L', str(width), str(code), material] + prices))
    with open(path, 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1250'))


if __name__ == '__main__':
    main(sys.argv[1])
