#!/usr/bin/env python3
"""Draws the tool's icon (a white "V" with a signal arc on a teal tile) and
writes it as a Windows icon with 16, 32 and 48 pixel images:
    python3 tools/make_icon.py data/velmo.ico
"""
import math
import struct
import sys


def coverage(x, y, n):
    """Colour (r, g, b, a) of the point x, y in a tile of side 1."""
    # Rounded tile.
    r = 0.18
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    white = (255, 255, 255)
    # The "V": two strokes from the top corners to the bottom middle.
    def near_segment(ax, ay, bx, by, w):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= w * w
    w = 0.075
    if near_segment(0.24, 0.34, 0.5, 0.82, w) or near_segment(0.76, 0.34, 0.5, 0.82, w):
        return white
    # Signal arc above the "V".
    d = math.hypot(x - 0.5, y - 0.42)
    if 0.2 <= d <= 0.26 and y < 0.3:
        return white
    # Teal, a little lighter at the top.
    shade = int(30 * (1 - y))
    return (20 + shade, 110 + shade, 130 + shade)


def image(n, samples=4):
    pixels = []
    for row in range(n - 1, -1, -1):  # bottom-up rows
        for col in range(n):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = coverage((col + (sx + 0.5) / samples) / n, (row + (sy + 0.5) / samples) / n, n)
                    if c is not None:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 255
            k = samples * samples
            a = acc[3] // k
            if a == 0:
                pixels.append(b"\0\0\0\0")
            else:
                cov = acc[3] // 255
                pixels.append(bytes((acc[2] // cov, acc[1] // cov, acc[0] // cov, a)))
    xor = b"".join(pixels)
    mask_row = ((n + 31) // 32) * 4
    and_mask = b"\0" * (mask_row * n)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main(path):
    sizes = [16, 32, 48]
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1])
