#!/usr/bin/env python3
"""Writes the sample client's slot pictures: item icons (with one icon per kind of trade goods), spell icons,
the bind and lock marks, the slot frame, the grade frames and the frames of the slot sprites (cool-down sweep,
gained equipment, buff blink, spell button).
Uncompressed 32-bit TGA; run from the repository root."""
import math
import os

from tga import tga

ROOT = "sample/client"


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0, 0, 0, 0)] * (w * h)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            r, g, b, a = c
            if a >= 255:
                self.px[y * self.w + x] = c
                return
            br, bg, bb, ba = self.px[y * self.w + x]
            t = a / 255.0
            out_a = a + ba * (1 - t)
            mix = lambda s, d: int(s * t + d * (1 - t))
            self.px[y * self.w + x] = (mix(r, br), mix(g, bg), mix(b, bb), int(min(255, out_a)))

    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, c)

    def shape(self, ox, oy, size, inside, colour):
        for y in range(size):
            for x in range(size):
                v = inside(x + 0.5, y + 0.5)
                if v:
                    self.put(ox + x, oy + y, colour(x, y) if callable(colour) else colour)

    def border(self, x0, y0, w, h, t, c):
        self.rect(x0, y0, w, t, c)
        self.rect(x0, y0 + h - t, w, t, c)
        self.rect(x0, y0, t, h, c)
        self.rect(x0 + w - t, y0, t, h, c)


def shade(base, x, y, size=32):
    k = 1.15 - 0.5 * (x + y) / (2 * size)
    return tuple(min(255, int(c * k)) for c in base[:3]) + (255,)


def icon_background(c, ox, oy, tint):
    c.rect(ox, oy, 32, 32, (24, 22, 30, 255))
    c.border(ox, oy, 32, 32, 1, tint)


