#!/usr/bin/env python3
"""Writes the sample client's mission pictures:
- MissionAwards.tga: 16 x 16 award marks beside the award lines of mission texts, left to right: experience
  (a green star), the second image value (a blue diamond) and reputation (a red pennant);
- MissionIconChoice0.tga and MissionIconChoice1.tga with MissionIconChoice.spr: the marker over the chosen
  reward icon, a gold frame with a tick in its lower right corner that pulses between a bright and a dim look.
Uncompressed 32-bit TGA; run from the repository root."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tga import tga  # noqa: E402

HUD = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD")
CLEAR = (0, 0, 0, 0)


def star(x, y):
    # A five-pointed star approximated by two overlapping diamonds and a bar.
    cx, cy = x - 7.5, y - 7.5
    return abs(cx) + abs(cy) * 1.6 <= 7.5 or (abs(cy + 1) <= 1.5 and abs(cx) <= 7) or abs(cx) * 1.6 + abs(cy) <= 7


def diamond(x, y):
    return abs(x - 7.5) + abs(y - 7.5) <= 7


def pennant(x, y):
    if x in (2, 3):
        return True  # the pole
    return 4 <= x <= 14 and 1 <= y <= 9 and (x - 4) <= 10 - abs(y - 5) * 2


MARKS = [
    (star, (90, 220, 90), (30, 110, 30)),
    (diamond, (110, 170, 255), (40, 70, 150)),
    (pennant, (230, 70, 60), (120, 30, 25)),
]


def award_marks():
    w, h = 16 * len(MARKS), 16
    px = [CLEAR] * (w * h)
    for i, (inside, fill, edge) in enumerate(MARKS):
        for y in range(h):
            for x in range(16):
                if not inside(x, y):
                    continue
                border = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                px[y * w + i * 16 + x] = (edge if border else fill) + (255,)
    tga(os.path.join(HUD, "Textures", "MissionAwards.tga"), w, h, px)


def choice_marker(name, frame, tick):
    size = 36
    px = [CLEAR] * (size * size)
    for y in range(size):
        for x in range(size):
            if min(x, y, size - 1 - x, size - 1 - y) < 3:
                px[y * size + x] = frame
    # A tick on a dark disc in the lower right corner.
    for y in range(size):
        for x in range(size):
            if (x - 28) ** 2 + (y - 28) ** 2 <= 36:
                px[y * size + x] = (20, 40, 20, 255)
    for x, y in ((25, 28), (26, 29), (27, 30), (28, 29), (29, 28), (30, 27), (31, 26)):
        for dy in (0, 1):
            px[(y + dy) * size + x] = tick
    tga(os.path.join(HUD, "Sprite", "ActivitySpr", name + ".tga"), size, size, px)


award_marks()
choice_marker("MissionIconChoice0", (255, 214, 60, 255), (120, 255, 120, 255))
choice_marker("MissionIconChoice1", (200, 150, 30, 220), (90, 200, 90, 255))
with open(os.path.join(HUD, "Sprite", "ActivitySpr", "MissionIconChoice.spr"), "w", newline="\n") as f:
    f.write("ZORSPRITE 1\n# The choice marker over a chosen reward icon.\nlength 7\n")
    f.write("frame MissionIconChoice0\nframe MissionIconChoice1\n")
