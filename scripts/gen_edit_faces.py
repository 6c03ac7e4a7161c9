#!/usr/bin/env python3
"""Sets the disabled face of the sample edit boxes (split style 1004's Disable look) in
sample/client/HUD/Textures/Controls.tga: 12 x 12 at (48, 96), cut into nine 4 x 4 pieces. The face is dark
under a lighter one-pixel edge, so the grey text of a disabled box keeps a contrast of at least 3:1 on it
(a grey face under grey text cannot be read). Run from the repository root."""

PATH = "sample/client/HUD/Textures/Controls.tga"
LEFT, TOP, SIZE = 48, 96, 12
EDGE = (96, 96, 100, 255)
FILL = (36, 36, 40, 255)


def main():
    data = bytearray(open(PATH, "rb").read())
    w = data[12] | data[13] << 8
    h = data[14] | data[15] << 8
    assert data[2] == 2 and data[16] == 32, "an uncompressed 32-bit picture"
    top_first = data[17] & 0x20
    for y in range(SIZE):
        row = TOP + y if top_first else h - 1 - (TOP + y)
        for x in range(SIZE):
            r, g, b, a = EDGE if x in (0, SIZE - 1) or y in (0, SIZE - 1) else FILL
            i = 18 + (row * w + LEFT + x) * 4
            data[i:i + 4] = bytes([b, g, r, a])
    open(PATH, "wb").write(data)


if __name__ == "__main__":
    main()
