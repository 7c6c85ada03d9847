"""Where everything of Lissmere stands: streets, the square, houses, props, the walking
loop and the activity places. World units, z up, ground at z = 0; the playable town
covers 0 to 400 on x and y (the camera stays inside [5, 395])."""
import math

import numpy as np

SEED = 1897

# Street lines of the town grid: position -> carriageway width.
LINES = {60: 10, 130: 8, 200: 12, 270: 8, 340: 10}
RING = (60, 340)
SQUARE = (168, 232)
FOUNTAIN = (200.0, 200.0)
TOWN_HALL = (208, 234, 252, 254)          # x0, y0, x1, y1; faces the square
TOWER = (224, 232, 236, 244)
PARK_BLOCK = (3, 1)                         # block column and row left to trees and benches
WORLD = (-500.0, 900.0)                     # the ground reaches this far; hills stand beyond

# The walking loop, corner by corner, along street centre lines (around the fountain's
# east side), closed back to the first point.
LOOP = [(60, 60), (130, 60), (200, 60), (200, 130), (200, 186), (211, 190), (214, 200),
        (232, 200), (270, 200), (340, 200), (340, 270), (340, 340), (270, 340), (200, 340),
        (130, 340), (60, 340), (60, 270), (60, 200), (60, 130)]
NODE_SPACING = 30.0


class Rect:
    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)

    def overlaps(self, other, margin=0.0):
        return (self.x0 < other.x1 + margin and other.x0 < self.x1 + margin and
                self.y0 < other.y1 + margin and other.y0 < self.y1 + margin)

    def contains(self, x, y):
        return self.x0 <= x <= self.x1 and self.y0 <= y <= self.y1


class Plan:
    def __init__(self):
        self.ground = []      # (Rect, kind), earlier entries win
        self.houses = []      # dicts
        self.props = []       # (kind, dict)
        self.trees = []       # (x, y, kind, size)
        self.nodes = []       # (x, y)
        self.activities = []  # dict: x, y, node, wait
        self.taken = []       # Rect of everything standing


def _streets(plan):
    lo, hi = RING[0] - LINES[RING[0]] / 2, RING[1] + LINES[RING[1]] / 2
    plan.ground.append((Rect(*((SQUARE[0], SQUARE[0], SQUARE[1], SQUARE[1]))), "paving"))
    plan.ground.append((Rect(TOWN_HALL[0] - 2, SQUARE[1], TOWN_HALL[2] + 2, TOWN_HALL[1]), "paving"))
    for line, width in LINES.items():
        h = width / 2
        if line in RING:
            plan.ground.append((Rect(lo, line - h, hi, line + h), "cobble"))
            plan.ground.append((Rect(line - h, lo, line + h, hi), "cobble"))
        else:
            plan.ground.append((Rect(RING[0], line - h, RING[1], line + h), "cobble"))
            plan.ground.append((Rect(line - h, RING[0], line + h, RING[1]), "cobble"))
    # Country lanes leave the town on the main axes and towards the mill.
    for a, b in ((WORLD[0], lo), (hi, WORLD[1])):
        plan.ground.append((Rect(a, 196, b, 204), "dirt"))
        plan.ground.append((Rect(196, a, 204, b), "dirt"))
    plan.ground.append((Rect(24, 296, lo, 304), "dirt"))
    plan.ground.append((Rect(hi, 256, 356, 262), "dirt"))


def _fields(plan, rng):
    # Patchwork of fields outside the ring, clear of the lanes.
    spots = []
    for gx in range(-8, 18):
        for gy in range(-8, 18):
            x0, y0 = gx * 50.0, gy * 50.0
            r = Rect(x0 + 2, y0 + 2, x0 + 48, y0 + 48)
            if Rect(-10, -10, 410, 410).overlaps(r):
                continue
            if math.hypot(x0 + 25 - 200, y0 + 25 - 200) > 560:
                continue
            if rng.random() < 0.55:
                spots.append(r)
    for r in spots:
        plan.ground.append((r, "field"))
    plan.fields = spots


def _blocks():
    keys = sorted(LINES)
    blocks = []
    for i in range(4):
        for j in range(4):
            x0 = keys[i] + LINES[keys[i]] / 2
            x1 = keys[i + 1] - LINES[keys[i + 1]] / 2
            y0 = keys[j] + LINES[keys[j]] / 2
            y1 = keys[j + 1] - LINES[keys[j + 1]] / 2
            blocks.append(((i, j), Rect(x0, y0, x1, y1)))
    return blocks


def _free(plan, rect, margin=0.5):
    return not any(rect.overlaps(t, margin) for t in plan.taken)


STYLES = ["plaster", "plaster", "ochre", "brick", "timber", "ochre", "brick", "plaster", "timber"]


