"""Geometry of Lissmere from its plan: one mesh per texture (a town piece)."""
import math

from meshBuilder import Mesh, rotationX, rotationY
import townPlan

STOREY = 6.0           # wall texture: one storey high
BAY = 5.0              # and one window bay wide
OVERHANG = 0.7
GROUND_TILE = {"grass": 10.0, "cobble": 6.0, "paving": 8.0, "dirt": 10.0, "field": 16.0}


class Pieces:
    def __init__(self):
        self.meshes = {}

    def __getitem__(self, key):
        if key not in self.meshes:
            self.meshes[key] = Mesh()
        return self.meshes[key]


def _shade(tint, factor=1.0):
    return (tint * factor, tint * factor, tint * factor)


# --- ground and hills -------------------------------------------------------------

def _ground(pieces, plan):
    lo, hi = townPlan.WORLD
    xs, ys = {lo, hi}, {lo, hi}
    for r, _ in plan.ground:
        for x in (r.x0, r.x1):
            xs.add(min(max(x, lo), hi))
        for y in (r.y0, r.y1):
            ys.add(min(max(y, lo), hi))
    xs, ys = sorted(xs), sorted(ys)

    def kindAt(x, y):
        for r, kind in plan.ground:
            if r.contains(x, y):
                return kind
        return "grass"

    for j in range(len(ys) - 1):
        y0, y1 = ys[j], ys[j + 1]
        run = None
        for i in range(len(xs) - 1):
            x0, x1 = xs[i], xs[i + 1]
            kind = kindAt((x0 + x1) / 2, (y0 + y1) / 2)
            if run and run[0] == kind:
                run[2] = x1
                continue
            if run:
                pieces[run[0]].flat(run[1], y0, run[2], y1, 0.0, GROUND_TILE[run[0]])
            run = [kind, x0, x1]
        pieces[run[0]].flat(run[1], y0, run[2], y1, 0.0, GROUND_TILE[run[0]])


def _hillHeight(angle, step):
    # A fixed skyline of a few rolling waves, higher with every ring outwards.
    wave = (0.55 + 0.25 * math.sin(3 * angle + 0.7) + 0.15 * math.sin(7 * angle + 2.1)
            + 0.08 * math.sin(13 * angle + 0.3))
    return [0.0, 18.0, 55.0, 95.0, 70.0][step] * wave


def _hills(pieces, plan):
    lo, hi = townPlan.WORLD
    cx = cy = (lo + hi) / 2
    half = (hi - lo) / 2
    angles = sorted({i * 2 * math.pi / 96 for i in range(96)} | {math.pi / 4 + k * math.pi / 2 for k in range(4)})
    rings = [0.0, 70.0, 180.0, 320.0, 520.0]
    grid = []
    for a in angles:
        c, s = math.cos(a), math.sin(a)
        edge = half / max(abs(c), abs(s))
        grid.append([(cx + (edge + d) * c, cy + (edge + d) * s, _hillHeight(a, k)) for k, d in enumerate(rings)])
    grid.append(grid[0])
    mesh = pieces["grass"]
    for i in range(len(angles)):
        for k in range(len(rings) - 1):
            a, b = grid[i][k], grid[i + 1][k]
            c, d = grid[i + 1][k + 1], grid[i][k + 1]
            shade = [(0.95 - 0.12 * kk,) * 3 for kk in (k, k, k + 1, k + 1)]
            uvs = [(p[0] / 14.0, p[1] / 14.0) for p in (a, b, c, d)]
            mesh.polygon([a, c, b], [uvs[0], uvs[2], uvs[1]], colors=[shade[0], shade[2], shade[1]])
            mesh.polygon([a, d, c], [uvs[0], uvs[3], uvs[2]], colors=[shade[0], shade[3], shade[2]])


# --- houses ---------------------------------------------------------------------------

