#!/usr/bin/env python3
"""Draws the application icon, a transmitter mast sending radio waves, and
writes it beside this script as velquor.ico (for Windows and the Qt resource)
and velquor.png (for the desktop's icon theme), both with the same pixels.

Standard library only: python3 resources/make-icon.py
"""

import math
import os
import struct
import zlib

SIZE = 32
SUBSAMPLES = 8  # per pixel and axis, for anti-aliasing


def segment(ax, ay, bx, by, width):
    """A straight stroke with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    r2 = width * width / 4

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= r2
    return inside


def disc(cx, cy, radius):
    def inside(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def arc(cx, cy, radius, width, middle, spread):
    """A circular stroke around the direction middle (degrees, 0 = right,
    counter-clockwise), spread degrees to either side, with round ends."""
    ends = [(cx + radius * math.cos(math.radians(middle + s)),
             cy - radius * math.sin(math.radians(middle + s))) for s in (-spread, spread)]
    caps = [disc(ex, ey, width / 2) for ex, ey in ends]

    def inside(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx))
        off = (angle - middle + 180) % 360 - 180
        if abs(off) <= spread and abs(math.hypot(x - cx, y - cy) - radius) <= width / 2:
            return True
        return any(cap(x, y) for cap in caps)
    return inside


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


TIP_X, TIP_Y = 16.0, 8.0
STEEL, STEEL_DARK = rgb('#8799ae'), rgb('#56677d')
WAVE, WAVE_FAR = rgb('#1e88e5'), rgb('#64b5f6')
LAMP, LAMP_LIGHT = rgb('#e53935'), rgb('#ff8a80')

LEFT_FOOT, RIGHT_FOOT, TOP = (8.5, 30.0), (23.5, 30.0), (TIP_X, 10.5)


def leg_point(foot, y):
    """The point at height y on the leg from foot up to the top."""
    t = (y - TOP[1]) / (foot[1] - TOP[1])
    return TOP[0] + t * (foot[0] - TOP[0]), y


PANELS = [(17.5, 23.5), (23.5, 30.0)]

# From the bottom up: each a shape and its opaque colour.
LAYERS = [
    # Two waves on each side of the lamp, the far one paler.
    *[(arc(TIP_X, TIP_Y, 10.0, 2.0, side, 38), WAVE_FAR) for side in (0, 180)],
    *[(arc(TIP_X, TIP_Y, 5.8, 2.0, side, 42), WAVE) for side in (0, 180)],
    # Two panels of the lattice, each a cross under a bar, then the legs and foot.
    *[(segment(*leg_point(LEFT_FOOT, top), *leg_point(RIGHT_FOOT, bottom), 1.1), STEEL)
      for top, bottom in PANELS],
    *[(segment(*leg_point(RIGHT_FOOT, top), *leg_point(LEFT_FOOT, bottom), 1.1), STEEL)
      for top, bottom in PANELS],
    *[(segment(*leg_point(LEFT_FOOT, y), *leg_point(RIGHT_FOOT, y), 1.0), STEEL)
      for y in (PANELS[0][0], PANELS[1][0])],
    (segment(*LEFT_FOOT, *TOP, 2.2), STEEL_DARK),
    (segment(*RIGHT_FOOT, *TOP, 2.2), STEEL_DARK),
    (segment(LEFT_FOOT[0] - 1.0, 30.5, RIGHT_FOOT[0] + 1.0, 30.5, 1.0), STEEL_DARK),
    # The antenna and its lamp.
    (segment(TIP_X, TOP[1], TIP_X, TIP_Y, 1.6), STEEL_DARK),
    (disc(TIP_X, TIP_Y, 2.6), LAMP),
    (disc(TIP_X - 0.7, TIP_Y - 0.7, 1.0), LAMP_LIGHT),
]


def draw():
    """Rows of straight (not premultiplied) RGBA pixels, top row first."""
    rows = []
    n = SUBSAMPLES * SUBSAMPLES
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            sums = [0, 0, 0]
            covered = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = px + (sx + 0.5) / SUBSAMPLES
                    y = py + (sy + 0.5) / SUBSAMPLES
                    for inside, colour in reversed(LAYERS):
                        if inside(x, y):
                            covered += 1
                            for i in range(3):
                                sums[i] += colour[i]
                            break
            alpha = round(255 * covered / n)
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(s / covered) for s in sums) + (alpha,))
        rows.append(row)
    return rows


def ico(rows):
    """One 32-bit image: BITMAPINFOHEADER with the doubled height of colour
    plus mask, BGRA colour rows bottom-up, then the 1-bit AND mask (set where
    transparent), each mask row padded to 32 bits."""
    colour = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask = bytearray()
    for row in reversed(rows):
        bits = 0
        for r, g, b, a in row:
            bits = bits << 1 | (a == 0)
        mask += bits.to_bytes(SIZE // 8, 'big')
        mask += bytes(-(SIZE // 8) % 4)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def png(rows):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data)))
    raw = b''.join(b'\0' + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def main():
    rows = draw()
    here = os.path.dirname(os.path.abspath(__file__))
    for name, data in (('velquor.ico', ico(rows)), ('velquor.png', png(rows))):
        with open(os.path.join(here, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
