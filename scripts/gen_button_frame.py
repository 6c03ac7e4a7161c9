#!/usr/bin/env python3
"""Writes the sample client's caption button frame (HUD/Textures/Button.tga, split style 2): four 24 x 24 looks
side by side, normal, pressed, hovered and disabled, each a two-pixel edge round a flat face, cut into nine
8 x 8 pieces by the style. The disabled face is dark, so that the grey caption of a disabled button stays
readable on it. Uncompressed 32-bit TGA; run from the repository root."""
from tga import tga

PATH = "sample/client/HUD/Textures/Button.tga"
S = 24
# (edge, face) per look: normal, pressed, hovered, disabled.
LOOKS = [
    ((128, 144, 176), (48, 64, 96)),
    ((96, 96, 96), (24, 32, 48)),
    ((255, 224, 128), (80, 104, 150)),
    ((92, 92, 96), (36, 38, 44)),
]


def main():
    w = S * len(LOOKS)
    px = [(0, 0, 0, 0)] * (w * S)
    for look, (edge, face) in enumerate(LOOKS):
        for y in range(S):
            for x in range(S):
                border = min(x, y, S - 1 - x, S - 1 - y) < 2
                px[y * w + look * S + x] = (edge if border else face) + (255,)
    tga(PATH, w, S, px)


if __name__ == "__main__":
    main()
