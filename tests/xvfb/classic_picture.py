"""The sixteen 75 by 75 squares of the classic picture, read from
classik.bmp (an uncompressed Windows bitmap of 24 or 32 bits per pixel)."""

import struct

from xsession import Failure, Image, check

SQUARE = 75


def read_bmp(path):
    with open(path, "rb") as stream:
        data = stream.read()
    check(len(data) >= 54 and data[:2] == b"BM", f"{path} is not a Windows bitmap")
    (offset,) = struct.unpack_from("<I", data, 10)
    header_size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    check(header_size >= 40, f"{path}: header of {header_size} bytes, expected an info header")
    check(planes == 1 and bits in (24, 32) and compression == 0,
          f"{path}: {bits} bits, compression {compression}; expected uncompressed 24 or 32 bits")
    check(0 < width <= 10000 and 0 < abs(height) <= 10000, f"{path}: size {width}x{height}")
    bottom_up = height > 0
    height = abs(height)
    step = bits // 8
    stride = (width * step + 3) // 4 * 4
    check(offset + stride * height <= len(data), f"{path}: pixel data runs past the end of the file")
    rgb = bytearray()
    for row in range(height):
        stored = height - 1 - row if bottom_up else row
        start = offset + stored * stride
        for column in range(width):
            blue, green, red = data[start + column * step:start + column * step + 3]
            rgb += bytes((red, green, blue))
    return Image(width, height, rgb)


def squares(path):
    """{square number: Image} without the square's top pixel row (as the
    cells are compared), squares numbered 1 to 16 in reading order."""
    picture = read_bmp(path)
    if picture.width < 4 * SQUARE or picture.height < 4 * SQUARE:
        raise Failure(f"{path} is {picture.width}x{picture.height}, smaller than the board")
    return {n: picture.crop((n - 1) % 4 * SQUARE, (n - 1) // 4 * SQUARE + 1, SQUARE, SQUARE - 1) for n in range(1, 17)}
