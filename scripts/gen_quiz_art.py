#!/usr/bin/env python3
"""Writes the quiz's right and wrong pictures (48 x 48 frames, uncompressed 32-bit TGA, and their ".spr"
files): a green tick in a ring and a red cross in a ring, two frames each that grow brighter. Run from the
repository root."""

from tga import tga

ROOT = "sample/client/HUD/Sprite/ActivitySpr/"
W = H = 48


def picture(colour, mark, bright):
    px = [(0, 0, 0, 0)] * (W * H)

    def put(x, y, c, a=255):
        if 0 <= x < W and 0 <= y < H:
            px[y * W + x] = c + (a,)

    c = tuple(min(255, v + (40 if bright else 0)) for v in colour)
    for y in range(H):
        for x in range(W):
            d = ((x - 23.5) ** 2 + (y - 23.5) ** 2) ** 0.5
            if 19 <= d <= 22.5:
                put(x, y, c)
    for (x0, y0, x1, y1) in mark:
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            for dx in range(-2, 3):
                for dy in range(-2, 3):
                    put(x + dx, y + dy, c)
    return px


TICK = [(13, 24, 21, 32), (21, 32, 35, 15)]
CROSS = [(15, 15, 33, 33), (33, 15, 15, 33)]

for name, colour, mark, text in [("Qright", (40, 190, 80), TICK, "right answer"),
                                 ("Qfault", (210, 50, 50), CROSS, "wrong answer")]:
    for f in range(2):
        tga(ROOT + "%s%d.tga" % (name, f), W, H, picture(colour, mark, f == 1))
    with open(ROOT + name + ".spr", "w") as spr:
        # Played once: the play time is frames * frames / length seconds, four seconds here, which outlasts
        # the three-second result phase.
        spr.write("ZORSPRITE 1\n# The quiz's %s picture, shown once for four seconds.\nlength 1\nframe %s0\n"
                  "frame %s1\n" % (text, name, name))
