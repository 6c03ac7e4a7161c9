#!/usr/bin/env python3
"""Sets the face of a progress bar's pending segment (split style 1008) in
sample/client/HUD/Textures/Controls.tga: 12 x 12 at (64, 96), cut into nine 4 x 4 pieces. The segment
continues the amber fill (split style 1002) as a faint, see-through amber without an edge: the amount about
to be added, not a frame of its own that would read as the end of the bar's track. Run from the repository
root."""

from tga import paint_box

PATH = "sample/client/HUD/Textures/Controls.tga"
LEFT, TOP, SIZE = 64, 96, 12
FACE = (236, 190, 96, 110)


def main():
    paint_box(PATH, LEFT, TOP, SIZE, SIZE, lambda x, y: FACE)


if __name__ == "__main__":
    main()
