#!/usr/bin/env python3
"""Writes the sample client's guide book marks (HUD/Textures/GuideMarks.tga, 128 x 64): a row of 16 x 16
list marks (prize waiting: a gold coin, finished: a green tick, viewed: a grey dot, new: a yellow bang,
none: empty), two 40 x 16 signs of the guide prompts (new: orange, finished: green), two 32 x 32 prize
pictures of the online surprise (a chest and a gift) and a 32 x 32 sealed letter (the mail list's plain letter);
and the text guide label's frame
(HUD/Textures/GuideFrame.tga, 240 x 90): a dark brown and a gold line round an opaque body, so nothing
under the label shows through its text. Uncompressed 32-bit TGA; run from the repository root."""

from tga import tga

PATH = "sample/client/HUD/Textures/GuideMarks.tga"
W, H = 128, 64
px = [(0, 0, 0, 0)] * (W * H)


def put(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = c + (255,)


def disc(ox, oy, r, c, edge=None):
    cx, cy = ox + 7.5, oy + 7.5
    for y in range(oy, oy + 16):
        for x in range(ox, ox + 16):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r:
                put(x, y, edge if edge and d > r - 1.2 else c)


def rect(x0, y0, w, h, c, edge=None):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            on_edge = x in (x0, x0 + w - 1) or y in (y0, y0 + h - 1)
            put(x, y, edge if edge and on_edge else c)


# Row 0: list marks at x = 0, 16, 32, 48, 64.
disc(0, 0, 6.5, (250, 200, 60), (150, 100, 20))  # prize waiting
for x, y in [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5)]:
    for d in (0, 1):
        put(16 + x, y + d, (90, 220, 90))  # finished
disc(32, 0, 3.5, (150, 150, 160))  # viewed
rect(48 + 7, 2, 3, 8, (255, 220, 60))  # new: a bang
rect(48 + 7, 12, 3, 2, (255, 220, 60))
# Row 1 (y 16): the prompt signs, 40 x 16 at x = 0 and 40.
rect(0, 16, 40, 16, (230, 120, 40), (255, 200, 120))
rect(40, 16, 40, 16, (60, 170, 80), (160, 240, 170))
# The new sign carries a white star, the finished sign a white tick.
for y in range(16):
    for x in range(16):
        dx, dy = abs(x - 7.5), abs(y - 7.5)
        if dx + dy * 0.45 <= 3.2 or dy + dx * 0.45 <= 3.2 or (dx - dy) ** 2 < 1.2 and dx + dy <= 6.5:
            put(12 + x, 16 + y, (255, 250, 235))
for i, (x, y) in enumerate([(13, 23), (14, 24), (15, 25), (16, 26), (17, 25), (18, 24), (19, 23), (20, 22),
                            (21, 21), (22, 20), (23, 19), (24, 18), (25, 17)]):
    for d in (0, 1):
        put(40 + x, y + d, (255, 255, 255))
# Row 2 (y 32): prize pictures, 32 x 32 at x = 0 (chest) and 32 (gift).
rect(2, 40, 28, 20, (150, 90, 40), (230, 180, 90))
rect(2, 40, 28, 6, (190, 120, 50), (230, 180, 90))
rect(14, 44, 4, 6, (250, 220, 80))
rect(36, 40, 24, 20, (200, 60, 80), (250, 160, 170))
rect(46, 40, 4, 20, (250, 220, 80))
rect(36, 48, 24, 4, (250, 220, 80))
# Row 2, x 64: a sealed letter, cream with a brown edge, its flap's two lines meeting at a red seal.
rect(66, 40, 28, 18, (236, 224, 196), (140, 100, 60))
for i in range(14):
    put(67 + i, 41 + i // 2, (140, 100, 60))
    put(92 - i, 41 + i // 2, (140, 100, 60))
rect(78, 46, 4, 4, (190, 40, 40))

tga(PATH, W, H, px)


def guide_frame():
    w, h = 240, 90
    frame = []
    for y in range(h):
        for x in range(w):
            d = min(x, y, w - 1 - x, h - 1 - y)
            frame.append((120, 84, 30, 255) if d == 0 else (232, 190, 90, 255) if d == 1 else (20, 28, 52, 255))
    tga("sample/client/HUD/Textures/GuideFrame.tga", w, h, frame)


guide_frame()
