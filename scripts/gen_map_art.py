#!/usr/bin/env python3
"""Writes the sample client's map pictures and map signs into one 512 x 512 texture: the picture of
青石镇 (map 101, 256 x 256 at 0,0), the world map (256 x 192 at 0,312), and 16 x 16 signs from row 256 on,
one per cell in the order of SIGNS (the player's arrow in 36 headings first), and the world map's mission
points (16 x 16 from row 288 on: per point kind its look, then its look while its mission is the one shown
on the map). Also the mini map's ground (GROUND, a texture of its own: the map's background picture is
drawn as a whole texture over its control), the frame round the map control and what shows where no map
picture lies. Uncompressed 32-bit TGA; run from the repository root. Prints the background styles to paste
into BGStyle.xml with --styles."""

import math
import sys

from tga import tga

PATH = "sample/client/HUD/Textures/Maps.tga"
W = H = 512
S = 16
px = [(0, 0, 0, 0)] * (W * H)


def put(x, y, c, a=255):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = tuple(c) + (a,)


def town():
    for y in range(256):
        for x in range(256):
            n = (x * 7 + y * 13) % 17
            put(x, y, (70 + n, 112 + n, 60 + n // 2))
    for y in range(256):
        for x in range(256):
            if abs(x - 128) < 4 or abs(y - 128) < 4:
                put(x, y, (176, 160, 120))
            if (x - 60) ** 2 + (y - 190) ** 2 < 700:
                put(x, y, (60, 100, 170))
            if 150 < x < 230 and 30 < y < 90:
                put(x, y, (150, 110, 90) if (x + y) % 12 else (120, 86, 70))
    for i in range(256):
        put(i, 0, (30, 40, 30)), put(i, 255, (30, 40, 30)), put(0, i, (30, 40, 30)), put(255, i, (30, 40, 30))


# The world map stands apart from everything else in the texture, with clear texels round it: a picture
# drawn large may sample the texel past its last row or column, which is then clear, not another picture's
# (the town's right neighbour was the world map's water: a blue line beside the big map).
WORLD_X, WORLD_Y = 0, 312


def world():
    for y in range(192):
        for x in range(256):
            land = (x - 90) ** 2 / 80 ** 2 + (y - 90) ** 2 / 60 ** 2 < 1 or (x - 190) ** 2 + (y - 110) ** 2 < 50 ** 2
            put(WORLD_X + x, WORLD_Y + y, (120, 150, 90) if land else (40, 70, 130))


def disc(cx, cy, r, fill, edge=(20, 20, 20)):
    for y in range(S):
        for x in range(S):
            d = math.hypot(x - 7.5, y - 7.5)
            if d <= r:
                put(cx + x, cy + y, edge if d > r - 1.3 else fill)


def arrow(cx, cy, heading):
    a = math.radians(heading)
    fx, fy = math.cos(a), -math.sin(a)
    for y in range(S):
        for x in range(S):
            dx, dy = x - 7.5, y - 7.5
            along = dx * fx + dy * fy
            across = -dx * fy + dy * fx
            if -5 <= along <= 7 and abs(across) <= (7 - along) * 0.55:
                put(cx + x, cy + y, (255, 230, 60) if abs(across) < (7 - along) * 0.4 else (60, 40, 0))


def square(cx, cy, fill):
    for y in range(3, 13):
        for x in range(3, 13):
            put(cx + x, cy + y, (20, 20, 20) if x in (3, 12) or y in (3, 12) else fill)


def bars(cx, cy, colour, n):
    for i in range(3):
        for y in range(12 - 3 * i, 14):
            for x in range(3 + 4 * i, 6 + 4 * i):
                put(cx + x, cy + y, colour if i < n else (60, 60, 60))


# (style id, painter) in cell order.
SIGNS = [(2000 + f if f else 2000, ("arrow", f * 10)) for f in range(36)]
SIGNS += [
    (2060, ("disc", (230, 60, 60))),    # 16 PvP point
    (2061, ("disc", (200, 60, 200))),   # 64 monsters
    (2062, ("disc", (250, 200, 40))),   # 4 function NPC
    (2063, ("disc", (160, 160, 160))),  # 8
    (2064, ("square", (240, 70, 40))),  # 128 / path end
    (2065, ("disc", (60, 200, 255))),   # 2 team member
    (2066, ("disc", (120, 255, 120))),  # 32 teleporter
    (2068, ("square", (210, 210, 230))),  # 512 silver complete
    (2069, ("disc", (210, 210, 230))),  # 256 silver accept
    (2070, ("disc", (255, 210, 60))),   # 2048 golden accept
    (2071, ("disc", (80, 140, 255))),   # 1024 blue
    (2072, ("square", (255, 210, 60))),  # 4096 golden complete
    (2076, ("dot", (255, 240, 160))),   # path dot
    (2077, ("disc", (140, 100, 60))),   # 0x4000
    (2078, ("square", (255, 80, 80))),  # 8192 target
    (2085, ("disc", (255, 120, 200))),  # spouse
    (2067, ("edge", (255, 255, 255))),  # edge arrow
    (1030, ("disc", (90, 90, 90))),     # 0x8000
    (2073, ("bars", ((60, 220, 60), 3))),
    (2074, ("bars", ((240, 200, 40), 2))),
    (2075, ("bars", ((230, 60, 60), 1))),
    (2114, ("square", (120, 120, 255))),
    (2115, ("square", (200, 200, 200))),
    (2118, ("square", (255, 160, 40))),
    (2119, ("square", (255, 60, 60))),
]

# Mission points and the tracker's numbered boxes: a white bold number is written on them, so the fills
# stay dark enough for it (contrast above 4:1). (style id, shape, fill): an open condition, a completed
# one, the hand-in place.
P = 16
POINTS_Y = 288
POINTS = [
    (2290, "disc", (176, 78, 12)),
    (2291, "disc", (30, 118, 40)),
    (2292, "square", (140, 100, 0)),
]
DARK = (16, 16, 16)
RING = (255, 232, 110)


def mission_point(ox, oy, shape, fill, chosen):
    """A disc or a rounded square filling the cell with a dark edge; while chosen, a bright ring outside a
    dark one, so the chosen mission's points stand out and their number keeps its dark surround."""
    c = (P - 1) / 2.0
    for y in range(P):
        for x in range(P):
            if shape == "disc":
                d = math.hypot(x - c, y - c)
            else:
                dx, dy = max(abs(x - c) - 3.5, 0.0), max(abs(y - c) - 3.5, 0.0)
                d = math.hypot(dx, dy) + 3.5
            outer = 7.45
            if d > outer:
                continue
            edge = outer - d
            if chosen:
                colour = RING if edge < 1.5 else DARK if edge < 2.3 else fill
            else:
                colour = DARK if edge < 1.3 else fill
            put(ox + x, oy + y, colour)


# The mini map's ground: the size of the background picture under the mini map's map control (a 2-pixel
# frame round it; the texture is twice as large), and its style.
GROUND = "sample/client/HUD/Textures/MiniMapGround.tga"
GROUND_W, GROUND_H = 170, 140
GROUND_STYLE = 5099


def ground():
    """Uncharted water in the navy of the sample's dialogs under a faint chart grid and compass, inside a
    dark line and the gold of the dialog frames."""
    out = []
    cx, cy = (GROUND_W - 1) / 2.0, (GROUND_H - 1) / 2.0
    for y in range(GROUND_H):
        for x in range(GROUND_W):
            edge = min(x, y, GROUND_W - 1 - x, GROUND_H - 1 - y)
            if edge == 0:
                c = (14, 18, 26)
            elif edge == 1:
                c = (168, 134, 66)
            else:
                # Darker towards the frame.
                shade = max(0.0, 1.0 - 0.35 * (math.hypot((x - cx) / cx, (y - cy) / cy) ** 2))
                c = (int(22 + 10 * shade), int(32 + 14 * shade), int(50 + 22 * shade))
                if (x - 2) % 14 == 0 or (y - 2) % 14 == 0:
                    c = (c[0] + 8, c[1] + 11, c[2] + 16)
                d = math.hypot(x - cx, y - cy)
                if abs(d - 30) < 0.6 or (d < 40 and (abs(x - cx) < 0.6 or abs(y - cy) < 0.6)):
                    c = (c[0] + 14, c[1] + 16, c[2] + 18)
            out.append(c + (255,))
    # The picture is drawn as a whole texture over its control, so each screen pixel is sampled where two
    # texels meet: the texture holds every pixel twice, one texel on, so that either texel is that pixel's.
    tw, th = 2 * GROUND_W, 2 * GROUND_H
    twice = [out[min(GROUND_H - 1, (j + 1) // 2) * GROUND_W + min(GROUND_W - 1, (i + 1) // 2)]
             for j in range(th) for i in range(tw)]
    tga(GROUND, tw, th, twice)


def main():
    town()
    world()
    ground()
    for i, (sid, (kind, arg)) in enumerate(SIGNS):
        cx, cy = (i % 32) * S, 256 + (i // 32) * S
        if kind == "arrow":
            arrow(cx, cy, arg)
        elif kind == "disc":
            disc(cx, cy, 6, arg)
        elif kind == "dot":
            disc(cx, cy, 2.5, arg, arg)
        elif kind == "square":
            square(cx, cy, arg)
        elif kind == "edge":
            disc(cx, cy, 4, (255, 255, 255), (255, 60, 60))
        elif kind == "bars":
            bars(cx, cy, *arg)
    for i, (sid, shape, fill) in enumerate(POINTS):
        for chosen in (0, 1):
            mission_point((2 * i + chosen) * P, POINTS_Y, shape, fill, chosen)
    tga(PATH, W, H, px)
    if "--styles" in sys.argv:
        tex = "HUD\\Textures\\Maps.tga"
        for i, (sid, _) in enumerate(SIGNS):
            if 2001 <= sid <= 2008:
                continue  # buff icons hold these ids in the sample
            cx, cy = (i % 32) * S, 256 + (i // 32) * S
            print(f'  <BGStyle id="{sid}">\n    <ItemBG texturefile="{tex}"><Normal x="{cx}" y="{cy}" width="16" height="16"/></ItemBG>\n  </BGStyle>')
        for i, (sid, _, _) in enumerate(POINTS):
            items = "".join(
                f'\n    <ItemBG texturefile="{tex}"><Normal x="{(2 * i + k) * P}" y="{POINTS_Y}" width="{P}" height="{P}"/></ItemBG>'
                for k in (0, 1))
            print(f'  <BGStyle id="{sid}">{items}\n  </BGStyle>')
        rect = f'x="0" y="0" width="{2 * GROUND_W}" height="{2 * GROUND_H}"'
        states = "".join(f"<{k} {rect}/>" for k in ("Normal", "MouseDown", "Hover", "Disable"))
        tex = "HUD\\Textures\\MiniMapGround.tga"
        print(f'  <BGStyle id="{GROUND_STYLE}">\n    <ItemBG texturefile="{tex}">{states}</ItemBG>\n  </BGStyle>')


if __name__ == "__main__":
    main()
