#!/usr/bin/env python3
"""Checks the game data in <dist>/data against what the game relies on, and that a second
run of the builder writes the very same bytes."""
import argparse
import io
import json
import math
import os
import struct
import subprocess
import sys
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "assets")
sys.path.insert(0, TOOL)

import build  # noqa: E402
import character  # noqa: E402
import gameFont  # noqa: E402
import languageTexts  # noqa: E402

ARGS = None
FLOATS = {0: 11, 4: 19, 8: 8}


def read(name):
    with open(os.path.join(ARGS.dist, name), "rb") as handle:
        return handle.read()


def readDmesh(name):
    data = read(name)
    fmt, vertexCount, indexCount, vertexOffset, indexOffset = struct.unpack_from("<IIIii", data)
    floats = FLOATS[fmt]
    vstart, istart = 12 + vertexOffset, 16 + indexOffset
    assert vertexOffset == 0 or 0 <= vstart and vstart + vertexCount * floats * 4 <= len(data), name
    assert indexOffset == 0 or 0 <= istart and istart + indexCount * 4 <= len(data), name
    vertices = np.frombuffer(data, "<f4", vertexCount * floats, vstart).reshape(-1, floats) if vertexCount else None
    indices = np.frombuffer(data, "<u4", indexCount, istart) if indexCount else np.zeros(0, np.uint32)
    return fmt, vertices, indices, len(data) == 20 + (vertexCount * floats + indexCount) * 4


def readPieceList(name):
    data = read(name)
    (count,) = struct.unpack_from("<I", data)
    pos, names = 4, []
    for _ in range(count):
        (length,) = struct.unpack_from("<Q", data, pos)
        names.append(data[pos + 8:pos + 8 + length].decode("utf-8"))
        pos += 8 + length
    return names, pos == len(data)


def readMap(text):
    """The entity blocks of the town map as dicts of their top-level quoted pairs."""
    blocks, depth, start = [], 0, None
    for i, c in enumerate(text):
        if c == "{":
            if depth == 0:
                start = i + 1
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                body = text[start:i]
                pairs = [line.split('"')[1::2] for line in body.splitlines() if line.strip().startswith('"')]
                blocks.append({k: v for k, v in pairs})
    return blocks


def segmentHits(a, b, triangles):
    """Whether the segment a-b crosses any of the triangles (n x 3 x 3)."""
    d = b - a
    e1, e2 = triangles[:, 1] - triangles[:, 0], triangles[:, 2] - triangles[:, 0]
    h = np.cross(d, e2)
    det = np.einsum("ij,ij->i", e1, h)
    ok = np.abs(det) > 1e-9
    inv = np.where(ok, 1.0 / np.where(ok, det, 1.0), 0.0)
    s = a - triangles[:, 0]
    u = np.einsum("ij,ij->i", s, h) * inv
    q = np.cross(s, e1)
    v = (q @ d) * inv
    t = np.einsum("ij,ij->i", e2, q) * inv
    return bool(np.any(ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t > 0) & (t < 1)))


class Files(unittest.TestCase):
    def test_every_file_is_there_and_nothing_more_is_listed(self):
        names = build.outputNames(ARGS.shaders)
        for name in names:
            self.assertTrue(os.path.isfile(os.path.join(ARGS.dist, name)), name)
        self.assertEqual(len(names), len(set(names)))

    def test_a_second_build_writes_the_same_bytes(self):
        scratch = ARGS.scratch
        subprocess.run([sys.executable, os.path.join(TOOL, "build.py"), "--dist", scratch, "--shaders", ARGS.shaders,
                        "--font-package", ARGS.font_package], check=True)
        for name in build.outputNames(ARGS.shaders):
            with open(os.path.join(scratch, name), "rb") as handle:
                self.assertEqual(handle.read(), read(name), name)

    def test_shader_sources_are_copied_as_they_are(self):
        for path in build.shaderFiles(ARGS.shaders):
            with open(path, "rb") as handle:
                self.assertEqual(read("data/Lissmere/shaders/" + os.path.basename(path)), handle.read())


