"""Writes an uncompressed 32-bit TGA, top row first, from a flat row-major list of (r, g, b, a) pixels: the
format of the sample client's generated pictures."""
import os


def tga(path, w, h, px):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = bytes([0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w & 255, w >> 8, h & 255, h >> 8, 32, 8 | 32])
    body = bytearray()
    for r, g, b, a in px[: w * h]:
        body += bytes([b, g, r, a])
    with open(path, "wb") as f:
        f.write(head + body)
