#!/usr/bin/env python3
"""Draws the desktop icon (packaging/brivo.png): a three-lane road running into a sky, a coin above.

Standard library only and reproducible byte for byte: run it again after changing the drawing.
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 256
OUT = Path(__file__).resolve().parents[2] / "packaging" / "brivo.png"


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(x, y):
    # Rounded square: transparent outside a 40-pixel corner radius.
    r = 40
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    horizon = 110
    if y < horizon:
        rgb = mix((70, 150, 255), (255, 190, 120), y / horizon)
    else:
        rgb = mix((90, 180, 90), (40, 120, 50), (y - horizon) / (SIZE - horizon))
    # The road narrows towards the horizon; two lane lines split it in three.
    if y >= horizon:
        t = (y - horizon) / (SIZE - horizon)
        half = 12 + t * 118
        dx = x - SIZE / 2
        if abs(dx) <= half:
            rgb = (60, 60, 70)
            for edge in (-1 / 3, 1 / 3):
                if abs(dx - edge * half) <= 1 + t * 4 and int(t * 12) % 2 == 0:
                    rgb = (250, 250, 250)
            if abs(abs(dx) - half) <= 1 + t * 3:
                rgb = (255, 200, 40)
    # The coin: a gold disc with a lighter rim and a shine.
    d = math.hypot(x - SIZE / 2, y - 70)
    if d <= 38:
        rgb = (255, 215, 60) if d <= 30 else (255, 235, 140)
        if math.hypot(x - SIZE / 2 + 12, y - 58) <= 7:
            rgb = (255, 255, 230)
    return rgb + (255,)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    OUT.write_bytes(png(SIZE, SIZE, rows))
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
