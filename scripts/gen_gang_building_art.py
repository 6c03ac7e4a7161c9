#!/usr/bin/env python3
"""Writes the gang buildings' level pictures (HUD/Textures/GangBuildings.tga) and their background styles in
HUD/BGStyle.xml (1017000 + building id x 10 + level): a small house for each building in its own look (the
hall with a red wall and a wide roof, the smithy of grey stone with a chimney and an anvil, the pharmacy
green with a gourd sign, the library a tiered pagoda), and as many gold marks under the eaves as the level.
32 x 32 each, one row per building, one column per level (1 to 6). Run from anywhere."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from bgstyle import replace_styles  # noqa: E402
from tga import tga  # noqa: E402

HUD = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD")
SIZE = 32
LEVELS = 6
# building id, wall, roof, sign
BUILDINGS = [
    (11, (170, 50, 40), (60, 50, 70), "banner"),
    (12, (120, 120, 125), (70, 60, 55), "anvil"),
    (13, (70, 140, 80), (50, 70, 60), "gourd"),
    (21, (60, 90, 160), (40, 40, 80), "pagoda"),
]
GOLD = (255, 210, 70)


def picture(wall, roof, sign, level):
    px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = tuple(c) + (255,)

    def rect(x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                put(x, y, c)

    # ground
    rect(1, 29, 30, 2, (90, 70, 40))
    if sign == "pagoda":
        for tier, (x0, w, y0) in enumerate(((9, 14, 21), (10, 12, 14), (11, 10, 7))):
            rect(x0, y0, w, 7, wall)
            for x in range(x0 - 3, x0 + w + 3):
                put(x, y0 - 1, roof)
                put(x, y0, roof)
        rect(15, 2, 2, 4, GOLD)
    else:
        rect(5, 15, 22, 14, wall)
        # roof: a wide trapezoid with turned-up ends
        for i, y in enumerate(range(8, 15)):
            for x in range(2 + (6 - i) // 2 + (0 if i > 1 else 2), 30 - (6 - i) // 2 - (0 if i > 1 else 2)):
                put(x, y, roof)
        put(1, 13, roof), put(30, 13, roof), put(1, 12, roof), put(30, 12, roof)
        # door
        rect(14, 21, 5, 8, (50, 30, 20))
        if sign == "banner":
            rect(8, 18, 4, 6, GOLD)
            rect(21, 18, 4, 6, GOLD)
        elif sign == "anvil":
            rect(23, 3, 3, 7, (90, 90, 95))
            rect(22, 1, 5, 2, (200, 200, 200))
            rect(6, 24, 6, 2, (30, 30, 35))
            rect(8, 26, 2, 3, (30, 30, 35))
        elif sign == "gourd":
            for y in range(17, 28):
                for x in range(6, 13):
                    r = 2.2 if y < 21 else 3.2
                    cy = 19 if y < 21 else 24.5
                    if (x + 0.5 - 9.5) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                        put(x, y, (230, 190, 60))
    # level marks
    for i in range(level):
        rect(3 + i * 5 if sign != "pagoda" else 2 + i * 5, 3 if sign != "pagoda" else 30 - 1, 3, 2 if sign == "pagoda" else 3, GOLD)
    return px


def main():
    w, h = SIZE * LEVELS, SIZE * len(BUILDINGS)
    canvas = [(0, 0, 0, 0)] * (w * h)
    styles = []
    for row, (bid, wall, roof, sign) in enumerate(BUILDINGS):
        for level in range(1, LEVELS + 1):
            pic = picture(wall, roof, sign, level)
            for y in range(SIZE):
                for x in range(SIZE):
                    canvas[(row * SIZE + y) * w + (level - 1) * SIZE + x] = pic[y][x]
            styles.append(
                '  <BGStyle id="%d">\n    <ItemBG texturefile="HUD\\Textures\\GangBuildings.tga"><Normal x="%d" y="%d" '
                'width="32" height="32"/></ItemBG>\n  </BGStyle>\n' % (1017000 + bid * 10 + level, (level - 1) * SIZE, row * SIZE))
    tga(os.path.join(HUD, "Textures", "GangBuildings.tga"), w, h, canvas)
    replace_styles(HUD, "  <!-- Gang buildings: a picture per building and level (scripts/gen_gang_building_art.py). -->\n", "1017", styles)


if __name__ == "__main__":
    main()
