#!/usr/bin/env python3
"""Writes the private chat bar's unread marks: sample/client/HUD/Sprite/Talk/TALK01-03.spr and their
frames (a frame around the button or menu entry that blinks between a bright and a dim look, so that the
caption inside stays readable)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tga import tga  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "sample", "client", "HUD", "Sprite", "Talk")


def frame(w, h, colour):
    px = []
    for y in range(h):
        for x in range(w):
            edge = x < 2 or y < 2 or x >= w - 2 or y >= h - 2
            px.append(colour if edge else (0, 0, 0, 0))
    return px


SPRITES = {
    "TALK01": ("An unread line waits for the partner of an overflow menu entry.", 108, 18),
    "TALK02": ("An unread line waits for the partner of a minimised private chat button.", 64, 22),
    "TALK03": ("An unread line waits behind the overflow button of the minimised private chats.", 22, 22),
}

for name, (comment, w, h) in SPRITES.items():
    frames = []
    for suffix, colour in (("A", (255, 220, 60, 255)), ("B", (150, 110, 20, 160))):
        frame_name = "%s%s" % (name, suffix)
        tga(os.path.join(ROOT, frame_name + ".tga"), w, h, frame(w, h, colour))
        frames.append(frame_name)
    with open(os.path.join(ROOT, name + ".spr"), "w", newline="\n") as f:
        f.write("ZORSPRITE 1\n# %s\nlength 7\n" % comment)  # two frames: a pass of 4/7 s
        for name_ in frames:
            f.write("frame %s\n" % name_)
