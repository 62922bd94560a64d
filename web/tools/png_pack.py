"""A PNG file packed smaller with the same pixels: its notes (the time it was
made, text, the viewer's suggested background, square-pixel density) left
out, and its image data filtered and compressed again, kept only when that
is smaller. Every chunk that bears on the pixels or their colours stays as
it is. Non-interlaced files only; any other is copied unchanged."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
NOTES = {b"tIME", b"tEXt", b"zTXt", b"iTXt", b"bKGD"}
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(Exception):
    pass


def chunks(data):
    if data[:8] != SIGNATURE:
        raise PngError("not a PNG file")
    at = 8
    while at < len(data):
        if at + 12 > len(data):
            raise PngError("ends inside a chunk")
        length = struct.unpack(">I", data[at:at + 4])[0]
        if at + 12 + length > len(data):
            raise PngError("ends inside a chunk")
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def predictor(kind, a, b, c):
    return (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]


def rows_of(raw, stride, height, step):
    """The unfiltered rows of the image data: `height` rows of `stride`
    bytes, `step` bytes a pixel (at least 1)."""
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        if kind > 4:
            raise PngError("an unknown filter")
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            c = previous[x - step] if x >= step else 0
            line[x] = (line[x] + predictor(kind, a, previous[x], c)) & 255
        rows.append(line)
        previous = line
    if at != len(raw):
        raise PngError("image data of the wrong length")
    return rows


def filtered(line, previous, kind, step):
    out = bytearray(len(line))
    for x in range(len(line)):
        a = line[x - step] if x >= step else 0
        c = previous[x - step] if x >= step else 0
        out[x] = (line[x] - predictor(kind, a, previous[x], c)) & 255
    return out


def refiltered(rows, step, choice):
    """Every row with filter `choice`, or with the filter of the smallest
    sum of absolute differences ("adaptive")."""
    previous, out = bytearray(len(rows[0]) if rows else 0), bytearray()
    for line in rows:
        kinds = range(5) if choice == "adaptive" else [choice]
        candidates = [(filtered(line, previous, kind, step), kind) for kind in kinds]
        data, kind = min(candidates, key=lambda item: sum(v if v < 128 else 256 - v for v in item[0]))
        out.append(kind)
        out += data
        previous = line
    return bytes(out)


def deflated(raw):
    best = None
    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED):
        packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9, strategy)
        data = packer.compress(raw) + packer.flush()
        if best is None or len(data) < len(best):
            best = data
    return best


def packed_image_data(header, image_data):
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if interlace or colour not in CHANNELS:
        return image_data
    bits = CHANNELS[colour] * depth
    step = max(1, bits // 8)
    raw = zlib.decompress(image_data)
    rows = rows_of(raw, (width * bits + 7) // 8, height, step)
    best = image_data
    for choice in (0, "adaptive"):
        data = deflated(refiltered(rows, step, choice))
        if len(data) < len(best):
            best = data
    return best


def pack_png(data):
    """The packed file's bytes."""
    parts = list(chunks(data))
    if not parts or parts[0][0] != b"IHDR":
        raise PngError("no header first")
    header = parts[0][1]
    image_data = b"".join(body for kind, body in parts if kind == b"IDAT")
    out, written = [SIGNATURE], False
    for kind, body in parts:
        if kind in NOTES or (kind == b"pHYs" and body[0:4] == body[4:8]):
            continue
        if kind == b"IDAT":
            if not written:
                out.append(chunk(b"IDAT", packed_image_data(header, image_data)))
                written = True
            continue
        out.append(chunk(kind, body))
    return b"".join(out)
