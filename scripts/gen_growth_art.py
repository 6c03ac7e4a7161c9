#!/usr/bin/env python3
"""Writes the growth assistant's pictures into one texture (uncompressed 32-bit TGA, 256 x 32): the
separator line between entries (x 0..239, y 0..3, a gold line fading at both ends), the "new" marker of a
theme row (x 0..15, y 8..23: a red disc with a white spark) and the current theme's arrow (x 16..31,
y 8..23: a gold triangle pointing right). Run from the repository root."""

from tga import tga

W, H = 256, 32
px = [(0, 0, 0, 0)] * (W * H)


def put(x, y, c, a=255):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = c + (a,)


for x in range(240):
    fade = min(x, 239 - x)
    a = min(255, fade * 8)
    put(x, 1, (230, 190, 90), a)
    put(x, 2, (150, 110, 40), a)

for y in range(16):
    for x in range(16):
        d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
        if d <= 7:
            put(x, 8 + y, (220, 40, 40))
for x, y in [(7, 4), (8, 4), (6, 7), (7, 7), (8, 7), (9, 7), (7, 10), (8, 10), (7, 5), (8, 5), (7, 9), (8, 9),
             (5, 7), (10, 7)]:
    put(x, 8 + y, (255, 255, 255))

for y in range(16):
    half = 8 - abs(y - 7.5)
    for x in range(int(half * 1.6)):
        put(19 + x, 8 + y, (250, 200, 60))

tga("sample/client/HUD/Textures/Growth.tga", W, H, px)
