#!/usr/bin/env python3
"""Writes the sample client's action icons (HUD/Textures/ActionIcons.tga: eight 32 x 32 icons to a row;
row 0 the base actions, row 1 invitations and the ride icon, rows 2 and 3 the emotions) and prints
nothing. Background styles 3101 to 3132 of BGStyle.xml cut them out in that order. Run from the
repository root."""
import math

from gen_slot_art import ROOT, Canvas, icon_background, shade, tga

BASE = (60, 110, 190, 255)
INVITE = (50, 150, 90, 255)
FACE = (210, 130, 40, 255)
RIDE = (150, 90, 170, 255)
LIGHT = (235, 230, 210, 255)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 < (x - cx) ** 2 + (y - cy) ** 2 < r1 * r1


def person(c, ox, oy, colour, dx=0):
    c.shape(ox, oy, 32, circle(16 + dx, 9, 4), colour)
    c.shape(ox, oy, 32, lambda x, y: 14 < y < 27 and abs(x - 16 - dx) < (y - 10) * 0.45, colour)


def draw(c, index, tint):
    ox, oy = (index % 8) * 32, (index // 8) * 32
    icon_background(c, ox, oy, tint)
    col = lambda x, y, t=tint: shade(t, x, y)
    return ox, oy, col


def main():
    c = Canvas(256, 128)
    # Base actions: select, sit, stall, observe, follow, greet all, ride, pick up.
    ox, oy, col = draw(c, 0, BASE)
    c.shape(ox, oy, 32, ring(16, 16, 7, 10), col)
    c.rect(ox + 15, oy + 3, 2, 26, LIGHT)
    c.rect(ox + 3, oy + 15, 26, 2, LIGHT)
    ox, oy, col = draw(c, 1, BASE)
    c.shape(ox, oy, 32, circle(16, 9, 4), LIGHT)
    c.shape(ox, oy, 32, lambda x, y: 15 < y < 25 and abs(x - 16) < 11 - abs(y - 20), col)
    ox, oy, col = draw(c, 2, BASE)
    c.rect(ox + 6, oy + 10, 20, 4, (200, 60, 60, 255))
    c.rect(ox + 8, oy + 14, 16, 12, col(0, 0))
    c.rect(ox + 14, oy + 18, 4, 8, LIGHT)
    ox, oy, col = draw(c, 3, BASE)
    c.shape(ox, oy, 32, lambda x, y: ((x - 16) / 12) ** 2 + ((y - 16) / 7) ** 2 < 1, LIGHT)
    c.shape(ox, oy, 32, circle(16, 16, 4), col)
    ox, oy, col = draw(c, 4, BASE)
    person(c, ox, oy, LIGHT, -6)
    person(c, ox, oy, col, 6)
    ox, oy, col = draw(c, 5, BASE)
    for dx in (-8, 0, 8):
        person(c, ox, oy, LIGHT if dx == 0 else col, dx)
    ox, oy, col = draw(c, 6, BASE)
    c.shape(ox, oy, 32, lambda x, y: ((x - 15) / 10) ** 2 + ((y - 16) / 5) ** 2 < 1, LIGHT)
    c.shape(ox, oy, 32, circle(25, 11, 3.5), LIGHT)
    for x in (8, 12, 18, 22):
        c.rect(ox + x, oy + 19, 2, 8, LIGHT)
    ox, oy, col = draw(c, 7, BASE)
    c.shape(ox, oy, 32, lambda x, y: abs(x - 16) + abs(y - 18) < 9, (220, 190, 60, 255))
    c.shape(ox, oy, 32, lambda x, y: abs(x - 16) < 2 and 3 < y < 10, LIGHT)
    # Invitations: team, trade, friend, clan; then the ride icon the fast-ride bar may set.
    ox, oy, col = draw(c, 8, INVITE)
    person(c, ox, oy, LIGHT, -5)
    person(c, ox, oy, LIGHT, 5)
    ox, oy, col = draw(c, 9, INVITE)
    c.shape(ox, oy, 32, circle(11, 16, 6), (230, 190, 50, 255))
    c.shape(ox, oy, 32, circle(21, 16, 6), (200, 200, 210, 255))
    ox, oy, col = draw(c, 10, INVITE)
    c.shape(ox, oy, 32, lambda x, y: (((x - 16) / 10) ** 2 + ((y - 14) / 10) ** 2 - 1) ** 3
            - ((x - 16) / 10) ** 2 * ((14 - y) / 10) ** 3 < 0, (230, 80, 90, 255))
    ox, oy, col = draw(c, 11, INVITE)
    c.shape(ox, oy, 32, lambda x, y: 5 < y < 27 and abs(x - 16) < 10 - max(0, y - 18), LIGHT)
    c.shape(ox, oy, 32, lambda x, y: 8 < y < 22 and abs(x - 16) < 5, col)
    ox, oy, col = draw(c, 12, RIDE)
    c.shape(ox, oy, 32, lambda x, y: ((x - 15) / 10) ** 2 + ((y - 16) / 5) ** 2 < 1, (250, 210, 90, 255))
    c.shape(ox, oy, 32, circle(25, 11, 3.5), (250, 210, 90, 255))
    # Emotions: faces with different mouths and marks.
    for k in range(16):
        ox, oy, col = draw(c, 16 + k, FACE)
        c.shape(ox, oy, 32, circle(16, 16, 11), (250, 215, 120, 255))
        eye = (60, 40, 30, 255)
        c.shape(ox, oy, 32, circle(12, 13, 1.6), eye)
        c.shape(ox, oy, 32, circle(20, 13, 1.6), eye)
        curve = [-4, -6, 0, -5, -3, 4, 3, -5, -3, -6, -2, -4, -6, -5, 0, -1][k]
        c.shape(ox, oy, 32, lambda x, y, s=curve: abs(y - (20 + s * ((x - 16) / 6) ** 2 * 0.5 - s * 0.3)) < 1.2
                and abs(x - 16) < 6, eye)
        if k % 3 == 1:
            c.shape(ox, oy, 32, circle(25, 7, 2.5), (120, 180, 255, 255))
        if k % 4 == 2:
            c.shape(ox, oy, 32, circle(9, 19, 2), (240, 120, 120, 255))
            c.shape(ox, oy, 32, circle(23, 19, 2), (240, 120, 120, 255))
    tga(f"{ROOT}/HUD/Textures/ActionIcons.tga", c.w, c.h, c.px)


if __name__ == "__main__":
    main()
