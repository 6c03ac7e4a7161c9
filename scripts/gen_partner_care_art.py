#!/usr/bin/env python3
"""Writes the pictures of the partner furnace's care and refining buttons (HUD/Textures/FellowCare.tga) and
their background styles in HUD/BGStyle.xml (1017301 to 1017307: harvest, clean up, water, kill the pests,
fertilise, refine materials, catalyse), each with its normal, pressed (also chosen), hovered (also focused)
and disabled look, 26 x 26.
A sickle over a sheaf, a broom, a water drop, a crossed-out bug, a sack, a flame under an ingot, a flask.
Run from anywhere."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from bgstyle import replace_styles  # noqa: E402
from tga import tga  # noqa: E402

HUD = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD")
S = 26
FIRST_STYLE = 1017301


class Icon:
    def __init__(self):
        self.px = [[None] * S for _ in range(S)]

    def put(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < S and 0 <= y < S:
            self.px[y][x] = c

    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(S):
            for x in range(S):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            for d in range(width):
                self.put(x0 + (x1 - x0) * t + d, y0 + (y1 - y0) * t, c)


def harvest(i):
    for x in (9, 12, 15):
        i.line(x, 22, x + 1, 9, (220, 190, 60))
    i.disc(13, 8, 4, (240, 210, 80))
    i.rect(7, 16, 13, 2, (150, 100, 40))
    for a in range(0, 120, 6):
        r = math.radians(a + 200)
        i.put(17 + 6 * math.cos(r), 9 + 6 * math.sin(r), (220, 220, 230))


def clean(i):
    i.line(18, 3, 11, 15, (150, 100, 50))
    for k in range(6):
        i.line(11, 15, 5 + k * 2, 23, (220, 190, 90), 1)


def water(i):
    for y in range(4, 23):
        w = 0 if y < 8 else (y - 7) * 0.7 if y < 15 else math.sqrt(max(0, 49 - (y - 16) ** 2))
        for x in range(int(13 - w), int(13 + w) + 1):
            i.put(x, y, (70, 150, 240))
    i.rect(9, 15, 2, 3, (200, 230, 255))


def pests(i):
    i.disc(13, 14, 6, (110, 70, 40))
    i.disc(13, 7, 3, (60, 40, 30))
    for y in (11, 14, 17):
        i.line(4, y, 21, y, (40, 30, 20), 1)
    i.line(3, 3, 22, 22, (230, 50, 40))
    i.line(22, 3, 3, 22, (230, 50, 40))


def fertilise(i):
    i.disc(13, 15, 8, (190, 160, 110))
    i.rect(10, 4, 7, 4, (160, 130, 80))
    i.line(8, 8, 18, 8, (110, 80, 40), 1)
    i.disc(13, 15, 3, (90, 160, 60))


def refine(i):
    i.rect(6, 6, 14, 6, (230, 200, 90))
    i.rect(8, 4, 10, 2, (250, 230, 140))
    for x, h in ((8, 9), (13, 12), (18, 8)):
        i.line(x, 23, x, 23 - h, (240, 110, 30))
        i.line(x + 1, 23, x + 1, 25 - h, (255, 220, 80), 1)


def catalyse(i):
    i.rect(11, 3, 5, 7, (200, 220, 230))
    i.disc(13, 16, 7, (200, 220, 230))
    i.disc(13, 17, 5.5, (170, 90, 220))
    i.rect(10, 2, 7, 2, (150, 100, 50))
    i.put(11, 14, (255, 255, 255))
    i.put(15, 18, (255, 255, 255))


DRAW = [harvest, clean, water, pests, fertilise, refine, catalyse]


def cell(draw, state):
    icon = Icon()
    draw(icon)
    base = {0: (50, 60, 90), 1: (35, 40, 60), 2: (70, 85, 125), 3: (55, 55, 60)}[state]
    out = []
    for y in range(S):
        row = []
        for x in range(S):
            c = icon.px[y][x]
            if c is None:
                c = base
            elif state == 3:
                g = sum(c) // 3
                c = (g // 2 + 40, g // 2 + 40, g // 2 + 40)
            elif state == 1:
                c = tuple(v * 3 // 4 for v in c)
            elif state == 2:
                c = tuple(min(255, v + 30) for v in c)
            row.append(tuple(c) + (255,))
        out.append(row)
    return out


def main():
    w, h = S * 4, S * len(DRAW)
    canvas = [(0, 0, 0, 0)] * (w * h)
    styles = []
    for n, draw in enumerate(DRAW):
        for state in range(4):
            pic = cell(draw, state)
            for y in range(S):
                for x in range(S):
                    canvas[(n * S + y) * w + state * S + x] = pic[y][x]
        y = n * S
        styles.append(
            '  <BGStyle id="%d">\n    <ItemBG texturefile="HUD\\Textures\\FellowCare.tga">\n'
            '      <Normal x="0" y="%d" width="26" height="26"/><MouseDown x="26" y="%d" width="26" height="26"/>'
            '<Hover x="52" y="%d" width="26" height="26"/><Disable x="78" y="%d" width="26" height="26"/>\n'
            '      <Focus x="52" y="%d" width="26" height="26"/><Selected x="26" y="%d" width="26" height="26"/>'
            '<Cooling x="78" y="%d" width="26" height="26"/>\n'
            '    </ItemBG>\n  </BGStyle>\n' % (FIRST_STYLE + n, y, y, y, y, y, y, y))
    tga(os.path.join(HUD, "Textures", "FellowCare.tga"), w, h, canvas)
    replace_styles(HUD, "  <!-- The partner furnace's care and refining buttons (scripts/gen_partner_care_art.py). -->\n", "10173", styles)


if __name__ == "__main__":
    main()