def _localHouse(pieces, width, depth, house):
    """A house in its own frame: front wall on y = 0 facing -y, x from 0 to width."""
    h = house["storeys"] * STOREY
    tint = house["tint"]
    wallMesh = pieces[house["style"]]
    corners = [(0.0, 0.0), (width, 0.0), (width, depth), (0.0, depth)]
    parts = {}

    def part(key):
        parts.setdefault(key, Mesh())
        return parts[key]

    for i in range(4):
        a, b = corners[i], corners[(i + 1) % 4]
        # Lower courses a shade darker, as if weathered.
        lower, upper = _shade(tint, 0.82), _shade(tint)
        part("wall").wall(a, b, 0.0, h, BAY, STOREY, colors=[lower, lower, upper, upper])
    # Stone plinth round the foot of the walls.
    e = 0.12
    plinth = [(-e, -e), (width + e, -e), (width + e, depth + e), (-e, depth + e)]
    for i in range(4):
        part("stone").wall(plinth[i], plinth[(i + 1) % 4], 0.0, 0.8, 4.0, 4.0, _shade(0.9))
    # Gable roof. The ridge runs along x when it follows the front.
    along = house["ridgeAlongFront"]
    span = depth if along else width
    length = width if along else depth
    rise = span * 0.42
    o = OVERHANG
    slope = math.hypot(span / 2 + o, rise + o * rise / (span / 2))
    eaveZ = h - o * rise / (span / 2)
    chimneyAt = None
    # Build for a ridge along local x over [0, length] x [0, span], then turn if needed.
    r = Mesh()
    rt = Mesh()
    x0, x1 = -o, length + o
    ys = [-o, span / 2, span + o]
    zs = [eaveZ, h + rise, eaveZ]
    for side in (0, 1):
        ya, yb = ys[0 + side], ys[1 + side]
        za, zb = zs[0 + side], zs[1 + side]
        if side == 0:
            pts = [(x0, ya, za), (x1, ya, za), (x1, yb, zb), (x0, yb, zb)]
            uvs = [(x0 / 4, 0), (x1 / 4, 0), (x1 / 4, slope / 4), (x0 / 4, slope / 4)]
        else:
            pts = [(x1, yb, zb), (x0, yb, zb), (x0, ya, za), (x1, ya, za)]
            uvs = [(x1 / 4, 0), (x0 / 4, 0), (x0 / 4, slope / 4), (x1 / 4, slope / 4)]
        r.polygon(pts, uvs, _shade(1.0))
    # Boards along the eaves and up the gables give the roof its thickness.
    t = 0.35
    for y, z in ((ys[0], zs[0]), (ys[2], zs[2])):
        a, b = ((x0, y), (x1, y)) if y < 0 else ((x1, y), (x0, y))
        rt.wall(a, b, z - t, z, 2.0, 2.0)
    for x in (x0, x1):
        sign = -1 if x == x0 else 1
        for k in range(2):
            pa = (x, ys[k], zs[k])
            pb = (x, ys[k + 1], zs[k + 1])
            pts = [pa, pb, (pb[0], pb[1], pb[2] - t), (pa[0], pa[1], pa[2] - t)]
            if sign < 0:
                pts = [pts[1], pts[0], pts[3], pts[2]]
            rt.polygon(pts, [(0, 0), (slope / 2, 0), (slope / 2, 0.2), (0, 0.2)])
    # Gable walls (triangles) in the wall texture's plain lower band.
    gable = Mesh()
    for x, flip in ((0.0, True), (length, False)):
        pts = [(x, 0.0, h), (x, span, h), (x, span / 2, h + rise)]
        uvs = [(0.0, 0.02), (span / BAY, 0.02), (span / BAY / 2, 0.26)]
        if flip:
            pts = [pts[1], pts[0], pts[2]]
            uvs = [uvs[1], uvs[0], uvs[2]]
        gable.polygon(pts, uvs, _shade(tint))
    if house["chimney"]:
        cx = length * 0.78
        cy = span * 0.7
        topZ = h + rise + 1.6
        ch = Mesh()
        ch.box(cx - 0.75, cy - 0.75, h, cx + 0.75, cy + 0.75, topZ, 2.0, _shade(0.85))
        chimneyAt = ch
    for mesh, key in ((r, "roof"), (rt, "wood"), (gable, "wall"), (chimneyAt, "stone")):
        if mesh is None:
            continue
        if along:
            part(key).extend(mesh)
        else:
            # Local x becomes -y (from the back towards the front), local y becomes x.
            m = ((0.0, 1.0, 0.0), (-1.0, 0.0, 0.0), (0.0, 0.0, 1.0))
            part(key).extendRotated(mesh, m, (0.0, depth, 0.0))
    # The door, a step before it.
    bay = house["door"]
    cx = (bay + 0.5) * BAY
    dw, dh = 2.8, 4.7
    part("door").polygon([(cx - dw / 2, -0.06, 0.0), (cx + dw / 2, -0.06, 0.0), (cx + dw / 2, -0.06, dh),
                          (cx - dw / 2, -0.06, dh)], [(0, 0), (1, 0), (1, 1), (0, 1)])
    part("stone").box(cx - 1.8, -0.9, 0.0, cx + 1.8, -0.12, 0.28, 2.0, _shade(0.8))
    return parts


