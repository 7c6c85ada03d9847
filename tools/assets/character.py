"""The townsperson: a low-poly figure with a five-joint skin and its animation clips.

Own space: +Y up, feet at the origin, the front towards +Z, about 0.8 units tall (the
game draws it at scale 4). Joints, parents first: 0 hips (root, a top-level node),
1 chest, 2 head, 3 right arm (-X), 4 left arm (+X).

The game draws a marked person's markers from the skinning matrices of joints 2 and 4
(position and rotation of joint matrix x the turn m), with fixed offsets. At rest a
skinning matrix is whatever the inverse bind matrix makes it, so those two joints are
bound rigidly through an anchor frame A: their inverse bind matrix is (bind world)^-1 x A
and their vertices are stored in A's space. The anchors put the first marker upright
above the head and the second beside the left hand, both facing the camera; they then
follow the head and the arm as they move.
"""
import math

import numpy as np

from glbWriter import ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER, FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT, Glb

JOINT_NAMES = ["hips", "chest", "head", "rightArm", "leftArm"]
PARENTS = [-1, 0, 1, 1, 1]
LOCAL = [(0.0, 0.22, 0.0), (0.0, 0.2, 0.0), (0.0, 0.14, 0.0), (-0.15, 0.08, 0.0), (0.15, 0.08, 0.0)]
CHARACTER_SCALE = 4.0
MARKER_TURN = (-0.5, 0.5, 0.5, 0.5)                       # m of the marker placement, (x, y, z, w)
MARKER_OFFSETS = {2: (1.0, 0.7, 0.0), 4: (1.2, -1.0, 0.0)}
# Where each marker quad's centre should stand at rest, in world units from the feet.
MARKER_CENTRES = {2: (0.0, 3.75, 0.2), 4: (1.15, 1.9, 0.2)}


# --- quaternions (x, y, z, w) ---------------------------------------------------------

def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qaxis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def qx(d):
    return qaxis((1, 0, 0), d)


def qy(d):
    return qaxis((0, 1, 0), d)


def qz(d):
    return qaxis((0, 0, 1), d)


def qmatrix(q):
    x, y, z, w = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def _worldJoints():
    world = []
    for j, parent in enumerate(PARENTS):
        base = np.zeros(3) if parent < 0 else world[parent]
        world.append(base + np.array(LOCAL[j]))
    return world


def anchors():
    """Anchor frames (position, rotation) of the marker joints, in the model's units."""
    r = (-MARKER_TURN[0], -MARKER_TURN[1], -MARKER_TURN[2], MARKER_TURN[3])
    out = {}
    for j, centre in MARKER_CENTRES.items():
        origin = np.array(centre) - np.array((0.5, 0.5, 0.0)) - np.array(MARKER_OFFSETS[j])
        out[j] = (origin / CHARACTER_SCALE, r)
    return out


# --- the figure -------------------------------------------------------------------------

class Figure:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.joints, self.weights = [], [], [], [], []

    def tri(self, pts, uvs, binding, inside):
        """One flat triangle; binding is a list of per-vertex {joint: weight}; the face is
        turned to face away from the point `inside`."""
        p = [np.array(x, float) for x in pts]
        n = np.cross(p[1] - p[0], p[2] - p[0])
        length = np.linalg.norm(n)
        if length == 0:
            return
        n /= length
        if np.dot(n, (p[0] + p[1] + p[2]) / 3 - np.array(inside)) < 0:
            p = [p[0], p[2], p[1]]
            uvs = [uvs[0], uvs[2], uvs[1]]
            binding = [binding[0], binding[2], binding[1]]
            n = -n
        for k in range(3):
            self.positions.append(p[k])
            self.normals.append(n)
            self.uvs.append(uvs[k])
            weights = sorted(binding[k].items(), key=lambda item: -item[1])
            # Slots without weight name joint 0, as glTF asks.
            self.joints.append([j for j, _ in weights] + [0] * (4 - len(weights)))
            self.weights.append([w for _, w in weights] + [0.0] * (4 - len(weights)))

    def quad(self, a, b, c, d, uvs, binding, inside):
        self.tri([a, b, c], [uvs[0], uvs[1], uvs[2]], [binding[0], binding[1], binding[2]], inside)
        self.tri([a, c, d], [uvs[0], uvs[2], uvs[3]], [binding[0], binding[2], binding[3]], inside)


def _ring(center, radius, sides, y):
    out = []
    for i in range(sides + 1):
        phi = -math.pi + 2 * math.pi * i / sides
        out.append((center[0] + radius * math.sin(phi), y, center[2] + radius * math.cos(phi)))
    return out