def icons():
    c = Canvas(256, 128)
    specs = [
        # (column, background tint, painter)
        ("sword", (120, 120, 140, 255)),
        ("helm", (110, 110, 120, 255)),
        ("ring", (160, 130, 40, 255)),
        ("talisman", (40, 140, 90, 255)),
        ("book", (50, 80, 160, 255)),
        ("mail", (100, 100, 110, 255)),
        ("boots", (110, 80, 50, 255)),
        ("charm", (140, 60, 140, 255)),
        ("potion", (160, 40, 40, 255)),
        ("ticket", (170, 150, 100, 255)),
        ("tea", (60, 120, 170, 255)),
        ("gem", (190, 40, 40, 255)),
        ("onyx", (60, 60, 70, 255)),
        ("fox", (220, 120, 30, 255)),
        ("coin", (220, 180, 40, 255)),
        ("horse", (150, 100, 60, 255)),
    ]
    for i, (name, tint) in enumerate(specs):
        ox, oy = (i % 8) * 32, (i // 8) * 32
        icon_background(c, ox, oy, tint)
        col = lambda x, y, t=tint: shade(t, x, y)
        if name == "sword":
            c.shape(ox, oy, 32, lambda x, y: abs((x - y)) < 3 and 5 < x < 26, lambda x, y: shade((210, 215, 230), x, y))
            c.shape(ox, oy, 32, lambda x, y: abs((x + y) - 40) < 2 and 17 < x < 27, col)
        elif name == "helm":  # a dome with a brim and a crest
            c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 18) ** 2 < 100 and y < 20, col)
            c.rect(ox + 5, oy + 19, 22, 3, (200, 200, 210, 255))
            c.rect(ox + 15, oy + 4, 2, 5, (200, 60, 50, 255))
        elif name == "mail":  # a breastplate: shoulders, body and a belt
            c.shape(ox, oy, 32, lambda x, y: 8 < x < 24 and 8 < y < 27 and not (13 < x < 19 and y < 11), col)
            c.rect(ox + 5, oy + 8, 5, 6, shade(tint, 5, 8))
            c.rect(ox + 22, oy + 8, 5, 6, shade(tint, 22, 8))
            c.rect(ox + 9, oy + 20, 14, 2, (150, 110, 60, 255))
        elif name == "boots":  # a boot seen from the side
            c.rect(ox + 11, oy + 5, 8, 17, shade(tint, 11, 5))
            c.shape(ox, oy, 32, lambda x, y: 11 < x < 27 and 20 < y < 27 and (x - 19) ** 2 + (y - 27) ** 2 < 90, col)
            c.rect(ox + 10, oy + 25, 18, 2, (60, 40, 25, 255))
        elif name in ("ring",):
            c.shape(ox, oy, 32, lambda x, y: 36 < (x - 16) ** 2 + (y - 18) ** 2 < 81, col)
            c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 8) ** 2 < 9, (80, 200, 255, 255))
        elif name in ("talisman", "charm", "coin"):
            c.shape(ox, oy, 32, lambda x, y: 9 < (x - 16) ** 2 + (y - 16) ** 2 < 110, col)
        elif name == "book":
            c.rect(ox + 8, oy + 6, 16, 20, shade(tint, 8, 6))
            c.rect(ox + 10, oy + 8, 2, 16, (230, 220, 180, 255))
        elif name in ("potion", "tea"):
            c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 20) ** 2 < 64, col)
            c.rect(ox + 13, oy + 5, 6, 8, (200, 200, 210, 255))
        elif name == "ticket":
            c.rect(ox + 5, oy + 9, 22, 14, shade(tint, 5, 9))
            for x in range(7, 25, 3):
                c.put(ox + x, oy + 16, (90, 60, 30, 255))
        elif name in ("gem", "onyx"):
            c.shape(ox, oy, 32, lambda x, y: abs(x - 16) + abs(y - 16) < 11, col)
        elif name == "horse":  # a mount seen from the side, facing left
            brown = lambda x, y: shade((150, 95, 55), x, y)
            c.shape(ox, oy, 32, lambda x, y: ((x - 18) / 9) ** 2 + ((y - 17) / 5) ** 2 < 1, brown)  # body
            c.shape(ox, oy, 32, lambda x, y: 7 < x < 13 and 7 < y < 18 and x + 0.6 * y > 15, brown)  # neck
            c.shape(ox, oy, 32, lambda x, y: ((x - 7) / 4) ** 2 + ((y - 9) / 2.5) ** 2 < 1, brown)  # head
            for lx in (11, 14, 21, 24):  # legs
                c.rect(ox + lx, oy + 20, 2, 7, shade((120, 75, 40), lx, 22))
            c.rect(ox + 11, oy + 5, 4, 10, (60, 40, 25, 255))  # mane
            c.shape(ox, oy, 32, lambda x, y: 26 < x < 29 and 14 < y < 24, (60, 40, 25, 255))  # tail
            c.put(ox + 6, oy + 8, (0, 0, 0, 255))
        elif name == "fox":
            c.shape(ox, oy, 32, lambda x, y: y > 8 and abs(x - 16) < (28 - y) * 0.7, col)
            c.put(ox + 12, oy + 14, (0, 0, 0, 255))
            c.put(ox + 20, oy + 14, (0, 0, 0, 255))
    goods_icons(c, 64)
    tool_icons(c)
    tga(f"{ROOT}/HUD/Textures/ItemIcons.tga", c.w, c.h, c.px)


def tool_icons(c):
    """A mirror, a hammer and a chest in the three cells after the goods (styles 3010 to 3012)."""
    for i, name in enumerate(("mirror", "hammer", "chest")):
        ox, oy = 160 + i * 32, 96
        tint = {"mirror": (150, 170, 200, 255), "hammer": (130, 100, 70, 255), "chest": (170, 110, 50, 255)}[name]
        icon_background(c, ox, oy, tint)
        col = lambda x, y, t=tint: shade(t, x, y)
        if name == "mirror":  # a round bronze mirror on a short handle
            c.rect(ox + 14, oy + 21, 4, 8, (150, 110, 50, 255))
            c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 13) ** 2 < 81, (190, 150, 60, 255))
            c.shape(ox, oy, 32, lambda x, y: (x - 16) ** 2 + (y - 13) ** 2 < 49, col)
            c.shape(ox, oy, 32, lambda x, y: (x - 13) ** 2 + (y - 10) ** 2 < 4, (240, 245, 255, 255))
        elif name == "hammer":  # a handle and an iron head
            c.shape(ox, oy, 32, lambda x, y: abs((x + y) - 34) < 2 and 7 < x < 23, col)
            c.shape(ox, oy, 32, lambda x, y: abs((x - y) - 15) < 4 and abs((x + y) - 34) < 9, (170, 170, 185, 255))
        elif name == "chest":  # a box with a domed lid and a lock
            c.rect(ox + 5, oy + 14, 22, 12, col(5, 14))
            c.shape(ox, oy, 32, lambda x, y: 5 <= x < 27 and 8 < y < 14 and ((x - 16) / 11) ** 2 + ((y - 14) / 6) ** 2 < 1, col)
            c.rect(ox + 5, oy + 14, 22, 2, (230, 190, 60, 255))
            c.rect(ox + 14, oy + 15, 4, 5, (230, 190, 60, 255))