def _placeHouse(pieces, house):
    r = house["rect"]
    front = house["front"]
    if front in "sn":
        width, depth = r.x1 - r.x0, r.y1 - r.y0
    else:
        width, depth = r.y1 - r.y0, r.x1 - r.x0
    parts = _localHouse(pieces, width, depth, house)
    # Local frame: front on y = 0 facing -y. Turn it so the front faces the street.
    if front == "s":
        angle, origin = 0.0, (r.x0, r.y0)
    elif front == "n":
        angle, origin = math.pi, (r.x1, r.y1)
    elif front == "e":
        angle, origin = math.pi / 2, (r.x1, r.y0)
    else:
        angle, origin = -math.pi / 2, (r.x0, r.y1)
    keys = {"wall": house["style"], "roof": house["roof"], "wood": "wood", "stone": "stone", "door": "door"}
    for key, mesh in parts.items():
        pieces[keys[key]].extend(mesh, angle, origin[0], origin[1])


# --- the square and its town hall ----------------------------------------------------------

def _townHall(pieces):
    x0, y0, x1, y1 = townPlan.TOWN_HALL
    h = 15.0
    hall = pieces["hall"]
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    for i in range(4):
        hall.wall(corners[i], corners[(i + 1) % 4], 0.0, h, 5.5, 7.5)
    roof = Mesh()
    span, rise = y1 - y0, (y1 - y0) * 0.45
    for pts in ([(x0 - 0.8, y0 - 0.8, h - 0.7), (x1 + 0.8, y0 - 0.8, h - 0.7), (x1 + 0.8, (y0 + y1) / 2, h + rise),
                 (x0 - 0.8, (y0 + y1) / 2, h + rise)],
                [(x1 + 0.8, y1 + 0.8, h - 0.7), (x0 - 0.8, y1 + 0.8, h - 0.7), (x0 - 0.8, (y0 + y1) / 2, h + rise),
                 (x1 + 0.8, (y0 + y1) / 2, h + rise)]):
        slope = math.hypot(span / 2 + 0.8, rise + 0.7)
        roof.polygon(pts, [(pts[0][0] / 4, 0), (pts[1][0] / 4, 0), (pts[1][0] / 4, slope / 4), (pts[0][0] / 4, slope / 4)])
    pieces["slate"].extend(roof)
    for x, flip in ((x0, True), (x1, False)):
        pts = [(x, y0, h), (x, y1, h), (x, (y0 + y1) / 2, h + rise)]
        if flip:
            pts = [pts[1], pts[0], pts[2]]
        hall.polygon(pts, [(0, 0.05), (span / 5.5, 0.05), (span / 11, 0.3)])
    # The clock tower before its front, with a pointed roof and four clock faces.
    tx0, ty0, tx1, ty1 = townPlan.TOWER
    th = 27.0
    tower = [(tx0, ty0), (tx1, ty0), (tx1, ty1), (tx0, ty1)]
    for i in range(4):
        pieces["hall"].wall(tower[i], tower[(i + 1) % 4], 0.0, th, 6.0, 7.5)
    top = th + 13.0
    cx, cy = (tx0 + tx1) / 2, (ty0 + ty1) / 2
    ext = [(tx0 - 0.8, ty0 - 0.8), (tx1 + 0.8, ty0 - 0.8), (tx1 + 0.8, ty1 + 0.8), (tx0 - 0.8, ty1 + 0.8)]
    for i in range(4):
        a, b = ext[i], ext[(i + 1) % 4]
        pieces["slate"].polygon([(a[0], a[1], th - 0.5), (b[0], b[1], th - 0.5), (cx, cy, top)],
                                [(0, 0), (3.4, 0), (1.7, 3.6)])
    size = 4.0
    faces = [((cx - size / 2, ty0 - 0.08), (cx + size / 2, ty0 - 0.08)),
             ((tx1 + 0.08, cy - size / 2), (tx1 + 0.08, cy + size / 2)),
             ((cx + size / 2, ty1 + 0.08), (cx - size / 2, ty1 + 0.08)),
             ((tx0 - 0.08, cy + size / 2), (tx0 - 0.08, cy - size / 2))]
    for a, b in faces:
        pieces["clock"].polygon([(a[0], a[1], 20.5), (b[0], b[1], 20.5), (b[0], b[1], 20.5 + size),
                                 (a[0], a[1], 20.5 + size)], [(0, 0), (1, 0), (1, 1), (0, 1)])
    # A double door in the tower.
    for left in (cx - 2.6, cx):
        pieces["door"].polygon([(left, ty0 - 0.08, 0), (left + 2.6, ty0 - 0.08, 0), (left + 2.6, ty0 - 0.08, 5.8),
                                (left, ty0 - 0.08, 5.8)], [(0, 0), (1, 0), (1, 1), (0, 1)])
    pieces["stone"].box(cx - 4, ty0 - 2.0, 0.0, cx + 4, ty0 - 0.1, 0.35, 2.0, _shade(0.85))