class FontAndTexts(unittest.TestCase):
    def test_font_is_truetype_outlines_with_its_licence_in_both_folders(self):
        from fontTools.ttLib import TTFont
        ttf = read("data/Lissmere/PatuaOne-Regular.ttf")
        font = TTFont(io.BytesIO(ttf))
        self.assertIn("glyf", font)
        self.assertNotIn("CFF ", font)
        self.assertEqual(ttf[:4], b"\0\1\0\0")
        self.assertEqual(read("data/Corvath/PatuaOne-Regular.ttf"), ttf)
        licence = read("data/Lissmere/PatuaOne-Regular-LICENSE.txt")
        self.assertTrue(b"License" in licence or b"LICENSE" in licence)
        self.assertEqual(read("data/Corvath/PatuaOne-Regular-LICENSE.txt"), licence)

    def test_language_files_hold_ten_texts_and_the_code_points_they_draw(self):
        ttf = read("data/Lissmere/PatuaOne-Regular.ttf")
        for language in ("en", "fr"):
            data = read("data/Lissmere/" + language)
            offsets = struct.unpack_from("<11i", data)
            self.assertNotIn(0, offsets)
            target = offsets[0]
            (count,) = struct.unpack_from("<I", data, target)
            points = struct.unpack_from("<%dI" % count, data, target + 4)
            self.assertEqual(list(points), sorted(set(points)))
            texts = []
            for i in range(1, 11):
                start = 4 * i + offsets[i]
                end = data.index(b"\0", start)
                texts.append(data[start:end].decode("utf-8"))
            self.assertEqual(texts, languageTexts.TEXTS[language])
            for number, text in enumerate(texts, 1):
                self.assertEqual(text.count("%"), 1 if number in (4, 5) else 0, (language, number))
                if number in (4, 5):
                    self.assertIn("%d", text)
                self.assertTrue(set(map(ord, text.replace("%d", ""))) <= set(points), (language, number))
            # The game adds these fifteen to the set before it lays anything out.
            extra = [0x2D] + list(range(0x30, 0x3A)) + [0x40, 0x78, 0x2B, 0x2F]
            self.assertEqual(gameFont.missingCodePoints(ttf, list(points) + extra + [0x20]), [])

    def test_font_covers_french_letters(self):
        ttf = read("data/Lissmere/PatuaOne-Regular.ttf")
        self.assertEqual(gameFont.missingCodePoints(ttf, map(ord, gameFont.FRENCH_CHARACTERS)), [])

    def test_texts_fit_their_blocks_at_1280_by_720(self):
        self.assertEqual(languageTexts.fitProblems(read("data/Lissmere/PatuaOne-Regular.ttf")), [])

    def test_fallback_font_converts_to_truetype_and_covers_the_texts(self):
        if not gameFont.fontSources("/nonexistent/package.tgz"):
            self.skipTest("fonts-roboto-slab is not installed")
        from fontTools.ttLib import TTFont
        ttf, licence, source = gameFont.buildFont("/nonexistent/package.tgz")
        font = TTFont(io.BytesIO(ttf))
        self.assertIn("glyf", font)
        self.assertIn("Roboto Slab", source)
        needed = set(map(ord, gameFont.FRENCH_CHARACTERS + "0123456789 +-"))
        for texts in languageTexts.TEXTS.values():
            needed |= set(languageTexts.codePointSet(texts))
        self.assertEqual(gameFont.missingCodePoints(ttf, needed), [])