def goods_icons(c, oy):
    """The trade goods, one icon each, 32 x 32 from x = 0 in two rows at y = oy (styles 3401 to 3413)."""
    specs = ["silk", "tea", "porcelain", "spice", "ironware", "herbs", "fur", "jade", "paper", "salt", "wine",
             "lacquer", "junk"]
    tints = {"silk": (200, 80, 120), "tea": (70, 150, 70), "porcelain": (70, 110, 190), "spice": (200, 120, 40),
             "ironware": (120, 120, 130), "herbs": (90, 160, 80), "fur": (170, 120, 70), "jade": (60, 180, 130),
             "paper": (200, 190, 150), "salt": (170, 170, 190), "wine": (150, 50, 50), "lacquer": (170, 40, 30),
             "junk": (120, 100, 80)}
    for i, name in enumerate(specs):
        ox, oy_ = (i % 8) * 32, oy + (i // 8) * 32
        tint = tints[name] + (255,)
        icon_background(c, ox, oy_, tint)
        col = lambda x, y, t=tint: shade(t, x, y)
        light = lambda x, y, t=tint: shade(tuple(min(255, v + 70) for v in t[:3]), x, y)
        if name == "silk":  # a bolt of cloth: a roll with a loose end
            c.shape(ox, oy_, 32, lambda x, y: (x - 12) ** 2 + (y - 16) ** 2 < 64, col)
            c.shape(ox, oy_, 32, lambda x, y: (x - 12) ** 2 + (y - 16) ** 2 < 9, light)
            c.shape(ox, oy_, 32, lambda x, y: 12 < x < 28 and 20 < y < 25, col)
        elif name == "tea":  # two leaves
            c.shape(ox, oy_, 32, lambda x, y: ((x - 12) / 5) ** 2 + ((y - 15) / 10) ** 2 < 1, col)
            c.shape(ox, oy_, 32, lambda x, y: ((x - 20) / 5) ** 2 + ((y - 17) / 10) ** 2 < 1, light)
        elif name == "porcelain":  # a vase: round body, narrow neck
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 20) ** 2 < 70, col)
            c.rect(ox + 13, oy_ + 5, 6, 8, shade(tint, 13, 5))
            c.rect(ox + 10, oy_ + 19, 12, 2, (240, 240, 250, 255))
        elif name == "spice":  # a heap of powder in a bowl
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 22) ** 2 < 100 and y > 21, (110, 80, 50, 255))
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 21) ** 2 < 60 and y <= 21, col)
        elif name == "ironware":  # a pot
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 18) ** 2 < 90 and y > 12, col)
            c.rect(ox + 5, oy_ + 12, 22, 3, (190, 190, 200, 255))
        elif name == "herbs":  # a root with leaves
            c.rect(ox + 15, oy_ + 12, 2, 14, (150, 110, 60, 255))
            c.shape(ox, oy_, 32, lambda x, y: ((x - 11) / 5) ** 2 + ((y - 10) / 3) ** 2 < 1, col)
            c.shape(ox, oy_, 32, lambda x, y: ((x - 21) / 5) ** 2 + ((y - 10) / 3) ** 2 < 1, col)
        elif name == "fur":  # a pelt: body with four legs
            c.shape(ox, oy_, 32, lambda x, y: ((x - 16) / 8) ** 2 + ((y - 16) / 11) ** 2 < 1, col)
            for lx, ly in ((6, 7), (22, 7), (6, 21), (22, 21)):
                c.rect(ox + lx, oy_ + ly, 4, 4, shade(tint, lx, ly))
        elif name == "jade":  # a disc with a hole
            c.shape(ox, oy_, 32, lambda x, y: 12 < (x - 16) ** 2 + (y - 16) ** 2 < 120, col)
            c.shape(ox, oy_, 32, lambda x, y: (x - 12) ** 2 + (y - 11) ** 2 < 5, (220, 255, 230, 255))
        elif name == "paper":  # a stack of sheets
            for k in range(3):
                c.rect(ox + 6 + k * 2, oy_ + 8 + k * 3, 18, 14, shade((235, 225, 190), k * 5, k * 5))
        elif name == "salt":  # a sack
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 20) ** 2 < 81, col)
            c.rect(ox + 12, oy_ + 6, 8, 6, shade(tint, 12, 6))
            c.rect(ox + 11, oy_ + 11, 10, 2, (120, 90, 50, 255))
        elif name == "wine":  # a jar with a red cloth lid
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 19) ** 2 < 80, (160, 120, 80, 255))
            c.rect(ox + 11, oy_ + 6, 10, 5, col(0, 0))
        elif name == "lacquer":  # a box with a gold band
            c.rect(ox + 6, oy_ + 9, 20, 15, col(6, 9))
            c.rect(ox + 6, oy_ + 14, 20, 2, (230, 190, 60, 255))
        elif name == "junk":  # a cracked bowl
            c.shape(ox, oy_, 32, lambda x, y: (x - 16) ** 2 + (y - 14) ** 2 < 110 and y > 14, col)
            for k in range(6):
                c.put(ox + 14 + k % 2, oy_ + 16 + k, (30, 20, 10, 255))