def _fountain(pieces, x, y):
    stone, water = pieces["stone"], pieces["water"]
    stone.prism(x, y, 6.5, 6.5, 0.0, 1.1, 12, 3.0, 3.0, _shade(0.95), top=False)
    stone.prism(x, y, 5.7, 5.7, 1.1, 0.0, 12, 3.0, 3.0, _shade(0.75), top=False)
    for i in range(12):
        a, b = 2 * math.pi * i / 12, 2 * math.pi * (i + 1) / 12
        pts = [(x + 5.7 * math.cos(a), y + 5.7 * math.sin(a), 1.1), (x + 6.5 * math.cos(a), y + 6.5 * math.sin(a), 1.1),
               (x + 6.5 * math.cos(b), y + 6.5 * math.sin(b), 1.1), (x + 5.7 * math.cos(b), y + 5.7 * math.sin(b), 1.1)]
        stone.polygon(pts, [(p[0] / 3, p[1] / 3) for p in pts])
    water.prism(x, y, 5.7, 5.7, 0.85, 0.85, 12, 4.0, 4.0, top=True)
    stone.prism(x, y, 0.9, 0.7, 0.0, 3.4, 8, 2.0, 2.0, _shade(0.9), top=False)
    stone.prism(x, y, 0.7, 2.6, 3.2, 3.9, 10, 2.0, 2.0, _shade(0.95), top=False)
    water.prism(x, y, 2.4, 2.4, 3.8, 3.8, 10, 4.0, 4.0)
    stone.prism(x, y, 0.35, 0.25, 3.8, 5.0, 6, 1.0, 1.0, _shade(0.95))
    stone.blob(x, y, 5.3, 0.5, 0.5, 0.5, 1.0)


def _bench(pieces, x, y, angle):
    wood, stone = Mesh(), Mesh()
    wood.box(-2.0, -0.6, 0.9, 2.0, 0.6, 1.1, 1.0)
    wood.box(-2.0, 0.5, 1.1, 2.0, 0.7, 2.2, 1.0)
    for lx in (-1.7, 1.5):
        stone.box(lx, -0.5, 0.0, lx + 0.25, 0.5, 0.9, 1.0, _shade(0.7))
    pieces["wood"].extend(wood, angle, x, y)
    pieces["stone"].extend(stone, angle, x, y)