class Meshes(unittest.TestCase):
    def test_quad_is_the_unit_quad_facing_up(self):
        data = read("data/Lissmere/quad.mesh")
        fmt, v, i = struct.unpack_from("<HII", data)
        self.assertEqual((fmt, v, i), (8, 4, 6))
        self.assertEqual(len(data), 10 + 4 * v * 8 + 4 * i)
        vertices = np.frombuffer(data, "<f4", 32, 10).reshape(4, 8)
        indices = np.frombuffer(data, "<u4", 6, 10 + 128)
        np.testing.assert_array_equal(vertices[:, :2], [[0, 0], [0, 1], [1, 0], [1, 1]])
        np.testing.assert_array_equal(vertices[:, 2:4], vertices[:, :2])
        np.testing.assert_array_equal(indices, [0, 2, 1, 1, 2, 3])

    def test_piece_lists_name_textures_and_meshes_that_exist(self):
        light, lightWhole = readPieceList("data/Lissmere/town_light_textures")
        dark, darkWhole = readPieceList("data/Lissmere/town_dark_textures")
        self.assertTrue(lightWhole and darkWhole)
        self.assertEqual(len(light), len(dark))
        self.assertGreater(len(light), 10)
        for names, look in ((light, "light"), (dark, "dark")):
            for i, name in enumerate(names):
                self.assertLess(len(name.encode()), 512)
                self.assertTrue(name.startswith("data/Lissmere/textures/"))
                self.assertTrue(os.path.isfile(os.path.join(ARGS.dist, name)), name)
                self.assertTrue(os.path.isfile(os.path.join(ARGS.dist, "data/Lissmere/town_%s_%u.dmesh" % (look, i))))
            self.assertFalse(os.path.exists(os.path.join(ARGS.dist, "data/Lissmere/town_%s_%u.dmesh" % (look, len(names)))))

    def test_town_meshes_are_whole_and_the_two_looks_share_their_geometry(self):
        names, _ = readPieceList("data/Lissmere/town_light_textures")
        total = 0
        for i in range(len(names)):
            fmt, vertices, indices, whole = readDmesh("data/Lissmere/town_light_%u.dmesh" % i)
            self.assertEqual(fmt, 0)
            self.assertTrue(whole)
            self.assertEqual(len(indices) % 3, 0)
            self.assertTrue(len(indices) > 0 and indices.max() < len(vertices))
            self.assertGreaterEqual(vertices[:, 2].min(), -0.01)
            normals = vertices[:, 8:11]
            np.testing.assert_allclose(np.linalg.norm(normals, axis=1), 1.0, atol=1e-4)
            _, darkVertices, darkIndices, _ = readDmesh("data/Lissmere/town_dark_%u.dmesh" % i)
            np.testing.assert_array_equal(darkVertices[:, :3], vertices[:, :3])
            np.testing.assert_array_equal(darkIndices, indices)
            total += len(indices)
        fmt, vertices, indices, whole = readDmesh("data/Lissmere/townMesh.dmesh")
        self.assertTrue(whole and fmt == 0)
        self.assertEqual(len(indices), total)
        self.assertLess(indices.max(), len(vertices))

    def test_faces_wind_counter_clockwise_with_their_normals(self):
        _, vertices, indices, _ = readDmesh("data/Lissmere/townMesh.dmesh")
        tri = vertices[indices.reshape(-1, 3), :3].astype(np.float64)
        n = np.cross(tri[:, 1] - tri[:, 0], tri[:, 2] - tri[:, 0])
        stored = vertices[indices.reshape(-1, 3)[:, 0], 8:11]
        big = np.linalg.norm(n, axis=1) > 1e-6
        self.assertTrue(np.all(np.einsum("ij,ij->i", n[big], stored[big]) > 0))


class TownMap(unittest.TestCase):
    def setUp(self):
        self.blocks = readMap(read("data/Lissmere/work/town.map").decode("ascii"))
        self.nodes = [b for b in self.blocks if b.get("classname") == "PathNode"]
        self.activities = [b for b in self.blocks if b.get("classname") == "ActivityNode"]

    @staticmethod
    def position(block):
        # The game reads each origin number v as v / 50 * 10.
        return np.array([float(x) / 50 * 10 for x in block["origin"].split()])

    def test_enough_people_for_a_lively_town(self):
        self.assertGreaterEqual(len(self.nodes), 20)
        self.assertGreaterEqual(len(self.activities), 10)
        self.assertGreaterEqual(2 * len(self.nodes) + len(self.activities), 48)

    def test_nodes_and_activities_link_both_ways(self):
        nodeIds = [n["id"] for n in self.nodes]
        activityIds = [a["id"] for a in self.activities]
        self.assertEqual(len(set(nodeIds)), len(nodeIds))
        for a in self.activities:
            self.assertIn(a["next"], nodeIds)
            back = self.nodes[nodeIds.index(a["next"])]
            self.assertEqual(back.get("neighbourActivity"), a["id"])
            self.assertTrue(2.0 <= float(a["wait"]) <= 15.0)
            self.assertEqual(a["anim"], "3")
        for n in self.nodes:
            if "neighbourActivity" in n:
                self.assertIn(n["neighbourActivity"], activityIds)

    def test_everyone_stays_inside_the_camera_bounds_on_the_ground(self):
        for block in self.nodes + self.activities:
            x, y, z = self.position(block)
            self.assertTrue(5 <= x <= 395 and 5 <= y <= 395 and z == 0, block)

    def test_walks_cross_no_wall_and_stand_on_ground(self):
        _, vertices, indices, _ = readDmesh("data/Lissmere/townMesh.dmesh")
        tri = vertices[indices.reshape(-1, 3), :3].astype(np.float64)
        lift = np.array([0.0, 0.0, 1.5])
        points = [self.position(n) for n in self.nodes]
        walks = [(points[k], points[(k + 1) % len(points)]) for k in range(len(points))]
        ids = [n["id"] for n in self.nodes]
        for a in self.activities:
            walks.append((points[ids.index(a["next"])], self.position(a)))
        for a, b in walks:
            self.assertGreater(np.linalg.norm(b - a), 0.5)
            self.assertFalse(segmentHits(a + lift, b + lift, tri), (a, b))
        for p in points:
            self.assertTrue(segmentHits(p + [0, 0, 0.5], p - [0, 0, 0.5], tri), p)


