#!/usr/bin/env python3
"""Builds every data file the game reads into <dist>/data, the same bytes every run.

  build.py --dist DIR [--shaders DIR] [--font-package FILE] [--stamp FILE]
  build.py --list --dist DIR [--shaders DIR]      prints the files it would write
"""
import argparse
import glob
import os
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import binaryFiles  # noqa: E402
import character  # noqa: E402
import gameFont  # noqa: E402
import languageTexts  # noqa: E402
import markerTextures  # noqa: E402
import mayorPictures  # noqa: E402
import peopleTextures  # noqa: E402
import procedural  # noqa: E402
import townGeometry  # noqa: E402
import townMap  # noqa: E402
import townPlan  # noqa: E402
import townTextures  # noqa: E402

LISSMERE = "data/Lissmere/"
TEXTURES = LISSMERE + "textures/"
TOWN_TEXTURES = TEXTURES + "town/"
FONT_NAME = "PatuaOne-Regular.ttf"
FONT_LICENCE = "PatuaOne-Regular-LICENSE.txt"
# Town pieces in drawing order, each one texture; the dark list reuses the geometry.
PIECES = ["grass", "field", "dirt", "cobble", "paving", "water", "plaster", "ochre", "brick", "timber", "hall",
          "door", "clock", "tiles", "slate", "stone", "wood", "bark", "leaves", "needles", "lantern", "awning",
          "goods", "sail"]
SHADER_PATTERNS = ("*.glsl", "*.hlsl")


def lightTexture(key):
    return TOWN_TEXTURES + "light/" + key + ".png"


def darkTexture(key):
    # The other world's street texture is the game's own "other road".
    return TEXTURES + "otherroad.png" if key == "cobble" else TOWN_TEXTURES + "dark/" + key + ".png"


def shaderFiles(shaderDir):
    found = []
    for pattern in SHADER_PATTERNS:
        found += glob.glob(os.path.join(shaderDir, pattern))
    return sorted(found)


def outputNames(shaderDir):
    names = [LISSMERE + FONT_NAME, LISSMERE + FONT_LICENCE, "data/Corvath/" + FONT_NAME,
             "data/Corvath/" + FONT_LICENCE, LISSMERE + "en", LISSMERE + "fr", LISSMERE + "quad.mesh",
             LISSMERE + "townMesh.dmesh", LISSMERE + "town_light_textures", LISSMERE + "town_dark_textures",
             LISSMERE + "bonhomme.glb", LISSMERE + "work/town.map", TEXTURES + "otherroad.png",
             TEXTURES + "blackpixel.bmp", TEXTURES + "selectorAxe.png", TEXTURES + "selectorAxe2.png"]
    names += [TEXTURES + "maire/maire_%d.png" % k for k in range(1, 7)]
    names += [TEXTURES + name + ".png" for name in peopleTextures.ORDER]
    for i, key in enumerate(PIECES):
        names += [LISSMERE + "town_light_%u.dmesh" % i, LISSMERE + "town_dark_%u.dmesh" % i, lightTexture(key)]
        if key != "cobble":
            names.append(darkTexture(key))
    names += [LISSMERE + "shaders/" + os.path.basename(path) for path in shaderFiles(shaderDir)]
    return names


# --- the parts, each returning {relative path: bytes} --------------------------------

def fontAndTexts(packagePath):
    ttf, licence, source = gameFont.buildFont(packagePath)
    out = {}
    for folder in (LISSMERE, "data/Corvath/"):
        out[folder + FONT_NAME] = ttf
        out[folder + FONT_LICENCE] = licence
    needed = set(map(ord, "0123456789 +-@x/")) | set(map(ord, gameFont.FRENCH_CHARACTERS))
    for language, texts in languageTexts.TEXTS.items():
        points = languageTexts.codePointSet(texts)
        needed |= set(points)
        out[LISSMERE + language] = binaryFiles.languageFile(points, texts)
    missing = gameFont.missingCodePoints(ttf, needed)
    if missing:
        raise SystemExit("the font %s lacks %s" % (source, ", ".join("U+%04X" % c for c in missing)))
    problems = languageTexts.fitProblems(ttf)
    if problems:
        raise SystemExit("texts that do not fit:\n  " + "\n  ".join(problems))
    return out


