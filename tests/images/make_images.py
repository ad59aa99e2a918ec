#!/usr/bin/python3
"""Writes the decoding test's images into FOLDER, made with PIL and ImageMagick,
and FOLDER/cases.json: for each file, the pixels it holds (worked out here from
how it was made, never by decoding it) or the start of the reason it must be
refused with."""
import json
import os
import struct
import subprocess
import sys
import zlib

from PIL import Image

folder = sys.argv[1]
cases = []
CONVERT = "/usr/bin/convert"  # ImageMagick's own, whatever stands first on PATH


def path(name):
    return os.path.join(folder, name)


def magick(*arguments):
    subprocess.run([CONVERT, *arguments], check=True)


def every_pixel(image):
    """(x, y, [r, g, b, a]) for every pixel, top row first."""
    rgba = image.convert("RGBA")
    return [[x, y, list(rgba.getpixel((x, y)))] for y in range(image.height) for x in range(image.width)]


def holds(name, file, width, height, channels, probes, tolerance=0):
    cases.append({"name": name, "file": file, "width": width, "height": height, "channels": channels,
                  "probes": probes, "tolerance": tolerance})


def refused(name, file, refusals):
    """refusals: the names of the kinds of refusal that may be given."""
    cases.append({"name": name, "file": file, "refusal": refusals})


def cut(source, name, keep):
    data = open(path(source), "rb").read()
    keep = keep if keep >= 0 else len(data) + keep
    open(path(name), "wb").write(data[:keep])
    return name