def _house(plan, rng, rect, front, kind=None):
    """Adds a house on rect whose door side faces `front` ('s', 'n', 'w' or 'e')."""
    storeys = int(rng.choice([1, 2, 2, 2, 3]))
    style = kind or str(rng.choice(STYLES))
    roof = "slate" if style in ("brick",) and rng.random() < 0.6 else str(rng.choice(["tiles", "tiles", "slate"]))
    width = rect.x1 - rect.x0 if front in "sn" else rect.y1 - rect.y0
    bays = int(round(width / 5))
    plan.houses.append({
        "rect": rect, "front": front, "storeys": storeys, "style": style, "roof": roof,
        "door": int(rng.integers(0, bays)), "chimney": rng.random() < 0.7,
        "ridgeAlongFront": rng.random() < 0.75, "tint": float(rng.uniform(0.9, 1.0)),
    })
    plan.taken.append(rect)


def _row(plan, rng, block, side):
    """Houses along one side of a block, their fronts on the street."""
    b = block
    along = (b.x1 - b.x0) if side in "sn" else (b.y1 - b.y0)
    t = float(rng.uniform(0.0, 3.0))
    while t < along - 9.5:
        width = float(rng.choice([10, 10, 15, 15, 20]))
        depth = float(rng.choice([10, 10, 15]))
        width = min(width, 5 * math.floor((along - t) / 5))
        if width < 10:
            break
        if side == "s":
            r = Rect(b.x0 + t, b.y0, b.x0 + t + width, b.y0 + depth)
        elif side == "n":
            r = Rect(b.x0 + t, b.y1 - depth, b.x0 + t + width, b.y1)
        elif side == "w":
            r = Rect(b.x0, b.y0 + t, b.x0 + depth, b.y0 + t + width)
        else:
            r = Rect(b.x1 - depth, b.y0 + t, b.x1, b.y0 + t + width)
        if _free(plan, r):
            _house(plan, rng, r, side)
            t += width + float(rng.choice([0, 0, 0, 2, 3, 5]))
        else:
            t += 5.0


def _houses(plan, rng):
    hall = Rect(*TOWN_HALL)
    plan.taken.append(Rect(SQUARE[0] - 2, SQUARE[0] - 2, SQUARE[1] + 2, SQUARE[1] + 2))
    plan.taken.append(hall)
    plan.taken.append(Rect(*TOWER))
    for key, block in _blocks():
        if key == PARK_BLOCK:
            plan.park = block
            continue
        for side in rng.permutation(["s", "n", "w", "e"]):
            _row(plan, rng, block, str(side))


def _loopNodes(plan):
    pts = LOOP + [LOOP[0]]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        length = math.hypot(bx - ax, by - ay)
        steps = max(1, int(math.ceil(length / NODE_SPACING)))
        for k in range(steps):
            f = k / steps
            # Kept to map precision so the game reads back the very points planned here.
            plan.nodes.append((round((ax + (bx - ax) * f) * 5) / 5, round((ay + (by - ay) * f) * 5) / 5))


def _nearestNode(plan, x, y):
    """The nearest path node that no activity has claimed yet: a node leads to one place."""
    used = {a["node"] for a in plan.activities}
    free = [i for i in range(len(plan.nodes)) if i not in used]
    return min(free, key=lambda i: math.hypot(plan.nodes[i][0] - x, plan.nodes[i][1] - y))


def _activity(plan, x, y, wait, node=None):
    if node is None:
        node = _nearestNode(plan, x, y)
    plan.activities.append({"x": round(x * 5) / 5, "y": round(y * 5) / 5, "node": node,
                            "wait": round(wait * 2) / 2})


def _prop(plan, kind, rect=None, **info):
    plan.props.append((kind, info))
    if rect is not None:
        plan.taken.append(rect)


def _square(plan, rng):
    fx, fy = FOUNTAIN
    _prop(plan, "fountain", x=fx, y=fy)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        _prop(plan, "bench", x=fx + 23 * math.cos(r), y=fy + 23 * math.sin(r), angle=r + math.pi / 2)
    for x, y in ((172, 172), (228, 228), (172, 228), (228, 172)):
        _prop(plan, "lamp", x=float(x), y=float(y))
    for x, y in ((180, 222), (222, 180)):
        plan.trees.append((float(x), float(y), "round", 1.0))
    for y in (186.0, 200.0, 214.0):
        _prop(plan, "stall", x=177.0, y=y, angle=0.0, goods=int(rng.integers(0, 3)))
    _prop(plan, "townHall")
    # People of the square: at the fountain's rim, at the stalls, by a bench, at the hall.
    _activity(plan, 193.0, 194.0, 6.0)
    _activity(plan, 181.5, 200.0, 8.0)
    _activity(plan, 219.0, 214.0, 5.0, node=_nearestNode(plan, 214, 200))
    _activity(plan, 230.0, 229.0, 9.0, node=_nearestNode(plan, 232, 200))


