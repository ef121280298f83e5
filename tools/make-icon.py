#!/usr/bin/env python3
"""Draws the desktop icon of Lexaline: a board of 3x3 letter tiles on a rounded square, one piece of tiles set
apart in the accent colour, written as a PNG (RGBA, anti-aliased edges). Standard library only.

    tools/make-icon.py app/desktop/com.kovrin.lexaline.png [SIZE]
"""
import struct
import sys
import zlib


def rounded_box_coverage(x, y, left, top, right, bottom, radius):
    """How much of the pixel at (x, y) a rounded box covers, 0 to 1, by 4x4 supersampling."""
    inside = 0
    for sy in range(4):
        for sx in range(4):
            px = x + (sx + 0.5) / 4
            py = y + (sy + 0.5) / 4
            if px < left or px > right or py < top or py > bottom:
                continue
            cx = min(max(px, left + radius), right - radius)
            cy = min(max(py, top + radius), bottom - radius)
            if (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius:
                inside += 1
    return inside / 16


def blend(under, over, alpha):
    return tuple(round(u * (1 - alpha) + o * alpha) for u, o in zip(under, over))


def draw(size):
    background = (44, 62, 107)
    tile = (244, 238, 224)
    accent = (246, 178, 61)
    shade = (28, 40, 72)
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    s = size / 256
    boxes = [((8 * s, 8 * s, 248 * s, 248 * s, 44 * s), background, 1.0)]
    # The board: 3x3 tiles, the top-right 2x2 corner taken by the accent piece, lifted a little.
    cell, gap, origin = 60 * s, 10 * s, 32 * s
    for row in range(3):
        for col in range(3):
            left = origin + col * (cell + gap)
            top = origin + row * (cell + gap)
            lifted = row < 2 and col > 0
            colour = accent if lifted else tile
            offset = -6 * s if lifted else 0
            boxes.append(((left + 3 * s, top + 5 * s, left + cell + 3 * s, top + cell + 5 * s, 12 * s), shade, 0.55))
            boxes.append(((left + offset, top + offset, left + cell + offset, top + cell + offset, 12 * s), colour, 1.0))
    for y in range(size):
        for x in range(size):
            r, g, b, a = pixels[y][x]
            colour, alpha = (r, g, b), a / 255
            for (left, top, right, bottom, radius), fill, strength in boxes:
                cover = rounded_box_coverage(x, y, left, top, right, bottom, radius) * strength
                if cover <= 0:
                    continue
                if alpha == 0:
                    colour, alpha = fill, cover
                else:
                    colour = blend(colour, fill, cover)
                    alpha = alpha + cover * (1 - alpha)
            pixels[y][x] = (*colour, round(alpha * 255))
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 256
    with open(sys.argv[1], "wb") as out:
        out.write(png(draw(size)))


if __name__ == "__main__":
    main()
