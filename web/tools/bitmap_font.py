#!/usr/bin/python3
"""Turns one bitmap strike of a TrueType font into an outline font whose
every pixel is a square, and writes it as WOFF2: browsers draw nothing with
a font that has only bitmap strikes.
    bitmap_font.py SOURCE.ttf PPEM OUT.woff2 FAMILY"""
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

UNITS = 64  # font units to a pixel


def strike_of(font, ppem):
    for index, strike in enumerate(font["EBLC"].strikes):
        if strike.bitmapSizeTable.ppemY == ppem:
            return strike, font["EBDT"].strikeData[index]
    raise SystemExit(f"no {ppem} px strike")


def runs(row_bits):
    """(start, end) of each run of set pixels in a row of 0/1 values."""
    start = None
    for x, bit in enumerate(list(row_bits) + [0]):
        if bit and start is None:
            start = x
        elif not bit and start is not None:
            yield start, x
            start = None


def bits_of(glyph, metrics):
    """The glyph's rows of 0/1 pixels. Formats 2, 5 and 7 pack the rows bit
    after bit; formats 1 and 6 pad each row to a byte."""
    data = glyph.imageData
    padded = type(glyph).__name__.endswith(("_1", "_6"))
    stride = (metrics.width + 7) // 8 * 8 if padded else metrics.width
    rows = []
    for y in range(metrics.height):
        row = []
        for x in range(metrics.width):
            bit = y * stride + x
            row.append((data[bit // 8] >> (7 - bit % 8)) & 1 if bit // 8 < len(data) else 0)
        rows.append(row)
    return rows


def outline(glyph, metrics, pen):
    left, top = metrics.BearingX, metrics.BearingY
    for y, row in enumerate(bits_of(glyph, metrics)):
        for start, end in runs(row):
            x0, x1 = (left + start) * UNITS, (left + end) * UNITS
            y1 = (top - y) * UNITS
            y0 = y1 - UNITS
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()


def index_metrics(strike):
    """Glyph name -> the metrics an index subtable holds for its glyphs
    (format 5 bitmaps carry none of their own)."""
    found = {}
    for sub in strike.indexSubTables:
        if hasattr(sub, "metrics"):
            for name in sub.names:
                found[name] = sub.metrics
    return found


def main(source, ppem, out, family):
    ppem = int(ppem)
    font = TTFont(source)
    strike, data = strike_of(font, ppem)
    sizes = strike.bitmapSizeTable.hori
    shared = index_metrics(strike)
    glyphs = font["glyf"]
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        pen = TTGlyphPen(None)
        advance = 0
        if name in data:
            bitmap = data[name]
            metrics = getattr(bitmap, "metrics", None) or shared[name]
            if not hasattr(metrics, "BearingX"):  # big metrics: the horizontal ones
                metrics.BearingX, metrics.BearingY, metrics.Advance = (
                    metrics.horiBearingX, metrics.horiBearingY, metrics.horiAdvance)
            outline(bitmap, metrics, pen)
            advance = metrics.Advance
        glyphs[name] = pen.glyph()
        hmtx[name] = (advance * UNITS, 0)
    for table in ("EBDT", "EBLC", "EBSC", "GPOS", "GSUB", "GDEF", "FFTM"):
        if table in font:
            del font[table]
    font["head"].unitsPerEm = ppem * UNITS
    ascent, descent = sizes.ascender * UNITS, -sizes.descender * UNITS
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, -descent, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = family
    font.flavor = "woff2"
    font.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:])
