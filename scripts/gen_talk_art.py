#!/usr/bin/env python3
"""Writes the private chat bar's unread marks: sample/client/HUD/Sprite/Talk/TALK01-03.spr and their
frames (a speech bubble that blinks between a bright and a dim look)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tga import tga  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD", "Sprite", "Talk")


def bubble(w, h, colour):
    px = []
    for y in range(h):
        for x in range(w):
            inside = 1 <= x < w - 1 and 1 <= y < h - 4
            tail = y >= h - 4 and 3 <= x < 3 + (h - y)
            px.append(colour if inside or tail else (0, 0, 0, 0))
    return px


SPRITES = {
    "TALK01": ("An unread line waits for the partner of an overflow menu entry.", 12, 12),
    "TALK02": ("An unread line waits for the partner of a minimised private chat button.", 16, 16),
    "TALK03": ("An unread line waits behind the overflow button of the minimised private chats.", 16, 16),
}

for name, (comment, w, h) in SPRITES.items():
    frames = []
    for suffix, colour in (("A", (255, 220, 60, 255)), ("B", (150, 110, 20, 160))):
        frame = "%s%s" % (name, suffix)
        tga(os.path.join(ROOT, frame + ".tga"), w, h, bubble(w, h, colour))
        frames.append(frame)
    with open(os.path.join(ROOT, name + ".spr"), "w", newline="\n") as f:
        f.write("ZORSPRITE 1\n# %s\nlength 600\n" % comment)
        for frame in frames:
            f.write("frame %s\n" % frame)