class Textures(unittest.TestCase):
    def image(self, name):
        return Image.open(io.BytesIO(read("data/Lissmere/textures/" + name)))

    def test_people_textures_are_twelve_rgb_pictures_of_one_size(self):
        for name in ["femme-visible_1", "femme-visible_2", "madame", "madame2", "homme-visible_1",
                     "homme-visible_2", "bucheron", "bonhomme", "femme-invisible_1", "femme-invisible_2",
                     "homme-invisible_1", "homme-invisible_2"]:
            img = self.image(name + ".png")
            self.assertEqual((img.size, img.mode), ((256, 256), "RGB"), name)

    def test_every_town_texture_is_a_power_of_two(self):
        for listName in ("town_light_textures", "town_dark_textures"):
            for name in readPieceList("data/Lissmere/" + listName)[0]:
                img = Image.open(os.path.join(ARGS.dist, name))
                w, h = img.size
                self.assertTrue(w & (w - 1) == 0 and h & (h - 1) == 0, name)
                self.assertIn(img.mode, ("RGB", "RGBA", "L"))

    def test_markers_have_alpha_with_clear_corners(self):
        for name in ("selectorAxe.png", "selectorAxe2.png"):
            img = self.image(name)
            self.assertEqual(img.mode, "RGBA")
            alpha = np.asarray(img)[..., 3]
            self.assertEqual(alpha[0, 0], 0)
            self.assertEqual(alpha.max(), 255)

    def test_mayor_pictures_fit_the_intro_box(self):
        for k in range(1, 7):
            img = self.image("maire/maire_%d.png" % k)
            self.assertEqual((img.size, img.mode), ((1024, 512), "RGB"))

    def test_black_pixel_is_a_24_bit_bmp(self):
        data = read("data/Lissmere/textures/blackpixel.bmp")
        self.assertEqual(data[:2], b"BM")
        width, height, planes, bits, compression, size = struct.unpack_from("<iiHHII", data, 18)
        self.assertEqual((width, height, planes, bits, compression, size), (1, 1, 1, 24, 0, 4))
        self.assertEqual(data[54:57], b"\0\0\0")


