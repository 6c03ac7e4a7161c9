#!/usr/bin/env python3
"""Writes the sample client's ring picture for circular bars (the split dialog's score ring): a 64 x 64 gold
ring, edges smoothed, see-through inside and outside. The bar maps the picture on the swept sector, so the
ring shows as an arc as long as the bar's value. Uncompressed 32-bit TGA; run from the repository root."""

from tga import tga

PATH = "sample/client/HUD/Textures/Ring.tga"
S = 64
OUTER, INNER = 31.0, 22.0
GOLD, RIM = (236, 170, 60), (120, 80, 24)


def main():
    c = (S - 1) / 2.0
    px = []
    for y in range(S):
        for x in range(S):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            # Coverage of the ring at this pixel, one pixel of smoothing on each edge.
            cover = max(0.0, min(1.0, OUTER - d + 0.5, d - INNER + 0.5))
            rim = min(OUTER - d, d - INNER) < 1.5
            r, g, b = RIM if rim else GOLD
            px.append((r, g, b, int(round(255 * cover))))
    tga(PATH, S, S, px)


if __name__ == "__main__":
    main()
