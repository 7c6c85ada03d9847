"""The two marker textures (with alpha), the other-world road and the black pixel."""
import math
import struct

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

BIG = 512


def _glowing(shape, color, glow):
    """Premultiplication is the loader's: these are straight-alpha RGBA rows."""
    mask = Image.new("L", (BIG, BIG), 0)
    shape(ImageDraw.Draw(mask))
    halo = mask.filter(ImageFilter.GaussianBlur(28))
    core = mask.filter(ImageFilter.GaussianBlur(2))
    m = np.asarray(core, float) / 255.0
    h = np.asarray(halo, float) / 255.0
    inner = mask.filter(ImageFilter.GaussianBlur(14))
    highlight = np.clip(np.asarray(inner, float) / 255.0 * 1.6 - 0.6, 0, 1)
    rgb = (np.array(glow, float)[None, None, :] * (1 - m[..., None]) +
           np.array(color, float)[None, None, :] * m[..., None])
    rgb = rgb + (1 - rgb) * (highlight * m)[..., None] * 0.8
    alpha = np.clip(m + h * 0.85, 0, 1)
    img = np.dstack([rgb, alpha])
    return np.asarray(Image.fromarray((img * 255).round().astype(np.uint8)).resize((128, 128), Image.LANCZOS),
                      float) / 255.0


def selectorAxe():
    """A golden chevron pointing down at the person, in a ring."""
    def shape(d):
        d.ellipse([96, 40, 416, 360], outline=255, width=34)
        d.polygon([(150, 250), (256, 470), (362, 250), (300, 250), (256, 350), (212, 250)], fill=255)
        d.polygon([(205, 110), (307, 110), (307, 215), (205, 215)], fill=255)
    return _glowing(shape, (1.0, 0.78, 0.2), (1.0, 0.45, 0.05))


def selectorAxe2():
    """A four-pointed violet and cyan spark."""
    def shape(d):
        c = 256
        pts = []
        for k in range(8):
            a = math.pi / 4 * k
            r = 230 if k % 2 == 0 else 58
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        d.polygon(pts, fill=255)
        d.ellipse([c - 40, c - 40, c + 40, c + 40], fill=255)
    return _glowing(shape, (0.55, 1.0, 1.0), (0.7, 0.2, 1.0))


def blackPixelBmp():
    """A 1 x 1 uncompressed 24-bit BMP of one black pixel (its row padded to 4 bytes)."""
    pixels = b"\0\0\0\0"
    info = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    return header + info + pixels