def _streetLife(plan, rng):
    # Benches and lamps along the loop, each bench a place to rest.
    spots = [((205.0, 96.0), -math.pi / 2, (200, 90)), ((286.0, 195.0), math.pi, (300, 200)),
             ((300.0, 336.0), math.pi, (300, 340)), ((96.0, 344.0), 0.0, (90, 340)),
             ((56.0, 112.0), math.pi / 2, (60, 110)), ((344.0, 236.0), -math.pi / 2, (340, 240))]
    for (x, y), angle, near in spots:
        _prop(plan, "bench", Rect(x - 2.5, y - 2.5, x + 2.5, y + 2.5), x=x, y=y, angle=angle)
        dx, dy = math.cos(angle - math.pi / 2), math.sin(angle - math.pi / 2)
        _activity(plan, x + 1.6 * dx, y + 1.6 * dy, float(rng.uniform(4, 10)), node=_nearestNode(plan, *near))
    for x, y in ((66, 66), (194, 66), (334, 206), (334, 334), (206, 334), (66, 334), (66, 206), (194, 134)):
        _prop(plan, "lamp", x=float(x), y=float(y))


def _outskirts(plan, rng):
    _prop(plan, "well", Rect(125, 42, 135, 52), x=130.0, y=47.0)
    _activity(plan, 130.0, 51.5, 7.0, node=_nearestNode(plan, 130, 60))
    _prop(plan, "woodpile", Rect(40, 190, 50, 210), x=45.0, y=200.0)
    _activity(plan, 51.0, 204.0, 10.0, node=_nearestNode(plan, 60, 200))
    _prop(plan, "windmill", Rect(16, 290, 34, 310), x=24.0, y=300.0)
    _activity(plan, 34.0, 298.0, 8.0, node=_nearestNode(plan, 60, 300))
    _prop(plan, "pond", Rect(354, 236, 392, 284), x=374.0, y=260.0, radius=16.0)
    _activity(plan, 357.5, 259.0, 12.0, node=_nearestNode(plan, 340, 260))
    _prop(plan, "garden", Rect(140, 347, 170, 365), x0=140.0, y0=347.0, x1=170.0, y1=365.0)
    _activity(plan, 150.0, 347.0, 9.0, node=_nearestNode(plan, 150, 340))
    _activity(plan, 67.0, 53.5, 6.0, node=_nearestNode(plan, 60, 60))
    _prop(plan, "cart", Rect(62, 44, 72, 52), x=67.0, y=47.0)
    # The park block: trees, a path of benches and a pair of strollers' spots.
    p = plan.park
    for k in range(3):
        x = p.x0 + 12 + k * 18
        _prop(plan, "bench", Rect(x - 2.5, p.y1 - 8, x + 2.5, p.y1 - 4), x=x, y=p.y1 - 6.0, angle=math.pi)
    _activity(plan, p.x0 + 30, p.y1 - 3.0, 7.0, node=_nearestNode(plan, p.x0 + 30, 200))


def _trees(plan, rng):
    inner = Rect(2, 2, 398, 398)
    streets = [r for r, kind in plan.ground if kind in ("cobble", "paving", "dirt")]
    fields = getattr(plan, "fields", [])

    def clear(x, y, radius):
        spot = Rect(x - radius, y - radius, x + radius, y + radius)
        if any(spot.overlaps(r) for r in streets) or any(spot.overlaps(r) for r in fields):
            return False
        if any(spot.overlaps(t, 0.5) for t in plan.taken):
            return False
        return all(math.hypot(x - tx, y - ty) > radius + 2.0 for tx, ty, _, _ in plan.trees)

    # Gardens inside the blocks, the park, then the countryside out to the hills.
    for _, block in _blocks():
        for _ in range(40):
            x, y = rng.uniform(block.x0, block.x1), rng.uniform(block.y0, block.y1)
            if clear(x, y, 3.0):
                plan.trees.append((float(x), float(y), str(rng.choice(["round", "round", "round", "cone"])),
                                   float(rng.uniform(0.8, 1.2))))
    for _ in range(1400):
        x, y = rng.uniform(-420, 820), rng.uniform(-420, 820)
        if inner.contains(x, y) and rng.random() < 0.2:
            continue
        if math.hypot(x - 200, y - 200) > 620:
            continue
        if clear(x, y, 4.0):
            plan.trees.append((float(x), float(y), str(rng.choice(["round", "cone", "cone"])),
                               float(rng.uniform(0.9, 1.5))))


def makePlan():
    rng = np.random.default_rng(SEED)
    plan = Plan()
    _streets(plan)
    _fields(plan, rng)
    _loopNodes(plan)
    _houses(plan, rng)
    _square(plan, rng)
    _streetLife(plan, rng)
    _outskirts(plan, rng)
    _trees(plan, rng)
    return plan
