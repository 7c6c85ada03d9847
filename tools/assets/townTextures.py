"""The town's textures in both looks: the everyday town and the other world (night,
violet, glowing windows). Each maker returns the light and the dark picture of the
same pattern, so that the two looks line up across a sphere's edge."""
import numpy as np

from procedural import box, coords, fbm, generator, mix, smooth, valueNoise, worley

N = 256
SIZE = (N, N)


def _glow(base, color, amount):
    return base + np.asarray(color, float) * np.asarray(amount, float)[..., None]


def grass(seed):
    rng = generator(seed)
    low = fbm(rng, SIZE, 4, 4)
    fine = valueNoise(rng, SIZE, 64)
    blades = valueNoise(rng, SIZE, (96, 24))
    light = mix((0.27, 0.46, 0.16), (0.45, 0.64, 0.24), low * 0.7 + fine * 0.3)
    light = light * (0.85 + 0.3 * blades[..., None])
    spots = valueNoise(rng, SIZE, 48)
    flowers = smooth(0.93, 0.96, spots)
    light = mix(light, (0.95, 0.9, 0.55), flowers * 0.8)
    dark = mix((0.05, 0.06, 0.16), (0.16, 0.1, 0.3), low * 0.7 + fine * 0.3) * (0.8 + 0.4 * blades[..., None])
    dark = _glow(dark, (0.3, 0.9, 0.8), flowers)
    return light, dark


def cobble(seed):
    rng = generator(seed)
    f1, f2, ident = worley(rng, SIZE, 7)
    gap = smooth(0.05, 0.16, f2 - f1)
    tone = (ident * 0.6180339) % 1.0
    grain = fbm(rng, SIZE, 16, 3)
    bump = 1.0 - 0.35 * f1
    stone = mix((0.45, 0.42, 0.38), (0.68, 0.64, 0.57), tone * 0.7 + grain * 0.3) * bump[..., None]
    light = mix((0.2, 0.18, 0.16), stone, gap)
    dstone = mix((0.12, 0.07, 0.2), (0.28, 0.16, 0.38), tone * 0.7 + grain * 0.3) * bump[..., None]
    dark = mix((0.2, 0.85, 0.95), dstone, gap)
    return light, dark


