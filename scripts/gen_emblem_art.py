#!/usr/bin/env python3
"""Writes the sample client's large emblems (HUD/Textures/Emblems.tga): the character window's honour medal
(64 x 64: a gold star on a red ribbon) and arena badge (56 x 56: crossed swords on a blue shield), and the
gang technology tree's large icon of the divine-weapon technology (64 x 64: a glowing blade on a dark plate
in a gold frame). Run from the repository root."""
import math

from gen_slot_art import ROOT, Canvas, shade
from tga import tga

GOLD = (236, 196, 70, 255)
RED = (176, 40, 36, 255)
BLUE = (54, 96, 170, 255)
STEEL = (214, 218, 230, 255)
DARK = (20, 20, 28, 255)


def star(cx, cy, outer, inner):
    def inside(x, y):
        a = math.atan2(y - cy, x - cx) + math.pi / 2
        r = math.hypot(x - cx, y - cy)
        # The star's edge radius at this angle: five points between `inner` and `outer`.
        k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
        edge = inner + (outer - inner) * abs(1 - 2 * k) ** 1.6
        return r <= edge
    return inside


def medal(c):
    # Ribbon tails, then the disc and its star.
    c.shape(0, 0, 64, lambda x, y: y < 30 and (abs(x - 22 - y * 0.25) < 7 or abs(x - 42 + y * 0.25) < 7),
            lambda x, y: shade(RED, x, y, 64))
    c.shape(0, 0, 64, lambda x, y: (x - 32) ** 2 + (y - 38) ** 2 <= 24 ** 2, DARK)
    c.shape(0, 0, 64, lambda x, y: (x - 32) ** 2 + (y - 38) ** 2 <= 22 ** 2, lambda x, y: shade(GOLD, x, y, 64))
    c.shape(0, 0, 64, lambda x, y: (x - 32) ** 2 + (y - 38) ** 2 <= 17 ** 2, lambda x, y: shade(RED, x, y, 64))
    c.shape(0, 0, 64, star(32, 38, 15, 6), lambda x, y: shade(GOLD, x, y, 64))


def badge(c, ox):
    def shield(x, y):
        if y < 4 or y > 52 or x < 4 or x > 52:
            return False
        return y < 30 or abs(x - 28) < 24 - (y - 30) * 1.05

    c.shape(ox, 0, 56, shield, DARK)
    c.shape(ox, 0, 56, lambda x, y: shield(x, y) and shield(x - 2, y) and shield(x + 2, y) and shield(x, y + 2)
            and y > 6, lambda x, y: shade(BLUE, x, y, 56))

    def blades(x, y):
        return 12 <= y <= 42 and 12 <= x <= 44 and (abs((x - 12) - (y - 12)) < 2.5 or abs((44 - x) - (y - 12)) < 2.5)

    def hilts(x, y):
        return (abs(x - 16) < 4 and abs(y - 40) < 4) or (abs(x - 40) < 4 and abs(y - 40) < 4)

    c.shape(ox, 0, 56, blades, lambda x, y: shade(STEEL, x, y, 56))
    c.shape(ox, 0, 56, hilts, GOLD)


def divine_weapon(c, ox):
    c.rect(ox, 0, 64, 64, (28, 24, 36, 255))
    c.border(ox, 0, 64, 64, 2, GOLD)
    # A glow behind the blade, brightest along it.
    for y in range(4, 60):
        for x in range(4, 60):
            d = abs((x - 32) + (y - 32)) / math.sqrt(2)  # distance from the blade's line
            if d < 14:
                c.put(ox + x, y, (255, 220, 120, int(110 * (1 - d / 14))))

    # The blade runs up to the top right corner; the guard and the grip are at its lower left end.
    def blade(x, y):
        return abs(x + y - 64) < 3.2 and 22 <= x <= 50

    def guard(x, y):
        return abs((x - 21) - (y - 43)) < 2.5 and abs((x - 21) + (y - 43)) < 10

    def grip(x, y):
        return abs(x + y - 64) < 2.2 and 12 <= x <= 19

    c.shape(ox, 0, 64, blade, lambda x, y: shade(STEEL, x, y, 64))
    c.shape(ox, 0, 64, guard, GOLD)
    c.shape(ox, 0, 64, grip, RED)


def main():
    c = Canvas(184, 64)
    medal(c)
    badge(c, 64)
    divine_weapon(c, 120)
    tga(f"{ROOT}/HUD/Textures/Emblems.tga", c.w, c.h, c.px)


if __name__ == "__main__":
    main()