def spell_icons():
    """Spell icons (32 x 32, HUD/Textures/SpellIcons.tga): fire palm, healing, trade, herb gathering, title,
    then strike, flying sword, guard, mining pick and inner force (styles 1152 to 1156)."""
    c = Canvas(320, 32)
    for i, (name, tint) in enumerate([("fire", (200, 70, 30, 255)), ("heal", (60, 170, 90, 255)),
                                      ("trade", (200, 160, 50, 255)), ("herb", (80, 150, 70, 255)),
                                      ("title", (230, 190, 60, 255)), ("strike", (190, 60, 60, 255)),
                                      ("sword", (80, 130, 200, 255)), ("guard", (210, 170, 60, 255)),
                                      ("pick", (140, 120, 100, 255)), ("force", (150, 90, 210, 255))]):
        ox = i * 32
        icon_background(c, ox, 0, tint)
        if name == "fire":  # a flame over an open palm
            c.shape(ox, 0, 32, lambda x, y: y > 4 and abs(x - 16) < (y - 4) * 0.45 and (x - 16) ** 2 + (y - 19) ** 2 < 64,
                    lambda x, y: (255, max(60, 230 - y * 6), 40, 255))
            c.rect(ox + 9, 24, 14, 4, (230, 190, 150, 255))
        elif name == "heal":  # a green cross in a soft glow
            c.shape(ox, 0, 32, lambda x, y: (x - 16) ** 2 + (y - 16) ** 2 < 121, (60, 170, 90, 90))
            c.rect(ox + 13, 7, 6, 18, (190, 255, 200, 255))
            c.rect(ox + 7, 13, 18, 6, (190, 255, 200, 255))
        elif name == "trade":  # a balance with two pans
            c.rect(ox + 15, 6, 2, 20, (230, 200, 110, 255))
            c.rect(ox + 6, 8, 20, 2, (230, 200, 110, 255))
            for px_ in (9, 23):
                c.shape(ox, 0, 32, lambda x, y, p=px_: (x - p) ** 2 + (y - 17) ** 2 < 16 and y > 16, (250, 220, 90, 255))
            c.rect(ox + 10, 25, 12, 2, (230, 200, 110, 255))
        elif name == "herb":  # a herb with three leaves
            c.rect(ox + 15, 14, 2, 13, (150, 110, 60, 255))
            for lx, ly in ((10, 12), (22, 12), (16, 7)):
                c.shape(ox, 0, 32, lambda x, y, a=lx, b=ly: ((x - a) / 4.5) ** 2 + ((y - b) / 3.5) ** 2 < 1,
                        (120, 220, 100, 255))
        elif name == "title":  # a crown
            c.rect(ox + 7, 18, 18, 6, (250, 210, 70, 255))
            for tx in (8, 15, 22):
                c.shape(ox, 0, 32, lambda x, y, t=tx: 8 < y < 18 and abs(x - t - 1) < (y - 8) * 0.3, (250, 210, 70, 255))
            c.rect(ox + 14, 20, 4, 2, (220, 50, 60, 255))
        elif name == "strike":  # a blade with a slash arc
            c.shape(ox, 0, 32, lambda x, y: abs(x - y) < 2 and 6 < x < 24, (225, 230, 240, 255))
            c.shape(ox, 0, 32, lambda x, y: abs((x + y) - 38) < 2 and 18 < x < 26, (200, 160, 80, 255))
            c.shape(ox, 0, 32, lambda x, y: 150 < (x - 4) ** 2 + (y - 28) ** 2 < 200 and x > 8 and y < 24,
                    (255, 120, 90, 255))
        elif name == "sword":  # a sword flying up with a blue trail
            c.shape(ox, 0, 32, lambda x, y: abs(x - 16) < 1.6 and 4 < y < 22, (230, 240, 255, 255))
            c.rect(ox + 11, 21, 10, 2, (220, 190, 90, 255))
            c.rect(ox + 15, 23, 2, 4, (160, 110, 60, 255))
            for tx in (9, 23):
                c.shape(ox, 0, 32, lambda x, y, t=tx: abs(x - t) < 1 and 12 < y < 28, (120, 190, 255, 200))
        elif name == "guard":  # a gold shield with a rim
            shield = lambda x, y: abs(x - 16) < 10 - max(0, y - 16) * 0.8 and 5 < y < 28
            c.shape(ox, 0, 32, shield, (250, 215, 90, 255))
            c.shape(ox, 0, 32, lambda x, y: abs(x - 16) < 7 - max(0, y - 16) * 0.8 and 8 < y < 25, (170, 110, 30, 255))
            c.rect(ox + 15, 10, 2, 12, (255, 240, 170, 255))
            c.rect(ox + 11, 14, 10, 2, (255, 240, 170, 255))
        elif name == "pick":  # a mining pick over a rock
            c.shape(ox, 0, 32, lambda x, y: (x - 16) ** 2 / 1.6 + (y - 25) ** 2 < 30 and y > 20, (120, 120, 130, 255))
            c.shape(ox, 0, 32, lambda x, y: abs((x - 16) + (y - 16)) < 1.5 and 8 < x < 22, (170, 120, 70, 255))
            c.shape(ox, 0, 32, lambda x, y: 60 < (x - 24) ** 2 + (y - 16) ** 2 < 90 and x < 24 and y < 16,
                    (210, 215, 225, 255))
        elif name == "force":  # a swirl of inner force
            c.shape(ox, 0, 32, lambda x, y: (x - 16) ** 2 + (y - 16) ** 2 < 121, (150, 90, 210, 80))
            for k in range(60):
                a = k * 0.2
                r = 2 + k * 0.17
                c.rect(ox + int(16 + r * math.cos(a)), int(16 + r * math.sin(a)), 2, 2, (235, 210, 255, 255))
    tga(f"{ROOT}/HUD/Textures/SpellIcons.tga", c.w, c.h, c.px)


