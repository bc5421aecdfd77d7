"""PNG files that decode quickly: 8-bit RGBA rows stored unfiltered.

The game decodes its two large pictures before its window opens. Predicted rows
(Paeth, average) make those files a third smaller but cost the decoder most of
its time; with unfiltered rows it only inflates.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_rgba(path, width, height, pixels):
    """Writes width x height straight RGBA pixels (4 bytes each, rows top to
    bottom) to path as a PNG file."""
    stride = width * 4
    if len(pixels) != stride * height:
        raise ValueError(f"{len(pixels)} bytes of pixels for {width} x {height}")
    rows = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA, not interlaced
    path.write_bytes(SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(rows, 9))
                     + _chunk(b"IEND", b""))
