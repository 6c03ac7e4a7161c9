#!/usr/bin/env python3
"""Writes the sample client's PvP pictures: the contest needle's sprites (HUD/Sprite/PVPSpr: the arrows of
both sides in four stages, the crossing animations) and the needle bar's texture (HUD/Textures/PVPNeedle.tga:
green, yellow and red 4 x 4 pieces and the needle). Run from the repository root."""
from gen_slot_art import ROOT, Canvas, sprite, tga

GREEN, YELLOW, RED = (60, 190, 70, 255), (230, 200, 50, 255), (210, 60, 50, 255)


def bar_texture():
    c = Canvas(64, 16)
    for i, colour in enumerate((GREEN, YELLOW, RED)):
        c.rect(i * 12, 0, 12, 12, colour)
        c.border(i * 12, 0, 12, 12, 1, tuple(int(v * 0.6) for v in colour[:3]) + (255,))
    c.rect(40, 0, 4, 16, (250, 250, 250, 255))  # the needle
    c.rect(48, 0, 12, 12, (30, 34, 48, 230))     # the plate behind the bar
    c.border(48, 0, 12, 12, 1, (150, 150, 170, 255))
    tga(f"{ROOT}/HUD/Textures/PVPNeedle.tga", c.w, c.h, c.px)


def arrow(c, left, stage, colour):
    # `stage` chevrons pointing to the side the needle moved to.
    for k in range(stage):
        x0 = 6 + k * 10
        for y in range(16):
            d = abs(y - 8)
            x = x0 + d // 2 if left else 58 - x0 - d // 2
            c.rect(x, 4 + y, 3, 1, colour)


def needle_sprites():
    base = f"{ROOT}/HUD/Sprite/PVPSpr"
    import os
    os.makedirs(base, exist_ok=True)
    for side, left, colour in (("Self", True, (120, 240, 120, 255)), ("Enemy", False, (255, 110, 90, 255))):
        for stage in range(1, 5):
            names = []
            for k in range(2):
                c = Canvas(64, 24)
                arrow(c, left, stage, colour if k == 0 else colour[:3] + (150,))
                name = f"PVPNeedle{side}_{stage}_{k}"
                tga(f"{base}/{name}.tga", c.w, c.h, c.px)
                names.append(name)
            sprite(f"{base}/PVPNeedle{side}_{stage}.spr", names, 600)
    for name, colour in (("PVPNeedleSuc", (120, 240, 120)), ("PVPNeedleEnemySuc", (255, 110, 90)),
                         ("PVPNeedleFail", (200, 200, 220))):
        names = []
        for k in range(4):
            c = Canvas(64, 16)
            c.border(0, 0, 64, 16, 2, colour + (230 - 50 * k,))
            frame = f"{name}{k}"
            tga(f"{base}/{frame}.tga", c.w, c.h, c.px)
            names.append(frame)
        sprite(f"{base}/{name}.spr", names, 800)


if __name__ == "__main__":
    bar_texture()
    needle_sprites()
