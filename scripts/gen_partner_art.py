#!/usr/bin/env python3
"""Writes the sample client's partner window pictures into one 128 x 64 texture: row 0 (16 x 16) the icons of
the partner friends list (2220 blank frame, 2221-2224 the four bad statuses, 2227 a furnace that needs care,
2228 a furnace with something to pick up) and the star (2230); row 1 (32 x 32) the furnace slot looks (2210
open and empty, 2211 equipment, 2212 trump, 2213 potion, 2214 material, 2219 to be cleaned up) and the
pressed material and catalyst buttons (2238, 2239: the flame and the flask of the care buttons' art on a lit
ground inside a bright frame, so that the chosen list's button still tells what it lists). 2220 is also the innate tree's background, stretched over the whole tree: a faint
even tint without an edge, so that it stays a background at any size.
FellowPicture.tga (120 x 120, style 2245): the scene behind the partner on the inherence tab, a night sky
over two hills with the moon. Uncompressed 32-bit TGA; run from the repository root."""
import math

from gen_partner_care_art import Icon, catalyse, refine
from tga import tga

PATH = "sample/client/HUD/Textures/Partner.tga"
W, H = 256, 64


def disc(px, ox, oy, size, fill, rim=(230, 210, 150)):
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - c, y - c)
            if r <= c - 0.4:
                px[(oy + y) * W + ox + x] = (rim if r > c - 1.8 else fill) + (255,)


def box(px, ox, oy, size, fill, rim):
    for y in range(size):
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            px[(oy + y) * W + ox + x] = (rim if edge else fill) + (255,)


def pressed(px, ox, oy, draw, ground, rim, size=32):
    """A chosen list button: the care art's icon (26 x 26) in the middle of a lit ground with a 3-px frame."""
    icon = Icon()
    draw(icon)
    inset = (size - len(icon.px)) // 2
    for y in range(size):
        for x in range(size):
            colour = rim if min(x, y, size - 1 - x, size - 1 - y) < 3 else ground
            iy, ix = y - inset, x - inset
            if 0 <= iy < len(icon.px) and 0 <= ix < len(icon.px) and icon.px[iy][ix] is not None:
                colour = icon.px[iy][ix]
            px[(oy + y) * W + ox + x] = tuple(colour) + (255,)


def star(px, ox, oy, size=16):
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            a = math.atan2(y - c, x - c) + math.pi / 2
            r = math.hypot(x - c, y - c)
            limit = 3.2 + 4.2 * (0.5 + 0.5 * math.cos(5 * a))
            if r <= limit:
                px[(oy + y) * W + ox + x] = (250, 210, 60, 255)


def main():
    px = [(0, 0, 0, 0)] * (W * H)
    for y in range(16):                                           # 2220
        for x in range(16):
            px[y * W + x] = (90, 70, 40, 48)
    for i, colour in enumerate([(200, 60, 60), (70, 120, 220), (150, 80, 200), (90, 170, 70)]):
        disc(px, 16 * (i + 1), 0, 16, colour)                      # 2221-2224
    disc(px, 80, 0, 16, (230, 150, 40))                           # 2227
    disc(px, 96, 0, 16, (60, 200, 120))                           # 2228
    star(px, 112, 0)                                              # 2230
    looks = [(70, 60, 50), (120, 120, 150), (170, 120, 60), (90, 160, 90), (160, 90, 150), (60, 60, 60)]
    for i, colour in enumerate(looks):                            # 2210, 2211, 2212, 2213, 2214, 2219
        box(px, 32 * i, 16, 32, colour, (200, 180, 120))
    pressed(px, 192, 16, refine, (120, 90, 30), (250, 220, 120))   # 2238, 2239: pressed material buttons
    pressed(px, 224, 16, catalyse, (35, 75, 120), (150, 200, 250))
    box(px, 0, 48, 16, (25, 25, 25), (90, 90, 90))                 # 2209: a slot not open
    tga(PATH, W, H, px)
    picture()


def picture(size=120):
    px = []
    for y in range(size):
        t = y / (size - 1)
        sky = (int(20 + 40 * t), int(24 + 20 * t), int(70 + 50 * t))
        for x in range(size):
            colour = sky
            if math.hypot(x - 84, y - 30) <= 13:
                colour = (240, 230, 190)
            hill = min(96 - 14 * math.cos((x - 20) / 22.0), 104 - 10 * math.cos((x - 90) / 18.0))
            if y >= hill:
                colour = (30, int(70 + 30 * (y - hill) / size), 40)
            px.append(colour + (255,))
    tga("sample/client/HUD/Textures/FellowPicture.tga", size, size, px)


if __name__ == "__main__":
    main()