def _lathe(fig, axisX, axisZ, rings, sides, uRange, vRange, bindingOf):
    """A surface of revolution about a vertical axis through (axisX, axisZ): rings are
    (y, radius) from top to bottom."""
    y0, y1 = rings[0][0], rings[-1][0]
    for k in range(len(rings) - 1):
        (ya, ra), (yb, rb) = rings[k], rings[k + 1]
        top = _ring((axisX, 0, axisZ), ra, sides, ya)
        bottom = _ring((axisX, 0, axisZ), rb, sides, yb)
        va = vRange[0] + (vRange[1] - vRange[0]) * (y0 - ya) / (y0 - y1)
        vb = vRange[0] + (vRange[1] - vRange[0]) * (y0 - yb) / (y0 - y1)
        for i in range(sides):
            ua = uRange[0] + (uRange[1] - uRange[0]) * i / sides
            ub = uRange[0] + (uRange[1] - uRange[0]) * (i + 1) / sides
            inside = (axisX, (ya + yb) / 2, axisZ)
            fig.quad(top[i], top[i + 1], bottom[i + 1], bottom[i], [(ua, va), (ub, va), (ub, vb), (ua, vb)],
                     [bindingOf(ya), bindingOf(ya), bindingOf(yb), bindingOf(yb)], inside)


def _cap(fig, axisX, axisZ, y, radius, sides, uv, binding, below):
    ring = _ring((axisX, 0, axisZ), radius, sides, y)
    centre = (axisX, y, axisZ)
    inside = (axisX, y + (0.1 if below else -0.1), axisZ)
    for i in range(sides):
        fig.tri([centre, ring[i], ring[i + 1]], [uv, uv, uv], [binding] * 3, inside)


def _limb(fig, top, bottom, r0, r1, sides, uRange, vRange, binding):
    """A tapered prism from top to bottom (any direction)."""
    top, bottom = np.array(top, float), np.array(bottom, float)
    axis = bottom - top
    axis /= np.linalg.norm(axis)
    side = np.cross(axis, (0.0, 0.0, 1.0))
    side /= np.linalg.norm(side)
    front = np.cross(side, axis)
    for i in range(sides):
        a0 = -math.pi + 2 * math.pi * i / sides
        a1 = -math.pi + 2 * math.pi * (i + 1) / sides
        d0 = math.sin(a0) * side + math.cos(a0) * front
        d1 = math.sin(a1) * side + math.cos(a1) * front
        ua = uRange[0] + (uRange[1] - uRange[0]) * i / sides
        ub = uRange[0] + (uRange[1] - uRange[0]) * (i + 1) / sides
        fig.quad(top + r0 * d0, top + r0 * d1, bottom + r1 * d1, bottom + r1 * d0,
                 [(ua, vRange[0]), (ub, vRange[0]), (ub, vRange[1]), (ua, vRange[1])], [binding] * 4,
                 (top + bottom) / 2)


