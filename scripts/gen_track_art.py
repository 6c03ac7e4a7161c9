#!/usr/bin/env python3
"""Writes the sample client's mission tracker buttons: 16 x 16 looks, a column each for normal, pressed, hovered
and disabled; row 0 the team finder (two heads), row 1 the walk-there button (an arrow). Uncompressed 32-bit
TGA; run from the repository root."""

from tga import tga

PATH = "sample/client/HUD/Textures/TrackButtons.tga"
W, H = 64, 32
S = 16

# (fill, edge, mark) per column: normal, pressed, hovered, disabled.
LOOKS = [
    ((30, 38, 58), (150, 160, 185), (250, 214, 90)),
    ((16, 20, 32), (200, 180, 110), (255, 230, 120)),
    ((40, 52, 80), (215, 220, 240), (255, 236, 140)),
    ((40, 40, 44), (96, 96, 100), (140, 140, 140)),
]


def head(put, cx, cy):
    for y in range(-5, 6):
        for x in range(-4, 5):
            if y <= 0 and x * x + (y + 2) * (y + 2) <= 5:
                put(cx + x, cy + y)
            elif y >= 2 and abs(x) <= 3 - (y == 5):
                put(cx + x, cy + y)


def arrow(put):
    for y in range(6, 10):
        for x in range(3, 9):
            put(x, y)
    for row in range(6):
        for y in range(2 + row, 14 - row):
            put(8 + row, y)


def main():
    px = [(0, 0, 0, 0)] * (W * H)
    for col, (fill, edge, mark) in enumerate(LOOKS):
        for row, draw in enumerate((lambda put: (head(put, 5, 8), head(put, 10, 8)), arrow)):
            ox, oy = col * S, row * S
            for y in range(S):
                for x in range(S):
                    on_edge = y in (0, S - 1) or x in (0, S - 1)
                    px[(oy + y) * W + ox + x] = (edge if on_edge else fill) + (255,)

            def put(x, y, ox=ox, oy=oy, mark=mark):
                if 1 <= x < S - 1 and 1 <= y < S - 1:
                    px[(oy + y) * W + ox + x] = mark + (255,)

            draw(put)
    tga(PATH, W, H, px)


if __name__ == "__main__":
    main()