def marks():
    c = Canvas(64, 32)
    # Bind mark (10 x 10 at 0, 0, drawn in the icon's bottom-left corner): a red corner with a white dot,
    # two pixels in from the picture's left and bottom edges, so that the icon's own frame runs round it and
    # the mark cannot be taken for part of the icon beside it.
    c.shape(0, 0, 10, lambda x, y: x > 2 and y < 8 and x - 2 <= y, (200, 30, 30, 255))
    c.put(3, 6, (255, 255, 255, 255))
    # Lock mark (12 x 12 at 16, 0): a yellow padlock.
    c.border(19, 0, 6, 6, 1, (240, 200, 40, 255))
    c.rect(17, 5, 10, 7, (240, 200, 40, 255))
    c.put(22, 8, (60, 40, 0, 255))
    tga(f"{ROOT}/HUD/Textures/SlotMarks.tga", c.w, c.h, c.px)


def frame():
    c = Canvas(256, 64)
    looks = [((50, 46, 40, 255), (120, 110, 90, 255)),   # normal
             ((30, 28, 24, 255), (160, 150, 120, 255)),  # pressed
             ((60, 56, 50, 255), (230, 210, 150, 255)),  # hover
             ((45, 45, 45, 255), (80, 80, 80, 255)),     # disabled
             ((50, 46, 40, 255), (255, 200, 60, 255))]   # selected
    for i, (fill, edge) in enumerate(looks):
        c.rect(i * 40, 0, 40, 40, fill)
        c.border(i * 40, 0, 40, 40, 2, edge)
    tga(f"{ROOT}/HUD/Textures/SlotFrame.tga", c.w, c.h, c.px)