def _lamp(pieces, x, y):
    pieces["stone"].box(x - 0.5, y - 0.5, 0.0, x + 0.5, y + 0.5, 0.6, 1.0, _shade(0.7))
    pieces["stone"].prism(x, y, 0.18, 0.14, 0.6, 5.6, 6, 1.0, 2.0, _shade(0.45), top=False)
    pieces["lantern"].box(x - 0.45, y - 0.45, 5.6, x + 0.45, y + 0.45, 6.7, 1.1)
    cap = [(x - 0.6, y - 0.6), (x + 0.6, y - 0.6), (x + 0.6, y + 0.6), (x - 0.6, y + 0.6)]
    for i in range(4):
        a, b = cap[i], cap[(i + 1) % 4]
        pieces["slate"].polygon([(a[0], a[1], 6.7), (b[0], b[1], 6.7), (x, y, 7.5)], [(0, 0), (0.4, 0), (0.2, 0.3)])


def _stall(pieces, x, y, angle, goods):
    wood, canvas, crates = Mesh(), Mesh(), Mesh()
    wood.box(-1.1, -3.0, 0.0, 1.1, 3.0, 2.1, 1.5)
    for px, py in ((-1.2, -3.0), (-1.2, 2.8), (1.0, -3.0), (1.0, 2.8)):
        wood.box(px, py, 0.0, px + 0.2, py + 0.2, 4.6 if px > 0 else 3.8, 1.0)
    canvas.polygon([(1.8, -3.3, 4.4), (1.8, 3.3, 4.4), (-1.6, 3.3, 3.6), (-1.6, -3.3, 3.6)],
                   [(0, 0), (2.2, 0), (2.2, 1), (0, 1)])
    canvas.polygon([(1.8, 3.3, 4.4), (1.8, -3.3, 4.4), (1.8, -3.3, 3.8), (1.8, 3.3, 3.8)],
                   [(2.2, 1), (0, 1), (0, 0.82), (2.2, 0.82)])
    for k in range(3):
        cy = -2.0 + k * 2.0
        crates.box(-0.8, cy - 0.8, 2.1, 0.8, cy + 0.8, 2.7, 1.6)
    pieces["wood"].extend(wood, angle, x, y)
    pieces["awning"].extend(canvas, angle, x, y)
    pieces["goods"].extend(crates, angle, x, y)


def _well(pieces, x, y):
    stone = pieces["stone"]
    stone.prism(x, y, 2.3, 2.3, 0.0, 1.3, 10, 2.5, 2.5, _shade(0.9), top=False)
    stone.prism(x, y, 1.7, 1.7, 1.3, 0.0, 10, 2.5, 2.5, _shade(0.6), top=False)
    for i in range(10):
        a, b = 2 * math.pi * i / 10, 2 * math.pi * (i + 1) / 10
        pts = [(x + 1.7 * math.cos(a), y + 1.7 * math.sin(a), 1.3), (x + 2.3 * math.cos(a), y + 2.3 * math.sin(a), 1.3),
               (x + 2.3 * math.cos(b), y + 2.3 * math.sin(b), 1.3), (x + 1.7 * math.cos(b), y + 1.7 * math.sin(b), 1.3)]
        stone.polygon(pts, [(p[0] / 2, p[1] / 2) for p in pts])
    pieces["water"].prism(x, y, 1.7, 1.7, 0.5, 0.5, 10, 3.0, 3.0, _shade(0.5))
    wood = pieces["wood"]
    for dx in (-2.1, 1.8):
        wood.box(x + dx, y - 0.15, 0.0, x + dx + 0.3, y + 0.15, 4.0, 1.0)
    wood.box(x - 2.1, y - 0.12, 3.0, x + 2.1, y + 0.12, 3.25, 1.0)
    wood.box(x - 0.35, y - 0.35, 2.0, x + 0.35, y + 0.35, 2.7, 0.8)
    roof = pieces["tiles"]
    for sgn in (-1, 1):
        pts = [(x - 2.8, y + sgn * 1.9, 3.7), (x + 2.8, y + sgn * 1.9, 3.7), (x + 2.8, y, 5.0), (x - 2.8, y, 5.0)]
        if sgn > 0:
            pts = [pts[1], pts[0], pts[3], pts[2]]
        roof.polygon(pts, [(0, 0), (1.4, 0), (1.4, 0.6), (0, 0.6)])


