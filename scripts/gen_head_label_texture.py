#!/usr/bin/env python3
"""Writes sample/client/HUD/Textures/HeadLabels.tga: the pictures of the head labels (hit-point bars,
chat bubble frame and tails, stall signs, the PvP marker, the relation icon, a title badge, the platform VIP,
game VIP and feud marks, and an NPC function icon). Run from the repository root; commit what it writes."""
import struct
W, H = 128, 128
px = [[(0, 0, 0, 0)] * W for _ in range(H)]
def rect(x, y, w, h, c):
    for j in range(y, y + h):
        for i in range(x, x + w):
            px[j][i] = c
# Hit-point bar back 80x8: black border, dark grey inside.
rect(0, 0, 80, 8, (10, 10, 10, 230)); rect(1, 1, 78, 6, (50, 40, 40, 230))
# Fills 76x4: ally green, hostile red, NPC orange.
rect(0, 8, 76, 4, (60, 210, 70, 255)); rect(0, 12, 76, 4, (220, 50, 40, 255)); rect(0, 16, 76, 4, (235, 160, 40, 255))
# NPC bar back with a function: bluish border.
rect(0, 20, 80, 8, (30, 60, 120, 230)); rect(1, 21, 78, 6, (40, 40, 55, 230))
# Bubble frame, 3x3 pieces of 4x4 at (80,0): light border, dark translucent inside.
rect(80, 0, 12, 12, (230, 230, 210, 235)); rect(81, 1, 10, 10, (20, 20, 30, 200))
for (cx, cy) in ((80, 0), (91, 0), (80, 11), (91, 11)): px[cy][cx] = (0, 0, 0, 0)
# Bubble tail 12x8 at (96,0): a downward triangle.
for j in range(8):
    for i in range(12):
        if abs(i - 5.5) <= (7 - j) * 0.75:
            edge = abs(i - 5.5) > (7 - j) * 0.75 - 1.2
            px[j][96 + i] = (230, 230, 210, 235) if edge else (20, 20, 30, 200)
# A team member's chat bubble tail 8x8 at (112,0): a triangle pointing left, its base open on the right,
# where it meets the bubble's left border.
for j in range(8):
    for i in range(8):
        half = (i + 1) * 0.5
        if abs(j - 3.5) <= half:
            edge = abs(j - 3.5) > half - 1.2 and i < 7
            px[j][112 + i] = (230, 230, 210, 235) if edge else (20, 20, 30, 200)
# Stall sign frames at (0,32) and (16,32): columns 6,4,6; rows 6,16,6 (16x28).
def sign(x0, border, inside):
    rect(x0, 32, 16, 28, border); rect(x0 + 2, 34, 12, 24, inside)
    for (cx, cy) in ((x0, 32), (x0 + 15, 32), (x0, 59), (x0 + 15, 59)): px[cy][cx] = (0, 0, 0, 0)
sign(0, (150, 100, 40, 255), (70, 40, 20, 230))
sign(16, (250, 210, 60, 255), (110, 60, 20, 230))
# PvP marker 16x16 at (32,32): red diamond.
for j in range(16):
    for i in range(16):
        if abs(i - 7.5) + abs(j - 7.5) <= 7.5: px[32 + j][32 + i] = (230, 40, 40, 255)
        if abs(i - 7.5) + abs(j - 7.5) <= 4: px[32 + j][32 + i] = (255, 200, 200, 255)
# Relation icon 16x16 at (48,32): purple disc.
for j in range(16):
    for i in range(16):
        if (i - 7.5) ** 2 + (j - 7.5) ** 2 <= 56: px[32 + j][48 + i] = (170, 60, 220, 255)
# Title badge 24x16 at (64,32): gold plate with a dark star band.
rect(64, 32, 24, 16, (240, 190, 50, 255)); rect(66, 34, 20, 12, (150, 90, 20, 255)); rect(72, 37, 8, 6, (255, 240, 150, 255))
# Marks 24x16 at (32,48), (56,48), (80,48): the partner-platform VIP (a violet plate with a silver "V" and
# a gem), the game VIP (a red plate with a gold "V" under a small crown) and the feud (a dark plate with a
# red padlock), each with a light edge so that the three read apart at a glance.
def plate(x0, edge, fill):
    rect(x0, 48, 24, 16, edge); rect(x0 + 1, 49, 22, 14, fill)
    for (cx, cy) in ((x0, 48), (x0 + 23, 48), (x0, 63), (x0 + 23, 63)): px[cy][cx] = (0, 0, 0, 0)
def vee(x0, y0, c):
    # A "V" 9 wide and 8 high, strokes two pixels thick.
    for j in range(8):
        off = j // 2
        for i in (off, off + 1, 8 - off - 1, 8 - off):
            if 0 <= i <= 8: px[y0 + j][x0 + i] = c
plate(32, (210, 200, 255, 255), (90, 50, 160, 255))
vee(35, 52, (235, 235, 250, 255))
for j in range(7):
    for i in range(7):
        if abs(i - 3) + abs(j - 3) <= 3: px[52 + j][46 + i] = (120, 230, 255, 255)
plate(56, (255, 220, 120, 255), (170, 30, 30, 255))
vee(63, 55, (255, 210, 60, 255))
for i in range(9): px[53][63 + i] = (255, 210, 60, 255)
for i in (0, 4, 8): px[52][63 + i] = (255, 210, 60, 255); px[51][63 + i] = (255, 210, 60, 255)
plate(80, (200, 160, 150, 255), (40, 30, 34, 255))
for j in range(6):
    for i in range(10):
        d = ((i - 4.5) ** 2 + (j - 5) ** 2) ** 0.5
        if 2.6 <= d <= 4.4 and j <= 5: px[50 + j][87 + i] = (220, 60, 50, 255)
rect(86, 55, 12, 7, (220, 60, 50, 255)); rect(91, 57, 2, 3, (40, 30, 34, 255))
# NPC function icon 64x64 at (64,64): a yellow disc with a dark mark in its lower right corner, so that
# it stands just left of the name it is drawn beside.
for j in range(16):
    for i in range(16):
        if (i - 7.5) ** 2 + (j - 7.5) ** 2 <= 56: px[110 + j][110 + i] = (250, 220, 60, 255)
rect(117, 113, 2, 7, (60, 40, 0, 255)); rect(117, 121, 2, 2, (60, 40, 0, 255))
out = bytearray(struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, W, H, 32, 0x28))
for row in px:
    for (r, g, b, a) in row: out += bytes((b, g, r, a))
open('sample/client/HUD/Textures/HeadLabels.tga', 'wb').write(out)
