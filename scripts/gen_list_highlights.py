#!/usr/bin/env python3
"""Sets the inner fill of the sample list rows' selected and hovered-selected highlights in
sample/client/HUD/Textures/Lists.tga (12 x 12 each, cut into nine 4 x 4 pieces at x 16 and x 32; the
one-pixel frame stays). The fills are dark enough that every text colour the lists use (red, green, grey,
white, gold) keeps a contrast of at least 4.5:1 on them, the thin 12-pixel text included (a worn title's
red, for one); the bright frame marks the row. Run from the repository root."""

PATH = "sample/client/HUD/Textures/Lists.tga"

# (left x of the 12 x 12 highlight, fill r g b a)
FILLS = [
    (16, (18, 13, 4, 245)),  # selected
    (32, (24, 18, 6, 245)),  # hovered and selected
]


def main():
    data = bytearray(open(PATH, "rb").read())
    w = data[12] | data[13] << 8
    h = data[14] | data[15] << 8
    assert data[2] == 2 and data[16] == 32, "an uncompressed 32-bit picture"
    top_first = data[17] & 0x20
    for left, (r, g, b, a) in FILLS:
        for y in range(1, 11):
            row = y if top_first else h - 1 - y
            for x in range(left + 1, left + 11):
                i = 18 + (row * w + x) * 4
                data[i:i + 4] = bytes([b, g, r, a])
    open(PATH, "wb").write(data)


if __name__ == "__main__":
    main()
