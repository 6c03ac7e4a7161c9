#!/usr/bin/env python3
"""Writes the character selection's create-button glow (HUD/Sprite/CharCreate/BtnCreateChar.spr): two 112 x 28
frames, the button's size, of a gold frame that glows around the button's edge and leaves its caption clear,
bright and dim. Uncompressed 32-bit TGA; run from the repository root."""
from tga import tga

ROOT = "sample/client/HUD/Sprite/CharCreate"
W, H = 112, 28


def glow(strength):
    px = [(0, 0, 0, 0)] * (W * H)
    for y in range(H):
        for x in range(W):
            d = min(x, y, W - 1 - x, H - 1 - y)
            if d < 4:
                a = int(strength * (255, 170, 90, 40)[d])
                px[y * W + x] = (255, 214, 90, a)
    return px


def main():
    tga(f"{ROOT}/CreateGlowA.tga", W, H, glow(1.0))
    tga(f"{ROOT}/CreateGlowB.tga", W, H, glow(0.5))
    with open(f"{ROOT}/BtnCreateChar.spr", "w", encoding="utf-8") as f:
        f.write("ZORSPRITE 1\n# The create button while the account has no character yet: a gold glow round its edge.\n"
                "length 4\nframe CreateGlowA\nframe CreateGlowB\n")


if __name__ == "__main__":
    main()
