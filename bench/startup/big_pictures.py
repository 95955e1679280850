"""big_pictures.py SOURCE_DIR TARGET_DIR: copies the program folder and
replaces each standard picture with a 4000 x 3000 one of the same form (the
same headers, masks and colour table; rows of a fixed pseudo-random pattern,
or runs of 255 pixels for the run-length forms)."""

import os
import random
import shutil
import struct
import sys

WIDTH, HEIGHT = 4000, 3000


def enlarge(data):
    file_offset = struct.unpack_from("<I", data, 10)[0]
    header_size = struct.unpack_from("<I", data, 14)[0]
    info = bytearray(data[:file_offset])
    if header_size == 12:
        bits = struct.unpack_from("<H", data, 24)[0]
        compression = 0
        struct.pack_into("<HH", info, 18, WIDTH, HEIGHT)
        top_down = False
    else:
        height = struct.unpack_from("<i", data, 22)[0]
        bits, compression = struct.unpack_from("<HI", data, 28)
        top_down = height < 0
        struct.pack_into("<ii", info, 18, WIDTH, -HEIGHT if top_down else HEIGHT)
    rng = random.Random(bits * 31 + compression)
    if compression in (1, 2):
        per_run = 255
        pixels = bytearray()
        for y in range(HEIGHT):
            for x in range(0, WIDTH, per_run):
                index = rng.randrange(256) if compression == 1 else rng.randrange(16) * 17
                pixels += bytes((min(per_run, WIDTH - x), index))
            pixels += b"\0\0"
        pixels += b"\0\1"
    else:
        stride = (WIDTH * bits + 31) // 32 * 4
        rows = [bytes(rng.randrange(256) for _ in range(stride)) for _ in range(16)]
        pixels = b"".join(rows[y % 16] for y in range(HEIGHT))
    if header_size >= 40:
        struct.pack_into("<I", info, 34, len(pixels))
    struct.pack_into("<I", info, 2, len(info) + len(pixels))
    return bytes(info) + bytes(pixels)


def main():
    source, target = sys.argv[1], sys.argv[2]
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target, symlinks=True)
    for n in range(1, 10):
        path = os.path.join(target, f"p_{n:02d}.bmp")
        with open(path, "rb") as stream:
            data = stream.read()
        with open(path, "wb") as stream:
            stream.write(enlarge(data))


if __name__ == "__main__":
    main()
