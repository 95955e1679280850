#!/usr/bin/env python3
"""Writes the fuzz seed corpus: small bitmaps in every form the reader knows.

Run from anywhere: python3 fuzz/make_corpus.py. Output is deterministic."""
import os
import random
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
rng = random.Random(1234)


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_row(values, bits):
    if bits >= 8:
        step = bits // 8
        return b"".join(v.to_bytes(step, "little") for v in values)
    out = bytearray()
    per_byte = 8 // bits
    for i in range(0, len(values), per_byte):
        byte = 0
        for k, v in enumerate(values[i:i + per_byte]):
            byte |= v << (8 - bits * (k + 1))
        out.append(byte)
    return bytes(out)


def pixel_bytes(width, height, bits, limit):
    rows = []
    for _ in range(height):
        values = [rng.randrange(limit) for _ in range(width)]
        row = pack_row(values, bits)
        rows.append(row + bytes(stride(width, bits) - len(row)))
    return b"".join(rows)


def info_header(size, width, height, bits, compression, colours, masks=None, image_bytes=0):
    head = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression,
                       image_bytes, 2835, 2835, colours, 0)
    extra = b""
    if size >= 52:
        m = masks or (0, 0, 0)
        extra += struct.pack("<III", *m[:3])
    if size >= 56:
        extra += struct.pack("<I", m[3] if masks and len(masks) > 3 else 0)
    return head + extra + bytes(size - len(head) - len(extra))


def palette(count, core=False):
    entries = []
    for _ in range(count):
        b, g, r = rng.randrange(256), rng.randrange(256), rng.randrange(256)
        entries.append(bytes([b, g, r]) if core else bytes([b, g, r, 0]))
    return b"".join(entries)


def bitmap(header, after_header, pixels, offset=None):
    start = 14 + len(header) + len(after_header)
    if offset is None:
        offset = start
    body = header + after_header + pixels
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, offset) + body


files = {}

for bits in (1, 4, 8, 24):
    w, h = 7 + bits % 5, 5
    table = palette(1 << bits, core=True) if bits <= 8 else b""
    header = struct.pack("<IHHHH", 12, w, h, 1, bits)
    limit = 1 << bits if bits <= 8 else 1 << 24
    files[f"core_{bits}.bmp"] = bitmap(header, table, pixel_bytes(w, h, bits, limit))

for bits in (1, 4, 8, 16, 24, 32):
    for top_down in (False, True):
        w, h = 9, 4
        colours = {1: 0, 4: 12, 8: 20}.get(bits, 0)
        table = palette(colours or (1 << bits)) if bits <= 8 else b""
        limit = 1 << min(bits, 24) if bits > 8 else (colours or (1 << bits))
        header = info_header(40, w, -h if top_down else h, bits, 0, colours)
        name = f"info40_{bits}{'_topdown' if top_down else ''}.bmp"
        files[name] = bitmap(header, table, pixel_bytes(w, h, bits, limit))

mask_sets = {
    "565": (0xF800, 0x07E0, 0x001F),
    "444": (0x0F00, 0x00F0, 0x000F),
    "888": (0xFF0000, 0x00FF00, 0x0000FF),
    "10": (0x3FF00000, 0x000FFC00, 0x000003FF),
    "odd": (0x00FE0000, 0x0001C000, 0x00000003),
    "zero": (0, 0x0000FF00, 0),
}
for name, masks in mask_sets.items():
    bits = 16 if max(masks) <= 0xFFFF else 32
    w, h = 5, 3
    pixels = pixel_bytes(w, h, bits, 1 << bits)
    files[f"bitfields40_{bits}_{name}.bmp"] = bitmap(
        info_header(40, w, h, bits, 3, 0), struct.pack("<III", *masks), pixels)
    for size in (52, 56, 108, 124):
        if name in ("565", "10") or size == 124:
            files[f"bitfields{size}_{bits}_{name}.bmp"] = bitmap(
                info_header(size, w, -h, bits, 3, 0, masks + (0xFF000000,)), b"", pixels)
files["alphabitfields40_32.bmp"] = bitmap(
    info_header(40, 4, 2, 32, 6, 0), struct.pack("<IIII", 0xFF00, 0xFF0000, 0xFF000000, 0xFF),
    pixel_bytes(4, 2, 32, 1 << 32))