def _log(mesh, length, radius, matrix, offset):
    log = Mesh()
    log.prism(0.0, 0.0, radius, radius, -length / 2, length / 2, 7, 1.5, 1.5)
    log.polygon([(radius * math.cos(2 * math.pi * i / 7), radius * math.sin(2 * math.pi * i / 7), -length / 2)
                 for i in reversed(range(7))], [(0.5, 0.5)] * 7, _shade(1.3))
    mesh.extendRotated(log, matrix, offset)


def _woodpile(pieces, x, y):
    along = rotationY(math.pi / 2)
    for row, count in ((0, 5), (1, 4), (2, 3)):
        for k in range(count):
            oy = (k - (count - 1) / 2) * 1.3
            _log(pieces["bark"], 4.0, 0.6, along, (x, y + oy, 0.6 + row * 1.05))
    pieces["wood"].box(x + 2.5, y - 3.5, 0.0, x + 3.3, y - 2.7, 1.2, 1.0)


def _windmill(pieces, x, y):
    pieces["stone"].prism(x, y, 5.5, 3.8, 0.0, 16.0, 10, 4.0, 4.0, _shade(0.95), top=False)
    pieces["tiles"].prism(x, y, 4.4, 0.0, 15.6, 21.0, 10, 4.0, 4.0)
    pieces["door"].polygon([(x + 5.45, y - 1.3, 0.0), (x + 5.45, y + 1.3, 0.0), (x + 4.85, y + 1.2, 4.4),
                            (x + 4.85, y - 1.2, 4.4)], [(0, 0), (1, 0), (1, 1), (0, 1)])
    hub = (x + 4.6, y, 16.5)
    for k in range(4):
        a = math.radians(20 + 90 * k)
        arm, sail = Mesh(), Mesh()
        arm.box(-0.2, -0.2, 0.0, 0.2, 0.2, 12.5, 1.0)
        sail.polygon([(0.0, 0.25, 2.5), (0.0, 2.6, 2.5), (0.0, 2.6, 12.5), (0.0, 0.25, 12.5)],
                     [(0, 0), (1, 0), (1, 4), (0, 4)])
        m = rotationX(a)
        pieces["wood"].extendRotated(arm, m, hub)
        pieces["sail"].extendRotated(sail, m, hub)
    pieces["wood"].box(x + 4.2, y - 0.5, 16.0, x + 5.0, y + 0.5, 17.0, 1.0)


def _pond(pieces, x, y, radius):
    pts, uvs = [], []
    for i in range(20):
        a = 2 * math.pi * i / 20
        rr = radius * (1.0 + 0.08 * math.sin(3 * a) + 0.05 * math.cos(5 * a))
        pts.append((x + rr * math.cos(a), y + rr * 0.75 * math.sin(a), 0.06))
        uvs.append((pts[-1][0] / 8.0, pts[-1][1] / 8.0))
    # The shore bends in and out, so the surface is a fan round the middle.
    centre = (x, y, 0.06)
    for i in range(20):
        a, b = pts[i], pts[(i + 1) % 20]
        pieces["water"].polygon([centre, a, b], [(x / 8.0, y / 8.0), uvs[i], uvs[(i + 1) % 20]])
    for i in range(0, 20, 2):
        p = pts[i]
        s = 0.7 + 0.4 * ((i * 7) % 5) / 5
        pieces["stone"].blob(p[0], p[1], s * 0.55, s, s, s * 0.55, 1.5, _shade(0.85))


def _garden(pieces, x0, y0, x1, y1):
    wood = pieces["wood"]
    for x in range(int(x0), int(x1) + 1, 3):
        for y in (y0, y1):
            wood.box(x - 0.15, y - 0.15, 0.0, x + 0.15, y + 0.15, 1.6, 1.0)
    for y in range(int(y0), int(y1) + 1, 3):
        for x in (x0, x1):
            wood.box(x - 0.15, y - 0.15, 0.0, x + 0.15, y + 0.15, 1.6, 1.0)
    for y in (y0, y1):
        wood.box(x0, y - 0.08, 1.1, x1, y + 0.08, 1.3, 1.0)
    for x in (x0, x1):
        wood.box(x - 0.08, y0, 1.1, x + 0.08, y1, 1.3, 1.0)
    pieces["dirt"].flat(x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5, 0.05, 10.0, _shade(0.8))
    for row in range(4):
        y = y0 + 3.0 + row * (y1 - y0 - 6.0) / 3
        for k in range(int((x1 - x0 - 4) / 2.2)):
            x = x0 + 2.5 + k * 2.2
            pieces["leaves"].blob(x, y, 0.6, 0.8, 0.8, 0.6, 1.5, _shade(0.9 + 0.05 * (k % 3)))


