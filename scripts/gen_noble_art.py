#!/usr/bin/env python3
"""Writes the sample client's noble page pictures: the privilege icons of the eight noble levels
(HUD/Textures/NobleIcons.tga, 256 x 192: row r holds level r + 1's five 24 x 24 icons, lit at x = 24 j and
dark at x = 128 + 24 j) and the two frames of the row frame's flashing sprite (HUD/Sprite/GuideSpr/
mingmen00a.tga and mingmen00b.tga, 392 x 28 gold borders over a light fill, the size of a row frame).
Uncompressed 32-bit TGA; run from the repository root."""

from tga import tga

ICONS = "sample/client/HUD/Textures/NobleIcons.tga"
W, H = 256, 192
px = [(0, 0, 0, 0)] * (W * H)

# One hue per privilege entry; the levels get brighter further down the table. The level is told by the row
# the icon stands in, so an icon carries no mark of it (small pips read as stray text at 24 px).
HUES = [(230, 80, 70), (240, 180, 60), (90, 200, 90), (80, 150, 240), (190, 100, 230)]


def put(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = c


def icon(ox, oy, c):
    edge = tuple(min(255, v + 60) for v in c)
    for y in range(24):
        for x in range(24):
            d = abs(x - 11.5) + abs(y - 11.5)  # a diamond
            if d <= 10.5:
                put(ox + x, oy + y, (edge if d > 9.0 else c) + (255,))


for r in range(8):
    for j, hue in enumerate(HUES):
        k = 0.65 + 0.05 * r
        lit = tuple(min(255, int(v * k)) for v in hue)
        grey = sum(lit) // 3 // 2 + 30
        icon(24 * j, 24 * r, lit)
        icon(128 + 24 * j, 24 * r, (grey, grey, grey))
tga(ICONS, W, H, px)


def border(path, colour, alpha):
    w, h = 392, 28
    img = [(0, 0, 0, 0)] * (w * h)
    for y in range(h):
        for x in range(w):
            if x < 2 or x >= w - 2 or y < 2 or y >= h - 2:
                img[y * w + x] = colour + (alpha,)
            else:
                img[y * w + x] = colour + (alpha // 6,)
    tga(path, w, h, img)


border("sample/client/HUD/Sprite/GuideSpr/mingmen00a.tga", (255, 210, 80), 255)
border("sample/client/HUD/Sprite/GuideSpr/mingmen00b.tga", (255, 240, 170), 160)
