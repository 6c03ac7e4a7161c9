#!/usr/bin/env python3
"""Sets the inner fill of the sample list rows' hovered, selected and hovered-selected highlights in
sample/client/HUD/Textures/Lists.tga (12 x 12 each, cut into nine 4 x 4 pieces at x 0, 16 and 32; the
one-pixel frame stays). The fills are dark enough that every text colour the lists use (red, green, gold,
white; grey above 4:1) keeps a contrast of at least 4.5:1 on them, the thin 12-pixel text included (a
worn title's red, a full server's red under the mouse); the bright frame marks the row: blue where the
mouse is, gold where the selection is. Run from the repository root."""

from tga import paint_box

PATH = "sample/client/HUD/Textures/Lists.tga"

# (left x of the 12 x 12 highlight, fill r g b a)
FILLS = [
    (0, (20, 32, 66, 240)),  # hovered
    (16, (18, 13, 4, 245)),  # selected
    (32, (24, 18, 6, 245)),  # hovered and selected
]


def main():
    for left, fill in FILLS:
        paint_box(PATH, left + 1, 1, 10, 10, lambda x, y, f=fill: f)


if __name__ == "__main__":
    main()
