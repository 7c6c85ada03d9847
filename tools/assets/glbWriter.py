"""A minimal glTF 2.0 binary (.glb) writer: one buffer, tightly packed views."""
import json
import struct

import numpy as np

FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
DTYPES = {FLOAT: "<f4", UNSIGNED_BYTE: "u1", UNSIGNED_SHORT: "<u2", UNSIGNED_INT: "<u4"}


class Glb:
    def __init__(self):
        self.binary = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "Lissmere asset builder"},
                    "buffers": [], "bufferViews": [], "accessors": []}

    def view(self, data, target=None):
        while len(self.binary) % 4:
            self.binary.append(0)
        entry = {"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data)}
        if target is not None:
            entry["target"] = target
        self.binary += data
        self.doc["bufferViews"].append(entry)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, array, componentType, components, target=None, bounds=False):
        array = np.ascontiguousarray(array, dtype=DTYPES[componentType]).reshape(-1, components)
        entry = {"bufferView": self.view(array.tobytes(), target), "componentType": componentType,
                 "count": int(array.shape[0]), "type": TYPES[components]}
        if bounds:
            lo, hi = array.min(axis=0), array.max(axis=0)
            cast = float if componentType == FLOAT else int
            entry["min"] = [cast(x) for x in lo]
            entry["max"] = [cast(x) for x in hi]
        self.doc["accessors"].append(entry)
        return len(self.doc["accessors"]) - 1

    def bytes(self):
        while len(self.binary) % 4:
            self.binary.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.binary)}]
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=True).encode("utf-8")
        text += b" " * (-len(text) % 4)
        total = 12 + 8 + len(text) + 8 + len(self.binary)
        return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text
                + struct.pack("<II", len(self.binary), 0x004E4942) + bytes(self.binary))
