#!/usr/bin/env python3
"""Writes the sample client's small picture buttons, a column each for normal, pressed, hovered and disabled:
- the combo box's drop button (ComboArrow.tga): 24 x 24 looks with a downward arrow;
- the mission tracker's buttons (TrackButtons.tga): row 0 the team finder, 30 x 17 looks (a plain face: its
  two-character caption is its mark, and the button takes the face's size, so the 12-pixel caption fits
  with room to its edges), row 1 the walk-there button, 17 x 17 looks (an arrow), the size the tracker lines
  give it, so the face covers the whole button.
Uncompressed 32-bit TGA; run from the repository root."""

from tga import tga

# (fill, edge, mark) per column: normal, pressed, hovered, disabled.
LOOKS = [
    ((30, 38, 58), (150, 160, 185), (250, 214, 90)),
    ((16, 20, 32), (200, 180, 110), (255, 230, 120)),
    ((40, 52, 80), (215, 220, 240), (255, 236, 140)),
    ((40, 40, 44), (96, 96, 100), (140, 140, 140)),
]


def buttons(path, width, height, size, marks):
    """One framed face per look and mark: `size` high, marks `size` apart down; a mark is (face width,
    pitch, draw), its looks `pitch` apart across; draw marks through put(x, y) inside the face's frame."""
    px = [(0, 0, 0, 0)] * (width * height)
    for col, (fill, edge, mark) in enumerate(LOOKS):
        for row, (face, pitch, draw) in enumerate(marks):
            ox, oy = col * pitch, row * size
            for y in range(size):
                for x in range(face):
                    on_edge = y in (0, size - 1) or x in (0, face - 1)
                    px[(oy + y) * width + ox + x] = (edge if on_edge else fill) + (255,)

            def put(x, y, ox=ox, oy=oy, mark=mark, face=face):
                if 1 <= x < face - 1 and 1 <= y < size - 1:
                    px[(oy + y) * width + ox + x] = mark + (255,)

            draw(put)
    tga(path, width, height, px)


def drop_arrow(put):
    # A triangle pointing down, 12 wide at its top row, 6 rows tall.
    for row in range(6):
        for x in range(6 + row, 18 - row):
            put(x, 9 + row)


def plain(put):
    pass


def walk_arrow(put):
    for y in range(7, 10):
        for x in range(3, 9):
            put(x, y)
    for row in range(6):
        for y in range(3 + row, 14 - row):
            put(8 + row, y)


def main():
    buttons("sample/client/HUD/Textures/ComboArrow.tga", 128, 32, 24, [(24, 32, drop_arrow)])
    buttons("sample/client/HUD/Textures/TrackButtons.tga", 128, 64, 17, [(30, 30, plain), (17, 17, walk_arrow)])


if __name__ == "__main__":
    main()
