"""Triangle meshes in vertex format 0: position, texture coordinates, colour, normal.

Faces are counter-clockwise seen from their front; normals are flat, one per face.
"""
import math

import numpy as np

WHITE = (1.0, 1.0, 1.0)


def _normal(a, b, c):
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2])
    if length == 0.0:
        return (0.0, 0.0, 1.0)
    return (n[0] / length, n[1] / length, n[2] / length)


class Mesh:
    def __init__(self):
        self.rows = []      # 11 floats per vertex
        self.indices = []

    def polygon(self, points, uvs, color=WHITE, colors=None):
        """A flat convex polygon, points counter-clockwise seen from its front."""
        n = _normal(points[0], points[1], points[2])
        base = len(self.rows)
        for i, (p, uv) in enumerate(zip(points, uvs)):
            c = colors[i] if colors else color
            self.rows.append((p[0], p[1], p[2], uv[0], uv[1], c[0], c[1], c[2], n[0], n[1], n[2]))
        for i in range(1, len(points) - 1):
            self.indices += (base, base + i, base + i + 1)

    def wall(self, a, b, z0, z1, uScale, vScale, color=WHITE, u0=0.0, v0=0.0, colors=None):
        """A vertical quad from a to b (seen from its front, a is on the left), texture
        coordinates in world units over the scales."""
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        u1 = u0 + length / uScale
        va, vb = v0 + z0 / vScale, v0 + z1 / vScale
        self.polygon([(a[0], a[1], z0), (b[0], b[1], z0), (b[0], b[1], z1), (a[0], a[1], z1)],
                     [(u0, va), (u1, va), (u1, vb), (u0, vb)], color, colors)

    def flat(self, x0, y0, x1, y1, z, scale, color=WHITE, up=True):
        """A horizontal rectangle, facing up (or down), tiled in world units."""
        pts = [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]
        uvs = [(x0 / scale, y0 / scale), (x1 / scale, y0 / scale), (x1 / scale, y1 / scale), (x0 / scale, y1 / scale)]
        if not up:
            pts.reverse()
            uvs.reverse()
        self.polygon(pts, uvs, color)

    def box(self, x0, y0, z0, x1, y1, z1, scale, color=WHITE, bottom=False, top=True):
        """An axis-aligned box with every face tiled in world units over scale."""
        corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        u = 0.0
        for i in range(4):
            a, b = corners[i], corners[(i + 1) % 4]
            self.wall(a, b, z0, z1, scale, scale, color, u0=u)
            u += math.hypot(b[0] - a[0], b[1] - a[1]) / scale
        if top:
            self.flat(x0, y0, x1, y1, z1, scale, color)
        if bottom:
            self.flat(x0, y0, x1, y1, z0, scale, color, up=False)

    def prism(self, cx, cy, r0, r1, z0, z1, sides, uScale, vScale, color=WHITE, top=True, phase=0.0,
              topColor=None):
        """A cylinder or frustum of `sides` faces around (cx, cy); r1 may be 0 for a cone."""
        ring = []
        for i in range(sides + 1):
            a = phase + 2.0 * math.pi * i / sides
            ring.append((math.cos(a), math.sin(a)))
        circumference = 2.0 * math.pi * max(r0, r1)
        slant = math.hypot(z1 - z0, r1 - r0)
        for i in range(sides):
            (ca, sa), (cb, sb) = ring[i], ring[i + 1]
            ua, ub = circumference * i / sides / uScale, circumference * (i + 1) / sides / uScale
            bottomA, bottomB = (cx + r0 * ca, cy + r0 * sa, z0), (cx + r0 * cb, cy + r0 * sb, z0)
            topA, topB = (cx + r1 * ca, cy + r1 * sa, z1), (cx + r1 * cb, cy + r1 * sb, z1)
            vTop = slant / vScale
            if r1 == 0.0:
                self.polygon([bottomA, bottomB, topA], [(ua, 0.0), (ub, 0.0), ((ua + ub) / 2, vTop)], color)
            else:
                self.polygon([bottomA, bottomB, topB, topA], [(ua, 0.0), (ub, 0.0), (ub, vTop), (ua, vTop)], color)
        if top and r1 > 0.0:
            pts = [(cx + r1 * c, cy + r1 * s, z1) for c, s in ring[:-1]]
            uvs = [(0.5 + 0.5 * c * r1 / uScale, 0.5 + 0.5 * s * r1 / uScale) for c, s in ring[:-1]]
            self.polygon(pts, uvs, topColor or color)

    def blob(self, cx, cy, cz, rx, ry, rz, scale, color=WHITE, jitter=None):
        """A low-poly ellipsoid (an icosahedron), optionally with its corners pushed about."""
        t = (1.0 + math.sqrt(5.0)) / 2.0
        verts = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                 (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
        faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
                 (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
                 (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
        norm = math.sqrt(1 + t * t)
        points = []
        for i, (x, y, z) in enumerate(verts):
            k = jitter[i] if jitter is not None else 1.0
            points.append((cx + rx * x / norm * k, cy + ry * z / norm * k, cz + rz * y / norm * k))
        for a, b, c in faces:
            # The table winds clockwise once y and z swap places; reverse to face out.
            tri = [points[a], points[c], points[b]]
            uvs = [(p[0] / scale + p[2] / scale * 0.5, p[1] / scale + p[2] / scale * 0.5) for p in tri]
            self.polygon(tri, uvs, color)

    def extend(self, other, angle=0.0, dx=0.0, dy=0.0, dz=0.0):
        """Appends another mesh turned by angle about z and moved by (dx, dy, dz)."""
        c, s = math.cos(angle), math.sin(angle)
        base = len(self.rows)
        for r in other.rows:
            x, y = r[0] * c - r[1] * s + dx, r[0] * s + r[1] * c + dy
            nx, ny = r[8] * c - r[9] * s, r[8] * s + r[9] * c
            self.rows.append((x, y, r[2] + dz, r[3], r[4], r[5], r[6], r[7], nx, ny, r[10]))
        self.indices += [i + base for i in other.indices]

    def extendRotated(self, other, matrix, offset):
        """Appends another mesh turned by a 3 x 3 rotation (rows) and moved by offset."""
        base = len(self.rows)
        m = matrix
        for r in other.rows:
            p = [m[i][0] * r[0] + m[i][1] * r[1] + m[i][2] * r[2] + offset[i] for i in range(3)]
            n = [m[i][0] * r[8] + m[i][1] * r[9] + m[i][2] * r[10] for i in range(3)]
            self.rows.append((p[0], p[1], p[2], r[3], r[4], r[5], r[6], r[7], n[0], n[1], n[2]))
        self.indices += [i + base for i in other.indices]

    def arrays(self):
        vertices = np.array(self.rows, dtype=np.float32).reshape(-1, 11)
        return vertices, np.array(self.indices, dtype=np.uint32)


def rotationZ(angle):
    c, s = math.cos(angle), math.sin(angle)
    return ((c, -s, 0.0), (s, c, 0.0), (0.0, 0.0, 1.0))


def rotationX(angle):
    c, s = math.cos(angle), math.sin(angle)
    return ((1.0, 0.0, 0.0), (0.0, c, -s), (0.0, s, c))


def rotationY(angle):
    c, s = math.cos(angle), math.sin(angle)
    return ((c, 0.0, s), (0.0, 1.0, 0.0), (-s, 0.0, c))


def matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))
