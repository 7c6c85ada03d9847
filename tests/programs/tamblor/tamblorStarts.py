#!/usr/bin/env python3
"""Tamblor's start-up observed from outside, on the virtual X display of a test
session: a copy of dist/ per case, stand-in backend libraries dropped in where the
case needs them, and then the window (title suffix, client size) or the message
box of a failed start (its caption and text, read by the message-box reader), the
exit code, the error output and the stand-ins' own logs, which say whether a
library was loaded, what was called in it with which error mode, and when it was
freed.

    tamblorStarts.py CASE --dist DIST --fakes COMPLETE LACKING BOXING --box-reader READER --out OUT

COMPLETE exports the 35 names the programs call, LACKING all but
drawIndexedInRenderer; all three fail initRenderer and log to "<file name>.log",
BOXING (with the 35 names) after showing its own box, as a backend whose window
could not be made does.
READER is the message-box reader, a Windows program run in the same Wine session.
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
from playThrough import (ERROR_CAPTION, INTRO_PICTURE, START_FAILED_TEXT, Failure, check, client_screen,  # noqa: E402
                         read_message_box, region, wait_until, windows_named, xdotool)

RUN_LIMIT_SECONDS = 180
GAME_TITLE = "Lissmere, a town of two worlds - by Tovric and Yarlen"
OPENGL_SUFFIX = "  (OpenGL3.0)"
DIRECT3D12_SUFFIX = "  (DirectX12)"
WINDOW_CREATION_FAILED_TEXT = "Unable to create the Window"
DEVICE_STEP_FAILED = "D3D12CreateDevice( hardwareAdapter.Get(), D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(&internal.device) ) Failed"
DEVICE_REASON = "Direct3D 12 could not start: initRenderer" + DEVICE_STEP_FAILED
NO_GPF_ERROR_BOX = 0x0002  # SEM_NOGPFAULTERRORBOX
# The message-box reader, from the command line.
box_reader = None


class Tamblor:
    def __init__(self, folder, out, direct3d12=None, cwd=None, path_folder=None):
        """direct3d12: None leaves the system's Direct3D 12 as it is, "hidden"
        takes d3d12.dll away, "native-first" makes Wine search for it as Windows
        does, the program's folder first, "no-device" hides Vulkan from Wine's
        d3d12.dll so that it cannot make a device."""
        env = dict(os.environ)
        if direct3d12 in ("hidden", "native-first"):
            order = {"hidden": "", "native-first": "n,b"}[direct3d12]
            env["WINEDLLOVERRIDES"] = env.get("WINEDLLOVERRIDES", "") + ";d3d12=" + order
        elif direct3d12 == "no-device":
            env["VK_ICD_FILENAMES"] = "/nonexistent.json"
        if path_folder:
            env["WINEPATH"] = path_folder
        self.path = os.path.join(folder, "Tamblor.exe")
        self.log_path = os.path.join(out, "tamblor.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            ["timeout", "-k", "5", str(RUN_LIMIT_SECONDS), "wine", self.path],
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


def windows_ending(game, suffix):
    return [w for w in game.game_windows() if xdotool("getwindowname", w, check_result=False).endswith(suffix)]


def game_window(game, out, suffix=OPENGL_SUFFIX):
    """The game's window: title suffix, a 1280 x 720 client area, and the game
    drawing its first intro picture there."""
    def probe():
        check(game.running(), "Tamblor ended before its window appeared")
        found = windows_ending(game, suffix)
        return found[0] if found else None

    window = wait_until(f"the window titled ...{suffix!r}", probe, 90)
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
        close_normally(game, game_window(game, out))
    finally:
        game.stop()


def fails_with_message(folder, out, reasons=(), box_text=START_FAILED_TEXT, **options):
    """The message box of a failed start, read and closed as a player would, then
    exit code 1 (a second box would keep the program from ending); the error
    output says that the start failed and holds each of the reasons, a line each.
    Returns the error output."""
    game = Tamblor(folder, out, **options)
    try:
        caption, text = read_message_box(box_reader, game.path, 120)
        check((caption, text) == (ERROR_CAPTION, box_text), f"the message box says {caption!r}: {text!r}")
        code = game.wait_for_exit(60)
    finally:
        game.stop()
    check(code == 1, f"exit code {code}, not 1")
    with open(game.log_path, errors="replace") as log:
        output = log.read()
    lines = output.splitlines()
    for line in (START_FAILED_TEXT + (":" if reasons else ""),) + tuple(reasons):
        check(line in lines, f"the error output lacks the line {line!r}: {output!r}")
    return output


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
    fails_with_message(folder, out, direct3d12="hidden")
    called = [name for name in names(plenwick) or [] if name != "detach"]
    check(called == ["attach", "registerWndProc", "initRenderer"], f"the library saw {called}")


def case_plenwick_fails_with_direct3d12(work, dist, fakes, out):
    """Direct3D 12 present but no Dorrable: Plenwick is loaded in its place, and
    when its initRenderer fails it is retried once, afresh, before the start ends."""
    folder = copy_program(dist, work, without=("Dorrable.dll", "Plenwick.dll"))
    plenwick = os.path.join(folder, "Plenwick.dll")
    shutil.copy(fakes["complete"], plenwick)
    fails_with_message(folder, out)
    once = ["attach", "registerWndProc", "initRenderer"]
    called = names(plenwick) or []
    check(called[:8] == once + ["cleanupRenderer", "detach"] + once and called[8:] in ([], ["detach"]),
          f"the library saw {called}")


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
    fails_with_message(folder, out, ["Dorrable.dll: missing", "Plenwick.dll: not valid"])
    check(names(plenwick) == ["attach", "detach"], f"Plenwick saw {names(plenwick)}")


def case_no_plenwick_without_direct3d12(work, dist, fakes, out):
    """Without Direct3D 12 only Plenwick is tried: when it is missing, the error
    output names it and never Dorrable, which lies beside the program unloaded."""
    folder = copy_program(dist, work, without=("Dorrable.dll", "Plenwick.dll"))
    dorrable = os.path.join(folder, "Dorrable.dll")
    shutil.copy(fakes["complete"], dorrable)
    output = fails_with_message(folder, out, ["Plenwick.dll: missing"], direct3d12="hidden")
    check("Dorrable" not in output, f"the error output names Dorrable: {output!r}")
    check(events(dorrable) is None, f"Dorrable was loaded without Direct3D 12: {names(dorrable)}")


def case_dorrable_box_then_no_plenwick(work, dist, fakes, out):
    """Dorrable fails with its own box and the retry finds no Plenwick: that box
    is the only one, and the error output still says why the start failed."""
    folder = copy_program(dist, work, without=("Dorrable.dll", "Plenwick.dll"))
    dorrable = os.path.join(folder, "Dorrable.dll")
    shutil.copy(fakes["boxing"], dorrable)
    fails_with_message(folder, out, ["Plenwick.dll: missing"], box_text=WINDOW_CREATION_FAILED_TEXT)
    called = names(dorrable)
    check(called == ["attach", "registerWndProc", "initRenderer", "cleanupRenderer", "detach"],
          f"Dorrable saw {called}")


def case_neither_library(work, dist, fakes, out):
    fails_with_message(copy_program(dist, work, without=("Dorrable.dll", "Plenwick.dll")), out,
                       ["Dorrable.dll: missing", "Plenwick.dll: missing"])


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
    fails_with_message(folder, out, ["Dorrable.dll: missing", "Plenwick.dll: missing"], cwd=working,
                       path_folder=on_path)
    for path in planted:
        check(events(path) is None, f"{path} was loaded: {names(path)}")


def case_direct3d12(work, dist, fakes, out):
    """Direct3D 12 present and working: Dorrable runs the game."""
    game = Tamblor(copy_program(dist, work, without=()), out)
    try:
        close_normally(game, game_window(game, out, DIRECT3D12_SUFFIX))
    finally:
        game.stop()


def case_direct3d12_without_device(work, dist, fakes, out):
    """Direct3D 12 present but no device to be had: Dorrable's log says so, its
    window is gone, and Plenwick opens a new window in which play goes on."""
    folder = copy_program(dist, work, without=())
    game = Tamblor(folder, out, direct3d12="no-device")
    try:
        window = game_window(game, out)
        check(not windows_ending(game, DIRECT3D12_SUFFIX), "the Direct3D 12 window is still there")
        close_normally(game, window)
    finally:
        game.stop()
    check(ERROR_CAPTION not in game.seen_windows, "a message box was shown although the fallback started")
    check_device_step_failed(folder)


def check_device_step_failed(folder):
    with open(os.path.join(folder, "log.txt")) as text:
        lines = text.read().splitlines()
    check(lines and lines[-1].endswith(DEVICE_STEP_FAILED), f"log.txt ends with {lines[-1:]}")


def case_without_device_or_plenwick(work, dist, fakes, out):
    """No device for Direct3D 12 and no Plenwick to fall back to: the message box,
    with the step that failed and the missing library in the error output."""
    folder = copy_program(dist, work, without=("Plenwick.dll",))
    fails_with_message(folder, out, [DEVICE_REASON, "Plenwick.dll: missing"], direct3d12="no-device")
    check_device_step_failed(folder)


def case_without_device_halved_plenwick(work, dist, fakes, out):
    """The same with a Plenwick cut in half."""
    folder = copy_program(dist, work, without=())
    plenwick = os.path.join(folder, "Plenwick.dll")
    with open(plenwick, "rb") as whole:
        data = whole.read()
    with open(plenwick, "wb") as half:
        half.write(data[:len(data) // 2])
    fails_with_message(folder, out, [DEVICE_REASON, "Plenwick.dll: not valid"], direct3d12="no-device")
    check_device_step_failed(folder)


CASES = {
    "direct3d12": case_direct3d12,
    "direct3d12-without-device": case_direct3d12_without_device,
    "without-device-or-plenwick": case_without_device_or_plenwick,
    "without-device-halved-plenwick": case_without_device_halved_plenwick,
    "plenwick-fails-with-direct3d12": case_plenwick_fails_with_direct3d12,
    "opengl-only": case_opengl_only,
    "no-direct3d12": case_no_direct3d12,
    "opengl-fails-without-direct3d12": case_opengl_fails_without_direct3d12,
    "dorrable-fails": case_dorrable_fails,
    "dorrable-lacks-a-name": case_dorrable_lacks_a_name,
    "plenwick-lacks-a-name": case_plenwick_lacks_a_name,
    "neither-library": case_neither_library,
    "no-plenwick-without-direct3d12": case_no_plenwick_without_direct3d12,
    "dorrable-box-then-no-plenwick": case_dorrable_box_then_no_plenwick,
    "error-mode": case_error_mode,
    "planted-libraries": case_planted_libraries,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--dist", required=True)
    parser.add_argument("--fakes", nargs=3, required=True, metavar=("COMPLETE", "LACKING", "BOXING"))
    parser.add_argument("--box-reader", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if shutil.which("xdotool") is None or not os.environ.get("DISPLAY"):
        print("needs xdotool and an X display (run inside tools/test/session.sh)")
        return 1
    check(os.path.isfile(os.path.join(args.dist, "Tamblor.exe")), f"no Tamblor.exe in {args.dist}")
    global box_reader
    box_reader = args.box_reader
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tamblor-")
    try:
        fakes = dict(zip(("complete", "lacking", "boxing"), args.fakes))
        CASES[args.case](work, args.dist, fakes, args.out)
    except Failure as failure:
        print(f"FAILED: {failure} (output in {args.out})")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"passed (output in {args.out})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
