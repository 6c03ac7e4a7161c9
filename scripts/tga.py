"""Writes an uncompressed 32-bit TGA, top row first, from a flat row-major list of (r, g, b, a) pixels: the
format of the sample client's generated pictures; paints a box of such a file in place."""
import os


def tga(path, w, h, px):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w & 255, w >> 8, h & 255, h >> 8, 32, 8 | 32])
    body = bytearray()
    for r, g, b, a in px[: w * h]:
        body += bytes([b, g, r, a])
    with open(path, "wb") as f:
        f.write(head + body)


def paint_box(path, left, top, w, h, colour):
    """Paints the box (left, top, w, h) of an uncompressed 32-bit TGA in place: colour(x, y) gives the
    (r, g, b, a) of each pixel, x and y counted from the box's corner."""
    data = bytearray(open(path, "rb").read())
    width = data[12] | data[13] << 8
    height = data[14] | data[15] << 8
    assert data[2] == 2 and data[16] == 32, "an uncompressed 32-bit picture"
    top_first = data[17] & 0x20
    for y in range(h):
        row = top + y if top_first else height - 1 - (top + y)
        for x in range(w):
            r, g, b, a = colour(x, y)
            i = 18 + (row * width + left + x) * 4
            data[i:i + 4] = bytes([b, g, r, a])
    open(path, "wb").write(data)
