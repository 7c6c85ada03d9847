"""Byte layouts of the game's own data files: meshes, piece lists, language files."""
import struct

import numpy as np

# Slots per vertex of the layouts this tool writes (the engine's table has all 15).
FLOATS_PER_VERTEX = {0: 11, 4: 19, 8: 8}


def meshFile(vertexFormat, vertices, indices):
    """A ".mesh" file: u16 format, u32 vertex count, u32 index count, slots, indices."""
    vertices = np.ascontiguousarray(vertices, dtype="<f4").reshape(-1)
    indices = np.ascontiguousarray(indices, dtype="<u4").reshape(-1)
    floats = FLOATS_PER_VERTEX[vertexFormat]
    assert vertices.size % floats == 0
    head = struct.pack("<HII", vertexFormat, vertices.size // floats, indices.size)
    return head + vertices.tobytes() + indices.tobytes()


def dmeshFile(vertexFormat, vertices, indices):
    """A ".dmesh" file: 20-byte header whose two section offsets count from their own field."""
    vertices = np.ascontiguousarray(vertices, dtype="<f4").reshape(-1)
    indices = np.ascontiguousarray(indices, dtype="<u4").reshape(-1)
    floats = FLOATS_PER_VERTEX[vertexFormat]
    assert vertices.size % floats == 0
    vertexCount = vertices.size // floats
    vertexOffset = 8 if vertexCount else 0
    indexStart = 20 + vertices.size * 4
    indexOffset = indexStart - 16 if indices.size else 0
    head = struct.pack("<IIIii", vertexFormat, vertexCount, indices.size, vertexOffset, indexOffset)
    return head + vertices.tobytes() + indices.tobytes()


def pieceListFile(textureNames):
    """A town piece list: u32 count, then per piece a u64 length and the texture path bytes."""
    out = bytearray(struct.pack("<I", len(textureNames)))
    for name in textureNames:
        raw = name.encode("utf-8")
        assert len(raw) < 512
        out += struct.pack("<Q", len(raw)) + raw
    return bytes(out)


def languageFile(codePoints, texts):
    """Eleven self-relative i32 offsets, the code-point set, then ten NUL-terminated UTF-8 texts."""
    assert len(texts) == 10
    body = bytearray()
    start = 11 * 4
    targets = [start]
    body += struct.pack("<I", len(codePoints))
    body += struct.pack("<%dI" % len(codePoints), *codePoints)
    for text in texts:
        targets.append(start + len(body))
        body += text.encode("utf-8") + b"\0"
    offsets = [target - 4 * i for i, target in enumerate(targets)]
    return struct.pack("<11i", *offsets) + bytes(body)
