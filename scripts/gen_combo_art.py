#!/usr/bin/env python3
"""Writes the sample client's combo box drop button: 24 x 24 looks with a downward arrow, a column each for
normal, pressed, hovered and disabled. Uncompressed 32-bit TGA; run from the repository root."""

from tga import tga

PATH = "sample/client/HUD/Textures/ComboArrow.tga"
W, H = 128, 32
S = 24

# (fill, edge, arrow) per column: normal, pressed, hovered, disabled.
LOOKS = [
    ((30, 38, 58), (150, 160, 185), (250, 214, 90)),
    ((16, 20, 32), (200, 180, 110), (255, 230, 120)),
    ((40, 52, 80), (215, 220, 240), (255, 236, 140)),
    ((40, 40, 44), (96, 96, 100), (140, 140, 140)),
]


def main():
    px = [(0, 0, 0, 0)] * (W * H)
    for col, (fill, edge, arrow) in enumerate(LOOKS):
        ox = col * 32
        for y in range(S):
            for x in range(S):
                on_edge = y in (0, S - 1) or x in (0, S - 1)
                px[y * W + ox + x] = (edge if on_edge else fill) + (255,)
        # The arrow: a triangle pointing down, 12 wide at its top row, 6 rows tall.
        for row in range(6):
            for x in range(6 + row, 18 - row):
                px[(9 + row) * W + ox + x] = arrow + (255,)
    tga(PATH, W, H, px)


if __name__ == "__main__":
    main()
