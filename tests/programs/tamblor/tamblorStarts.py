#!/usr/bin/env python3
"""Tamblor's start-up observed from outside, on the virtual X display of a test
session: a copy of dist/ per case, stand-in backend libraries dropped in where the
case needs them, and then the window (title suffix, client size), the exit code
and the stand-ins' own logs, which say whether a library was loaded, what was
called in it with which error mode, and when it was freed.

    tamblorStarts.py CASE --dist DIST --fakes COMPLETE LACKING --out OUT

COMPLETE exports the 35 names the programs call, LACKING all but
drawIndexedInRenderer; both fail initRenderer and log to "<file name>.log".
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "quennic"))
from playThrough import (INTRO_PICTURE, Failure, check, client_screen, region, wait_until, windows_named,  # noqa: E402
                         xdotool)

RUN_LIMIT_SECONDS = 180
GAME_TITLE = "Lissmere, a town of two worlds - by Tovric and Yarlen"
OPENGL_SUFFIX = "  (OpenGL3.0)"
NO_GPF_ERROR_BOX = 0x0002  # SEM_NOGPFAULTERRORBOX


class Tamblor:
    def __init__(self, folder, out, direct3d12=None, cwd=None, path_folder=None):
        """direct3d12: None leaves the system's d3d12.dll as it is, "hidden" takes
        it away, "native-first" makes Wine search for it as Windows does, the
        program's folder first."""
        env = dict(os.environ)
        if direct3d12:
            order = {"hidden": "", "native-first": "n,b"}[direct3d12]
            env["WINEDLLOVERRIDES"] = env.get("WINEDLLOVERRIDES", "") + ";d3d12=" + order
        if path_folder:
            env["WINEPATH"] = path_folder
        self.log = open(os.path.join(out, "tamblor.log"), "w")
        self.process = subprocess.Popen(
            ["timeout", "-k", "5", str(RUN_LIMIT_SECONDS), "wine", os.path.join(folder, "Tamblor.exe")],
            cwd=cwd or folder, env=env, stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.seen_windows = set()

    def running(self):
        return self.process.poll() is None

    def game_windows(self):
        """Windows of the game or message boxes that are there now; each is remembered."""
        found = windows_named("^" + GAME_TITLE.replace(".", r"\.")) + windows_named("^An error occurred$")
        for w in found:
            self.seen_windows.add(xdotool("getwindowname", w, check_result=False))
        return found

    def wait_for_exit(self, seconds):
        """The exit code, watching for windows meanwhile."""
        deadline = time.monotonic() + seconds
        while self.running():
            check(time.monotonic() < deadline, f"Tamblor still runs after {seconds} s")
            self.game_windows()
            time.sleep(0.1)
        return self.process.returncode

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        self.log.close()


def copy_program(dist, parent, without=("Dorrable.dll",)):
    """Tamblor and its libraries in a folder of their own, beside a link to dist/'s data."""
    folder = os.path.join(parent, "program")
    os.makedirs(folder)
    for name in ("Tamblor.exe", "Plenwick.dll", "Dorrable.dll"):
        if name not in without and os.path.isfile(os.path.join(dist, name)):
            shutil.copy(os.path.join(dist, name), folder)
    os.symlink(os.path.abspath(os.path.join(dist, "data")), os.path.join(folder, "data"))
    return folder


def events(library_path):
    """The stand-in's log as (event, error mode) pairs; None when it was never loaded."""
    log = library_path + ".log"
    if not os.path.isfile(log):
        return None
    with open(log) as text:
        return [(name, int(mode)) for name, mode in (line.split() for line in text if line.strip())]


def names(library_path):
    logged = events(library_path)
    return None if logged is None else [name for name, _ in logged]


def opengl_window(game, out):
    """The OpenGL window: title suffix, a 1280 x 720 client area, and the game
    drawing its first intro picture there."""
    def probe():
        check(game.running(), "Tamblor ended before its window appeared")
        for w in game.game_windows():
            if xdotool("getwindowname", w, check_result=False).endswith(OPENGL_SUFFIX):
                return w
        return None

    window = wait_until("the OpenGL window", probe, 90)
    screen = client_screen(window, out)

    def intro_shows():
        check(game.running(), "Tamblor ended before it drew the game")
        shot = screen.grab()
        return shot if region(shot, INTRO_PICTURE).std() > 12 else None

    screen.save(wait_until("the first intro picture", intro_shows, 120), "window")
    return window


def close_normally(game, window):
    xdotool("windowfocus", "--sync", window, check_result=False)
    xdotool("key", "alt+F4")
    code = game.wait_for_exit(30)
    check(code == 0, f"exit code {code} after the window was closed, not 0")


def runs_on_opengl(folder, out, **options):
    game = Tamblor(folder, out, **options)
    try:
        close_normally(game, opengl_window(game, out))
    finally:
        game.stop()


def fails_quietly(folder, out, **options):
    """Exit code 1, and neither a game window nor a message box ever shown."""
    game = Tamblor(folder, out, **options)
    try:
        code = game.wait_for_exit(60)
    finally:
        game.stop()
    check(code == 1, f"exit code {code}, not 1")
    check(not game.seen_windows, f"windows were shown: {sorted(game.seen_windows)}")


def case_opengl_only(work, dist, fakes, out):
    """Plenwick alone beside the program."""
    runs_on_opengl(copy_program(dist, work), out)


def case_no_direct3d12(work, dist, fakes, out):
    """d3d12.dll hidden from the program: Dorrable is not even loaded."""
    folder = copy_program(dist, work)
    dorrable = os.path.join(folder, "Dorrable.dll")
    shutil.copy(fakes["complete"], dorrable)
    runs_on_opengl(folder, out, direct3d12="hidden")
    check(events(dorrable) is None, f"Dorrable was loaded without Direct3D 12: {names(dorrable)}")


def case_opengl_fails_without_direct3d12(work, dist, fakes, out):
    """Without Direct3D 12 a failing initRenderer is final: no second library, no cleanup."""
    folder = copy_program(dist, work)
    plenwick = os.path.join(folder, "Plenwick.dll")
    shutil.copy(fakes["complete"], plenwick)
    fails_quietly(folder, out, direct3d12="hidden")
    called = [name for name in names(plenwick) or [] if name != "detach"]
    check(called == ["attach", "registerWndProc", "initRenderer"], f"the library saw {called}")


def case_dorrable_fails(work, dist, fakes, out):
    """Dorrable's initRenderer fails: its cleanupRenderer runs, it is freed, and
    then Plenwick opens the window."""
    folder = copy_program(dist, work)
    dorrable = os.path.join(folder, "Dorrable.dll")
    shutil.copy(fakes["complete"], dorrable)
    runs_on_opengl(folder, out)
    called = names(dorrable)
    check(called == ["attach", "registerWndProc", "initRenderer", "cleanupRenderer", "detach"],
          f"Dorrable saw {called}")


def case_dorrable_lacks_a_name(work, dist, fakes, out):
    """A Dorrable without one of the 35 names is freed unused, and Plenwick runs."""
    folder = copy_program(dist, work)
    dorrable = os.path.join(folder, "Dorrable.dll")
    shutil.copy(fakes["lacking"], dorrable)
    runs_on_opengl(folder, out)
    check(names(dorrable) == ["attach", "detach"], f"Dorrable saw {names(dorrable)}")


def case_plenwick_lacks_a_name(work, dist, fakes, out):
    """A Plenwick without one of the 35 names is no library: exit code 1."""
    folder = copy_program(dist, work, without=("Dorrable.dll", "Plenwick.dll"))
    plenwick = os.path.join(folder, "Plenwick.dll")
    shutil.copy(fakes["lacking"], plenwick)
    fails_quietly(folder, out)
    check(names(plenwick) == ["attach", "detach"], f"Plenwick saw {names(plenwick)}")


def case_neither_library(work, dist, fakes, out):
    fails_quietly(copy_program(dist, work, without=("Dorrable.dll", "Plenwick.dll")), out)


def case_error_mode(work, dist, fakes, out):
    """No error box while a library loads; after the loads, the mode the process had."""
    folder = copy_program(dist, work)
    dorrable = os.path.join(folder, "Dorrable.dll")
    shutil.copy(fakes["complete"], dorrable)
    runs_on_opengl(folder, out)
    modes = dict(events(dorrable))
    check(modes["attach"] & NO_GPF_ERROR_BOX, f"error mode {modes['attach']} while Dorrable loaded")
    before = modes["attach"] & ~NO_GPF_ERROR_BOX
    for name in ("registerWndProc", "initRenderer"):
        check(modes[name] == before, f"error mode {modes[name]} at {name}, not {before} as before the loads")


def case_planted_libraries(work, dist, fakes, out):
    """Libraries of the same names in the working folder, beside the program or on
    the search path are never loaded in place of the system's or the program's."""
    planted = []

    def plant(folder, name):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        shutil.copy(fakes["complete"], path)
        planted.append(path)

    working = os.path.join(work, "working")
    on_path = os.path.join(work, "on-path")
    # A d3d12.dll beside the program and in the working folder: the system's is probed.
    folder = copy_program(dist, work)
    plant(folder, "d3d12.dll")
    plant(working, "d3d12.dll")
    runs_on_opengl(folder, out, cwd=working, direct3d12="native-first")
    # No Plenwick beside the program: one in the working folder or on the path is not taken.
    os.remove(os.path.join(folder, "Plenwick.dll"))
    plant(working, "Plenwick.dll")
    plant(on_path, "Plenwick.dll")
    fails_quietly(folder, out, cwd=working, path_folder=on_path)
    for path in planted:
        check(events(path) is None, f"{path} was loaded: {names(path)}")


CASES = {
    "opengl-only": case_opengl_only,
    "no-direct3d12": case_no_direct3d12,
    "opengl-fails-without-direct3d12": case_opengl_fails_without_direct3d12,
    "dorrable-fails": case_dorrable_fails,
    "dorrable-lacks-a-name": case_dorrable_lacks_a_name,
    "plenwick-lacks-a-name": case_plenwick_lacks_a_name,
    "neither-library": case_neither_library,
    "error-mode": case_error_mode,
    "planted-libraries": case_planted_libraries,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--dist", required=True)
    parser.add_argument("--fakes", nargs=2, required=True, metavar=("COMPLETE", "LACKING"))
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if shutil.which("xdotool") is None or not os.environ.get("DISPLAY"):
        print("needs xdotool and an X display (run inside tools/test/session.sh)")
        return 1
    check(os.path.isfile(os.path.join(args.dist, "Tamblor.exe")), f"no Tamblor.exe in {args.dist}")
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tamblor-")
    try:
        CASES[args.case](work, args.dist, {"complete": args.fakes[0], "lacking": args.fakes[1]}, args.out)
    except Failure as failure:
        print(f"FAILED: {failure} (output in {args.out})")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"passed (output in {args.out})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
