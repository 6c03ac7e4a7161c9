#!/usr/bin/env python3
"""Writes the pictures of the shortcut bar's twelve function buttons: one row of 21 x 22 cells per button,
with eight columns: unchecked normal, pressed, hovered, disabled, then checked normal, pressed, hovered,
disabled. A checked button (its window is open) has a gold frame and a lit face. Below them, two 15 x 15
pictures of the PK state that lie over the PK-state button: player versus environment (a green shield) and
player versus player (red crossed blades). With --styles it prints the background styles 2501 to 2512 (one per
button, unchecked then checked look) and 2513, 2514 (the PK-state pictures) for BGStyle.xml.
Uncompressed 32-bit TGA; run from the repository root."""
import math
import sys

from tga import tga

PATH = "sample/client/HUD/Textures/FuncButtons.tga"
CW, CH = 21, 22
BUTTONS = ["property", "spell", "mission", "package", "sociality", "pkstate", "system", "goldtrade", "action",
           "partner", "help", "mall"]
PK = 15
PK_Y = CH * len(BUTTONS)
W, H = CW * 8, PK_Y + PK
FIRST_STYLE = 2501

px = [(0, 0, 0, 0)] * (W * H)


def put(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y * W + x] = tuple(c[:3]) + (255,)


def ring(x, y, cx, cy, r0, r1):
    d = math.hypot(x - cx, y - cy)
    return r0 <= d <= r1


def inside(name, x, y):
    """True where the icon's figure covers (x, y) of a 15 x 15 box."""
    if name == "property":  # a person: head and shoulders
        return math.hypot(x - 7, y - 4) <= 3.2 or (y >= 9 and abs(x - 7) <= (y - 6) * 0.9 and y <= 14)
    if name == "spell":  # a flame
        if y < 2:
            return False
        half = (y - 1) * 0.45 if y < 10 else (14.5 - y) * 0.9 + 0.6
        return abs(x - 7 - (1 if y < 6 else 0)) <= half
    if name == "mission":  # a scroll with its rolled ends and lines
        if 2 <= x <= 12 and 3 <= y <= 11:
            return not (4 <= x <= 10 and y in (5, 7, 9))
        return 1 <= x <= 13 and y in (1, 2, 12, 13)
    if name == "package":  # a tied bag
        return (math.hypot(x - 7, y - 9) <= 5.2) or (5 <= x <= 9 and 2 <= y <= 4) or (y == 1 and 4 <= x <= 10)
    if name == "sociality":  # two heads side by side
        return (math.hypot(x - 4.5, y - 4) <= 2.5 or math.hypot(x - 10, y - 5) <= 2.5
                or (y >= 8 and y <= 14 and (abs(x - 4.5) <= (y - 5) * 0.7 or abs(x - 10) <= (y - 6) * 0.7)))
    if name == "pkstate":  # a ring: the PK-state picture lies over its middle
        return 5.2 <= math.hypot(x - 7, y - 7) <= 6.6
    if name == "system":  # a cog wheel
        d = math.hypot(x - 7, y - 7)
        a = math.atan2(y - 7, x - 7)
        teeth = 5.0 + (1.6 if math.cos(8 * a) > 0.3 else 0.0)
        return 2.2 <= d <= teeth
    if name == "goldtrade":  # a gold ingot: a dome on a boat with raised ends
        return ((math.hypot(x - 7, y - 6) <= 2.8 and y <= 7) or (7 <= y <= 11 and abs(x - 7) <= 6.5 - (y - 7) * 0.9)
                or (5 <= y <= 6 and 4.5 <= abs(x - 7) <= 6.5))
    if name == "action":  # a figure with a raised arm
        return (math.hypot(x - 6, y - 3) <= 2.0 or (5 <= x <= 7 and 5 <= y <= 10)
                or (abs((x - 8) - (6 - y)) <= 0.8 and 8 <= x <= 12 and 1 <= y <= 6)
                or (abs((x - 6) + (y - 7)) <= 0.8 and 2 <= x <= 5 and 7 <= y <= 10)
                or (abs((x - 6) - (y - 10) * 0.6) <= 0.9 and 10 <= y <= 14) or (abs((x - 6) + (y - 10) * 0.6) <= 0.9 and 10 <= y <= 14))
    if name == "partner":  # a paw
        return (math.hypot((x - 7) / 1.2, y - 10) <= 3.2 or math.hypot(x - 2.5, y - 6) <= 1.6
                or math.hypot(x - 5.5, y - 3) <= 1.6 or math.hypot(x - 9, y - 3) <= 1.6
                or math.hypot(x - 12, y - 6) <= 1.6)
    if name == "help":  # a question mark
        return ((ring(x, y, 7, 5, 2.2, 4.0) and not (y > 5 and x < 7)) or (6 <= x <= 8 and 8 <= y <= 10)
                or (6 <= x <= 8 and 12 <= y <= 14))
    if name == "mall":  # a shop: awning over a counter
        if 1 <= y <= 5:
            return 1 <= x <= 13 and not (y == 5 and x % 3 == 0)
        return (2 <= x <= 3 or 11 <= x <= 12) and y <= 13 or (y >= 11 and 2 <= x <= 12)
    return False