def sprite(path, frames, pass_ms):
    # The HUD plays a pass of n frames of length L in n x n / L seconds.
    length = max(1, round(len(frames) * len(frames) * 1000 / pass_ms))
    with open(path, "w") as f:
        f.write("ZORSPRITE 1\n# A slot overlay.\nlength %d\n" % length)
        for name in frames:
            f.write("frame %s\n" % name)


def sprites():
    base = f"{ROOT}/HUD/Sprite"
    icon = f"{base}/ICONSpr"
    # Grade frames: a coloured border that glows in the second frame (its colour a third of the way to
    # white). A light patch in one corner read as a mark of its own (a lock, a stain) on every icon.
    for name, colour in (("GradeGreen", (60, 220, 60)), ("GradeBlue", (60, 140, 255)), ("GradePurple", (190, 80, 255)),
                         ("GradeGold", (255, 190, 40)), ("GradeRed", (255, 47, 20))):
        names = []
        for k in range(2):
            c = Canvas(32, 32)
            lit = tuple(v + (255 - v) // 3 for v in colour) if k else colour
            c.border(0, 0, 32, 32, 2, lit + (255,))
            tga(f"{icon}/{name}{k}.tga", 32, 32, c.px)
            names.append(f"{name}{k}")
        sprite(f"{icon}/{name}.spr", names, 1200)
    # Cool-down sweep: eight frames of a clock hand going round from twelve o'clock; the dark cover is
    # the part of the turn still to go, so a slot three quarters through shows a quarter still covered.
    names = []
    for k in range(8):
        c = Canvas(32, 32)
        done = 2 * math.pi * k / 8
        c.shape(0, 0, 32, lambda x, y, done=done: math.atan2(x - 16, 16 - y) % (2 * math.pi) >= done,
                (0, 0, 0, 150))
        tga(f"{base}/IconMark{k}.tga", 32, 32, c.px)
        names.append(f"IconMark{k}")
    sprite(f"{base}/iconmark.spr", names, 1000)
    # Gained equipment: a green arrow that bobs.
    names = []
    for k in range(2):
        c = Canvas(16, 16)
        c.shape(0, 0, 16, lambda x, y, k=k: (y - k) < 8 and abs(x - 8) < (y - k) and y >= k, (60, 230, 60, 255))
        c.rect(6, 8, 4, 6, (60, 230, 60, 255))
        tga(f"{icon}/GainEquip{k}.tga", 16, 16, c.px)
        names.append(f"GainEquip{k}")
    sprite(f"{icon}/GainEquipIconSpr.spr", names, 600)
    # Buff blink: a white glow that comes and goes.
    names = []
    for k in range(2):
        c = Canvas(32, 32)
        c.border(0, 0, 32, 32, 3, (255, 255, 255, 200 if k else 40))
        tga(f"{base}/BUFFSpr/BuffBlink{k}.tga", 32, 32, c.px)
        names.append(f"BuffBlink{k}")
    sprite(f"{base}/BUFFSpr/BUFFSpr.spr", names, 500)
    # Spell button glow: a lit button, a thick gold frame with a glow inside and a warm wash over the icon,
    # so that the lit one of a row of buttons stands out at once.
    os.makedirs(f"{ROOT}/fx/FXSPRITE", exist_ok=True)
    names = []
    for k in range(2):
        c = Canvas(36, 36)
        c.rect(6, 6, 24, 24, (255, 230, 140, 40 + 20 * k))
        c.border(3, 3, 30, 30, 3, (255, 225, 120, 110 + 40 * k))
        c.border(0, 0, 36, 36, 3, (255, 200, 40, 255))
        tga(f"{ROOT}/fx/FXSPRITE/SpellGlow{k}.tga", 36, 36, c.px)
        names.append(f"SpellGlow{k}")
    sprite(f"{ROOT}/fx/FXSPRITE/main_hud_spell_btn02c.spr", names, 600)


if __name__ == "__main__":
    icons()
    spell_icons()
    marks()
    frame()
    sprites()
