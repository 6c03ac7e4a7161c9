#!/usr/bin/env python3
"""Writes the sample client's profession emblems: 16 x 16 round badges, one a profession in a row: the
warrior's sword (1), the sorcerer's flame (2), the taoist's leaf (3); and, in the same look, the damage-type
marks the target frame shows for a creature: physical (1) three claw strokes, magic (2) a four-pointed star.
Uncompressed 32-bit TGA; run from the repository root."""
import math

from tga import tga

PATH = "sample/client/HUD/Textures/Professions.tga"
DAMAGE_PATH = "sample/client/HUD/Textures/DamageTypes.tga"
W, H, S = 64, 16, 16


def sword(x, y):
    # A blade on the rising diagonal from the top right, a guard across it and a grip at the lower left.
    on_line = abs(x + y - (S - 1)) <= 1.0
    blade = on_line and 6 <= x <= 12
    guard = abs((x - y) + 5) <= 0.9 and 11 <= x + y <= 19
    grip = on_line and 2 <= x <= 4
    return (235, 235, 245) if blade else (220, 180, 60) if guard or grip else None


def flame(x, y):
    cx = (S - 1) / 2.0
    t = (y - 3) / 10.0
    if not 0 <= t <= 1:
        return None
    width = 4.5 * math.sin(math.pi * min(1.0, t * 0.85 + 0.1)) * (0.4 + 0.6 * t)
    if abs(x - cx) > width:
        return None
    inner = abs(x - cx) < width * 0.45 and t > 0.45
    return (255, 240, 150) if inner else (255, 120, 40)


def leaf(x, y):
    cx, cy = (S - 1) / 2.0, (S - 1) / 2.0
    # An ellipse turned by 45 degrees with a vein along its long axis.
    a, b = (x - cx + y - cy) / math.sqrt(2), (x - cx - (y - cy)) / math.sqrt(2)
    if (a / 6.0) ** 2 + (b / 3.0) ** 2 > 1:
        return None
    return (200, 255, 200) if abs(b) < 0.6 else (70, 180, 80)


def claws(x, y):
    # Three strokes falling from the upper right to the lower left, the middle one the longest.
    c = (S - 1) / 2.0
    across = ((x - c) + (y - c)) / math.sqrt(2)  # 0 on the falling diagonal through the middle
    along = ((x - c) - (y - c)) / math.sqrt(2)
    for shift, half in ((-3.0, 3.2), (0.0, 4.4), (3.0, 3.2)):
        if abs(across - shift) <= 0.75 and abs(along) <= half:
            return (245, 235, 225)
    return None


def star(x, y):
    # Four long points along the axes and four short ones between them, round a bright core.
    c = (S - 1) / 2.0
    dx, dy = abs(x - c), abs(y - c)
    if dx + dy <= 1.1:
        return (255, 255, 230)
    if (dx <= 0.6 and dy <= 5.4) or (dy <= 0.6 and dx <= 5.4) or (abs(dx - dy) <= 0.6 and dx <= 2.6):
        return (250, 215, 90)
    return None


def badge(px, ox, rim, fill, painter, width=W):
    c = (S - 1) / 2.0
    for y in range(S):
        for x in range(S):
            r = math.hypot(x - c, y - c)
            if r > 7.6:
                continue
            colour = rim if r > 6.4 else fill
            mark = painter(x, y) if r <= 6.4 else None
            px[y * width + ox + x] = (mark or colour) + (255,)


def main():
    px = [(0, 0, 0, 0)] * (W * H)
    badge(px, 0, (200, 160, 60), (110, 30, 30), sword)
    badge(px, 16, (200, 160, 60), (40, 40, 110), flame)
    badge(px, 32, (200, 160, 60), (20, 70, 50), leaf)
    tga(PATH, W, H, px)

    damage = [(0, 0, 0, 0)] * (2 * S * H)
    badge(damage, 0, (200, 160, 60), (90, 50, 30), claws, 2 * S)
    badge(damage, 16, (200, 160, 60), (70, 30, 100), star, 2 * S)
    tga(DAMAGE_PATH, 2 * S, H, damage)


if __name__ == "__main__":
    main()
