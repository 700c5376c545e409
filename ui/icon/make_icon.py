#!/usr/bin/env python3
"""Draws Quirvel's application icon and writes quirvel.svg, quirvel.png and quirvel.ico.

The picture is the transposition itself: a 3 x 3 grid whose rows are
coloured orange, green and blue, and the same grid after the transposition,
whose columns carry those colours, with arrows leading from one to the other.

The drawing is one list of shapes on a 64 x 64 canvas. quirvel.svg states
them as they are, for every size a desktop asks for. quirvel.png and
quirvel.ico hold them sampled at the pixel centres into one 64 x 64 image
with a 256-colour palette and no smoothing; the .ico is the classic 8-bit
bitmap kind that every Windows version reads. The shapes' straight edges lie
on whole pixels, so the two agree wherever the picture is not round.

Standard library only. Run from anywhere: python3 ui/icon/make_icon.py
With --check it writes nothing and fails if a file differs from the drawing.
"""
import struct
import sys
import zlib
from dataclasses import dataclass
from pathlib import Path

SIZE = 64
CORNER_RADIUS = 10
CELL = 8
PITCH = 9  # a cell and the gap after it

TRANSPARENT, BACKGROUND, ARROW, ORANGE, GREEN, BLUE = range(6)
COLOURS = [
    (0, 0, 0),
    (38, 52, 82),
    (255, 255, 255),
    (243, 156, 18),
    (46, 184, 96),
    (64, 156, 230),
]
ROW_COLOURS = (ORANGE, GREEN, BLUE)


@dataclass
class RoundedSquare:
    """The whole canvas with its corners rounded."""
    radius: float
    colour: int

    def contains(self, x, y):
        def corner_distance(v):
            return max(self.radius - v, 0, v - (SIZE - self.radius))

        dx, dy = corner_distance(x), corner_distance(y)
        return dx * dx + dy * dy <= self.radius * self.radius

    def svg(self):
        return f'<rect width="{SIZE}" height="{SIZE}" rx="{self.radius}" fill="{hex_colour(self.colour)}"/>'


@dataclass
class Rectangle:
    left: int
    top: int
    width: int
    height: int
    colour: int

    def contains(self, x, y):
        return (self.left <= x < self.left + self.width
                and self.top <= y < self.top + self.height)

    def svg(self):
        return (f'<rect x="{self.left}" y="{self.top}" width="{self.width}" '
                f'height="{self.height}" fill="{hex_colour(self.colour)}"/>')


@dataclass
class Triangle:
    corners: tuple
    colour: int

    def contains(self, x, y):
        def side(a, b):
            return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])

        a, b, c = self.corners
        sides = (side(a, b), side(b, c), side(c, a))
        return all(s >= 0 for s in sides) or all(s <= 0 for s in sides)

    def svg(self):
        points = " ".join(f"{x:g},{y:g}" for x, y in self.corners)
        return f'<polygon points="{points}" fill="{hex_colour(self.colour)}"/>'


def hex_colour(index):
    return "#%02x%02x%02x" % COLOURS[index]


def between(left, top, right, bottom, colour):
    """The rectangle of the pixels from (left, top) to (right, bottom), both included."""
    return Rectangle(left, top, right - left + 1, bottom - top + 1, colour)


def grid(left, top, colour_of_cell):
    return [Rectangle(left + column * PITCH, top + row * PITCH, CELL, CELL,
                      colour_of_cell(row, column))
            for row in range(3) for column in range(3)]


def arrow_head(left, tip_y, pointing_down):
    """A head over the two pixel columns from `left`, whose tip row is tip_y:
    two pixels wide there, two wider each row back, four rows deep."""
    middle = left + 1
    direction = 1 if pointing_down else -1
    tip = tip_y + 0.5 + direction
    base = tip - direction * 4.5
    return Triangle(((middle - 4.5, base), (middle + 4.5, base), (middle, tip)), ARROW)


def drawing():
    """The shapes, back to front."""
    first, second = 5, 33  # the top-left corners of the two grids (x = y)
    first_end = first + 3 * PITCH - 1  # just right of and below the first grid
    lane = PITCH + CELL // 2 - 1  # a 2-pixel line from here runs through the middle cells
    return [
        RoundedSquare(CORNER_RADIUS, BACKGROUND),
        *grid(first, first, lambda row, column: ROW_COLOURS[row]),
        *grid(second, second, lambda row, column: ROW_COLOURS[column]),
        # From the rows of the first grid to the columns of the second: right, then down ...
        between(first_end, first + lane, second + lane + 1, first + lane + 1, ARROW),
        between(second + lane, first + lane, second + lane + 1, second - 5, ARROW),
        arrow_head(second + lane, second - 2, pointing_down=True),
        # ... and back: left, then up.
        between(first + lane, second + lane, second - 1, second + lane + 1, ARROW),
        between(first + lane, first_end + 4, first + lane + 1, second + lane - 1, ARROW),
        arrow_head(first + lane, first_end + 1, pointing_down=False),
    ]


def svg(shapes):
    body = "\n".join("  " + shape.svg() for shape in shapes)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n{body}\n</svg>\n').encode()


def pixels_of(shapes):
    """Each pixel takes the colour of the frontmost shape that holds its centre."""
    def colour_at(x, y):
        for shape in reversed(shapes):
            if shape.contains(x + 0.5, y + 0.5):
                return shape.colour
        return TRANSPARENT

    return [[colour_at(x, y) for x in range(SIZE)] for y in range(SIZE)]


def palette():
    return COLOURS + [(0, 0, 0)] * (256 - len(COLOURS))


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0)  # 8-bit palette
    plte = b"".join(bytes(rgb) for rgb in palette())
    transparency = bytes([0])  # only palette entry 0 is see-through
    scanlines = b"".join(b"\x00" + bytes(row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", plte)
            + png_chunk(b"tRNS", transparency)
            + png_chunk(b"IDAT", zlib.compress(scanlines, 9)) + png_chunk(b"IEND", b""))


def ico(pixels):
    """One 8-bit image: BITMAPINFOHEADER (twice the height, for the mask),
    palette, colour rows bottom up, then the 1-bit mask (1 = transparent)."""
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, 0, 0, 0, 256, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette())
    rows = b"".join(bytes(row) for row in reversed(pixels))
    mask_row_bytes = (SIZE + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for x, colour in enumerate(row):
            if colour == TRANSPARENT:
                bits |= 1 << (SIZE - 1 - x)
        mask += bits.to_bytes(SIZE // 8, "big").ljust(mask_row_bytes, b"\x00")
    image = info + colours + rows + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    shapes = drawing()
    pixels = pixels_of(shapes)
    files = {"quirvel.svg": svg(shapes), "quirvel.png": png(pixels), "quirvel.ico": ico(pixels)}
    here = Path(__file__).resolve().parent
    if "--check" in sys.argv[1:]:
        stale = [name for name, data in files.items()
                 if not (here / name).exists() or (here / name).read_bytes() != data]
        if stale:
            sys.exit(f"{', '.join(stale)} differ from the drawing; run {Path(__file__).name}")
        return
    for name, data in files.items():
        (here / name).write_bytes(data)


if __name__ == "__main__":
    main()
