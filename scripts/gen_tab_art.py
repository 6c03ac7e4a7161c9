#!/usr/bin/env python3
"""Writes the sample client's page tabs (the bag's and the storage's page switches): a 54 x 20 tab,
raised, in three looks a row: lying behind, under the mouse, pressed; the first row unchosen, the second
chosen. Uncompressed 32-bit TGA; run from the repository root."""

from tga import tga

PATH = "sample/client/HUD/Textures/Tabs.tga"
W, H = 192, 48
TAB_W, TAB_H = 54, 20


def tab(px, ox, oy, fill, edge, light):
    for y in range(TAB_H):
        for x in range(TAB_W):
            # Cut top corners: a tab, not a button.
            corner = 3 - y
            if corner > 0 and (x < corner or x >= TAB_W - corner):
                continue
            on_edge = y == 0 or x == 0 or x == TAB_W - 1 or (corner > 0 and (x == corner or x == TAB_W - 1 - corner))
            if on_edge:
                c = edge
            else:
                k = 1.0 + light * (1.0 - y / TAB_H)
                c = tuple(min(255, int(v * k)) for v in fill)
            px[(oy + y) * W + ox + x] = c + (255,)


def main():
    px = [(0, 0, 0, 0)] * (W * H)
    looks = [
        # (fill, edge, light) for normal, hover, pressed
        [((30, 38, 62), (96, 104, 128), 0.3), ((40, 52, 84), (150, 150, 170), 0.4), ((24, 30, 50), (96, 104, 128), 0.1)],
        [((58, 74, 130), (210, 170, 80), 0.5), ((66, 84, 146), (235, 195, 100), 0.5), ((50, 64, 112), (210, 170, 80), 0.2)],
    ]
    for row, kinds in enumerate(looks):
        for col, (fill, edge, light) in enumerate(kinds):
            tab(px, col * 64, row * 24, fill, edge, light)
    tga(PATH, W, H, px)


if __name__ == "__main__":
    main()
