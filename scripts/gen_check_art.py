#!/usr/bin/env python3
"""Writes the sample client's check box and radio button pictures: 16 x 16 looks, a column each for normal,
pressed, hovered and disabled; rows: an empty box, a ticked box, an empty round radio, a chosen radio (a
filled dot). Also the frame of a choice that fills a whole control (the character slots): 24 x 24, cut into
nine 8 x 8 pieces, the same four columns, a row unchosen and a row chosen. Uncompressed 32-bit TGA; run from
the repository root."""

from tga import tga

PATH = "sample/client/HUD/Textures/Checks.tga"
CHOICE_PATH = "sample/client/HUD/Textures/Choices.tga"
W, H = 64, 64
S = 16

# (fill, edge, mark) per column: normal, pressed, hovered, disabled.
LOOKS = [
    ((24, 30, 46), (150, 160, 185), (250, 214, 90)),
    ((16, 20, 32), (200, 180, 110), (255, 230, 120)),
    ((36, 46, 72), (215, 220, 240), (255, 236, 140)),
    ((40, 40, 44), (96, 96, 100), (140, 140, 140)),
]


def put(px, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = c + (255,)


def box(px, ox, oy, fill, edge, mark, ticked):
    for y in range(1, S - 1):
        for x in range(1, S - 1):
            on_edge = y in (1, S - 2) or x in (1, S - 2)
            put(px, ox + x, oy + y, edge if on_edge else fill)
    if ticked:
        # A tick two pixels thick: down from the left, then up to the top right.
        stroke = [(4, 7), (5, 8), (6, 9), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5)]
        for x, y in stroke:
            for dy in (0, 1):
                put(px, ox + x, oy + y + dy, mark)


def radio(px, ox, oy, fill, edge, mark, chosen):
    c = (S - 1) / 2.0
    for y in range(S):
        for x in range(S):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d <= 6.4:
                colour = edge if d > 5.2 else fill
                if chosen and d <= 3.2:
                    colour = mark
                put(px, ox + x, oy + y, colour)


def choice(px, width, ox, oy, fill, edge, thick):
    for y in range(24):
        for x in range(24):
            border = min(x, y, 23 - x, 23 - y)
            px[(oy + y) * width + ox + x] = edge + (255,) if border < thick else fill


def choices():
    width, height = 96, 48
    px = [(0, 0, 0, 0)] * (width * height)
    # (fill with alpha, edge, edge thickness) for normal, pressed, hovered, disabled.
    unchosen = [((20, 26, 40, 150), (80, 90, 115), 1), ((14, 18, 30, 170), (120, 110, 80), 1),
                ((34, 44, 68, 160), (160, 170, 195), 1), ((30, 30, 34, 150), (70, 70, 74), 1)]
    chosen = [((56, 72, 120, 210), (230, 186, 80), 2), ((44, 56, 96, 220), (210, 170, 70), 2),
              ((64, 82, 136, 210), (250, 210, 110), 2), ((40, 40, 48, 200), (110, 100, 80), 2)]
    for row, looks in enumerate((unchosen, chosen)):
        for col, (fill, edge, thick) in enumerate(looks):
            choice(px, width, col * 24, row * 24, fill, edge, thick)
    tga(CHOICE_PATH, width, height, px)


def main():
    px = [(0, 0, 0, 0)] * (W * H)
    for col, (fill, edge, mark) in enumerate(LOOKS):
        box(px, col * S, 0, fill, edge, mark, False)
        box(px, col * S, S, fill, edge, mark, True)
        radio(px, col * S, 2 * S, fill, edge, mark, False)
        radio(px, col * S, 3 * S, fill, edge, mark, True)
    tga(PATH, W, H, px)
    choices()


if __name__ == "__main__":
    main()
