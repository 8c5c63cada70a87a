#!/usr/bin/env python3
"""Writes a Windows icon file (.ico) that holds the given square PNG images as they are.

Windows (Vista and later) reads PNG images inside an icon, so the sizes are carried
without being redrawn, and the Explorer, the task bar and the Start menu each take the
size they ask for from the program's one icon resource.

Usage: make_ico.py OUTPUT.ico IMAGE.png...
Each PNG must be square and at most 256 pixels wide; the images go in the order given.
"""

import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# An icon entry's width and height are one byte each; 0 stands for 256.
MAX_SIDE_PX = 256
ICON_TYPE = 1
HEADER_BYTES = 6
ENTRY_BYTES = 16
COLOUR_PLANES = 1
BITS_PER_PIXEL = 32


def fail(message):
    print(f"make_ico: {message}", file=sys.stderr)
    sys.exit(1)


def png_side(path, data):
    """The side of the square PNG `data`, read from its header."""
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        fail(f"{path} is no PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if width != height:
        fail(f"{path} is {width} x {height} pixels, not square")
    if not 1 <= width <= MAX_SIDE_PX:
        fail(f"{path} is {width} pixels wide; an icon image is 1 to {MAX_SIDE_PX}")
    return width


def main(argv):
    if len(argv) < 3:
        fail("usage: make_ico.py OUTPUT.ico IMAGE.png...")
    output, paths = argv[1], argv[2:]
    images = []
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        images.append((png_side(path, data), data))

    header = struct.pack("<HHH", 0, ICON_TYPE, len(images))
    offset = HEADER_BYTES + ENTRY_BYTES * len(images)
    entries, bodies = [], []
    for side, data in images:
        byte_side = 0 if side == MAX_SIDE_PX else side
        entries.append(struct.pack("<BBBBHHII", byte_side, byte_side, 0, 0, COLOUR_PLANES,
                                   BITS_PER_PIXEL, len(data), offset))
        bodies.append(data)
        offset += len(data)
    with open(output, "wb") as f:
        f.write(header + b"".join(entries) + b"".join(bodies))


if __name__ == "__main__":
    main(sys.argv)
