#!/usr/bin/env python3
"""Adds the sample trumps' card pictures to sample/client/HUD/Textures/TrumpCard.tga as a second row of
64 x 64 cells (y 64) and prints their background styles (1000970 on, for sample/client/HUD/BGStyle.xml).
Each picture is an ivory emblem on one bronze ground inside a gold edge: the trumps are told apart by
their emblems, never by a hue, so a card's picture cannot disagree with the grade colour of the trump's
name and frame (the first row's coloured diamonds are the attack-type marks). Run from the repository
root; the first row is kept as it is."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tga import tga  # noqa: E402

PATH = "sample/client/HUD/Textures/TrumpCard.tga"
FIRST_STYLE = 1000970
IVORY = (238, 228, 200)
SHADE = (150, 132, 96)


def read(path):
    data = open(path, "rb").read()
    w, h = data[12] | data[13] << 8, data[14] | data[15] << 8
    top_first = data[17] & 0x20
    px = []
    for y in range(h):
        row = y if top_first else h - 1 - y
        for x in range(w):
            b, g, r, a = data[18 + (row * w + x) * 4:22 + (row * w + x) * 4]
            px.append((r, g, b, a))
    return w, h, px


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


# Emblems: (x, y) in 0..64 with pixel centres -> inside or not.
def sword(x, y):
    return (segment(x, y, 18, 46, 46, 18) < 2.6 or segment(x, y, 14, 38, 26, 50) < 2.2
            or segment(x, y, 12, 52, 18, 46) < 2.2)


def ring(x, y):
    return 10 < math.hypot(x - 32, y - 32) < 17


def orb(x, y):
    return math.hypot(x - 32, y - 32) < 15 and not math.hypot(x - 27, y - 26) < 4


def seal(x, y):
    inside = abs(x - 32) < 15 and abs(y - 34) < 13
    knob = math.hypot(x - 32, y - 16) < 6
    slot = abs(x - 32) < 9 and abs(y - 34) < 7 and not (abs(x - 32) < 2 or abs(y - 34) < 2)
    return (inside or knob) and not slot


def mirror(x, y):
    return ((x - 32) / 13.0) ** 2 + ((y - 26) / 16.0) ** 2 < 1 and not (
        ((x - 32) / 9.0) ** 2 + ((y - 26) / 12.0) ** 2 < 1) or (abs(x - 32) < 3 and 41 < y < 56)


def hourglass(x, y):
    if not 12 < y < 52 or abs(x - 32) > 14:
        return False
    if y < 16 or y > 48:
        return True
    return abs(x - 32) < 2 + abs(y - 32) * 0.75 and abs(x - 32) > abs(y - 32) * 0.75 - 2


def plate(x, y):
    d = math.hypot(x - 32, y - 32)
    return d < 17 and not (12 < d < 14) and not (d < 5)


EMBLEMS = [("青霜剑", sword), ("赤焰环", ring), ("灵元珠", orb), ("玄法印", seal), ("幻形镜", mirror),
           ("限时法宝", hourglass), ("护心镜", plate)]


def picture(emblem):
    cells = []
    for y in range(64):
        for x in range(64):
            edge = min(x, y, 63 - x, 63 - y)
            if edge < 2:
                c = (205, 168, 90, 255)
            else:
                lift = 1.0 - 0.5 * math.hypot(x - 32, y - 28) / 45.0
                c = (int(70 * lift + 20), int(56 * lift + 16), int(40 * lift + 12), 255)
                if emblem(x + 0.5, y + 0.5):
                    c = IVORY + (255,)
                elif emblem(x - 0.5, y - 0.5):
                    c = SHADE + (255,)
            cells.append(c)
    return cells


def main():
    w, h, px = read(PATH)
    rows = [px[y * w:(y + 1) * w] for y in range(min(h, 64))]
    out = [list(r) for r in rows] + [[(0, 0, 0, 0)] * w for _ in range(64)]
    for i, (_, emblem) in enumerate(EMBLEMS):
        cells = picture(emblem)
        for y in range(64):
            for x in range(64):
                out[64 + y][i * 64 + x] = cells[y * 64 + x]
    tga(PATH, w, 128, [c for r in out for c in r])
    for i, (name, _) in enumerate(EMBLEMS):
        print(f'  <!-- Trump picture: {name}. -->\n  <BGStyle id="{FIRST_STYLE + i}" dynamic="1">\n'
              f'    <ItemBG texturefile="HUD\\Textures\\TrumpCard.tga">\n'
              f'      <Normal x="{i * 64}" y="64" width="64" height="64"/>\n    </ItemBG>\n  </BGStyle>')


if __name__ == "__main__":
    main()
