#!/usr/bin/env python3
"""Writes the mall's discount badges: for each discount of the sample goods (70, 80, 85 and 90 per cent of
the price) a sprite HUD/Sprite/MallSpr/discount_N.spr of two 40 x 16 frames, a red tag with the saving as
"-30%" in white, and the same tag lit. Uncompressed 32-bit TGA; run from the repository root."""
import os

from tga import tga

ROOT = "sample/client/HUD/Sprite/MallSpr"
W, H = 40, 16
# A 3 x 5 pixel font (the per-cent sign 5 x 5), drawn two pixels a dot.
GLYPHS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", "###", "..#", "###"],
    "5": ["###", "#..", "###", "..#", "###"], "-": ["...", "...", "###", "...", "..."],
    "%": ["##..#", "##.#.", "..#..", ".#.##", "#..##"],
}


def badge(text, lit):
    px = [(0, 0, 0, 0)] * (W * H)
    fill = (232, 60, 40) if lit else (196, 36, 30)
    edge = (255, 214, 120) if lit else (250, 180, 90)
    for y in range(H):
        for x in range(W):
            border = min(x, y, W - 1 - x, H - 1 - y)
            if (x, y) in ((0, 0), (W - 1, 0), (0, H - 1), (W - 1, H - 1)):
                continue
            px[y * W + x] = (edge if border == 0 else fill) + (255,)
    # Glyphs are as wide as their rows (the per-cent sign is wider, so that it reads as one), a two-pixel
    # gap between them.
    width = sum(len(GLYPHS[ch][0]) * 2 for ch in text) + 2 * (len(text) - 1)
    ox, oy = (W - width) // 2, 3
    for ch in text:
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, dot in enumerate(row):
                if dot == "#":
                    for dy in (0, 1):
                        for dx in (0, 1):
                            px[(oy + gy * 2 + dy) * W + ox + gx * 2 + dx] = (255, 255, 255, 255)
        ox += len(GLYPHS[ch][0]) * 2 + 2
    return px


def main():
    for percent in (70, 80, 85, 90):
        text = "-%d%%" % (100 - percent)
        for frame in (0, 1):
            tga(f"{ROOT}/discount_{percent}_{frame}.tga", W, H, badge(text, frame == 1))
        with open(f"{ROOT}/discount_{percent}.spr", "w", encoding="utf-8") as f:
            f.write("ZORSPRITE 1\n# The mall's discount badge (%d per cent of the price).\nlength 7\n"
                    "frame discount_%d_0\nframe discount_%d_1\n" % (percent, percent, percent))
    for old in ("discount0.tga", "discount1.tga"):
        if os.path.exists(f"{ROOT}/{old}"):
            os.remove(f"{ROOT}/{old}")


if __name__ == "__main__":
    main()
