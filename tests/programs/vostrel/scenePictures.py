#!/usr/bin/env python3
"""The same scene drawn by two or more programs, compared pixel by pixel.

    scenePictures.py --program NAME=EXE --program NAME=EXE... [--remove FILE...] --dist DIST --out OUT

Each EXE (a picture program linked with one backend or loading one,
pictureHandshake.h) runs in a folder of its own beside DIST's libraries and a
link to DIST's data, on the virtual X display of a test session. When it reports
its frame, its client area is taken from a screenshot of the display and kept as
OUT/NAME.png; then it is asked to close and must end with exit code 0. Each
probe it reports (a pixel and the colour the program worked out for it) must
show that colour within the same 8 levels. Every picture is compared with the
first program's.

With --remove, each FILE (relative to the data folder) is missing from the data
the programs see. The first program then also draws the scene with every file
there: the pixels where its two pictures differ are where the stand-ins for the
missing files show. They must be a few hundred at least, and there too the
pictures must agree within the tolerance below, which a stand-in that is small in
the whole picture could otherwise pass unseen.

The pictures pass when at most 1 % of their pixels differ by more than 8 levels
(of 255) in any channel: the backends rasterise, filter textures and build mip
maps each in their own way, which moves edges and texel blends by a level or a
pixel, while a wrong matrix, depth, texture row order, uniform or blend changes
far more of the picture than that. The difference images OUT/difference-A-B.png
show the pixels over the tolerance in red on a dimmed copy of picture A.
"""
import argparse
import io
import os
import subprocess
import time

import numpy as np
from PIL import Image

from pictureRun import fail, run_picture_program

LEVELS = 8
MOST_DIFFERING = 0.01
# Every picture compared here has many colours in it: far from flat.
LEAST_SPREAD = 20.0
# The pixels where stand-ins for missing files show: enough to judge them by.
LEAST_STAND_IN_PIXELS = 500


def read_report(ready_file):
    """The client area (x, y, width, height) and the probes (x, y, (r, g, b))."""
    lines = [line.split() for line in open(ready_file).read().splitlines() if line.strip()]
    area = tuple(int(v) for v in lines[0])
    probes = [(int(p[0]), int(p[1]), tuple(int(v) for v in p[2:5])) for p in lines[1:]]
    return area, probes


def grab_client(area):
    x, y, width, height = area
    png = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True, check=True).stdout
    whole = Image.open(io.BytesIO(png)).convert("RGB")
    return np.asarray(whole.crop((x, y, x + width, y + height)), dtype=np.int16)


def check_probes(name, picture, probes):
    wrong = []
    for x, y, colour in probes:
        shown = tuple(int(v) for v in picture[y, x])
        if max(abs(a - b) for a, b in zip(shown, colour)) > LEVELS:
            wrong.append(f"({x}, {y}) shows {shown}, not {colour}")
    print(f"{name}: {len(probes) - len(wrong)} of {len(probes)} probes show their colour")
    for line in wrong:
        print("   ", line)
    return not wrong


def run_scene(name, program, dist, out, removed=()):
    def take_picture(process, ready):
        time.sleep(0.5)
        area, probes = read_report(ready)
        picture = grab_client(area)
        Image.fromarray(picture.astype(np.uint8)).save(os.path.join(out, name + ".png"))
        return picture, probes
    return run_picture_program(name, program, dist, out, take_picture, removed)


def scene_picture(name, program, dist, out, removed=()):
    """The program's picture, checked for its size and spread, and whether its probes show."""
    picture, probes = run_scene(name, program, dist, out, removed)
    print(f"{name}: {picture.shape[1]} x {picture.shape[0]}, spread {picture.std():.1f}")
    if picture.shape[:2] != (720, 1280):
        fail(f"{name}'s client area is {picture.shape[1]} x {picture.shape[0]}, not 1280 x 720")
    if picture.std() < LEAST_SPREAD:
        fail(f"{name}'s picture is nearly flat: the scene was not drawn")
    return picture, check_probes(name, picture, probes)


def over_tolerance(a, b):
    return np.abs(a - b).max(axis=2) > LEVELS


def differing_fraction(first, a, second, b, out):
    """The fraction of pixels over the tolerance, shown in OUT/difference-FIRST-SECOND.png."""
    over = over_tolerance(a, b)
    fraction = float(over.mean())
    shown = (a * 0.35).astype(np.uint8)
    shown[over] = (255, 0, 0)
    Image.fromarray(shown).save(os.path.join(out, f"difference-{first}-{second}.png"))
    print(f"{first} against {second}: {fraction * 100:.3f} % of pixels differ by more than {LEVELS} levels "
          f"(at most {MOST_DIFFERING * 100:.0f} % allowed); pictures in {out}")
    return fraction


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", action="append", required=True, help="NAME=EXE, twice or more")
    parser.add_argument("--remove", action="append", default=[], help="a data file the programs do without")
    parser.add_argument("--dist", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if len(args.program) < 2:
        parser.error("two or more programs are compared")
    os.makedirs(args.out, exist_ok=True)

    pictures = []
    probes_shown = True
    for entry in args.program:
        name, program = entry.split("=", 1)
        picture, shown = scene_picture(name, program, args.dist, args.out, args.remove)
        probes_shown = shown and probes_shown
        pictures.append((name, picture))

    first, a = pictures[0]
    stand_ins = None
    if args.remove:
        name, program = args.program[0].split("=", 1)
        whole, _ = scene_picture(name + "-with-every-file", program, args.dist, args.out)
        stand_ins = over_tolerance(a, whole)
        print(f"the stand-ins for {', '.join(args.remove)} show in {int(stand_ins.sum())} pixels")
        if stand_ins.sum() < LEAST_STAND_IN_PIXELS:
            fail("the scene looks much the same without " + ", ".join(args.remove) + ": too little of it stands in view")
    for second, b in pictures[1:]:
        if differing_fraction(first, a, second, b, args.out) > MOST_DIFFERING:
            fail(f"{first} and {second} draw different pictures")
        if stand_ins is not None:
            fraction = float(over_tolerance(a, b)[stand_ins].mean())
            print(f"{first} against {second} where the stand-ins show: {fraction * 100:.3f} % differ")
            if fraction > MOST_DIFFERING:
                fail(f"{second} draws something else than {first} where the stand-ins for the missing files show")
    if not probes_shown:
        fail("a picture does not show the colours worked out for it")


if __name__ == "__main__":
    main()
