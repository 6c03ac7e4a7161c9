#!/usr/bin/env python3
"""Sets the disabled face of the sample edit boxes (split style 1004's Disable look) in
sample/client/HUD/Textures/Controls.tga: 12 x 12 at (48, 96), cut into nine 4 x 4 pieces. The face is dark
under a lighter one-pixel edge, so the grey text of a disabled box keeps a contrast of at least 3:1 on it
(a grey face under grey text cannot be read). Run from the repository root."""

from tga import paint_box

PATH = "sample/client/HUD/Textures/Controls.tga"
LEFT, TOP, SIZE = 48, 96, 12
EDGE = (96, 96, 100, 255)
FILL = (36, 36, 40, 255)


def main():
    paint_box(PATH, LEFT, TOP, SIZE, SIZE,
              lambda x, y: EDGE if x in (0, SIZE - 1) or y in (0, SIZE - 1) else FILL)


if __name__ == "__main__":
    main()