TINTS = {
    "property": (120, 200, 255), "spell": (255, 140, 60), "mission": (235, 215, 160), "package": (200, 150, 90),
    "sociality": (130, 230, 150), "pkstate": (215, 215, 225), "system": (190, 200, 215),
    "goldtrade": (250, 205, 70), "action": (240, 170, 210), "partner": (240, 180, 120), "help": (120, 220, 255),
    "mall": (240, 110, 100),
}


def cell(ox, oy, name, checked, look):
    # look: 0 normal, 1 pressed, 2 hovered, 3 disabled
    if checked:
        fill, edge, inner = (58, 52, 30), (246, 206, 92), (150, 120, 50)
    else:
        fill, edge, inner = (26, 36, 62), (98, 118, 160), (44, 58, 92)
    if look == 1:
        fill = tuple(int(c * 0.7) for c in fill)
    elif look == 2:
        fill = tuple(min(255, c + 24) for c in fill)
        edge = tuple(min(255, c + 50) for c in edge)
    elif look == 3:
        fill, edge, inner = (38, 38, 42), (88, 88, 92), (54, 54, 58)
    for y in range(CH):
        for x in range(CW):
            border = min(x, y, CW - 1 - x, CH - 1 - y)
            if border == 0:
                c = edge
            elif border == 1:
                c = inner if not checked else edge
            else:
                k = 1.12 - 0.3 * y / CH
                c = tuple(min(255, int(v * k)) for v in fill)
            put(ox + x, oy + y, c)
    tint = TINTS[name]
    if look == 3:
        g = sum(tint) // 3
        tint = (g * 0.55, g * 0.55, g * 0.58)
    elif not checked and look != 2:
        tint = tuple(v * 0.86 for v in tint)
    shift = 1 if look == 1 else 0
    for y in range(15):
        for x in range(15):
            if inside(name, x + 0.0, y + 0.0):
                k = 1.1 - 0.35 * y / 15
                put(ox + 3 + x + shift, oy + 4 + y + shift, tuple(min(255, int(v * k)) for v in tint))
                # a dark shadow to the lower right so the figure stands off the face
                if not inside(name, x + 1.0, y + 1.0):
                    put(ox + 4 + x + shift, oy + 5 + y + shift, (8, 10, 16))


def pk_pictures():
    for y in range(PK):
        for x in range(PK):
            # Environment: a green shield with a light rim.
            if abs(x - 7) <= 6 - max(0, y - 7) * 0.85 and 1 <= y <= 14:
                inner = abs(x - 7) <= 4.5 - max(0, y - 7) * 0.85 and 3 <= y <= 12
                put(x, PK_Y + y, (60, 170, 80) if inner else (190, 245, 190))
            # Player versus player: two red blades crossed, with gold guards.
            if (abs(x - y) <= 0.9 or abs(x + y - 14) <= 0.9) and 1 <= x <= 13 and 1 <= y <= 13:
                put(PK + x, PK_Y + y, (235, 60, 50))
            if (x, y) in ((3, 9), (4, 10), (11, 9), (10, 10), (2, 10), (12, 10)):
                put(PK + x, PK_Y + y, (250, 210, 80))


def main():
    for row, name in enumerate(BUTTONS):
        for col in range(8):
            cell(col * CW, row * CH, name, col >= 4, col % 4)
    pk_pictures()
    tga(PATH, W, H, px)
    if "--styles" in sys.argv:
        for row, name in enumerate(BUTTONS):
            print(f'  <!-- Function button "{name}" of the shortcut bar: unchecked, checked (its window open). -->')
            print(f'  <BGStyle id="{FIRST_STYLE + row}">')
            for checked in (0, 1):
                y = row * CH
                xs = [(checked * 4 + i) * CW for i in range(4)]
                print('    <ItemBG texturefile="HUD\\Textures\\FuncButtons.tga">')
                print(f'      <Normal x="{xs[0]}" y="{y}" width="{CW}" height="{CH}"/>'
                      f'<MouseDown x="{xs[1]}" y="{y}" width="{CW}" height="{CH}"/>'
                      f'<Hover x="{xs[2]}" y="{y}" width="{CW}" height="{CH}"/>'
                      f'<Disable x="{xs[3]}" y="{y}" width="{CW}" height="{CH}"/>')
                print(f'      <Focus x="{xs[2]}" y="{y}" width="{CW}" height="{CH}"/>'
                      f'<Selected x="{xs[0]}" y="{y}" width="{CW}" height="{CH}"/>'
                      f'<Cooling x="{xs[3]}" y="{y}" width="{CW}" height="{CH}"/>')
                print('    </ItemBG>')
            print('  </BGStyle>')
        print('  <!-- The PK-state pictures over the PK-state button: environment, player versus player. -->')
        for i in range(2):
            print(f'  <BGStyle id="{FIRST_STYLE + len(BUTTONS) + i}">')
            print(f'    <ItemBG texturefile="HUD\\Textures\\FuncButtons.tga"><Normal x="{i * PK}" y="{PK_Y}" '
                  f'width="{PK}" height="{PK}"/></ItemBG>')
            print('  </BGStyle>')


if __name__ == "__main__":
    main()