def _ball(fig, centre, radius, uv, binding, squash=(1.0, 1.0, 1.0)):
    t = (1.0 + math.sqrt(5.0)) / 2.0
    verts = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
             (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
             (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
             (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    norm = math.sqrt(1 + t * t)
    pts = [np.array(centre) + radius * np.array(v) / norm * np.array(squash) for v in verts]
    for a, b, c in faces:
        fig.tri([pts[a], pts[b], pts[c]], [uv] * 3, [binding] * 3, centre)


def _head(fig, binding):
    centre = np.array((0.0, 0.665, 0.0))
    radius, lons, lats = 0.115, 10, 6
    grid = []
    for k in range(lats + 1):
        theta = math.pi * k / lats
        row = []
        for i in range(lons + 1):
            phi = -math.pi + 2 * math.pi * i / lons
            row.append(centre + radius * np.array((math.sin(theta) * math.sin(phi), math.cos(theta),
                                                   math.sin(theta) * math.cos(phi) * 0.95)))
        grid.append(row)
    for k in range(lats):
        va, vb = 0.375 * k / lats, 0.375 * (k + 1) / lats
        for i in range(lons):
            ua, ub = i / lons, (i + 1) / lons
            a, b, c, d = grid[k][i], grid[k][i + 1], grid[k + 1][i + 1], grid[k + 1][i]
            if k == 0:
                fig.tri([a, c, d], [((ua + ub) / 2, va), (ub, vb), (ua, vb)], [binding] * 3, centre)
            elif k == lats - 1:
                fig.tri([a, b, d], [(ua, va), (ub, va), ((ua + ub) / 2, vb)], [binding] * 3, centre)
            else:
                fig.quad(a, b, c, d, [(ua, va), (ub, va), (ub, vb), (ua, vb)], [binding] * 4, centre)
    # A little nose, in the skin colour.
    tip = centre + np.array((0.0, -0.02, radius + 0.03))
    base = [centre + np.array((dx, dy, radius * 0.85)) for dx, dy in ((-0.022, -0.045), (0.022, -0.045), (0.0, 0.01))]
    for i in range(3):
        fig.tri([base[i], base[(i + 1) % 3], tip], [(0.6875, 0.8125)] * 3, [binding] * 3, centre)


def buildFigure():
    fig = Figure()
    hips, chest = {0: 1.0}, {1: 1.0}
    head, rightArm, leftArm = {2: 1.0}, {3: 1.0}, {4: 1.0}

    def torsoBinding(y):
        if y <= 0.2:
            return hips
        if y < 0.4:
            return {0: 0.5, 1: 0.5}
        return chest

    torso = [(0.565, 0.045), (0.53, 0.09), (0.47, 0.125), (0.4, 0.13), (0.3, 0.13), (0.2, 0.15), (0.15, 0.16)]
    _lathe(fig, 0.0, 0.0, torso, 10, (0.0, 1.0), (0.375, 0.75), torsoBinding)
    _cap(fig, 0.0, 0.0, 0.15, 0.16, 10, (0.25, 0.74), hips, below=True)
    _head(fig, head)
    for sign, binding in ((-1, rightArm), (1, leftArm)):
        shoulder = (sign * 0.13, 0.5, 0.0)
        wrist = (sign * 0.19, 0.3, 0.02)
        _limb(fig, shoulder, wrist, 0.042, 0.032, 6, (0.0, 0.5), (0.75, 0.875), binding)
        _ball(fig, (sign * 0.195, 0.285, 0.025), 0.038, (0.5625, 0.8125), binding)
        _limb(fig, (sign * 0.065, 0.2, 0.0), (sign * 0.065, 0.03, 0.0), 0.05, 0.042, 6, (0.0, 0.5), (0.875, 1.0), hips)
        _ball(fig, (sign * 0.065, 0.03, 0.035), 0.05, (0.5625, 0.9375), hips, squash=(0.9, 0.6, 1.5))
    return fig


# --- skinning data ------------------------------------------------------------------

def _matrix(translation, rotation=(0, 0, 0, 1)):
    m = np.eye(4)
    m[:3, :3] = qmatrix(rotation)
    m[:3, 3] = translation
    return m


def skinData(fig):
    """Positions and normals as stored (anchored joints in their anchor's space) and the
    inverse bind matrices."""
    world = _worldJoints()
    anchor = anchors()
    ibm = []
    for j in range(5):
        bindInverse = _matrix(-world[j])
        if j in anchor:
            p, r = anchor[j]
            ibm.append(bindInverse @ _matrix(p, r))
        else:
            ibm.append(bindInverse)
    positions = np.array(fig.positions)
    normals = np.array(fig.normals)
    joints = np.array(fig.joints)
    for j, (p, r) in anchor.items():
        rows = joints[:, 0] == j
        back = qmatrix(r).T
        positions[rows] = (positions[rows] - p) @ back.T
        normals[rows] = normals[rows] @ back.T
    return positions, normals, ibm


# --- animation ----------------------------------------------------------------------

def _pose(clip, p):
    """Hips translation and the five joints' rotations at phase p of a clip (0 to 1)."""
    s, c = math.sin(2 * math.pi * p), math.cos(2 * math.pi * p)
    s2, c2 = math.sin(4 * math.pi * p), math.cos(4 * math.pi * p)
    lift = 0.0
    rot = [(0, 0, 0, 1)] * 5
    if clip == "idle":
        lift = 0.004 * (1 - c) / 2
        rot = [qz(1.5 * s), qx(2.0 * s), qmul(qy(8 * math.sin(2 * math.pi * p + 1)), qz(3 * s)),
               qz(-4 - 2 * s), qz(4 + 2 * s)]
    elif clip == "wave":
        lift = 0.004 * (1 - c2) / 2
        rot = [(0, 0, 0, 1), qz(-4), qmul(qy(10), qz(-6 + 3 * s)), qz(-5), qmul(qz(150 + 18 * s2), qx(-10))]
    elif clip == "lookAround":
        rot = [(0, 0, 0, 1), qy(10 * s), qmul(qy(40 * s), qx(-5 + 5 * c)), qz(-4 - 3 * s), qz(4 - 3 * s)]
    elif clip == "work":
        lift = -0.012 * (1 + s) / 2
        rot = [qx(3 * s), qx(14 + 10 * s), qx(12), qmul(qz(-6), qx(-60 - 30 * s)), qmul(qz(6), qx(-60 - 30 * s))]
    elif clip == "walk":
        lift = 0.012 * (1 - c2) / 2
        rot = [qmul(qy(8 * s), qz(7 * s)), qy(-12 * s), qy(4 * s), qmul(qz(-6), qx(30 * s)), qmul(qz(6), qx(-30 * s))]
    elif clip == "cheer":
        lift = 0.03 * (1 - c2) / 2
        rot = [(0, 0, 0, 1), qx(-5), qx(-10), qz(-(135 + 20 * s2)), qz(135 + 20 * s2)]
    elif clip == "marked":
        lift = 0.015 * (1 - c) / 2
        rot = [qz(4 * s), qy(8 * s), qmul(qz(15 * s), qx(8)), qmul(qz(-8), qx(-85 + 6 * s)),
               qz(10 + 4 * s2)]
    return (0.0, LOCAL[0][1] + lift, 0.0), rot


# Clip order as the game indexes them: 3 doing an activity, 4 walking, 6 marked at an activity.
CLIPS = [("idle", 2.0, 21), ("wave", 1.2, 13), ("lookAround", 2.4, 25), ("work", 1.0, 17),
         ("walk", 2.0 / 3.0, 9), ("cheer", 1.0, 13), ("marked", 1.6, 17)]


def buildGlb(texturePng):
    fig = buildFigure()
    positions, normals, ibm = skinData(fig)
    glb = Glb()
    doc = glb.doc
    attributes = {
        "POSITION": glb.accessor(positions, FLOAT, 3, ARRAY_BUFFER, bounds=True),
        "NORMAL": glb.accessor(normals, FLOAT, 3, ARRAY_BUFFER),
        "TEXCOORD_0": glb.accessor(np.array(fig.uvs), FLOAT, 2, ARRAY_BUFFER),
        "JOINTS_0": glb.accessor(np.array(fig.joints), UNSIGNED_BYTE, 4, ARRAY_BUFFER),
        "WEIGHTS_0": glb.accessor(np.array(fig.weights), FLOAT, 4, ARRAY_BUFFER),
    }
    indices = glb.accessor(np.arange(len(fig.positions)), UNSIGNED_SHORT, 1, ELEMENT_ARRAY_BUFFER)
    image = glb.view(texturePng)
    doc["images"] = [{"bufferView": image, "mimeType": "image/png"}]
    doc["samplers"] = [{"magFilter": 9729, "minFilter": 9987, "wrapS": 33071, "wrapT": 33071}]
    doc["textures"] = [{"sampler": 0, "source": 0}]
    doc["materials"] = [{"name": "townsperson", "pbrMetallicRoughness": {
        "baseColorTexture": {"index": 0}, "metallicFactor": 0.0, "roughnessFactor": 1.0}}]
    doc["meshes"] = [{"name": "bonhomme", "primitives": [
        {"attributes": attributes, "indices": indices, "material": 0, "mode": 4}]}]
    ibmColumns = np.array([m.T.reshape(-1) for m in ibm])
    doc["skins"] = [{"name": "bonhommeSkin", "inverseBindMatrices": glb.accessor(ibmColumns, FLOAT, 16),
                     "joints": [1, 2, 3, 4, 5], "skeleton": 1}]
    nodes = [{"name": "bonhomme", "mesh": 0, "skin": 0}]
    for j in range(5):
        node = {"name": JOINT_NAMES[j], "translation": list(LOCAL[j])}
        children = [1 + k for k in range(5) if PARENTS[k] == j]
        if children:
            node["children"] = children
        nodes.append(node)
    doc["nodes"] = nodes
    doc["scenes"] = [{"nodes": [0, 1]}]
    doc["scene"] = 0
    animations = []
    for name, duration, keys in CLIPS:
        times = np.array([duration * k / (keys - 1) for k in range(keys)], dtype=np.float32)
        inputAccessor = glb.accessor(times, FLOAT, 1, bounds=True)
        poses = [_pose(name, k / (keys - 1)) for k in range(keys)]
        # Periodic poses: the last key repeats the first exactly, closing the loop.
        poses[-1] = poses[0]
        samplers, channels = [], []
        translations = np.array([p[0] for p in poses], dtype=np.float64)
        samplers.append({"input": inputAccessor, "output": glb.accessor(translations, FLOAT, 3),
                         "interpolation": "LINEAR"})
        channels.append({"sampler": 0, "target": {"node": 1, "path": "translation"}})
        for j in range(5):
            rotations = np.array([p[1][j] for p in poses], dtype=np.float64)
            rotations /= np.linalg.norm(rotations, axis=1)[:, None]
            samplers.append({"input": inputAccessor, "output": glb.accessor(rotations, FLOAT, 4),
                             "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 1 + j, "path": "rotation"}})
        animations.append({"name": name, "samplers": samplers, "channels": channels})
    doc["animations"] = animations
    return glb.bytes()
