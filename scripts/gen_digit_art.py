#!/usr/bin/env python3
"""Writes the sample client's digit pictures (HUD/Textures/Digits.tga): the digits 0-9 twice, in seven
segments, first in the plain colour (background styles 1100-1109), then in the colour of a leading digit
(1110-1119), each cell 20 x 28 pixels in one row. Uncompressed 32-bit TGA; run from the repository root."""
import os

PATH = "sample/client/HUD/Textures/Digits.tga"
CELL_W, CELL_H = 20, 28
SEGMENTS = {  # a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg", 5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg",
    9: "abcdfg",
}
PLAIN = (245, 232, 190, 255)
LEADING = (255, 150, 40, 255)
SHADOW = (40, 20, 0, 200)


def segment_rects(seg, ox, oy):
    t, w, h = 3, CELL_W - 6, (CELL_H - 6) // 2
    x0, y0 = ox + 3, oy + 3
    return {
        "a": (x0, y0, w, t), "d": (x0, y0 + 2 * h - t + 1, w, t), "g": (x0, y0 + h - 1, w, t),
        "f": (x0, y0, t, h), "b": (x0 + w - t, y0, t, h),
        "e": (x0, y0 + h, t, h), "c": (x0 + w - t, y0 + h, t, h),
    }[seg]


def main():
    w, h = CELL_W * 20, CELL_H
    px = [(0, 0, 0, 0)] * (w * h)

    def rect(x0, y0, rw, rh, c):
        for y in range(y0, y0 + rh):
            for x in range(x0, x0 + rw):
                if 0 <= x < w and 0 <= y < h:
                    px[y * w + x] = c

    for cell in range(20):
        digit, colour = cell % 10, PLAIN if cell < 10 else LEADING
        for seg in SEGMENTS[digit]:
            x, y, rw, rh = segment_rects(seg, cell * CELL_W, 0)
            rect(x + 1, y + 1, rw, rh, SHADOW)
        for seg in SEGMENTS[digit]:
            rect(*segment_rects(seg, cell * CELL_W, 0), colour)
    os.makedirs(os.path.dirname(PATH), exist_ok=True)
    head = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w & 255, w >> 8, h & 255, h >> 8, 32, 8 | 32])
    body = bytearray()
    for r, g, b, a in px:
        body += bytes([b, g, r, a])
    with open(PATH, "wb") as f:
        f.write(head + body)


if __name__ == "__main__":
    main()
