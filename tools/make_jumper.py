#!/usr/bin/env python3
"""Draws the picture of the test page that shows where the unit's test jumper
goes: a corner of the board with the three-pin test header, the jumper on
the two pins nearest the board's edge, and an arrow pointing at it. Writes it
as a PNG:
    python3 tools/make_jumper.py data/jumper.png
"""
import struct
import sys
import zlib

W, H = 240, 120

BOARD = (24, 110, 60)
EDGE = (16, 80, 44)
TRACK = (40, 140, 80)
PIN = (214, 190, 110)
HEADER = (30, 30, 30)
CAP = (200, 30, 30)
CAP_TOP = (235, 70, 60)
ARROW = (255, 255, 255)
BACK = (240, 240, 240)


def inside_rect(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def inside_arrow(x, y):
    # A horizontal arrow on the right, pointing left at the jumper.
    if inside_rect(x, y, 150, 56, 214, 64):
        return True
    # Head: a triangle with its tip at x=128.
    if 128 <= x <= 152:
        half = (x - 128) * 0.6
        return abs(y - 60) <= half
    return False


def colour(x, y):
    if not inside_rect(x, y, 8, 8, W - 8, H - 8):
        return BACK
    if not inside_rect(x, y, 11, 11, W - 11, H - 11):
        return EDGE
    if inside_arrow(x, y):
        return ARROW
    # Tracks leaving the header.
    if inside_rect(x, y, 20, 88, 120, 92) or inside_rect(x, y, 58, 70, 62, 90):
        return TRACK
    # The header's black base holding three pins in a column.
    if inside_rect(x, y, 44, 20, 76, 100):
        # The jumper cap over the two upper pins.
        if inside_rect(x, y, 46, 22, 74, 70):
            return CAP_TOP if inside_rect(x, y, 50, 26, 70, 66) else CAP
        for py in (30, 56, 82):
            if inside_rect(x, y, 54, py - 6, 66, py + 6):
                return PIN
        return HEADER
    return BOARD


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main(path):
    with open(path, "wb") as f:
        f.write(png(W, H, colour))


if __name__ == "__main__":
    main(sys.argv[1])