def quadMesh():
    # The unit quad of the UI panels and the intro picture, in the 2D layout (format 8):
    # the intro's shader reads format 8, and the panels read only its position.
    vertices = []
    for x, y in ((0, 0), (0, 1), (1, 0), (1, 1)):
        vertices += [x, y, x, y, 1, 1, 1, 1]
    return {LISSMERE + "quad.mesh": binaryFiles.meshFile(8, vertices, [0, 2, 1, 1, 2, 3])}


def town():
    plan = townPlan.makePlan()
    meshes = townGeometry.buildPieces(plan)
    unknown = set(meshes) - set(PIECES)
    assert not unknown, unknown
    out = {}
    allVertices, allIndices, base = [], [], 0
    for i, key in enumerate(PIECES):
        vertices, indices = meshes[key].arrays()
        data = binaryFiles.dmeshFile(0, vertices, indices)
        out[LISSMERE + "town_light_%u.dmesh" % i] = data
        out[LISSMERE + "town_dark_%u.dmesh" % i] = data
        allVertices.append(vertices)
        allIndices.append(indices + base)
        base += len(vertices)
    out[LISSMERE + "townMesh.dmesh"] = binaryFiles.dmeshFile(0, np.concatenate(allVertices), np.concatenate(allIndices))
    out[LISSMERE + "town_light_textures"] = binaryFiles.pieceListFile([lightTexture(k) for k in PIECES])
    out[LISSMERE + "town_dark_textures"] = binaryFiles.pieceListFile([darkTexture(k) for k in PIECES])
    out[LISSMERE + "work/town.map"] = townMap.mapText(plan)
    return out


def townTexture(key):
    light, dark = townTextures.MAKERS[key]()
    return {lightTexture(key): procedural.pngBytes(light), darkTexture(key): procedural.pngBytes(dark)}


def people():
    textures = peopleTextures.textures()
    out = {TEXTURES + name + ".png": procedural.pngBytes(px) for name, px in textures.items()}
    out[LISSMERE + "bonhomme.glb"] = character.buildGlb(out[TEXTURES + "bonhomme.png"])
    return out


def markersAndMayor():
    out = {TEXTURES + "selectorAxe.png": procedural.pngBytes(markerTextures.selectorAxe()),
           TEXTURES + "selectorAxe2.png": procedural.pngBytes(markerTextures.selectorAxe2()),
           TEXTURES + "blackpixel.bmp": markerTextures.blackPixelBmp()}
    for k, picture in enumerate(mayorPictures.pictures(), 1):
        out[TEXTURES + "maire/maire_%d.png" % k] = procedural.imagePng(picture)
    return out


def shaders(shaderDir):
    out = {}
    for path in shaderFiles(shaderDir):
        with open(path, "rb") as handle:
            out[LISSMERE + "shaders/" + os.path.basename(path)] = handle.read()
    return out


# --- writing ----------------------------------------------------------------------

def writeAll(dist, files):
    """Each file goes in whole or not at all (a temporary file renamed over it), so a
    reader, or another build writing the same bytes, never sees half a file."""
    for name in sorted(files):
        path = os.path.join(dist, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        handle, temporary = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".building-")
        with os.fdopen(handle, "wb") as out:
            out.write(files[name])
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)


def buildAll(dist, shaderDir, packagePath, jobs=None):
    files = {}
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        tasks = [pool.submit(townTexture, key) for key in PIECES]
        tasks += [pool.submit(town), pool.submit(people), pool.submit(markersAndMayor),
                  pool.submit(fontAndTexts, packagePath), pool.submit(quadMesh)]
        for task in tasks:
            files.update(task.result())
    files.update(shaders(shaderDir))
    expected = set(outputNames(shaderDir))
    assert set(files) == expected, (sorted(set(files) ^ expected))
    writeAll(dist, files)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dist", required=True, help="folder of the programs; data/ goes below it")
    parser.add_argument("--shaders", default=os.path.join(os.path.dirname(__file__), "..", "..", "src", "game", "shaders"))
    parser.add_argument("--font-package", default=gameFont.FONT_PACKAGE)
    parser.add_argument("--stamp", help="file touched after a complete build")
    parser.add_argument("--list", action="store_true", help="print the files a build writes, one per line")
    parser.add_argument("--jobs", type=int, default=None)
    args = parser.parse_args()
    if args.list:
        for name in outputNames(args.shaders):
            print(os.path.join(args.dist, name))
        return
    buildAll(args.dist, args.shaders, args.font_package, args.jobs)
    if args.stamp:
        with open(args.stamp, "w") as handle:
            handle.write("data built\n")


if __name__ == "__main__":
    main()