class Townsperson(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        data = read("data/Lissmere/bonhomme.glb")
        magic, version, total = struct.unpack_from("<III", data)
        cls.valid = (magic, version, total) == (0x46546C67, 2, len(data))
        length, kind = struct.unpack_from("<II", data, 12)
        cls.doc = json.loads(data[20:20 + length])
        binLength, binKind = struct.unpack_from("<II", data, 20 + length)
        cls.bin = data[28 + length:28 + length + binLength]
        cls.chunks = (kind, binKind)

    def accessor(self, index):
        a = self.doc["accessors"][index]
        view = self.doc["bufferViews"][a["bufferView"]]
        dtype = {5126: "<f4", 5121: "u1", 5123: "<u2", 5125: "<u4"}[a["componentType"]]
        n = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
        out = np.frombuffer(self.bin, dtype, a["count"] * n, view["byteOffset"] + a.get("byteOffset", 0))
        return out.reshape(a["count"], n), a

    def test_file_is_a_binary_gltf_2(self):
        self.assertTrue(self.valid)
        self.assertEqual(self.chunks, (0x4E4F534A, 0x004E4942))
        self.assertEqual(self.doc["asset"]["version"], "2.0")
        self.assertEqual(len(self.doc["buffers"]), 1)

    def test_one_primitive_with_skin_attributes(self):
        meshNodes = [n for n in self.doc["nodes"] if "mesh" in n]
        self.assertEqual(len(meshNodes), 1)
        prims = self.doc["meshes"][meshNodes[0]["mesh"]]["primitives"]
        self.assertEqual(len(prims), 1)
        attributes = prims[0]["attributes"]
        joints, a = self.accessor(attributes["JOINTS_0"])
        self.assertIn(a["componentType"], (5121, 5123))
        weights, _ = self.accessor(attributes["WEIGHTS_0"])
        self.assertTrue(np.all(joints < 5))
        np.testing.assert_allclose(weights.sum(axis=1), 1.0, atol=1e-6)
        positions, p = self.accessor(attributes["POSITION"])
        np.testing.assert_array_equal(p["min"], positions.min(axis=0))
        np.testing.assert_array_equal(p["max"], positions.max(axis=0))
        uvs, _ = self.accessor(attributes["TEXCOORD_0"])
        self.assertTrue(np.all((uvs >= 0) & (uvs <= 1)))

    def test_skin_has_five_joints_parents_first_and_a_top_level_root(self):
        skin = self.doc["skins"][0]
        joints = skin["joints"]
        self.assertEqual(len(joints), 5)
        parentOf = {c: i for i, n in enumerate(self.doc["nodes"]) for c in n.get("children", [])}
        for j, node in enumerate(joints):
            parent = parentOf.get(node)
            if j == 0:
                self.assertIsNone(parent)
                self.assertIn(node, self.doc["scenes"][0]["nodes"])
            else:
                self.assertIn(parent, joints[:j])
        ibm, a = self.accessor(skin["inverseBindMatrices"])
        self.assertEqual(a["count"], 5)

    def rest(self):
        """The figure as the engine poses it at rest: joint world x inverse bind, per vertex."""
        skin = self.doc["skins"][0]
        nodes = self.doc["nodes"]
        parentOf = {c: i for i, n in enumerate(nodes) for c in n.get("children", [])}
        world = {}
        for node in skin["joints"]:
            m = np.eye(4)
            m[:3, 3] = nodes[node].get("translation", [0, 0, 0])
            world[node] = world[parentOf[node]] @ m if node in parentOf else m
        ibm, _ = self.accessor(skin["inverseBindMatrices"])
        skinning = [world[n] @ ibm[j].reshape(4, 4).T for j, n in enumerate(skin["joints"])]
        prim = self.doc["meshes"][0]["primitives"][0]["attributes"]
        positions, _ = self.accessor(prim["POSITION"])
        joints, _ = self.accessor(prim["JOINTS_0"])
        weights, _ = self.accessor(prim["WEIGHTS_0"])
        out = np.zeros((len(positions), 3))
        for k in range(4):
            for j in range(5):
                rows = joints[:, k] == j
                p = np.c_[positions[rows], np.ones(rows.sum())] @ skinning[j].T
                out[rows] += p[:, :3] * weights[rows, k:k + 1]
        return out, skinning

    def test_figure_stands_on_the_origin_and_is_under_a_unit_tall(self):
        rest, _ = self.rest()
        self.assertAlmostEqual(rest[:, 1].min(), 0.0, delta=0.02)
        self.assertTrue(0.5 <= rest[:, 1].max() <= 1.0)
        self.assertLess(np.abs(rest[:, [0, 2]]).max(), 0.4)

    def test_markers_float_above_the_head_and_beside_the_arm(self):
        # The game's placement: joint matrix position x 4 plus the offset turned by r x m.
        rest, skinning = self.rest()
        m = character.qmatrix(character.MARKER_TURN)
        top = rest[:, 1].max() * 4
        centres = {}
        for joint, offset in character.MARKER_OFFSETS.items():
            s = skinning[joint]
            turn = s[:3, :3] @ m
            origin = s[:3, 3] * 4 + turn @ np.array(offset)
            centres[joint] = origin + turn @ np.array([0.5, 0.5, 0.0])
            np.testing.assert_allclose(turn, np.eye(3), atol=1e-5)
        self.assertGreater(centres[2][1] - 0.5, top)
        self.assertLess(abs(centres[2][0]), 0.1)
        self.assertGreater(centres[4][0], 0.5)

    def test_clips_loop_on_evenly_spaced_linear_keys(self):
        animations = self.doc["animations"]
        self.assertGreaterEqual(len(animations), 7)
        self.assertEqual([a["name"] for a in animations[3:7:3]], ["work", "marked"])
        self.assertEqual(animations[4]["name"], "walk")
        for anim in animations:
            counts = set()
            for sampler in anim["samplers"]:
                self.assertEqual(sampler.get("interpolation", "LINEAR"), "LINEAR")
                times, a = self.accessor(sampler["input"])
                self.assertIn("min", a)
                self.assertIn("max", a)
                self.assertGreaterEqual(len(times), 2)
                steps = np.diff(times[:, 0])
                np.testing.assert_allclose(steps, steps[0], rtol=1e-4)
                values, _ = self.accessor(sampler["output"])
                self.assertEqual(len(values), len(times))
                np.testing.assert_array_equal(values[0], values[-1])
                counts.add(len(times))
            self.assertEqual(len(counts), 1)
            targets = [(c["target"]["node"], c["target"]["path"]) for c in anim["channels"]]
            self.assertEqual(len(targets), len(set(targets)))
            self.assertTrue(all(node in self.doc["skins"][0]["joints"] for node, _ in targets))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--dist", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--shaders", required=True)
    parser.add_argument("--font-package", default=gameFont.FONT_PACKAGE)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
