#!/usr/bin/env python3
"""Writes the sample client's character portrait and durability figure pictures: the portrait panel, faces
and hair, bar fills, team and PvP marks, the equipment-part pieces, the target frame and the frames of the
PvP and low-HP sprites. Uncompressed 32-bit TGA; run from the repository root."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_slot_art import Canvas, tga  # noqa: E402

ROOT = "sample/client/HUD"


def rounded(c, x0, y0, w, h, r, colour, border=None):
    def inside(x, y):
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    for y in range(h):
        for x in range(w):
            if inside(x + 0.5, y + 0.5):
                edge = border and not (inside(x - 0.5, y + 0.5) and inside(x + 1.5, y + 0.5)
                                       and inside(x + 0.5, y - 0.5) and inside(x + 0.5, y + 1.5))
                c.put(x0 + x, y0 + y, border if edge else (colour(x, y) if callable(colour) else colour))


def disc(c, cx, cy, r, colour):
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                c.put(x, y, colour(x, y) if callable(colour) else colour)


def face(c, ox, oy, skin, female):
    disc(c, ox + 32, oy + 34, 22, lambda x, y: tuple(min(255, int(v * (1.1 - 0.004 * (y - oy)))) for v in skin) + (255,))
    for ex in (24, 40):
        disc(c, ox + ex, oy + 33, 2.6, (40, 30, 30, 255))
    c.rect(ox + 28, oy + 45, 8, 2, (170, 70, 70, 255) if female else (140, 80, 70, 255))
    if female:
        for ex in (22, 42):
            disc(c, ox + ex, oy + 40, 3, (240, 150, 150, 110))


def hair(c, ox, oy, colour, female):
    def inside(x, y):
        d = (x - 32) ** 2 + (y - 34) ** 2
        if female:
            return (d < 26 ** 2 and y < 26) or (d < 26 ** 2 and (x < 12 or x > 52) and y < 58)
        return d < 25 ** 2 and y < 24 + 3 * math.sin(x / 3.0)
    for y in range(64):
        for x in range(64):
            if inside(x + 0.5, y + 0.5):
                k = 1.2 - 0.008 * y
                c.put(ox + x, oy + y, tuple(min(255, int(v * k)) for v in colour) + (255,))


def bar_block(c, ox, oy, top, bottom):
    for y in range(12):
        t = y / 11.0
        col = tuple(int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)) + (255,)
        c.rect(ox, oy + y, 12, 1, col)


def main():
    c = Canvas(512, 256)
    # Portrait panel (0, 0) 264 x 104: a dark plate with the portrait's round well.
    rounded(c, 0, 0, 264, 104, 10, lambda x, y: (30 + y // 8, 34 + y // 8, 52 + y // 6, 215), (170, 140, 70, 255))
    disc(c, 40, 40, 35, (170, 140, 70, 255))
    disc(c, 40, 40, 33, (16, 18, 28, 255))
    # Faces and hair (272.., 0) 64 x 64 each: male face, female face, male hair, female hair.
    face(c, 272, 0, (236, 196, 160), False)
    face(c, 336, 0, (246, 210, 184), True)
    hair(c, 400, 0, (60, 44, 30), False)
    hair(c, 464, 0, (30, 24, 26), True)
    # Bar pieces (272, 64): background, HP fill, MP fill, follower HP fill (12 x 12 blocks of 4 x 4 pieces).
    bar_block(c, 272, 64, (12, 12, 16), (34, 34, 40))
    c.border(272, 64, 12, 12, 1, (110, 96, 60, 255))
    bar_block(c, 288, 64, (240, 90, 80), (150, 20, 20))
    bar_block(c, 304, 64, (90, 150, 250), (20, 50, 160))
    bar_block(c, 320, 64, (120, 220, 100), (30, 120, 30))
    # Marks (272, 80) 16 x 16: captain crown, team, PvP rule, value switch background.
    c.shape(272, 80, 16, lambda x, y: (y > 8 and 2 < x < 14) or (y > 3 and abs(x - 8) * 0.9 + (y - 3) * 0 < 2)
            or (y > 4 and (abs(x - 3) < 1.5 or abs(x - 13) < 1.5)), (250, 210, 60, 255))
    for i, cx in enumerate((4, 8, 12)):
        disc(c, 288 + cx, 80 + 6 + (i % 2) * 2, 2.5, (120, 200, 255, 255))
    c.rect(289, 92, 14, 2, (120, 200, 255, 255))
    disc(c, 312, 88, 7, (200, 60, 60, 255))
    c.rect(308, 87, 8, 2, (255, 255, 255, 255))
    rounded(c, 320, 80, 16, 16, 3, (20, 20, 28, 200), (170, 140, 70, 255))
    # The value switch (336, 80): unticked and ticked.
    for ox in (336, 352):
        rounded(c, ox + 2, 82, 12, 12, 2, (16, 16, 22, 230), (190, 160, 90, 255))
    for i in range(7):
        x, y = (357 + i, 89 + (i if i < 2 else 4 - i)) if True else (0, 0)
        c.rect(x, y - (0 if i < 2 else 0), 1, 2, (120, 230, 120, 255))
    # Equipment parts (0, 112): normal, worn and broken pieces 16 x 16 (stretched to each part).
    for i, (fill, edge) in enumerate((((90, 96, 110, 200), (150, 156, 170, 255)),
                                      ((235, 190, 40, 235), (255, 230, 120, 255)),
                                      ((210, 40, 30, 240), (255, 120, 100, 255)))):
        rounded(c, i * 16, 112, 16, 16, 4, fill, edge)
    # Durability figure plate (64, 112) 80 x 120.
    rounded(c, 64, 112, 80, 120, 8, (20, 22, 32, 170), (110, 96, 60, 255))
    # Target frame plate (152, 112) 220 x 64.
    rounded(c, 152, 112, 250, 64, 8, lambda x, y: (44 + y // 6, 30, 34, 215), (170, 140, 70, 255))
    tga(os.path.join(ROOT, "Textures", "CharHead.tga"), c.w, c.h, c.px)

    # PvP sprite: a round red badge in a gold ring with two crossed swords (silver blades, gold guards and
    # hilts), the badge glowing brighter in the second frame. A bare pair of lines on the dark plate read
    # as a close mark.
    for n, glow in enumerate((0, 40)):
        s = Canvas(24, 24)
        disc(s, 12, 12, 11.5, (205, 160, 70, 255))
        disc(s, 12, 12, 10.3, lambda x, y, glow=glow: (min(255, 120 + glow + (12 - y) * 4), 24 + glow // 3, 24, 255))

        def blade(x, y, flip):
            u = (24 - x) if flip else x
            return abs(u - y) < 1.3 and 5.5 < u < 16.5

        for flip in (False, True):
            s.shape(0, 0, 24, lambda x, y, flip=flip: blade(x, y, flip), (225, 228, 238, 255))
            # The guard across the blade's foot, then the hilt and its pommel.
            s.shape(0, 0, 24, lambda x, y, flip=flip: abs(((24 - x) if flip else x) + y - 31) < 1.1
                    and abs(((24 - x) if flip else x) - y) < 4.2, (250, 205, 70, 255))
            s.shape(0, 0, 24, lambda x, y, flip=flip: abs(((24 - x) if flip else x) - y) < 1.1
                    and 16.5 <= ((24 - x) if flip else x) < 19.5, (250, 205, 70, 255))
        tga(os.path.join(ROOT, "Sprite", "head", "headpvp%d.tga" % n), s.w, s.h, s.px)
    # Low-HP sprite: a pulsing red ring over the portrait.
    for n, alpha in enumerate((90, 200)):
        s = Canvas(64, 64)
        for y in range(64):
            for x in range(64):
                d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
                if 24 < d < 32:
                    s.put(x, y, (230, 20, 20, int(alpha * (1 - abs(d - 28) / 4.0))))
        tga(os.path.join(ROOT, "Sprite", "PVPSpr", "PVP_shouji_%d.tga" % n), s.w, s.h, s.px)


if __name__ == "__main__":
    main()