# Quadrants of straight alpha: opaque red, green at 128, blue at 64, opaque grey.
QUADRANTS = [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 64), (128, 128, 128, 255)]
quad = Image.new("RGBA", (8, 8))
for y in range(8):
    for x in range(8):
        quad.putpixel((x, y), QUADRANTS[(y // 4) * 2 + x // 4])
quad.save(path("quad.png"))

# TIFF: straight alpha from two encoders, and associated alpha, which holds
# the colours premultiplied (the quadrants' colours are 0 or 255, so dividing
# by alpha gives them back exactly).
magick(path("quad.png"), "-compress", "LZW", path("straight-magick.tif"))
holds("TIFF straight alpha, ImageMagick", "straight-magick.tif", 8, 8, 4, every_pixel(quad))
quad.save(path("straight-pil.tif"), compression="tiff_lzw")
holds("TIFF straight alpha, PIL", "straight-pil.tif", 8, 8, 4, every_pixel(quad))
magick(path("quad.png"), "-define", "tiff:alpha=associated", "-compress", "LZW", path("associated.tif"))
holds("TIFF associated alpha, ImageMagick", "associated.tif", 8, 8, 4, every_pixel(quad))

# BMP v5 with an alpha mask, as stored; a GIF's transparent index comes out
# transparent (and black), its other indices opaque in their palette colour.
magick(path("quad.png"), "BMP:" + path("quad.bmp"))
holds("BMP v5 straight alpha, ImageMagick", "quad.bmp", 8, 8, 4, every_pixel(quad))
PALETTE = [(0, 0, 0), (250, 20, 10), (10, 240, 30), (20, 30, 230)]
indexed = Image.new("P", (4, 2))
indexed.putpalette([c for colour in PALETTE for c in colour])
indexed.putdata([0, 1, 2, 3, 3, 2, 1, 0])
indexed.save(path("transparent.gif"), transparency=0)
holds("GIF with a transparent index, PIL", "transparent.gif", 4, 2, 4,
      [[i % 4, i // 4, [0, 0, 0, 0] if v == 0 else list(PALETTE[v]) + [255]]
       for i, v in enumerate([0, 1, 2, 3, 3, 2, 1, 0])])

# WebP: lossless keeps every value; lossy keeps flat blocks near their colour
# (alpha is stored losslessly even then).
quad.save(path("lossless.webp"), lossless=True, exact=True)
holds("WebP lossless with alpha", "lossless.webp", 8, 8, 4, every_pixel(quad))
BLOCKS = [(220, 30, 30), (30, 200, 40), (40, 40, 210), (230, 220, 40), (200, 40, 200), (40, 210, 210)]
blocks = Image.new("RGB", (48, 32))
for y in range(32):
    for x in range(48):
        blocks.putpixel((x, y), BLOCKS[(y // 16) * 3 + x // 16])
centres = [[8 + 16 * (i % 3), 8 + 16 * (i // 3), list(c) + [255]] for i, c in enumerate(BLOCKS)]
blocks.save(path("lossy.webp"), quality=95)
holds("WebP lossy", "lossy.webp", 48, 32, 3, centres, tolerance=12)
blocks_alpha = blocks.convert("RGBA")
blocks_alpha.putalpha(100)
blocks_alpha.save(path("lossy-alpha.webp"), quality=95)
holds("WebP lossy with alpha", "lossy-alpha.webp", 48, 32, 4,
      [[x, y, c[:3] + [100]] for x, y, c in centres], tolerance=12)


# 16-bit PNG, RGBA, written by hand so that every value is known: eight bits
# are the 16-bit value rounded, v * 255 / 65535.
def png16(name, values):
    rows = b"".join(b"\0" + struct.pack(">" + "H" * len(row), *row) for row in values)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    width = len(values[0]) // 4
    header = struct.pack(">IIBBBBB", width, len(values), 16, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
    open(path(name), "wb").write(data)


SIXTEEN = [[0x0000, 0x0080, 0x0081, 0xffff, 0x1234, 0x8000, 0x7f7f, 0x8080],
           [0xff7f, 0xff80, 0x00ff, 0x0100, 0xabcd, 0x5555, 0xfffe, 0x0001]]
png16("deep.png", SIXTEEN)
holds("PNG 16 bits RGBA", "deep.png", 2, 2, 4,
      [[x, y, [(v * 255 + 32767) // 65535 for v in SIXTEEN[y][4 * x:4 * x + 4]]] for y in range(2) for x in range(2)])

# JPEG with each EXIF orientation: the picture meant is `blocks`; the file
# stores it turned so that the orientation turns it back.
STORED = {1: None, 2: Image.Transpose.FLIP_LEFT_RIGHT, 3: Image.Transpose.ROTATE_180,
          4: Image.Transpose.FLIP_TOP_BOTTOM, 5: Image.Transpose.TRANSPOSE, 6: Image.Transpose.ROTATE_90,
          7: Image.Transpose.TRANSVERSE, 8: Image.Transpose.ROTATE_270}
for orientation, turn in STORED.items():
    stored = blocks if turn is None else blocks.transpose(turn)
    exif = Image.Exif()
    exif[0x0112] = orientation
    name = "orientation-%d.jpg" % orientation
    stored.save(path(name), quality=95, exif=exif.tobytes())
    holds("JPEG EXIF orientation %d" % orientation, name, 48, 32, 3, centres, tolerance=12)

# Files that end early. Each base file loads whole; the cuts are refused, save
# where only what follows the pixels is gone.
plasma = ["-seed", "5", "-size", "64x64", "plasma:", "-depth", "8"]
magick(*plasma, path("whole.png"))
magick(*plasma, "-alpha", "set", "-channel", "A", "-evaluate", "set", "50%", "+channel", "BMP:" + path("whole.bmp"))
magick(*plasma, "-alpha", "off", "BMP3:" + path("whole3.bmp"))
magick(*plasma, "-colors", "64", path("whole.gif"))
magick(*plasma, "-quality", "90", path("whole.jpg"))
magick(*plasma, "-quality", "90", "-interlace", "Plane", path("progressive.jpg"))
Image.open(path("whole.png")).save(path("whole.tif"))  # PIL: the directory before the pixels
Image.open(path("whole.png")).save(path("whole.webp"), quality=90)
for base, kind in [("whole.png", "PNG"), ("whole.bmp", "BMP"), ("whole3.bmp", "BMP"), ("whole.gif", "GIF"),
                   ("whole.jpg", "JPEG"), ("progressive.jpg", "JPEG"), ("whole.tif", "TIFF"),
                   ("whole.webp", "WebP")]:
    size = os.path.getsize(path(base))
    stem, suffix = os.path.splitext(base)
    # The last cut: a byte short where the pixels end the file, a quarter
    # short where metadata may follow them.
    for keep in [40, size // 2, size - 1 if kind in ("BMP", "TIFF", "WebP") else size * 3 // 4]:
        refused("%s cut to %d of %d bytes" % (base, keep, size), cut(base, "%s-%d%s" % (stem, keep, suffix), keep),
                ["ends-in-header", "ends-before-pixels"])
# Only the trailer or the end marker gone: every pixel is there.
for base, drop, kind in [("whole.png", 12, "IEND chunk"), ("whole.gif", 1, "trailer"), ("whole.jpg", 2, "EOI")]:
    stem, suffix = os.path.splitext(base)
    name = cut(base, "%s-no-end%s" % (stem, suffix), -drop)
    reference = Image.open(path(base)).convert("RGBA")
    holds("%s without its %s" % (base, kind), name, 64, 64, 4 if suffix == ".gif" else 3,
          [[x, y, list(reference.getpixel((x, y)))] for x, y in [(0, 0), (63, 0), (0, 63), (63, 63), (31, 40)]],
          tolerance=2 if suffix == ".jpg" else 0)

# Not an image at all, though its name says so.
open(path("notes.png"), "w").write("hello, this is only text\n")
refused("text named .png", "notes.png", ["misnamed"])

json.dump(cases, open(path("cases.json"), "w"), indent=1)
