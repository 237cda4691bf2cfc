# Draws the TARVOSK program icon (two opposing arrows meeting in a spark) as raw pixels, PNGs and SVG.
"""Usage: python3 scripts/draw_icon.py [OUTPUT_DIR]

Writes tarvosk-icon.h (32 x 32, the window icon as the program's raw pixels),
tarvosk-32.png (the same pixels, for the desktop menu), tarvosk-N.png for the other sizes a desktop asks for
and tarvosk.svg (the scalable icon), by default into packaging/icons next to
this script's folder. Every size is rendered from the same vector shapes
(signed distance fields), so edges stay crisp; the SVG holds those shapes.
Only the Python 3 standard library is used.
"""
import math
import os
import struct
import sys
import zlib

OUTLINE = (0x1d, 0x1b, 0x26)
RED = (0xe0, 0x31, 0x31)
BLUE = (0x1c, 0x6d, 0xd0)
SPARK = (0xff, 0xd4, 0x3b)
CORE = (0xff, 0xfb, 0xe6)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polygon_sdf(pts):
    """Signed distance to a closed polygon: negative inside."""
    def sdf(x, y):
        d = min(seg_dist(x, y, *pts[i - 1], *pts[i]) for i in range(len(pts)))
        inside = False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i - 1], pts[i]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d
    return sdf


def circle_sdf(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def arrow(tail, tip, y, shaft, head, head_len):
    """Horizontal arrow from x=tail to x=tip (either direction)."""
    base = tip - math.copysign(head_len, tip - tail)
    return [(tail, y - shaft), (base, y - shaft), (base, y - head), (tip, y),
            (base, y + head), (base, y + shaft), (tail, y + shaft)]


def star(cx, cy, r_out, r_in, points, turn=0.0):
    pts = []
    for k in range(points * 2):
        a = turn + math.pi * k / points
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def shade(color, y):
    """Light from above: a little brighter at the top, darker at the bottom."""
    f = 1.18 - 0.36 * y
    return tuple(max(0, min(255, round(c * f))) for c in color)


# The shapes in painting order, in unit coordinates (0..1, y down).
# Each: (("polygon", points) or ("circle", (cx, cy, r)), fill colour, shaded?)
SHAPES = [
    (("polygon", arrow(0.04, 0.49, 0.70, 0.085, 0.20, 0.21)), RED, True),
    (("polygon", arrow(0.96, 0.51, 0.70, 0.085, 0.20, 0.21)), BLUE, True),
    (("polygon", star(0.50, 0.33, 0.27, 0.14, 8)), SPARK, False),
    (("circle", (0.50, 0.33, 0.09)), CORE, False),
]
LAYERS = [(polygon_sdf(geometry) if kind == "polygon" else circle_sdf(*geometry), fill, shaded)
          for (kind, geometry), fill, shaded in SHAPES]
PNG_SIZES = (16, 22, 24, 48, 64, 128, 256)


def outline_width(size):
    """The outline in unit coordinates: at least 1.25 pixels, 3.4 % of large icons."""
    return max(1.25, size * 0.034) / size


def render(size, samples=4):
    """Returns rows of (r, g, b, a) tuples, alpha 0..255, straight colour."""
    outline = outline_width(size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    col = None
                    for sdf, fill, shaded in LAYERS:
                        d = sdf(x, y)
                        if d < 0:
                            col = shade(fill, y) if shaded else fill
                        elif d < outline:
                            col = OUTLINE
                    if col:
                        acc[0] += col[0]
                        acc[1] += col[1]
                        acc[2] += col[2]
                        acc[3] += 1
            n = samples * samples
            if acc[3]:
                row.append(tuple(round(c / acc[3]) for c in acc[:3])
                           + (round(255 * acc[3] / n),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def write_png(path, rows):
    def chunk(tag, data):
        body = tag + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xffffffff))
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def binary_alpha(rows):
    """Pixels under half coverage become None (transparent), the rest opaque RGB."""
    return [[p[:3] if p[3] >= 128 else None for p in row] for row in rows]


def write_pixels_header(path, rows, name):
    """The window icon as 0xAARRGGBB words, row by row, with binary transparency for pixels
    under half coverage: the program hands them to the toolkit as they are, with no image
    format to decode at start."""
    pixels = binary_alpha(rows)
    h, w = len(rows), len(rows[0])
    words = ["0x%08x" % ((0xff << 24 | c[0] << 16 | c[1] << 8 | c[2]) if c else 0)
             for row in pixels for c in row]
    lines = [", ".join(words[i:i + 8]) for i in range(0, len(words), 8)]
    with open(path, "w", newline="\n") as f:
        f.write("// The window icon, %d x %d, 0xAARRGGBB row by row. Written by scripts/draw_icon.py.\n"
                % (w, h))
        f.write("#pragma once\n\n#include <cstdint>\n\n")
        f.write("constexpr int %s_width = %d;\nconstexpr int %s_height = %d;\n" % (name, w, name, h))
        f.write("constexpr std::uint32_t %s_argb[%d * %d] = {\n" % (name, w, h))
        f.write(",\n".join("    " + line for line in lines) + ",\n};\n")


def write_svg(path):
    """The same shapes as paths: each first in the outline colour, grown by the outline's
    width with round corners (what the distance fields draw), then in its own colour."""
    scale = 256
    outline = outline_width(scale) * scale
    hex_colour = "#%02x%02x%02x".__mod__
    defs, body = [], []
    for index, ((kind, geometry), fill, shaded) in enumerate(SHAPES):
        if kind == "polygon":
            points = " ".join("%g,%g" % (round(x * scale, 3), round(y * scale, 3)) for x, y in geometry)
            element = '<polygon points="%s"' % points
        else:
            cx, cy, r = (round(v * scale, 3) for v in geometry)
            element = '<circle cx="%g" cy="%g" r="%g"' % (cx, cy, r)
        paint = hex_colour(fill)
        if shaded:
            # Light from above, as shade() does; stops every tenth follow its clamping.
            stops = "".join('<stop offset="%g" stop-color="%s"/>' % (t / 10, hex_colour(shade(fill, t / 10)))
                            for t in range(11))
            defs.append('<linearGradient id="light%d" gradientUnits="userSpaceOnUse" '
                        'x1="0" y1="0" x2="0" y2="%d">%s</linearGradient>' % (index, scale, stops))
            paint = "url(#light%d)" % index
        body.append('%s fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>'
                    % (element, hex_colour(OUTLINE), hex_colour(OUTLINE), round(2 * outline, 3)))
        body.append('%s fill="%s"/>' % (element, paint))
    with open(path, "w", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (scale, scale, scale, scale))
        f.write("<title>TARVOSK</title>\n<defs>\n%s\n</defs>\n%s\n</svg>\n"
                % ("\n".join(defs), "\n".join(body)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    small = render(32)
    write_pixels_header(os.path.join(out, "tarvosk-icon.h"), small, "tarvosk_icon")
    # The menu's 32 x 32 icon shows exactly the window icon's pixels.
    write_png(os.path.join(out, "tarvosk-32.png"),
              [[p + (255,) if p else (0, 0, 0, 0) for p in row] for row in binary_alpha(small)])
    for size in PNG_SIZES:
        write_png(os.path.join(out, "tarvosk-%d.png" % size), render(size))
    write_svg(os.path.join(out, "tarvosk.svg"))


if __name__ == "__main__":
    main()
