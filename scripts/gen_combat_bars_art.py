#!/usr/bin/env python3
"""Writes the sample client's pictures of the trump bar and the summon command bar:
"HUD/Textures/TrumpBar.tga" (the XP gauge's ring while charging or ready and while active, the nimbus ring,
the activation button and the collapse/expand button), the frames of the trump bar's sprites (the gauge's
glow in the ready and active states, the activation button's flame and push, the 30-second countdown) and
"HUD/Textures/SummonModes.tga" (the summon bar's three mode icons: cooperative, aggressive, guard).
Uncompressed 32-bit TGA; run from the repository root with scripts/ on the module path."""

import math

from tga import tga

TEXTURE = "sample/client/HUD/Textures/TrumpBar.tga"
MODES = "sample/client/HUD/Textures/SummonModes.tga"
SPRITES = "sample/client/HUD/Sprite"


def canvas(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def put(img, x, y, rgba):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = rgba


def ring(img, ox, oy, size, outer, inner, colour, rim):
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            cover = max(0.0, min(1.0, outer - d + 0.5, d - inner + 0.5))
            if cover <= 0:
                continue
            r, g, b = rim if min(outer - d, d - inner) < 1.5 else colour
            put(img, ox + x, oy + y, (r, g, b, int(round(255 * cover))))


def disc(img, ox, oy, size, radius, inside, edge, glyph=None):
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            cover = max(0.0, min(1.0, radius - d + 0.5))
            if cover <= 0:
                continue
            r, g, b = edge if radius - d < 2 else inside
            put(img, ox + x, oy + y, (r, g, b, int(round(255 * cover))))
    if glyph:
        # A lightning mark: the XP skill.
        pts = [(0.55, 0.18), (0.35, 0.55), (0.5, 0.55), (0.42, 0.85), (0.68, 0.42), (0.52, 0.42), (0.6, 0.18)]
        poly = [(ox + px * size, oy + py * size) for px, py in pts]
        fill_poly(img, poly, glyph)


def fill_poly(img, poly, colour):
    ys = [p[1] for p in poly]
    for y in range(int(min(ys)), int(max(ys)) + 1):
        xs = []
        for i in range(len(poly)):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
            if (y1 <= y + 0.5 < y2) or (y2 <= y + 0.5 < y1):
                xs.append(x1 + (y + 0.5 - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(int(round(a)), int(round(b))):
                put(img, x, y, colour + (255,))


def arrow(img, ox, oy, w, h, left):
    for y in range(h):
        for x in range(w):
            edge = x in (0, w - 1) or y in (0, h - 1)
            put(img, ox + x, oy + y, (150, 110, 50, 255) if edge else (60, 44, 30, 230))
    cy = h / 2.0
    for y in range(h):
        half = 6 - abs(y + 0.5 - cy)
        if half <= 0:
            continue
        for x in range(w):
            t = (x + 0.5 - 4) if not left else (w - 4 - x - 0.5)
            if 0 <= t <= half * 1.2:
                put(img, ox + x, oy + y, (236, 190, 90, 255))


def flatten(img):
    return [p for row in img for p in row]


def texture():
    img = canvas(256, 128)
    ring(img, 0, 0, 64, 31.0, 25.0, (236, 170, 60), (120, 80, 24))
    ring(img, 64, 0, 64, 31.0, 25.0, (230, 70, 50), (120, 30, 20))
    ring(img, 128, 0, 64, 31.0, 23.0, (80, 150, 240), (30, 60, 130))
    disc(img, 192, 0, 32, 15.0, (40, 110, 90), (150, 220, 190), (250, 240, 160))
    disc(img, 224, 0, 32, 15.0, (70, 70, 70), (130, 130, 130), (160, 160, 160))
    disc(img, 192, 32, 32, 15.0, (60, 150, 120), (190, 250, 220), (255, 250, 200))
    disc(img, 224, 32, 32, 15.0, (30, 90, 70), (120, 200, 170), (240, 230, 150))
    arrow(img, 0, 64, 16, 40, True)
    arrow(img, 16, 64, 16, 40, False)
    tga(TEXTURE, 256, 128, flatten(img))


def sprite(folder, name, frames, pass_ms, comment):
    # The HUD plays a pass of n frames of length L in n x n / L seconds.
    length = max(1, round(len(frames) * len(frames) * 1000 / pass_ms))
    lines = ["ZORSPRITE 1", "# " + comment, "length %d" % length]
    for i, img in enumerate(frames):
        frame = "%s%d" % (name, i)
        tga("%s/%s/%s.tga" % (SPRITES, folder, frame), len(img[0]), len(img), flatten(img))
        lines.append("frame " + frame)
    with open("%s/%s/%s.spr" % (SPRITES, folder, name), "w") as f:
        f.write("\n".join(lines) + "\n")


def glow(size, colour, phase):
    img = canvas(size, size)
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            a = max(0.0, 1.0 - abs(d - (size / 2.0 - 3)) / 3.0)
            ang = math.atan2(y - c, x - c)
            a *= 0.55 + 0.45 * math.cos(ang * 3 + phase)
            if a > 0.02:
                put(img, x, y, colour + (int(255 * a),))
    return img


def flame(size, phase):
    img = canvas(size, size)
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            ang = math.atan2(y - c, x - c)
            r = size / 2.0 - 2 + 1.5 * math.sin(ang * 6 + phase)
            a = max(0.0, 1.0 - abs(d - r) / 2.0)
            if a > 0.02:
                put(img, x, y, (255, 150 + int(60 * a), 40, int(230 * a)))
    return img


def push(size, k):
    img = canvas(size, size)
    c = (size - 1) / 2.0
    r = 4 + k * 4
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            a = max(0.0, 1.0 - abs(d - r) / 2.0) * (1.0 - k / 4.0)
            if a > 0.02:
                put(img, x, y, (255, 255, 220, int(255 * a)))
    return img


def timer(size, k, n):
    """Frame k of n of the ready window's clock: the time gone is a dark cover from twelve o'clock, and a
    bright hand stands at its edge, so the sweep reads on the dark activation button."""
    img = canvas(size, size)
    c = (size - 1) / 2.0
    end = 2 * math.pi * (k + 1) / n
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d > size / 2.0 - 1:
                continue
            ang = (math.atan2(x - c, -(y - c)) + 2 * math.pi) % (2 * math.pi)
            if ang <= end:
                put(img, x, y, (0, 0, 0, 170))
            # The hand: points within a pixel and a half of the ray at the cover's edge.
            hx, hy = math.sin(end), -math.cos(end)
            along = (x - c) * hx + (y - c) * hy
            if along > 0 and abs((x - c) * hy - (y - c) * hx) < 1.5:
                put(img, x, y, (255, 225, 140, 235))
    return img


def modes():
    img = canvas(96, 32)
    # Cooperative: two figures side by side.
    disc(img, 0, 0, 32, 15.0, (40, 120, 60), (170, 230, 150))
    for cx in (11, 21):
        for y in range(32):
            for x in range(32):
                d = math.hypot(x - cx, y - 12)
                if d < 3.5 or (abs(x - cx) < 4 and 17 <= y <= 24):
                    put(img, x, y, (240, 240, 210, 255))
    # Aggressive: a blade across the disc.
    disc(img, 32, 0, 32, 15.0, (140, 40, 30), (240, 150, 120))
    fill_poly(img, [(32 + 8, 22), (32 + 21, 9), (32 + 24, 12), (32 + 11, 25)], (235, 235, 240))
    fill_poly(img, [(32 + 7, 19), (32 + 13, 25), (32 + 11, 27), (32 + 5, 21)], (200, 160, 70))
    # Guard: a shield.
    disc(img, 64, 0, 32, 15.0, (40, 70, 140), (150, 190, 250))
    fill_poly(img, [(64 + 9, 8), (64 + 23, 8), (64 + 23, 17), (64 + 16, 26), (64 + 9, 17)], (225, 225, 235))
    tga(MODES, 96, 32, flatten(img))


def main():
    texture()
    modes()
    sprite("XpActivation", "XP_ZT01", [glow(72, (250, 210, 90), p * math.pi / 2) for p in range(4)], 800,
           "The XP gauge's glow while the XP skill is ready.")
    sprite("XpActivation", "XP_ZT02", [glow(72, (255, 90, 60), p * math.pi / 2) for p in range(4)], 600,
           "The XP gauge's glow while the XP skill is active.")
    sprite("TrumpShortCutBar", "TrumpBarBtnBurnt", [flame(32, p * math.pi / 2) for p in range(4)], 600,
           "Flames round the activation button while the XP skill is ready.")
    sprite("TrumpShortCutBar", "TrumpBarBtnPush", [push(32, k) for k in range(4)], 400,
           "The activation button pressed.")
    # The 30-second pass, one frame a second.
    sprite("TrumpShortCutBar", "TrumpBarBtnTimer", [timer(32, k, 30) for k in range(30)], 30000,
           "The 30-second window of the ready XP skill.")


if __name__ == "__main__":
    main()
