#!/usr/bin/env python3
"""Start-up as a player sees it, on the virtual X display of a test session: the
floor program (an empty 1280 x 720 WGL window, one clear, one swap), Quennic,
Vostrel and Tamblor are started one after the other, RUNS times each, in turn,
and each is timed from the moment it is started until its first picture is on
the display: the floor's clear colour over its client area, the game's first
intro picture. The medians and their ratios to the floor's are printed. Then
each game with a stopwatch on its start (NAME=PROGRAM) runs once and its
breakdown of the start is printed. One start of each before the timed ones pays
for the new Wine session and is not counted.

A program's window counts only once it is viewable, and the screen is read
straight from the X server every few milliseconds. The intro picture is known
by a reference taken from the program's own uncounted start, once the picture
had stood still for a second: a window that shows whatever was on the screen
before it, or its clear colour, is not taken for the picture.

    startupTimes.py FLOOR --stopwatch NAME=PROGRAM... --dist DIST --out OUT [--runs N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True  # no compiled copy of the helpers left in the source tree
from playThrough import (HEIGHT, INTRO_BUTTON_TOP_BORDER, INTRO_PICTURE, WIDTH, Failure, check, dark_fraction,
                         dist_programs, key, program_folder, region, windows_named, x_tree)
from xScreen import XScreen

FLOOR_COLOUR = np.array([51, 153, 229], dtype=np.float32)  # glClearColor(0.2, 0.6, 0.9)
RUN_LIMIT_SECONDS = 120
# The intro picture matches its reference when its pixels are on average this
# close (of 255): the town behind it may move, the picture itself does not.
REFERENCE_MEAN_DIFFERENCE = 4.0
GAME_TITLES = {"Quennic": r"  \(OpenGL3\.0\)$", "Vostrel": r"  \(DirectX12\)$", "Tamblor": r"  \(DirectX12\)$"}


def floor_shows(shot):
    return float((np.abs(shot - FLOOR_COLOUR).max(axis=2) <= 3).mean()) > 0.9


def intro_shows(shot):
    return region(shot, INTRO_PICTURE).std() > 12 and dark_fraction(shot, INTRO_BUTTON_TOP_BORDER) > 0.8


def matches(reference):
    return lambda shot: float(np.abs(region(shot, INTRO_PICTURE) - reference).mean()) < REFERENCE_MEAN_DIFFERENCE


def client_area(screen, title):
    """(left, top) of the program's viewable 1280 x 720 client area, or None."""
    for candidate in windows_named(title):
        if not screen.viewable(candidate):
            continue
        sized = [s for s in x_tree(candidate) if s[0] == WIDTH and s[1] == HEIGHT]
        if sized:
            return candidate, sized[0][2], sized[0][3]
    return None


def first_picture(screen, folder, program, title, shows, log, settle_seconds=0.0):
    """Milliseconds from starting `program` until `shows` holds for its client
    area, and that picture. With `settle_seconds`, the picture is taken only once
    it has held, unchanged, for that long (for a reference)."""
    started = time.monotonic()
    process = subprocess.Popen(["timeout", "-k", "5", str(RUN_LIMIT_SECONDS), "wine", "./" + program], cwd=folder,
                               stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    window = None
    try:
        deadline = started + RUN_LIMIT_SECONDS / 2
        area = None
        held_since, previous = None, None
        while True:
            check(process.poll() is None, f"{program} ended before its first picture")
            check(time.monotonic() < deadline, f"no first picture from {program}")
            if area is None:
                area = client_area(screen, title)
                if area is None:
                    time.sleep(0.005)
                    continue
                window = area[0]
            shot = screen.grab(area[1], area[2], WIDTH, HEIGHT)
            seen = time.monotonic()
            if not shows(shot):
                held_since = None
                continue
            if settle_seconds <= 0.0:
                return (seen - started) * 1000.0, shot
            if held_since is None or float(np.abs(shot - previous).mean()) > 0.5:
                held_since, previous = seen, shot
            elif seen - held_since >= settle_seconds:
                return (seen - started) * 1000.0, shot
            time.sleep(0.05)
    finally:
        # Closed as a player closes it; the next run starts once it has ended.
        if window is not None:
            key(window, "alt+F4")
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("floor")
    parser.add_argument("--stopwatch", action="append", default=[], help="NAME=PROGRAM: a game with a stopwatch")
    parser.add_argument("--dist", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if shutil.which("xdotool") is None or not os.environ.get("DISPLAY"):
        print("needs xdotool and an X display (run inside tools/test/session.sh)")
        return 1
    os.makedirs(args.out, exist_ok=True)
    screen = XScreen()
    stopwatches = [entry.split("=", 1) for entry in args.stopwatch]
    folder = program_folder(args.dist, "quennic-startup-",
                            dist_programs(args.dist) + [args.floor] + [program for _, program in stopwatches])
    try:
        floor_program = os.path.basename(args.floor)
        with open(os.path.join(args.out, "startup.log"), "w") as log:
            # The first start of each pays for the Wine session and gives the
            # game's reference picture: not counted.
            first_picture(screen, folder, floor_program, r"^Tovric floor$", floor_shows, log)
            shows = {"floor": floor_shows}
            for game, title in GAME_TITLES.items():
                _, picture = first_picture(screen, folder, game + ".exe", title, intro_shows, log, settle_seconds=1.0)
                Image.fromarray(picture.astype(np.uint8)).save(os.path.join(args.out, game + "-reference.png"))
                shows[game] = matches(region(picture, INTRO_PICTURE))

            times = {name: [] for name in shows}
            for run in range(args.runs):
                times["floor"].append(first_picture(screen, folder, floor_program, r"^Tovric floor$",
                                                    floor_shows, log)[0])
                for game, title in GAME_TITLES.items():
                    times[game].append(first_picture(screen, folder, game + ".exe", title, shows[game], log)[0])
                print(f"run {run + 1}: " + ", ".join(f"{name} {values[-1]:.0f} ms" for name, values in times.items()),
                      flush=True)

            floor = statistics.median(times["floor"])
            print(f"first picture, median of {args.runs} (range), ratio to the floor:")
            for name, values in times.items():
                median = statistics.median(values)
                print(f"  {name}: {median:.0f} ms ({min(values):.0f}-{max(values):.0f}), {median / floor:.2f}")
            for game, program in stopwatches:
                report = os.path.join(folder, "startup.txt")
                if os.path.exists(report):
                    os.remove(report)
                first_picture(screen, folder, os.path.basename(program), GAME_TITLES[game], shows[game], log)
                check(os.path.isfile(report), f"{game}'s stopwatch program wrote no report")
                shutil.copy(report, os.path.join(args.out, f"startup-{game}.txt"))
                print(f"{game}'s start, step by step:")
                with open(report) as text:
                    print(text.read(), end="")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
