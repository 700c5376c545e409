#!/usr/bin/env python3
"""Draws Quirvel's application icon and writes quirvel.png and quirvel.ico.

The picture is the transposition itself: a 3 x 3 grid whose rows are
coloured orange, green and blue, and the same grid after the transposition,
whose columns carry those colours, with arrows leading from one to the other.
Both files hold one 64 x 64 image with a 256-colour palette; the .ico is the
classic 8-bit bitmap kind that every Windows version reads.

Standard library only. Run from anywhere: python3 ui/icon/make_icon.py
"""
import struct
import zlib
from pathlib import Path

SIZE = 64
CORNER_RADIUS = 9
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


def palette():
    return COLOURS + [(0, 0, 0)] * (256 - len(COLOURS))


def inside_rounded_square(x, y):
    def corner_distance(v):
        return max(CORNER_RADIUS - v, 0, v - (SIZE - 1 - CORNER_RADIUS))

    dx, dy = corner_distance(x), corner_distance(y)
    return dx * dx + dy * dy <= CORNER_RADIUS * CORNER_RADIUS


def fill(pixels, left, top, width, height, colour):
    for y in range(top, top + height):
        for x in range(left, left + width):
            pixels[y][x] = colour


def draw_grid(pixels, left, top, colour_of_cell):
    for row in range(3):
        for column in range(3):
            fill(pixels, left + column * PITCH, top + row * PITCH, CELL, CELL,
                 colour_of_cell(row, column))


def draw_arrow_head(pixels, centre_x, tip_y, pointing_down):
    """A triangle two pixels wide at the tip, widening by two each line."""
    for step in range(4):
        y = tip_y - step if pointing_down else tip_y + step
        fill(pixels, centre_x - step, y, 2 + 2 * step, 1, ARROW)


def fill_between(pixels, left, top, right, bottom, colour):
    """Fills the rectangle whose corners are given, both included."""
    fill(pixels, left, top, right - left + 1, bottom - top + 1, colour)


def draw():
    pixels = [[BACKGROUND if inside_rounded_square(x, y) else TRANSPARENT
               for x in range(SIZE)] for y in range(SIZE)]
    first, second = 5, 33  # the top-left corners of the two grids (x = y)
    first_end = first + 3 * PITCH - 1  # just right of and below the first grid
    lane = PITCH + CELL // 2 - 1  # a 2-pixel line from here runs through the middle cells
    draw_grid(pixels, first, first, lambda row, column: ROW_COLOURS[row])
    draw_grid(pixels, second, second, lambda row, column: ROW_COLOURS[column])
    # From the rows of the first grid to the columns of the second: right, then down ...
    fill_between(pixels, first_end, first + lane, second + lane + 1, first + lane + 1, ARROW)
    fill_between(pixels, second + lane, first + lane, second + lane + 1, second - 5, ARROW)
    draw_arrow_head(pixels, second + lane, second - 2, pointing_down=True)
    # ... and back: left, then up.
    fill_between(pixels, first + lane, second + lane, second - 1, second + lane + 1, ARROW)
    fill_between(pixels, first + lane, first_end + 4, first + lane + 1, second + lane - 1, ARROW)
    draw_arrow_head(pixels, first + lane, first_end + 1, pointing_down=False)
    return pixels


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
    pixels = draw()
    here = Path(__file__).resolve().parent
    (here / "quirvel.png").write_bytes(png(pixels))
    (here / "quirvel.ico").write_bytes(ico(pixels))


if __name__ == "__main__":
    main()
