#!/usr/bin/env python3
"""Sets the inner fill of the sample list rows' selected and hovered-selected highlights in
sample/client/HUD/Textures/Lists.tga (12 x 12 each, cut into nine 4 x 4 pieces at x 16 and x 32; the
one-pixel frame stays). The fills are dark enough that every text colour the lists use (red, green, grey,
white, gold) keeps a contrast of at least 4.5:1 on them, the thin 12-pixel text included (a worn title's
red, for one); the bright frame marks the row. Run from the repository root."""

from tga import paint_box

PATH = "sample/client/HUD/Textures/Lists.tga"

# (left x of the 12 x 12 highlight, fill r g b a)
FILLS = [
    (16, (18, 13, 4, 245)),  # selected
    (32, (24, 18, 6, 245)),  # hovered and selected
]


def main():
    for left, fill in FILLS:
        paint_box(PATH, left + 1, 1, 10, 10, lambda x, y, f=fill: f)


if __name__ == "__main__":
    main()
