#!/usr/bin/env python3
"""Writes the sample client's buff icons (HUD/Textures/BuffIcons.tga, 8 x 32 px squares in one row) and the
frames of the casting bar's end sprites (CastingSuc, CastingFail). Run from the repository root."""
import math

from gen_slot_art import ROOT, Canvas, sprite, tga

# (background tint, symbol colour, symbol); the first four are good effects, the last four bad ones.
BUFFS = [
    ((30, 90, 40, 255), (120, 240, 120, 255), "cross"),
    ((30, 60, 120, 255), (130, 190, 255, 255), "shield"),
    ((110, 90, 20, 255), (255, 220, 80, 255), "sun"),
    ((70, 40, 110, 255), (210, 160, 255, 255), "wing"),
    ((120, 30, 20, 255), (255, 140, 40, 255), "flame"),
    ((60, 20, 80, 255), (170, 90, 230, 255), "skull"),
    ((20, 70, 60, 255), (90, 230, 170, 255), "drop"),
    ((70, 70, 70, 255), (200, 200, 200, 255), "chain"),
]


def paint(c, ox, oy, symbol, colour):
    if symbol == "cross":
        c.rect(ox + 13, oy + 6, 6, 20, colour)
        c.rect(ox + 6, oy + 13, 20, 6, colour)
    elif symbol == "shield":
        c.shape(ox, oy, 32, lambda x, y: y > 6 and abs(x - 16) < (10 if y < 16 else 10 - (y - 16) * 0.9), colour)
    elif symbol == "sun":
        c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 16) ** 2 < 36, colour)
        for k in range(8):
            a = k * math.pi / 4
            for r in range(8, 13):
                c.put(ox + int(16 + r * math.cos(a)), oy + int(16 + r * math.sin(a)), colour)
    elif symbol == "wing":
        c.shape(ox, oy, 32, lambda x, y: 6 < y < 24 and abs(x - 16) > 2 and abs(x - 16) < 14 - abs(y - 12) * 0.6, colour)
    elif symbol == "flame":
        c.shape(ox, oy, 32, lambda x, y: y > 5 and abs(x - 16) < (y - 5) * 0.45 and (x - 16) ** 2 + (y - 20) ** 2 < 90, colour)
    elif symbol == "skull":
        c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 14) ** 2 < 70, colour)
        c.rect(ox + 11, oy + 20, 10, 6, colour)
        c.rect(ox + 11, oy + 11, 3, 3, (20, 10, 20, 255))
        c.rect(ox + 18, oy + 11, 3, 3, (20, 10, 20, 255))
    elif symbol == "drop":
        c.shape(ox, oy, 32, lambda x, y: ((x - 16) ** 2 + (y - 19) ** 2 < 49) or (y < 19 and abs(x - 16) < (y - 5) * 0.5), colour)
    elif symbol == "chain":
        for cx in (10, 22):
            c.shape(ox, oy, 32, lambda x, y, cx=cx: 16 < (x - cx) ** 2 + (y - 16) ** 2 < 42, colour)


def buff_icons():
    c = Canvas(256, 32)
    for i, (tint, colour, symbol) in enumerate(BUFFS):
        ox = i * 32
        c.rect(ox, 0, 32, 32, tint)
        c.border(ox, 0, 32, 32, 1, colour[:3] + (160,))
        paint(c, ox, 0, symbol, colour)
    tga(f"{ROOT}/HUD/Textures/BuffIcons.tga", c.w, c.h, c.px)


def casting_sprites():
    base = f"{ROOT}/HUD/Sprite"
    for name, colour in (("CastingSuc", (255, 230, 120)), ("CastingFail", (230, 60, 50))):
        names = []
        for k in range(4):
            c = Canvas(64, 16)
            c.border(0, 0, 64, 16, 2, colour + (220 - 50 * k,))
            tga(f"{base}/{name}{k}.tga", 64, 16, c.px)
            names.append(f"{name}{k}")
        sprite(f"{base}/{name}.spr", names, 800)


if __name__ == "__main__":
    buff_icons()
    casting_sprites()
