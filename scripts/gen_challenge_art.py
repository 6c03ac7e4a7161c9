#!/usr/bin/env python3
"""Writes the sample client's gang challenge pictures (HUD/Textures/GangChallenge.tga): six 32 x 32
challenge icons in the top row (a flag, crossed blades, a gate, a scroll, a coin pile, a cup), and under
them the dim cover over an open challenge (12 x 12, 4 x 4 pieces). Run from the repository root."""
import math

from gen_slot_art import ROOT, Canvas, shade
from tga import tga


def icon(c, ox, tint, inside):
    c.rect(ox, 0, 32, 32, (26, 24, 34, 255))
    c.border(ox, 0, 32, 32, 1, tint)
    c.shape(ox + 4, 4, 24, inside, lambda x, y: shade(tint, x, y, 24))


def flag(x, y):
    return (3 <= x <= 5 and 2 <= y <= 22) or (5 < x <= 20 and 3 <= y <= 12 - abs(x - 12) * 0.15)


def blades(x, y):
    return abs(x - y) < 2.2 or abs(x + y - 24) < 2.2


def gate(x, y):
    arch = y < 12 and (x - 12) ** 2 + (y - 12) ** 2 < 100 and (x - 12) ** 2 + (y - 12) ** 2 > 36
    return arch or ((2 <= x <= 6 or 18 <= x <= 22) and 12 <= y <= 22)


def scroll(x, y):
    return (4 <= x <= 20 and 5 <= y <= 19) and not (7 <= x <= 17 and y in (9.5, 12.5, 15.5))


def coins(x, y):
    return any((x - cx) ** 2 + ((y - cy) * 1.8) ** 2 < 30 for cx, cy in ((8, 18), (16, 18), (12, 12), (12, 6)))


def cup(x, y):
    bowl = 3 <= y <= 12 and abs(x - 12) < 9 - (y - 3) * 0.3
    return bowl or (abs(x - 12) < 1.6 and 12 < y < 19) or (abs(x - 12) < 6 and 19 <= y <= 21)


def main():
    c = Canvas(192, 44)
    painters = [((200, 70, 60, 255), flag), ((170, 170, 190, 255), blades), ((90, 140, 200, 255), gate),
                ((210, 180, 110, 255), scroll), ((230, 190, 50, 255), coins), ((120, 200, 120, 255), cup)]
    for i, (tint, inside) in enumerate(painters):
        icon(c, i * 32, tint, inside)
    c.rect(0, 32, 12, 12, (12, 14, 22, 150))  # the cover over an open challenge
    tga(f"{ROOT}/HUD/Textures/GangChallenge.tga", c.w, c.h, c.px)


if __name__ == "__main__":
    main()
