#!/usr/bin/env python3
"""The game's icons: a red and white lifebuoy on the sky above the sea, drawn into PNGs with the
standard library only (edges smoothed by coverage). The ring sits well inside the square, so the
same picture serves as a maskable icon that a launcher crops to a circle or a rounded square.
Usage: make_icons.py OUT_DIR  -> icon-512.png, icon-192.png, apple-touch-icon.png, favicon.png"""
import math
import struct
import sys
import zlib

SKY_TOP, SKY_LOW = (0x9E, 0xCD, 0xF2), (0x7F, 0xBA, 0xE6)
SEA_TOP, SEA_LOW = (0x2A, 0x78, 0xAE), (0x0E, 0x3D, 0x6B)
RED, WHITE, SHADE = (0xD9, 0x41, 0x3A), (0xF7, 0xF4, 0xEE), (0x10, 0x2C, 0x4A)
HORIZON = 0.58


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def pixel(x, y, size):
    u, v = x / size, y / size
    if v < HORIZON:
        c = mix(SKY_TOP, SKY_LOW, v / HORIZON)
    else:
        c = mix(SEA_TOP, SEA_LOW, (v - HORIZON) / (1 - HORIZON))
    # Soft shadow of the ring on the water, then the ring.
    px = 1.0 / size
    dx, dy = u - 0.5, v - 0.5
    sd = math.hypot(dx * 1.0, (v - 0.53) * 1.0)
    shadow = clamp01((0.33 - sd) / 0.05) * clamp01((sd - 0.12) / 0.05) * 0.35
    c = mix(c, SHADE, shadow)
    d = math.hypot(dx, dy)
    outer, inner = 0.31, 0.16
    cover = clamp01((outer - d) / px + 0.5) * clamp01((d - inner) / px + 0.5)
    if cover > 0:
        # Four white bands across the ring, between red quarters.
        angle = (math.degrees(math.atan2(dy, dx)) + 360 + 45) % 90
        band = 18.0
        edge = min(abs(angle - 45 + band / 2), abs(angle - 45 - band / 2))
        inside = abs(angle - 45) < band / 2
        w = clamp01(edge * math.radians(1) * d / px + 0.5)
        ring = mix(RED, WHITE, w if inside else 1 - w) if edge * math.radians(1) * d < px else (
            WHITE if inside else RED)
        # Light from above.
        ring = mix(ring, (255, 255, 255), clamp01(-dy / outer) * 0.18)
        ring = mix(ring, SHADE, clamp01(dy / outer) * 0.22)
        c = mix(c, ring, cover)
    return c


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x + 0.5, y + 0.5, size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))


def main():
    out = sys.argv[1]
    for name, size in (('icon-512.png', 512), ('icon-192.png', 192),
                       ('apple-touch-icon.png', 180), ('favicon.png', 32)):
        with open(f'{out}/{name}', 'wb') as f:
            f.write(png(size))


if __name__ == '__main__':
    main()