files["info108_24.bmp"] = bitmap(info_header(108, 6, 3, 24, 0, 0), b"", pixel_bytes(6, 3, 24, 1 << 24))
files["info124_8.bmp"] = bitmap(info_header(124, 6, -3, 8, 0, 4), palette(4), pixel_bytes(6, 3, 8, 6))

rle8 = bytes([
    3, 1, 0, 3, 2, 3, 4, 0, 0, 0,         # run, literal of three, end of line
    2, 5, 0, 2, 2, 1, 4, 2, 0, 0,         # run, delta, run, end of line
    12, 3, 0, 1,                          # run past the row, end of bitmap
])
files["rle8.bmp"] = bitmap(info_header(40, 10, 4, 8, 1, 6), palette(6), rle8)
files["rle8_topdown.bmp"] = bitmap(info_header(40, 10, -4, 8, 1, 6), palette(6), rle8)
files["rle8_noend.bmp"] = bitmap(info_header(40, 10, 4, 8, 1, 6), palette(6), rle8[:14])
files["rle8_delta_out.bmp"] = bitmap(info_header(40, 10, 4, 8, 1, 6), palette(6),
                                     bytes([2, 1, 0, 2, 3, 9, 2, 2, 0, 1]))
rle4 = bytes([
    5, 0x12, 0, 5, 0x34, 0x50, 0x00, 0, 0,  # run, literal of five, end of line
    0, 2, 1, 1, 4, 0x67, 0, 0,              # delta, run, end of line
    20, 0x89, 0, 1,                         # run past the row, end of bitmap
])
files["rle4.bmp"] = bitmap(info_header(40, 11, 3, 4, 2, 10), palette(10), rle4)
files["rle4_full_palette.bmp"] = bitmap(info_header(40, 11, 3, 4, 2, 0), palette(16), rle4)

base = files["info40_24.bmp"]
files["truncated_pixels.bmp"] = base[:len(base) - 20]
files["offset_past_end.bmp"] = base[:10] + struct.pack("<I", 5000) + base[14:]
files["huge_header.bmp"] = bitmap(info_header(40, 100000, 100000, 8, 1, 2), palette(2), bytes([0, 1]))
files["many_pixels_rle.bmp"] = bitmap(info_header(40, 1000, 1000, 8, 1, 2), palette(2),
                                      bytes([255, 1, 0, 2, 200, 200, 255, 1, 0, 1]))
files["truncated_table.bmp"] = files["info40_8.bmp"][:60]
files["not_bitmap.bmp"] = b"GIF89a" + bytes(40)

# Larger than the headers' first read, so that a file source's reads cross
# the edges of a small buffer (and, bottom-up, go back when rows are read from
# the top).
def long_rle8(width, height):
    out = bytearray()
    for y in range(height):
        x = 0
        while x < width:
            n = min(width - x, rng.randrange(3, 20))
            if rng.randrange(2):
                out += bytes([n, rng.randrange(16)])
            else:
                out += bytes([0, n]) + bytes(rng.randrange(16) for _ in range(n)) + bytes(n % 2)
            x += n
        out += bytes([0, 0])
    return bytes(out + bytes([0, 1]))


files["rows24_long.bmp"] = bitmap(info_header(40, 40, 30, 24, 0, 0), b"", pixel_bytes(40, 30, 24, 1 << 24))
files["rows8_long_topdown.bmp"] = bitmap(info_header(40, 50, -40, 8, 0, 0), palette(256),
                                         pixel_bytes(50, 40, 8, 256))
files["rows1_long.bmp"] = bitmap(info_header(40, 300, 60, 1, 0, 2), palette(2), pixel_bytes(300, 60, 1, 2))
files["rows16_565_long.bmp"] = bitmap(info_header(40, 30, 40, 16, 3, 0), struct.pack("<III", *mask_sets["565"]),
                                      pixel_bytes(30, 40, 16, 1 << 16))
files["rows24_long_truncated.bmp"] = files["rows24_long.bmp"][:2000]
files["rle8_long.bmp"] = bitmap(info_header(40, 64, 40, 8, 1, 16), palette(16), long_rle8(64, 40))

os.makedirs(OUT, exist_ok=True)
for name, data in sorted(files.items()):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
print(f"{len(files)} files in {OUT}")
