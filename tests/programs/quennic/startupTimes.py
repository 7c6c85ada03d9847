#!/usr/bin/env python3
"""Start-up as a player sees it, on the virtual X display of a test session: the
floor program (an empty 1280 x 720 WGL window, one clear, one swap) and Quennic
are started one after the other, RUNS times each, alternating, and each is timed
from the moment it is started until its first picture is on the display: the
floor's clear colour over its client area, Quennic's first intro picture. The
medians and their ratio are printed. Then Quennic with a stopwatch on its start
(PROGRAM) runs once and its breakdown of the start is printed. One start of each
before the timed ones pays for the new Wine session and is not counted.

    startupTimes.py FLOOR PROGRAM --dist DIST --out OUT [--runs N]
"""
import argparse
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True  # no compiled copy of playThrough.py left in the source tree
from playThrough import (HEIGHT, INTRO_BUTTON_TOP_BORDER, INTRO_PICTURE, WIDTH, Failure, check, dark_fraction, key,
                         region, windows_named, x_tree, xdotool)

FLOOR_COLOUR = np.array([51, 153, 229], dtype=np.float32)  # glClearColor(0.2, 0.6, 0.9)
RUN_LIMIT_SECONDS = 120


def floor_shows(shot):
    return float((np.abs(shot - FLOOR_COLOUR).max(axis=2) <= 3).mean()) > 0.9


def intro_shows(shot):
    return region(shot, INTRO_PICTURE).std() > 12 and dark_fraction(shot, INTRO_BUTTON_TOP_BORDER) > 0.8


def grab(left, top):
    png = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True, check=True).stdout
    whole = Image.open(io.BytesIO(png)).convert("RGB")
    return np.asarray(whole.crop((left, top, left + WIDTH, top + HEIGHT)), dtype=np.float32)


def first_picture(folder, program, title, shows, log):
    """Milliseconds from starting `program` until `shows` holds for its client area."""
    started = time.monotonic()
    process = subprocess.Popen(["timeout", "-k", "5", str(RUN_LIMIT_SECONDS), "wine", "./" + program], cwd=folder,
                               stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    try:
        deadline = started + RUN_LIMIT_SECONDS / 2
        window = None
        while True:
            check(process.poll() is None, f"{program} ended before its first picture")
            check(time.monotonic() < deadline, f"no first picture from {program}")
            # The client area moves when the window manager frames the window,
            # and Wine may name more than one X window after the title.
            for candidate in windows_named(title):
                sized = [s for s in x_tree(candidate) if s[0] == WIDTH and s[1] == HEIGHT]
                if sized:
                    window = candidate
                    if shows(grab(sized[0][2], sized[0][3])):
                        return (time.monotonic() - started) * 1000.0
                    break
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
    parser.add_argument("program")
    parser.add_argument("--dist", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if shutil.which("xdotool") is None or not os.environ.get("DISPLAY"):
        print("needs xdotool and an X display (run inside tools/test/session.sh)")
        return 1
    os.makedirs(args.out, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="quennic-startup-")
    try:
        for file in (args.floor, args.program, os.path.join(args.dist, "Quennic.exe")):
            shutil.copy(file, folder)
        os.symlink(os.path.abspath(os.path.join(args.dist, "data")), os.path.join(folder, "data"))
        times = {"floor": [], "Quennic": []}
        with open(os.path.join(args.out, "startup.log"), "w") as log:
            # The first start in a new Wine session pays for the session: not counted.
            first_picture(folder, os.path.basename(args.floor), r"^Tovric floor$", floor_shows, log)
            first_picture(folder, "Quennic.exe", r"\(OpenGL3\.0\)$", intro_shows, log)
            for run in range(args.runs):
                times["floor"].append(first_picture(folder, os.path.basename(args.floor), r"^Tovric floor$",
                                                    floor_shows, log))
                times["Quennic"].append(first_picture(folder, "Quennic.exe", r"\(OpenGL3\.0\)$", intro_shows, log))
                print(f"run {run + 1}: floor {times['floor'][-1]:.0f} ms, Quennic {times['Quennic'][-1]:.0f} ms",
                      flush=True)
            floor, quennic = statistics.median(times["floor"]), statistics.median(times["Quennic"])
            print(f"first picture, median of {args.runs}: floor {floor:.0f} ms "
                  f"({min(times['floor']):.0f}-{max(times['floor']):.0f}), Quennic {quennic:.0f} ms "
                  f"({min(times['Quennic']):.0f}-{max(times['Quennic']):.0f}); ratio {quennic / floor:.2f}")
            first_picture(folder, os.path.basename(args.program), r"\(OpenGL3\.0\)$", intro_shows, log)
        report = os.path.join(folder, "startup.txt")
        check(os.path.isfile(report), "the stopwatch program wrote no report")
        shutil.copy(report, args.out)
        print("Quennic's start, step by step:")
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
