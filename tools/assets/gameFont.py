"""The game font: Patua One from the npm package, as a TrueType (glyf) file.

Without the package (a machine without npm) a slab-serif face from Debian's
fonts-roboto-slab takes its place under the same file name; Debian ships that one
with CFF outlines, which are turned into quadratic glyf outlines here.
"""
import glob
import io
import os
import tarfile

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

FONT_PACKAGE = "/opt/npm/fontsource-patua-one-5.3.0.tgz"
PACKAGE_WOFF = "package/files/patua-one-latin-400-normal.woff"
PACKAGE_LICENCE = "package/LICENSE"
FALLBACK_PATTERNS = [
    "/usr/share/fonts/truetype/roboto-slab/RobotoSlab-Regular.ttf",
    "/usr/share/fonts/truetype/roboto/slab/RobotoSlab-Regular.ttf",
    "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Regular.otf",
    "/usr/share/fonts/**/RobotoSlab-Regular.*",
]
FALLBACK_LICENCE = "/usr/share/doc/fonts-roboto-slab/copyright"

# Letters and marks a French text may use; the Patua One subset lacks only the capital Y
# with diaeresis, which no French text of ours needs.
FRENCH_CHARACTERS = "àâäæçéèêëîïôöœùûüÿÀÂÄÆÇÉÈÊËÎÏÔÖŒÙÛÜ«»’"


def fontSources(packagePath=FONT_PACKAGE):
    """Files whose change means the font must be made again."""
    if os.path.exists(packagePath):
        return [packagePath]
    found = _fallbackFont()
    return [found] if found else []


def _fallbackFont():
    for pattern in FALLBACK_PATTERNS:
        hits = sorted(glob.glob(pattern, recursive=True))
        if hits:
            return hits[0]
    return None


def buildFont(packagePath=FONT_PACKAGE):
    """Returns (ttf bytes, licence text bytes, description of the source)."""
    if os.path.exists(packagePath):
        with tarfile.open(packagePath, "r:gz") as archive:
            woff = archive.extractfile(PACKAGE_WOFF).read()
            licence = archive.extractfile(PACKAGE_LICENCE).read()
        font = TTFont(io.BytesIO(woff), recalcTimestamp=False)
        font.flavor = None
        source = "Patua One (@fontsource/patua-one 5.3.0)"
    else:
        path = _fallbackFont()
        if path is None:
            raise SystemExit("no game font: neither %s nor fonts-roboto-slab is installed" % packagePath)
        font = TTFont(path, recalcTimestamp=False)
        if "CFF " in font:
            _cffToGlyf(font)
        with open(FALLBACK_LICENCE, "rb") as handle:
            licence = handle.read()
        source = "Roboto Slab (Debian fonts-roboto-slab), standing in for Patua One"
    out = io.BytesIO()
    font.save(out)
    return out.getvalue(), licence, source


def _cffToGlyf(font):
    glyphOrder = font.getGlyphOrder()
    glyphSet = font.getGlyphSet()
    glyphs = {}
    for name in glyphOrder:
        pen = TTGlyphPen(glyphSet)
        glyphSet[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = glyphOrder
    glyf.glyphs = glyphs
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf.compile(font)
    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        if hasattr(glyph, "xMin"):
            hmtx[name] = (hmtx[name][0], glyph.xMin)
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.compile(font)
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = glyphOrder
    font.sfntVersion = "\000\001\000\000"


def missingCodePoints(ttfBytes, codePoints):
    """Code points of the list that the font's cmap does not map, in ascending order."""
    cmap = TTFont(io.BytesIO(ttfBytes)).getBestCmap()
    return sorted(c for c in set(codePoints) if c not in cmap)
