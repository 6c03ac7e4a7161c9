#!/usr/bin/env python3
"""Makes the sample client's window frames opaque: every texel of sample/client/HUD/Textures/DialogFrame.tga
(the dialogs' frame and body) and Frame.tga (the plain frame of dialogs and boxes) that has any coverage gets
full coverage, with its colour as it stands, so that nothing behind a dialog shows through its body. A
texel without coverage (outside a rounded corner) stays empty. Run from the repository root; running it
again changes nothing."""

from tga import tga

FILES = ["sample/client/HUD/Textures/DialogFrame.tga", "sample/client/HUD/Textures/Frame.tga"]


def make_opaque(path):
    data = open(path, "rb").read()
    w = data[12] | data[13] << 8
    h = data[14] | data[15] << 8
    assert data[2] == 2 and data[16] == 32, "an uncompressed 32-bit picture"
    top_first = data[17] & 0x20
    start = 18 + data[0]
    px = []
    for y in range(h):
        row = y if top_first else h - 1 - y
        for x in range(w):
            i = start + (row * w + x) * 4
            b, g, r, a = data[i:i + 4]
            px.append((r, g, b, 255 if a else 0))
    tga(path, w, h, px)


def main():
    for path in FILES:
        make_opaque(path)


if __name__ == "__main__":
    main()
