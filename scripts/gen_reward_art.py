#!/usr/bin/env python3
"""Writes the sprites of the small reward dialogs and the present button (32 x 32 frames, uncompressed
32-bit TGA, and their ".spr" files): the newbie reward's glow over its item slot (two frames of a golden
ring), its "ready" badge (two frames of a green seal) and the friend present's gift (two frames of a red
parcel with a gold ribbon). Run from the repository root."""

from tga import tga

ROOT = "sample/client/HUD/Sprite/ICONSpr/"
W = H = 32


def frame(paint):
    px = [(0, 0, 0, 0)] * (W * H)

    def put(x, y, c, a=255):
        if 0 <= x < W and 0 <= y < H:
            px[y * W + x] = c + (a,)

    paint(put)
    return px


def ring(bright):
    def paint(put):
        for y in range(H):
            for x in range(W):
                d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
                if 12.5 <= d <= 15.5:
                    put(x, y, (255, 215, 80) if bright else (210, 150, 40), 230 if bright else 170)
    return paint


def seal(bright):
    def paint(put):
        for y in range(H):
            for x in range(W):
                d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
                if d <= 13:
                    put(x, y, (60, 200, 90) if bright else (40, 160, 70))
                elif d <= 14.5:
                    put(x, y, (20, 90, 40))
        for x, y in [(9, 16), (10, 17), (11, 18), (12, 19), (13, 20), (14, 19), (15, 18), (16, 17), (17, 16),
                     (18, 15), (19, 14), (20, 13), (21, 12), (22, 11)]:
            for d in (0, 1, 2):
                put(x, y + d, (255, 255, 255))
    return paint


def gift(bright):
    def paint(put):
        for y in range(10, 29):
            for x in range(4, 28):
                edge = x in (4, 27) or y in (10, 28)
                put(x, y, (120, 20, 20) if edge else ((230, 50, 60) if bright else (200, 40, 50)))
        for y in range(6, 10):
            for x in range(3, 29):
                put(x, y, (250, 70, 80) if bright else (215, 55, 65))
        gold = (255, 215, 80) if bright else (225, 180, 60)
        for y in range(2, 29):
            for x in (15, 16):
                put(x, y, gold)
        for x in range(3, 29):
            for y in (17, 18):
                put(x, y, gold)
        for x, y in [(10, 2), (11, 3), (12, 4), (13, 5), (20, 2), (19, 3), (18, 4), (17, 5)]:
            put(x, y, gold)
            put(x, y + 1, gold)
    return paint


def sprite(name, frames, pass_ms, note, root=ROOT, spr=None):
    # The HUD plays a pass of n frames of length L in n x n / L seconds.
    length = max(1, round(len(frames) * len(frames) * 1000 / pass_ms))
    lines = ["ZORSPRITE 1", "# " + note, "length %d" % length]
    for i, paint in enumerate(frames):
        tga(root + "%s%d.tga" % (name, i), W, H, frame(paint))
        lines.append("frame %s%d" % (name, i))
    with open(root + (spr or "%sSpr.spr" % name), "w") as f:
        f.write("\n".join(lines) + "\n")


sprite("NewbieOnlineRewardIcon", [ring(True), ring(False)], 800, "The glow over the newbie reward's item.")
sprite("NewbieReward", [seal(True), seal(False)], 800, "The newbie reward's ready badge.")
sprite("FriendPresent", [gift(True), gift(False)], 800, "The friend present button's gift.",
       "sample/client/HUD/Sprite/", "FriendPresent.spr")