def _cart(pieces, x, y):
    wood = pieces["wood"]
    wood.box(x - 2.5, y - 1.4, 1.2, x + 2.5, y + 1.4, 1.45, 1.2)
    for sy in (-1.4, 1.2):
        wood.box(x - 2.5, y + sy, 1.45, x + 2.5, y + sy + 0.2, 2.4, 1.2)
    wood.box(x + 2.5, y - 0.1, 1.2, x + 5.0, y + 0.1, 1.4, 1.0)
    axle = rotationX(math.pi / 2)
    for sy in (-1.7, 1.7):
        wheel = Mesh()
        wheel.prism(0.0, 0.0, 1.2, 1.2, -0.15, 0.15, 10, 1.0, 1.0)
        pieces["wood"].extendRotated(wheel, axle, (x - 0.5, y + sy, 1.2))
    for k in range(4):
        pieces["goods"].box(x - 2.0 + k * 1.1, y - 0.9, 1.45, x - 1.1 + k * 1.1, y + 0.9, 2.2, 1.6)


def _tree(pieces, x, y, kind, size, index):
    # A stable per-tree wobble so no two crowns are alike.
    def wob(k):
        return 1.0 + 0.18 * math.sin(index * 12.9898 + k * 78.233)

    if kind == "round":
        pieces["bark"].prism(x, y, 0.5 * size, 0.35 * size, 0.0, 4.2 * size, 6, 1.5, 2.0, top=False)
        jitter = [wob(k) for k in range(12)]
        pieces["leaves"].blob(x, y, 6.2 * size, 3.6 * size, 3.6 * size, 3.2 * size, 4.0, _shade(1.0), jitter)
        jitter2 = [wob(k + 20) for k in range(12)]
        ox, oy = 1.6 * size * math.cos(index), 1.6 * size * math.sin(index)
        pieces["leaves"].blob(x + ox, y + oy, 7.6 * size, 2.6 * size, 2.6 * size, 2.4 * size, 4.0, _shade(1.08), jitter2)
    else:
        pieces["bark"].prism(x, y, 0.4 * size, 0.3 * size, 0.0, 2.2 * size, 6, 1.5, 2.0, top=False)
        for k, (r, z0, z1) in enumerate(((3.4, 1.6, 6.5), (2.7, 4.2, 8.8), (1.9, 6.6, 11.0))):
            pieces["needles"].prism(x, y, r * size * wob(k), 0.0, z0 * size, z1 * size, 8, 3.0, 3.0,
                                    _shade(0.85 + 0.08 * k), phase=index + k)


def buildPieces(plan):
    pieces = Pieces()
    _ground(pieces, plan)
    _hills(pieces, plan)
    for house in plan.houses:
        _placeHouse(pieces, house)
    for kind, info in plan.props:
        if kind == "fountain":
            _fountain(pieces, info["x"], info["y"])
        elif kind == "bench":
            _bench(pieces, info["x"], info["y"], info["angle"])
        elif kind == "lamp":
            _lamp(pieces, info["x"], info["y"])
        elif kind == "stall":
            _stall(pieces, info["x"], info["y"], info["angle"], info["goods"])
        elif kind == "townHall":
            _townHall(pieces)
        elif kind == "well":
            _well(pieces, info["x"], info["y"])
        elif kind == "woodpile":
            _woodpile(pieces, info["x"], info["y"])
        elif kind == "windmill":
            _windmill(pieces, info["x"], info["y"])
        elif kind == "pond":
            _pond(pieces, info["x"], info["y"], info["radius"])
        elif kind == "garden":
            _garden(pieces, info["x0"], info["y0"], info["x1"], info["y1"])
        elif kind == "cart":
            _cart(pieces, info["x"], info["y"])
    for index, (x, y, kind, size) in enumerate(plan.trees):
        _tree(pieces, x, y, kind, size, index)
    return pieces.meshes