def paving(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    rows = 4
    row = np.floor(v * rows)
    shift = (row * 0.37) % 1.0
    uu = (u + shift) % 1.0
    widths = 3
    col = np.floor(uu * widths)
    fu, fv = (uu * widths) % 1.0, (v * rows) % 1.0
    edge = np.minimum(np.minimum(fu, 1 - fu) / widths * 4, np.minimum(fv, 1 - fv) / rows * 4)
    gap = smooth(0.01, 0.03, edge)
    tone = ((row * 7 + col * 3) * 0.618) % 1.0
    grain = fbm(rng, SIZE, 12, 4)
    light = mix((0.62, 0.58, 0.5), (0.82, 0.78, 0.68), tone * 0.5 + grain * 0.5) * (0.9 + 0.1 * gap[..., None])
    light = mix((0.35, 0.32, 0.28), light, gap)
    dark = mix((0.1, 0.08, 0.18), (0.22, 0.16, 0.32), tone * 0.5 + grain * 0.5)
    dark = mix((0.95, 0.35, 0.85), dark, gap)
    return light, dark


def dirt(seed):
    rng = generator(seed)
    low = fbm(rng, SIZE, 6, 5)
    f1, _, ident = worley(rng, SIZE, 20)
    pebble = 1 - smooth(0.12, 0.2, f1)
    light = mix((0.42, 0.31, 0.2), (0.62, 0.5, 0.34), low)
    light = mix(light, (0.7, 0.66, 0.6), pebble * 0.6)
    dark = mix((0.1, 0.05, 0.12), (0.24, 0.12, 0.25), low)
    dark = _glow(dark, (0.25, 0.1, 0.4), pebble * 0.8)
    return light, dark


def field(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    rows = np.sin(u * 2 * np.pi * 8) * 0.5 + 0.5
    crop = valueNoise(rng, SIZE, (128, 16))
    low = fbm(rng, SIZE, 3, 3)
    light = mix((0.5, 0.38, 0.18), mix((0.75, 0.62, 0.25), (0.9, 0.8, 0.4), low), smooth(0.2, 0.6, rows))
    light = light * (0.8 + 0.3 * crop[..., None])
    dark = mix((0.05, 0.03, 0.1), mix((0.3, 0.12, 0.4), (0.45, 0.2, 0.55), low), smooth(0.2, 0.6, rows))
    dark = _glow(dark * (0.8 + 0.3 * crop[..., None]), (0.5, 0.9, 0.6), smooth(0.85, 0.95, crop) * rows)
    return light, dark


def _bricks(rng, u, v, rowsPerUnit, bricksPerRow):
    row = np.floor(v * rowsPerUnit)
    uu = u * bricksPerRow + 0.5 * (row % 2)
    col = np.floor(uu)
    fu, fv = uu % 1.0, (v * rowsPerUnit) % 1.0
    mortar = np.minimum(np.minimum(fu, 1 - fu) / bricksPerRow * rowsPerUnit * 0.5, np.minimum(fv, 1 - fv))
    return smooth(0.04, 0.1, mortar), ((row * 13 + col * 7) * 0.618) % 1.0


# Facade: one window bay of one storey. The window sits at u 0.28-0.72, v 0.3-0.76.
WINDOW = (0.3, 0.3, 0.7, 0.76)


def facade(seed, style):
    rng = generator(seed)
    u, v = coords(SIZE)
    grain = fbm(rng, SIZE, 8, 5)
    stains = fbm(rng, SIZE, 3, 3)
    if style == "brick":
        mortar, tone = _bricks(rng, u, v, 18, 3)
        wall = mix((0.55, 0.22, 0.15), (0.75, 0.36, 0.24), tone * 0.6 + grain * 0.4)
        wall = mix((0.78, 0.74, 0.66), wall, mortar)
        dwall = mix((0.16, 0.07, 0.2), (0.26, 0.1, 0.3), tone * 0.6 + grain * 0.4)
        dwall = mix((0.5, 0.2, 0.7), dwall, mortar)
        shutter, dshutter = (0.2, 0.35, 0.25), (0.08, 0.05, 0.12)
    else:
        base = {"plaster": ((0.86, 0.82, 0.72), (0.95, 0.92, 0.84)),
                "ochre": ((0.78, 0.6, 0.34), (0.9, 0.74, 0.46)),
                "timber": ((0.88, 0.84, 0.74), (0.96, 0.93, 0.85))}[style]
        wall = mix(base[0], base[1], grain) * (0.92 + 0.08 * stains[..., None])
        dwall = mix((0.1, 0.07, 0.2), (0.2, 0.13, 0.32), grain) * (0.85 + 0.3 * stains[..., None])
        shutter = {"plaster": (0.25, 0.45, 0.55), "ochre": (0.55, 0.2, 0.15), "timber": (0.3, 0.4, 0.2)}[style]
        dshutter = (0.1, 0.06, 0.14)
    if style == "timber":
        beams = np.maximum.reduce([
            box(u, v, -0.1, 0.0, 0.06, 1.0, 0.003), box(u, v, 0.94, 0.0, 1.1, 1.0, 0.003),
            box(u, v, 0.0, 0.93, 1.0, 1.0, 0.003), box(u, v, 0.0, -0.05, 1.0, 0.05, 0.003),
            box(u, v, 0.0, 0.18, 1.0, 0.24, 0.003)])
        diag = np.abs((v - 0.24) - (u - 0.06) * 0.55) < 0.025
        diag2 = np.abs((v - 0.24) - (0.94 - u) * 0.55) < 0.025
        brace = ((diag | diag2) & (v > 0.24) & (v < 0.93) & ((u < 0.28) | (u > 0.72))).astype(float)
        beams = np.maximum(beams, brace)
        wood = mix((0.25, 0.15, 0.08), (0.38, 0.24, 0.13), valueNoise(rng, SIZE, (8, 64)))
        wall = mix(wall, wood, beams)
        dwall = mix(dwall, (0.03, 0.02, 0.05), beams)
        dwall = _glow(dwall, (0.5, 0.15, 0.6), beams * smooth(0.7, 0.9, grain))
    x0, y0, x1, y1 = WINDOW
    frame = box(u, v, x0 - 0.035, y0 - 0.03, x1 + 0.035, y1 + 0.03)
    glass = box(u, v, x0, y0, x1, y1)
    bars = np.maximum(box(u, v, 0.49, y0, 0.51, y1, 0.002), box(u, v, x0, 0.56, x1, 0.58, 0.002))
    glassTone = np.clip(0.35 + 0.6 * (v - y0) / (y1 - y0) - 0.25 * (u - x0), 0, 1)
    reflection = smooth(0.0, 0.02, 0.03 - np.abs((u - x0) * 1.2 - (v - y0) * 0.5 - 0.12))
    glassColor = mix((0.12, 0.2, 0.3), (0.45, 0.62, 0.75), glassTone)
    glassColor = glassColor + 0.35 * reflection[..., None]
    sill = box(u, v, x0 - 0.07, y0 - 0.07, x1 + 0.07, y0 - 0.025)
    lintel = box(u, v, x0 - 0.05, y1 + 0.03, x1 + 0.05, y1 + 0.07)
    shutters = np.maximum(box(u, v, x0 - 0.2, y0, x0 - 0.04, y1), box(u, v, x1 + 0.04, y0, x1 + 0.2, y1))
    slats = 0.8 + 0.2 * (np.sin(v * 2 * np.pi * 40) > 0)
    light = mix(wall, np.asarray(shutter) * slats[..., None], shutters)
    light = mix(light, (0.93, 0.92, 0.88), frame)
    light = mix(light, glassColor, glass)
    light = mix(light, (0.15, 0.14, 0.13), bars)
    light = mix(light, (0.7, 0.68, 0.62), np.maximum(sill, lintel))
    # Under the sill the wall darkens where rain runs off.
    light = light * (1 - 0.12 * box(u, v, x0, 0.0, x1, y0 - 0.07, 0.05))[..., None]
    flicker = fbm(rng, SIZE, 4, 3)
    warm = mix((1.0, 0.55, 0.15), (1.0, 0.85, 0.45), flicker * glassTone)
    dark = mix(dwall, np.asarray(dshutter) * slats[..., None], shutters)
    dark = mix(dark, (0.05, 0.03, 0.08), frame)
    dark = mix(dark, warm * 1.1, glass)
    dark = mix(dark, (0.05, 0.03, 0.08), bars)
    dark = mix(dark, (0.2, 0.12, 0.3), np.maximum(sill, lintel))
    # Light spilling from the window onto the wall around it.
    halo = smooth(0.25, 0.0, np.maximum(np.abs(u - 0.5) - 0.2, 0) + np.maximum(np.abs(v - 0.53) - 0.23, 0))
    dark = _glow(dark, (0.45, 0.2, 0.05), halo * (1 - frame))
    return light, dark


def hall(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    mortar, tone = _bricks(rng, u, v, 8, 2)
    grain = fbm(rng, SIZE, 8, 5)
    wall = mix((0.62, 0.6, 0.55), (0.8, 0.77, 0.7), tone * 0.5 + grain * 0.5)
    wall = mix((0.45, 0.43, 0.4), wall, mortar)
    dwall = mix((0.08, 0.08, 0.16), (0.16, 0.16, 0.28), tone * 0.5 + grain * 0.5)
    dwall = mix((0.2, 0.6, 0.8), dwall, mortar)
    arch = ((u - 0.5) ** 2 / 0.17 ** 2 + (v - 0.72) ** 2 / 0.17 ** 2) < 1.0
    win = ((np.abs(u - 0.5) < 0.17) & (v > 0.2) & ((v < 0.72) | arch)).astype(float)
    rim = ((np.abs(u - 0.5) < 0.2) & (v > 0.17) & ((v < 0.72) | (((u - 0.5) ** 2 + (v - 0.72) ** 2) < 0.2 ** 2)))
    rim = rim.astype(float)
    bars = np.maximum(box(u, v, 0.49, 0.2, 0.51, 0.9, 0.002), box(u, v, 0.3, 0.5, 0.7, 0.52, 0.002)) * win
    glass = mix((0.15, 0.2, 0.28), (0.5, 0.6, 0.7), np.clip((v - 0.2) * 1.4, 0, 1))
    light = mix(wall, (0.88, 0.86, 0.8), rim)
    light = mix(light, glass, win)
    light = mix(light, (0.1, 0.1, 0.1), bars)
    dark = mix(dwall, (0.3, 0.3, 0.45), rim)
    dark = mix(dark, mix((0.2, 0.9, 1.0), (0.8, 1.0, 1.0), fbm(rng, SIZE, 4, 2)), win)
    dark = mix(dark, (0.02, 0.05, 0.08), bars)
    return light, dark


def tiles(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    rows = 8
    row = np.floor(v * rows)
    fv = (v * rows) % 1.0
    uu = u * 6 + 0.5 * (row % 2)
    fu = uu % 1.0
    col = np.floor(uu)
    # Rounded clay tiles: a bulge across each tile and a shadow under the row above.
    bulge = np.sin(fu * np.pi) ** 0.6
    lap = smooth(0.0, 0.25, fv)
    tone = ((row * 11 + col * 5) * 0.618) % 1.0
    grain = fbm(rng, SIZE, 16, 3)
    clay = mix((0.55, 0.22, 0.12), (0.78, 0.38, 0.2), tone * 0.6 + grain * 0.4)
    light = clay * (0.55 + 0.45 * bulge * lap)[..., None]
    dclay = mix((0.18, 0.05, 0.25), (0.32, 0.1, 0.4), tone * 0.6 + grain * 0.4)
    dark = dclay * (0.5 + 0.5 * bulge * lap)[..., None]
    dark = _glow(dark, (0.6, 0.2, 0.9), (1 - smooth(0.0, 0.06, fv)) * 0.6)
    return light, dark


def slate(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    rows = 10
    row = np.floor(v * rows)
    fv = (v * rows) % 1.0
    uu = u * 8 + 0.5 * (row % 2)
    fu = uu % 1.0
    tone = ((row * 7 + np.floor(uu) * 3) * 0.618) % 1.0
    grain = fbm(rng, SIZE, 16, 4)
    edge = np.minimum(np.minimum(fu, 1 - fu) * 3, smooth(0.0, 0.15, fv))
    base = mix((0.22, 0.25, 0.3), (0.4, 0.43, 0.5), tone * 0.6 + grain * 0.4)
    light = base * (0.6 + 0.4 * smooth(0.0, 0.12, edge))[..., None]
    dbase = mix((0.04, 0.03, 0.08), (0.12, 0.08, 0.2), tone * 0.6 + grain * 0.4)
    dark = _glow(dbase, (0.3, 0.4, 1.0), (1 - smooth(0.0, 0.1, edge)) * 0.35)
    return light, dark


def _grain(rng, planks):
    u, v = coords(SIZE)
    board = np.floor(u * planks)
    streak = valueNoise(rng, SIZE, (4, 96))
    rings = np.sin((streak * 6 + board * 1.7) * np.pi * 2) * 0.5 + 0.5
    gap = smooth(0.0, 0.04, np.minimum((u * planks) % 1.0, 1 - (u * planks) % 1.0))
    tone = (board * 0.618) % 1.0
    return rings, gap, tone


def wood(seed):
    rng = generator(seed)
    rings, gap, tone = _grain(rng, 4)
    light = mix((0.36, 0.22, 0.12), (0.58, 0.4, 0.24), rings * 0.5 + tone * 0.5) * (0.6 + 0.4 * gap)[..., None]
    dark = mix((0.08, 0.04, 0.1), (0.2, 0.1, 0.22), rings * 0.5 + tone * 0.5) * (0.6 + 0.4 * gap)[..., None]
    return light, dark


def door(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    rings, gap, tone = _grain(rng, 5)
    plank = mix((0.38, 0.18, 0.08), (0.55, 0.28, 0.12), rings * 0.5 + tone * 0.5) * (0.6 + 0.4 * gap)[..., None]
    frame = 1 - box(u, v, 0.07, 0.0, 0.93, 0.94)
    hinges = np.maximum(box(u, v, 0.07, 0.2, 0.5, 0.24), box(u, v, 0.07, 0.72, 0.5, 0.76))
    handle = ((u - 0.8) ** 2 + (v - 0.45) ** 2) < 0.03 ** 2
    pane = box(u, v, 0.3, 0.78, 0.7, 0.9)
    light = mix(plank, (0.3, 0.3, 0.3), hinges)
    light = mix(light, (0.85, 0.7, 0.2), handle.astype(float))
    light = mix(light, (0.35, 0.45, 0.55), pane)
    light = mix(light, (0.75, 0.72, 0.66), frame)
    dplank = mix((0.05, 0.03, 0.08), (0.14, 0.07, 0.16), rings * 0.5 + tone * 0.5)
    dark = mix(dplank, (0.02, 0.02, 0.03), hinges)
    dark = mix(dark, (1.0, 0.6, 0.2), handle.astype(float))
    dark = mix(dark, (1.0, 0.7, 0.3), pane)
    dark = _glow(dark, (1.0, 0.45, 0.1), (1 - gap) * 0.5 * (1 - frame))
    dark = mix(dark, (0.15, 0.1, 0.22), frame)
    return light, dark


def bark(seed):
    rng = generator(seed)
    streaks = valueNoise(rng, SIZE, (6, 48))
    cracks = smooth(0.35, 0.2, np.abs(valueNoise(rng, SIZE, (4, 24)) - 0.5))
    light = mix((0.22, 0.15, 0.1), (0.42, 0.32, 0.22), streaks) * (1 - 0.5 * cracks)[..., None]
    dark = mix((0.05, 0.03, 0.07), (0.12, 0.06, 0.14), streaks)
    dark = _glow(dark, (0.9, 0.3, 0.7), cracks * 0.6)
    return light, dark


def leaves(seed, conifer=False):
    rng = generator(seed)
    f1, f2, ident = worley(rng, SIZE, 14 if not conifer else 24)
    leaf = 1 - smooth(0.25, 0.55, f1)
    tone = (ident * 0.618) % 1.0
    low = fbm(rng, SIZE, 4, 3)
    if conifer:
        a, b = (0.08, 0.22, 0.12), (0.18, 0.38, 0.2)
        da, db = (0.03, 0.05, 0.15), (0.08, 0.14, 0.32)
    else:
        a, b = (0.16, 0.34, 0.1), (0.42, 0.62, 0.2)
        da, db = (0.2, 0.04, 0.3), (0.5, 0.12, 0.55)
    light = mix(a, b, tone * 0.5 + low * 0.5) * (0.45 + 0.55 * leaf)[..., None]
    dark = mix(da, db, tone * 0.5 + low * 0.5) * (0.4 + 0.6 * leaf)[..., None]
    sparkle = smooth(0.985, 1.0, valueNoise(rng, SIZE, 96))
    dark = _glow(dark, (0.6, 1.0, 0.9) if conifer else (1.0, 0.7, 1.0), sparkle * 2.0)
    return light, dark


def stone(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    mortar, tone = _bricks(rng, u, v, 5, 2)
    grain = fbm(rng, SIZE, 10, 5)
    light = mix((0.45, 0.44, 0.42), (0.7, 0.68, 0.64), tone * 0.5 + grain * 0.5)
    light = mix((0.3, 0.29, 0.27), light, mortar)
    dark = mix((0.06, 0.06, 0.14), (0.16, 0.15, 0.3), tone * 0.5 + grain * 0.5)
    dark = mix((0.25, 0.5, 0.9), dark, mortar)
    return light, dark


def water(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    waves = fbm(rng, SIZE, (4, 8), 4)
    ripples = np.sin((v * 12 + waves * 3) * 2 * np.pi) * 0.5 + 0.5
    light = mix((0.12, 0.32, 0.5), (0.35, 0.6, 0.78), waves) + 0.15 * smooth(0.85, 1.0, ripples)[..., None]
    dark = mix((0.1, 0.5, 0.7), (0.4, 0.95, 1.0), waves) + 0.3 * smooth(0.8, 1.0, ripples)[..., None]
    return light, dark


def lantern(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    frame = 1 - box(u, v, 0.12, 0.12, 0.88, 0.88)
    cross = np.maximum(box(u, v, 0.48, 0.0, 0.52, 1.0), box(u, v, 0.0, 0.48, 1.0, 0.52))
    flame = smooth(0.5, 0.0, np.hypot(u - 0.5, (v - 0.45) * 0.8))
    glass = mix((0.85, 0.75, 0.4), (1.0, 0.95, 0.7), flame)
    light = mix(glass, (0.12, 0.12, 0.12), np.maximum(frame, cross))
    dark = mix(mix((0.9, 0.4, 1.0), (1.0, 0.95, 1.0), flame), (0.05, 0.02, 0.08), np.maximum(frame, cross))
    return light, dark


def awning(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    stripe = (np.floor(u * 8) % 2).astype(float)
    weave = 0.9 + 0.1 * valueNoise(rng, SIZE, 64)
    light = mix((0.8, 0.15, 0.12), (0.95, 0.92, 0.85), stripe) * weave[..., None]
    dark = mix((0.35, 0.05, 0.45), (0.05, 0.03, 0.08), stripe) * weave[..., None]
    dark = _glow(dark, (0.5, 0.2, 0.6), stripe * 0.0 + (1 - stripe) * 0.2)
    return light, dark


def goods(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    f1, _, ident = worley(rng, SIZE, 6)
    fruit = 1 - smooth(0.35, 0.45, f1)
    kind = ident % 3
    colors = np.array([(0.8, 0.12, 0.1), (0.95, 0.6, 0.1), (0.5, 0.7, 0.15)])
    shine = smooth(0.25, 0.0, f1)
    body = colors[kind] * (0.6 + 0.5 * shine)[..., None]
    crate = mix((0.45, 0.3, 0.16), (0.6, 0.42, 0.24), valueNoise(rng, SIZE, (4, 32)))
    light = mix(crate, body, fruit)
    dcolors = np.array([(1.0, 0.3, 0.9), (0.4, 1.0, 0.9), (0.9, 1.0, 0.4)])
    dark = mix(crate * 0.2, dcolors[kind] * (0.5 + 0.6 * shine)[..., None], fruit)
    return light, dark


def clock(seed):
    u, v = coords(SIZE)
    r = np.hypot(u - 0.5, v - 0.5)
    a = np.arctan2(v - 0.5, u - 0.5)
    face = r < 0.44
    rim = (r >= 0.44) & (r < 0.49)
    ticks = (np.abs(((a / (2 * np.pi) * 12) + 0.5) % 1.0 - 0.5) < 0.06) & (r > 0.34) & (r < 0.42)

    def hand(angle, length, width):
        d = np.array([np.cos(angle), np.sin(angle)])
        t = (u - 0.5) * d[0] + (v - 0.5) * d[1]
        n = np.abs(-(u - 0.5) * d[1] + (v - 0.5) * d[0])
        return (t > -0.03) & (t < length) & (n < width)

    hands = hand(np.radians(90 - 300), 0.22, 0.02) | hand(np.radians(90 - 60), 0.34, 0.012)
    light = np.zeros(SIZE + (3,)) + np.array((0.5, 0.48, 0.44))
    light[face] = (0.95, 0.93, 0.86)
    light[rim] = (0.75, 0.6, 0.2)
    light[ticks | hands] = (0.1, 0.1, 0.1)
    dark = np.zeros(SIZE + (3,)) + np.array((0.1, 0.1, 0.2))
    dark[face] = (0.3, 1.0, 0.6)
    dark[rim] = (0.6, 0.2, 0.9)
    dark[ticks | hands] = (0.02, 0.05, 0.03)
    return light, dark


def sail(seed):
    rng = generator(seed)
    u, v = coords(SIZE)
    lattice = np.maximum(1 - box(u, v, 0.06, 0.0, 0.94, 1.0), (np.abs(((v * 6) % 1.0) - 0.5) > 0.46).astype(float))
    cloth = mix((0.82, 0.78, 0.68), (0.95, 0.92, 0.85), valueNoise(rng, SIZE, 32))
    light = mix(cloth, (0.4, 0.28, 0.16), lattice)
    dark = mix((0.25, 0.1, 0.35), (0.05, 0.03, 0.06), lattice)
    return light, dark


# Piece texture name -> maker; seeds fixed per texture.
MAKERS = {
    "grass": lambda: grass(11), "cobble": lambda: cobble(12), "paving": lambda: paving(13),
    "dirt": lambda: dirt(14), "field": lambda: field(15),
    "plaster": lambda: facade(16, "plaster"), "ochre": lambda: facade(17, "ochre"),
    "brick": lambda: facade(18, "brick"), "timber": lambda: facade(19, "timber"),
    "hall": lambda: hall(20), "tiles": lambda: tiles(21), "slate": lambda: slate(22),
    "wood": lambda: wood(23), "door": lambda: door(24), "bark": lambda: bark(25),
    "leaves": lambda: leaves(26), "needles": lambda: leaves(27, conifer=True),
    "stone": lambda: stone(28), "water": lambda: water(29), "lantern": lambda: lantern(30),
    "awning": lambda: awning(31), "goods": lambda: goods(32), "clock": lambda: clock(33),
    "sail": lambda: sail(34),
}
