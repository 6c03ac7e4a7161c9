#!/usr/bin/env python3
"""Writes the sample client's tooltip frame, sample/client/HUD/Textures/TipFrame.tga: the normal look of the
windows' frame (the left 24 x 24 of Frame.tga, nine 8 x 8 pieces) with every texel opaque, so that nothing a
tooltip covers shows through its text. Run from the repository root."""

from tga import tga

SOURCE = "sample/client/HUD/Textures/Frame.tga"
PATH = "sample/client/HUD/Textures/TipFrame.tga"
SIZE = 24


def main():
    data = open(SOURCE, "rb").read()
    w = data[12] | data[13] << 8
    h = data[14] | data[15] << 8
    assert data[2] == 2 and data[16] == 32, "an uncompressed 32-bit picture"
    top_first = data[17] & 0x20
    px = []
    for y in range(SIZE):
        row = y if top_first else h - 1 - y
        for x in range(SIZE):
            i = 18 + (row * w + x) * 4
            b, g, r, a = data[i:i + 4]
            px.append((r, g, b, 255 if a else 0))
    tga(PATH, SIZE, SIZE, px)


if __name__ == "__main__":
    main()
