"""Tileable procedural patterns over numpy arrays, all drawn from seeded generators so
that every run gives the same pixels. Images are float RGB rows, top row first (the
PNG order); a texture coordinate v of 0 is the bottom row."""
import io

import numpy as np
from PIL import Image


def generator(seed):
    return np.random.default_rng(seed)


def coords(size):
    """u and v of every pixel centre: u across, v up (0 at the bottom row)."""
    h, w = size
    u = (np.arange(w) + 0.5) / w
    v = 1.0 - (np.arange(h) + 0.5) / h
    return np.meshgrid(u, v)


def valueNoise(rng, size, cells):
    """Smooth noise in [0, 1] that tiles over the image, `cells` lattice cells across."""
    h, w = size
    cy, cx = (cells, cells) if np.isscalar(cells) else cells
    grid = rng.random((cy, cx))
    ty = np.arange(h) * cy / h
    tx = np.arange(w) * cx / w
    iy, ix = np.floor(ty).astype(int), np.floor(tx).astype(int)
    fy, fx = ty - iy, tx - ix
    sy, sx = (fy * fy * (3 - 2 * fy))[:, None], (fx * fx * (3 - 2 * fx))[None, :]
    y0, y1, x0, x1 = iy % cy, (iy + 1) % cy, ix % cx, (ix + 1) % cx
    a, b = grid[y0][:, x0], grid[y0][:, x1]
    c, d = grid[y1][:, x0], grid[y1][:, x1]
    return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy


def fbm(rng, size, cells, octaves=4, gain=0.5):
    total, amplitude, norm = 0.0, 1.0, 0.0
    cy, cx = (cells, cells) if np.isscalar(cells) else cells
    for k in range(octaves):
        total = total + amplitude * valueNoise(rng, size, (cy * 2 ** k, cx * 2 ** k))
        norm += amplitude
        amplitude *= gain
    return total / norm


def worley(rng, size, cells):
    """Distances to the nearest and second nearest feature point (in cell units) and the
    nearest point's cell number, with one random point per cell, tiling."""
    h, w = size
    cy, cx = (cells, cells) if np.isscalar(cells) else cells
    points = rng.random((cy, cx, 2))
    py = (np.arange(h) + 0.5) * cy / h
    px = (np.arange(w) + 0.5) * cx / w
    PX, PY = np.meshgrid(px, py)
    ix, iy = np.floor(PX).astype(int), np.floor(PY).astype(int)
    best = np.full((h, w), 9.0)
    second = np.full((h, w), 9.0)
    ident = np.zeros((h, w), dtype=np.int64)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            gx, gy = ix + dx, iy + dy
            wx, wy = gx % cx, gy % cy
            fx = gx + points[wy, wx, 0]
            fy = gy + points[wy, wx, 1]
            d = np.sqrt((PX - fx) ** 2 + (PY - fy) ** 2)
            closer = d < best
            second = np.where(closer, best, np.minimum(second, d))
            ident = np.where(closer, wy * cx + wx, ident)
            best = np.where(closer, d, best)
    return best, second, ident


def mix(a, b, t):
    a, b = np.asarray(a, float), np.asarray(b, float)
    t = np.asarray(t, float)[..., None]
    return a * (1 - t) + b * t


def smooth(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def box(u, v, u0, v0, u1, v1, soft=0.004):
    """1 inside the rectangle of texture coordinates, softened at its edges."""
    return (smooth(u0 - soft, u0 + soft, u) * (1 - smooth(u1 - soft, u1 + soft, u)) *
            smooth(v0 - soft, v0 + soft, v) * (1 - smooth(v1 - soft, v1 + soft, v)))


def pngBytes(pixels):
    """Float RGB or RGBA rows in [0, 1] to PNG bytes; PNG writes no time stamp."""
    data = np.clip(np.rint(np.asarray(pixels) * 255.0), 0, 255).astype(np.uint8)
    image = Image.fromarray(data)
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=False, compress_level=6)
    return out.getvalue()


def imagePng(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=False, compress_level=6)
    return out.getvalue()
