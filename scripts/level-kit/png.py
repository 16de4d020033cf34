"""Reads and writes the 8-bit RGB/RGBA PNGs the game's screenshots are, and lays them out on a
contact sheet (scripts/make-set-sheet, scripts/make-level-pictures). Standard library only."""
import struct
import zlib


def read(path):
    """(width, height, rows of RGB bytes) of a non-interlaced 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, head = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    w, h, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
    bpp = 3 if colour == 2 else 4
    raw, stride, prev, rows = zlib.decompress(idat), w * bpp, bytearray(w * bpp), []
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(line if bpp == 3 else bytearray(v for i, v in enumerate(line) if i % 4 != 3))
    return w, h, rows


def shrink(image, factor):
    """Every factor-th block averaged into one pixel."""
    w, h, rows = image
    nw, nh = w // factor, h // factor
    out = []
    for y in range(nh):
        line = bytearray(nw * 3)
        for x in range(nw):
            for ch in range(3):
                s = sum(rows[y * factor + dy][(x * factor + dx) * 3 + ch]
                        for dy in range(factor) for dx in range(factor))
                line[x * 3 + ch] = s // (factor * factor)
        out.append(line)
    return nw, nh, out


def sheet(images, columns, gap=6, background=(40, 38, 80)):
    """The images in rows of columns, each cell the size of the largest image."""
    cw, ch = max(i[0] for i in images), max(i[1] for i in images)
    rows_n = (len(images) + columns - 1) // columns
    W, H = columns * cw + (columns + 1) * gap, rows_n * ch + (rows_n + 1) * gap
    canvas = [bytearray(bytes(background) * W) for _ in range(H)]
    for n, (w, h, rows) in enumerate(images):
        x0, y0 = gap + (n % columns) * (cw + gap), gap + (n // columns) * (ch + gap)
        for y in range(h):
            canvas[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
    return W, H, canvas


def write(path, image):
    w, h, rows = image
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
