#!/usr/bin/env python3
"""Quennic played from end to end as a person would, on the virtual X display of a
test session: the mouse and the keyboard through xdotool, the screen through
screenshots judged by regions and colours. Every screenshot is kept under the
output folder.

    playThrough.py play --dist DIST --out OUT [--program P.exe [--title-suffix S] [--hide-direct3d12] [--log-lines N]]
    playThrough.py missing FILE... [--halve | --broken] [--program P.exe] --box-reader R --dist DIST --out OUT
    playThrough.py no-device --program P.exe --box-reader R --dist DIST --out OUT
    playThrough.py stands-in FILE --how HOW [--locale L] [--reference R] [--program P.exe [--title-suffix S]]
                   --dist DIST --out OUT
    playThrough.py benchmark NAME=PROGRAM... --dist DIST --out OUT

"play": the six intro pictures advance on clicks, the menu button starts play, a
press on the town opens a sphere that shows the other world inside, Escape pauses
and resumes, the countdown ends play, and closing the window ends the process
with exit code 0. The window's title ends with "  (OpenGL3.0)" (or the suffix
given) and its client area is 1280 x 720. The program runs from a folder of its
own (dist/'s programs and libraries beside a link to its data), so that what it
writes there is its own: with --log-lines the Direct3D 12 start's log.txt must
hold N lines, from its start line to its finish line. Vostrel and Tamblor play
the same way; with --hide-direct3d12 Wine hides the system's d3d12.dll.

"missing": with each FILE (relative to the data folder) removed from a copy of
dist/ (or, with --halve, cut to its first half; with --broken, a shader source
that does not compile put in its place), start-up shows the message box "An
error occurred" with the text "Could not initialize the application", which
the test reads and closes (R: the message-box reader, a Windows program run in
the same Wine session), and the process ends with exit code 1; its error output
holds the box's text and names each of those files, and for a broken shader the
compiler's message about it.

"no-device": the program (Vostrel) started where Direct3D 12 can make no device
(Vulkan hidden from Wine) shows the same box and ends with exit code 1; its
error output holds the last line of its log.txt, the step that failed.

"stands-in": with FILE changed in a copy of dist/ (HOW: "remove" or "halve"),
Quennic (or the program given) still starts (under the locale L, "en_US.UTF-8"
unless given) and shows its first intro page exactly as a reference run of the
same program does: dist/ as it is under the English locale ("english"), or with
FILE replaced by a fully transparent picture ("clear-picture"); closing the
window then ends it with exit code 0.

"benchmark": each PROGRAM (a stopwatch build: NAME Quennic or Vostrel) is run in
turn beside a link to dist/'s data, played through the intro and menu, then for
a minute of play with a sphere opened every twelve seconds, and closed; their
reports are printed side by side and kept.
"""
import argparse
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

WIDTH, HEIGHT = 1280, 720
TITLE_SUFFIX = "  (OpenGL3.0)"
RUN_LIMIT_SECONDS = 400


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def xdotool(*args, check_result=True):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check_result and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout.strip()


def wait_until(what, probe, seconds, interval=0.25):
    """Calls probe until it returns something true; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value is not None and value is not False:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {seconds} s waiting for {what}")
        time.sleep(interval)


def windows_named(pattern):
    out = xdotool("search", "--name", pattern, check_result=False)
    return [w for w in out.split() if w]


def x_tree(window):
    """(width, height, absolute x, absolute y) of the window and every window below it."""
    out = subprocess.run(["xwininfo", "-tree", "-id", window], capture_output=True, text=True).stdout
    shapes = re.findall(r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", out)
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    own = {}
    for key, name in (("Absolute upper-left X", "x"), ("Absolute upper-left Y", "y"), ("Width", "w"), ("Height", "h")):
        found = re.search(key + r":\s+(-?\d+)", info)
        if found:
            own[name] = int(found.group(1))
    shapes = [tuple(map(int, s)) for s in shapes]
    if len(own) == 4:
        shapes.insert(0, (own["w"], own["h"], own["x"], own["y"]))
    return shapes


class Screen:
    """Screenshots of the game's client area, in window pixels with a top-left origin."""

    def __init__(self, out, left, top):
        self.out, self.left, self.top = out, left, top

    def grab(self):
        png = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True, check=True).stdout
        whole = Image.open(io.BytesIO(png)).convert("RGB")
        client = whole.crop((self.left, self.top, self.left + WIDTH, self.top + HEIGHT))
        return np.asarray(client, dtype=np.float32)

    def save(self, shot, name):
        Image.fromarray(shot.astype(np.uint8)).save(os.path.join(self.out, name + ".png"))


def layout_box(x, y, w, h):
    """A rectangle of the 1280 x 720 layout (bottom-left origin) as window rows and columns."""
    return (HEIGHT - (y + h), HEIGHT - y, x, x + w)


def region(shot, box):
    top, bottom, left, right = box
    return shot[int(top):int(bottom), int(left):int(right)]


def mean_difference(a, b, box):
    return float(np.abs(region(a, box) - region(b, box)).mean())


def blueness(shot, box):
    """Mean of blue minus red: the other world is violet and blue, the everyday town warm."""
    part = region(shot, box)
    return float((part[..., 2] - part[..., 0]).mean())


def dark_fraction(shot, box, level=60):
    part = region(shot, box)
    return float((part.max(axis=2) < level).mean())


# The layout of the screens (bottom-left origin, design pixels = window pixels here).
INTRO_PICTURE = layout_box(163, 10, 955, 431)                # inside the picture's rounded corners
INTRO_BUTTON = (540 + 125, HEIGHT - (35 + 25))               # centre of the menu button dropped by 300
MENU_BUTTON = (540 + 125, HEIGHT - (335 + 25))
BUTTON_TOP_BORDER = layout_box(550, 382, 180, 2)             # the framed button's top border strip
INTRO_BUTTON_TOP_BORDER = layout_box(550, 82, 180, 2)
PAUSE_TOP_BORDER = layout_box(550, 382, 130, 2)
END_PANEL = layout_box(350, 505, 580, 40)
PLAY_TEXTS = layout_box(140, 550, 420, 150)
SKY_CORNER = layout_box(1100, 560, 160, 100)


class Quennic:
    def __init__(self, folder, out, log_name, program="Quennic.exe", locale="en_US.UTF-8", env=None):
        self.log_path = os.path.join(out, log_name)
        self.log = open(self.log_path, "w")
        # Wine takes the user's locale from LC_ALL when the C library knows no other.
        environment = dict(env if env is not None else os.environ, LC_ALL=locale)
        self.process = subprocess.Popen(
            ["timeout", "-k", "5", str(RUN_LIMIT_SECONDS), "wine", "./" + program],
            cwd=folder, stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=environment)

    def running(self):
        return self.process.poll() is None

    def wait(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game still runs {seconds} s after it was asked to end")

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        self.log.close()


# Under llvmpipe on a busy machine a frame can take a fifth of a second or more;
# every state of the mouse and keys lasts several frames so that the game sees it.
HOLD_SECONDS = 0.8
SETTLE_SECONDS = 0.7
# A click that left the screen as it was for this long is taken as unseen (a
# frame longer than the press) and made again, at most twice.
CLICK_PATIENCE_SECONDS = 8.0


def press(x, y, hold=HOLD_SECONDS, settle=SETTLE_SECONDS):
    """Moves the mouse to a window point, lets the game see it there, then presses
    and releases the left button."""
    xdotool("mousemove", "--sync", x, y)
    time.sleep(settle)
    xdotool("mousedown", "1")
    time.sleep(hold)
    xdotool("mouseup", "1")
    time.sleep(settle)


def key(window, name):
    xdotool("windowfocus", "--sync", window, check_result=False)
    xdotool("keydown", name)
    time.sleep(HOLD_SECONDS)
    xdotool("keyup", name)


def find_game_window(game, suffix=TITLE_SUFFIX):
    def probe():
        check(game.running(), "the game ended before its window appeared")
        for w in windows_named(re.escape(suffix.strip()) + "$"):
            if xdotool("getwindowname", w, check_result=False).endswith(suffix):
                return w
        return None
    return wait_until("the game window", probe, 90)


def client_screen(window, out):
    """The window's client area, which must be 1280 x 720: the X window that
    OpenGL draws into, below the frame (it appears with the first frame drawn)."""
    shapes = []

    def probe():
        shapes[:] = x_tree(window)
        client = [s for s in shapes if s[0] == WIDTH and s[1] == HEIGHT]
        return client[0] if client else None

    try:
        client = wait_until("the 1280 x 720 client area", probe, 30)
    except Failure:
        raise Failure(f"no 1280 x 720 client area in the window's X tree: {shapes}")
    return Screen(out, client[2], client[3])


class PlayThrough:
    """The phases of a game, each checked on the screen before the next begins."""

    def __init__(self, game, out, suffix=TITLE_SUFFIX):
        self.game, self.out = game, out
        self.window = find_game_window(game, suffix)
        title = xdotool("getwindowname", self.window)
        check(title.endswith(suffix), f"window title {title!r} does not end with {suffix!r}")
        self.screen = client_screen(self.window, out)

    def click(self, x, y, hold=HOLD_SECONDS, settle=SETTLE_SECONDS):
        press(self.screen.left + x, self.screen.top + y, hold, settle)

    def hold_and_grab(self, x, y, hold):
        """Presses at a window point and takes a screenshot before letting go."""
        xdotool("mousemove", "--sync", self.screen.left + x, self.screen.top + y)
        time.sleep(SETTLE_SECONDS)
        xdotool("mousedown", "1")
        time.sleep(hold)
        shot = self.screen.grab()
        xdotool("mouseup", "1")
        time.sleep(SETTLE_SECONDS)
        return shot

    def screen_where(self, what, condition, seconds):
        last = []

        def probe():
            check(self.game.running(), f"the game ended while waiting for {what}")
            shot = self.screen.grab()
            last[:] = [shot]
            return shot if condition(shot) else None

        try:
            return wait_until(what, probe, seconds)
        except Failure:
            if last:
                self.screen.save(last[0], "failed-waiting-for-" + re.sub(r"\W+", "-", what))
            raise

    def click_for(self, point, what, done, unchanged, seconds):
        """Clicks at `point` until the screen shows `what` (done), clicking again
        when the screen stayed as it was (unchanged) for CLICK_PATIENCE_SECONDS."""
        for attempt in range(3):
            self.click(*point)
            deadline = time.monotonic() + CLICK_PATIENCE_SECONDS
            while time.monotonic() < deadline:
                check(self.game.running(), f"the game ended while waiting for {what}")
                shot = self.screen.grab()
                if done(shot):
                    return shot
                if not unchanged(shot):
                    return self.screen_where(what, done, seconds)
            print(f"note: the click for {what} was not seen; clicking again")
        return self.screen_where(what, done, 1)

    def intro(self):
        """Six pictures, each a click further on; the last click leads to the menu."""
        def picture_shows(shot):
            return region(shot, INTRO_PICTURE).std() > 12 and dark_fraction(shot, INTRO_BUTTON_TOP_BORDER) > 0.8

        def same_picture(shot, picture):
            return picture_shows(shot) and mean_difference(shot, picture, INTRO_PICTURE) <= 12

        self.screen_where("the first intro picture", picture_shows, 120)
        # The very first frames may come before the first update step has set
        # the intro's camera; the picture of the intro is taken once it has.
        time.sleep(2.0)
        pictures = [self.screen_where("the first intro picture", picture_shows, 30)]
        self.screen.save(pictures[0], "intro-1")
        for page in range(2, 7):
            previous = pictures[-1]
            # The sixth picture waits for its sphere to grow over the town first.
            pictures.append(self.click_for(
                INTRO_BUTTON, f"intro picture {page}",
                lambda shot: picture_shows(shot) and mean_difference(shot, previous, INTRO_PICTURE) > 12,
                lambda shot: same_picture(shot, previous), 60))
            self.screen.save(pictures[-1], f"intro-{page}")
        self.menu = self.click_for(
            INTRO_BUTTON, "the menu",
            lambda shot: mean_difference(shot, pictures[-1], INTRO_PICTURE) > 12
            and dark_fraction(shot, BUTTON_TOP_BORDER) > 0.8,
            lambda shot: same_picture(shot, pictures[-1]), 30)
        self.screen.save(self.menu, "menu")

    def start_play(self):
        """The menu button starts play: the camera comes down to the town and the
        countdown and the seconds played are written at the top left."""
        self.click_for(
            MENU_BUTTON, "play",
            lambda shot: float(np.abs(shot - self.menu).mean()) > 8
            and dark_fraction(shot, BUTTON_TOP_BORDER) < 0.5
            and dark_fraction(shot, PLAY_TEXTS, 40) > 0.01,
            lambda shot: dark_fraction(shot, BUTTON_TOP_BORDER) > 0.8, 30)
        time.sleep(1.0)
        self.before = self.screen.grab()
        self.screen.save(self.before, "play")

    def open_sphere(self):
        """A press on the town opens a sphere where the mouse is; held, it grows to
        its full size, showing the other world inside."""
        target = (640, 430)
        around = (target[1] - 50, target[1] + 50, target[0] - 50, target[0] + 50)
        for attempt in range(3):
            opened = self.hold_and_grab(*target, hold=HOLD_SECONDS)
            if mean_difference(opened, self.before, around) > 20:
                break
            print("note: the press on the town was not seen; pressing again")
            time.sleep(4.0)  # a sphere that did open shrinks away meanwhile
        self.screen.save(opened, "play-sphere")
        check(mean_difference(opened, self.before, around) > 20,
              "the town under the mouse did not change when the sphere opened")
        check(blueness(opened, around) > blueness(self.before, around) + 15, "no other world inside the sphere")
        check(blueness(opened, around) > blueness(opened, SKY_CORNER) + 15,
              "inside and outside the sphere look alike")
        check(mean_difference(opened, self.before, SKY_CORNER) < 12, "the town far from the sphere changed as well")

        # A few more spheres for the picture of play.
        for point in ((330, 470), (950, 400)):
            self.click(*point)
        self.screen.save(self.hold_and_grab(620, 560, hold=HOLD_SECONDS), "play-spheres")

    def pause_and_resume(self):
        """Escape pauses (the pause button appears) and resumes (it goes)."""
        time.sleep(0.5)
        key(self.window, "Escape")
        paused = self.screen_where("the pause screen", lambda shot: dark_fraction(shot, PAUSE_TOP_BORDER) > 0.8, 15)
        self.screen.save(paused, "pause")
        time.sleep(0.5)
        key(self.window, "Escape")
        self.resumed = self.screen_where("play again", lambda shot: dark_fraction(shot, PAUSE_TOP_BORDER) < 0.5, 15)
        self.screen.save(self.resumed, "resumed")

    def run_out(self):
        """Every sphere costs time: presses all over the town run the countdown out."""
        points = [(x, y) for y in (380, 470, 560, 650) for x in (200, 420, 640, 860, 1080)]

        def end_shows(shot):
            panel = region(shot, END_PANEL).mean() > region(self.resumed, END_PANEL).mean() + 15
            return panel and dark_fraction(shot, BUTTON_TOP_BORDER) > 0.8

        deadline = time.monotonic() + 150
        i = 0
        while not end_shows(self.screen.grab()):
            check(time.monotonic() < deadline, "play did not end")
            check(self.game.running(), "the game ended during play")
            self.click(*points[i % len(points)], settle=0.2)
            i += 1
        time.sleep(0.5)
        self.screen.save(self.screen.grab(), "end")

    def close(self):
        """Closing the window ends the program normally."""
        key(self.window, "alt+F4")
        code = self.game.wait(30)
        check(code == 0, f"exit code {code} after the window was closed, not 0")


def dist_programs(dist):
    """dist/'s programs and libraries."""
    return [os.path.join(dist, name) for name in os.listdir(dist) if name.lower().endswith((".exe", ".dll"))]


def program_folder(dist, prefix, programs):
    """A new folder of its own for a run: the given programs beside a link to
    dist/'s data, so that what a program writes beside itself is its own."""
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        for program in programs:
            shutil.copy(program, folder)
        os.symlink(os.path.abspath(os.path.join(dist, "data")), os.path.join(folder, "data"))
    except OSError:
        shutil.rmtree(folder, ignore_errors=True)
        raise
    return folder


LOG_FIRST_LINE = "Start initializing D3D12 Render Backend..."
LOG_LAST_LINE = "Finished initializing D3D12 Render Backend"


def check_start_log(folder, out, expected_lines):
    path = os.path.join(folder, "log.txt")
    check(os.path.isfile(path), "the program wrote no log.txt beside itself")
    shutil.copy(path, out)
    with open(path, errors="replace") as text:
        lines = text.read().splitlines()
    check(len(lines) == expected_lines, f"log.txt holds {len(lines)} lines, not {expected_lines}: {lines}")
    check(lines[0] == LOG_FIRST_LINE and lines[-1] == LOG_LAST_LINE,
          f"log.txt runs from {lines[0]!r} to {lines[-1]!r}")
    failed = [line for line in lines if "Failed" in line]
    check(not failed, f"log.txt reports a failed step: {failed}")


def play(dist, out, program, suffix, hide_direct3d12, log_lines):
    env = None
    if hide_direct3d12:
        env = dict(os.environ)
        env["WINEDLLOVERRIDES"] = env.get("WINEDLLOVERRIDES", "") + ";d3d12="
    folder = program_folder(dist, "quennic-play-", dist_programs(dist))
    try:
        game = Quennic(folder, out, os.path.splitext(program)[0].lower() + ".log", program, env=env)
        try:
            run = PlayThrough(game, out, suffix)
            run.intro()
            run.start_play()
            run.open_sphere()
            run.pause_and_resume()
            run.run_out()
            run.close()
        finally:
            game.stop()
        if log_lines is not None:
            check_start_log(folder, out, log_lines)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Shader sources that do not compile, by extension; the compiler's message names
# the function that does not exist.
BROKEN_FUNCTION = "brokenOnPurpose"
BROKEN_SHADERS = {
    ".glsl": f"#version 130\nvoid main() {{ {BROKEN_FUNCTION}(); }}\n",
    ".hlsl": f"float4 VSMain() : SV_POSITION {{ return {BROKEN_FUNCTION}(); }}\n"
             f"float4 PSMain() : SV_TARGET {{ return {BROKEN_FUNCTION}(); }}\n",
}


def change_data_file(copy, data_file, how):
    """Removes a file of the data folder, cuts it to its first half, puts a
    shader source that does not compile or a fully transparent 1 x 1 picture in
    its place."""
    victim = os.path.join(copy, "data", data_file)
    check(os.path.isfile(victim), f"{data_file} is not in the data folder")
    if how == "remove":
        os.remove(victim)
    elif how == "halve":
        with open(victim, "rb") as whole:
            data = whole.read()
        with open(victim, "wb") as half:
            half.write(data[:len(data) // 2])
    elif how == "broken":
        with open(victim, "w") as broken:
            broken.write(BROKEN_SHADERS[os.path.splitext(victim)[1]])
    elif how == "clear-picture":
        Image.new("RGBA", (1, 1), (0, 0, 0, 0)).save(victim)


ERROR_CAPTION = "An error occurred"
START_FAILED_TEXT = "Could not initialize the application"


def read_message_box(reader, program_path, seconds):
    """The message box of the program running from `program_path`, read and closed
    from outside by the message-box reader: (caption, text)."""
    result = subprocess.run(
        ["timeout", "-k", "5", str(seconds + 60), "wine", reader, os.path.realpath(program_path), str(seconds)],
        capture_output=True, text=True, errors="replace", stdin=subprocess.DEVNULL)
    check(result.returncode == 0, f"no message box of {program_path} within {seconds} s ({result.returncode})")
    lines = result.stdout.replace("\r", "").split("\n")
    check(len(lines) >= 2, f"the reader gave {result.stdout!r}")
    return lines[0], lines[1]


def start_fails(game, program_path, out, reader):
    """The failed start's message box, as the player sees it, and exit code 1;
    returns the program's output (stdout and stderr)."""
    try:
        def message_box():
            check(game.running(), f"{os.path.basename(program_path)} ended without showing the message box")
            return windows_named("^" + ERROR_CAPTION + "$") or None

        wait_until("the message box", message_box, 90)
        time.sleep(0.5)
        png = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True).stdout
        if png:
            Image.open(io.BytesIO(png)).save(os.path.join(out, "message-box.png"))
        caption, text = read_message_box(reader, program_path, 30)
        check((caption, text) == (ERROR_CAPTION, START_FAILED_TEXT), f"the message box says {caption!r}: {text!r}")
        code = game.wait(30)
        check(code == 1, f"exit code {code} after the failed start-up, not 1")
    finally:
        game.stop()
    with open(game.log_path, errors="replace") as log:
        return log.read()


def missing(dist, out, data_files, how, program, reader):
    folder = tempfile.mkdtemp(prefix="quennic-missing-")
    try:
        copy = os.path.join(folder, "dist")
        shutil.copytree(dist, copy)
        for data_file in data_files:
            change_data_file(copy, data_file, how)
        game = Quennic(copy, out, os.path.splitext(program)[0].lower() + ".log", program)
        report = start_fails(game, os.path.join(copy, program), out, reader)
        check("Could not initialize the application:\n" in report,
              f"the error output does not hold the message box's text: {report!r}")
        for data_file in data_files:
            check(f"data/{data_file}: " in report, f"the error output does not name data/{data_file}: {report!r}")
        if how == "broken":
            check("failed to compile:" in report and BROKEN_FUNCTION in report,
                  f"the error output does not hold the compiler's message: {report!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


DIRECT3D12_START_FAILED = "Direct3D 12 could not start: "


def no_device(dist, out, program, reader):
    env = dict(os.environ, VK_ICD_FILENAMES="/nonexistent.json")
    folder = program_folder(dist, "quennic-no-device-", [os.path.join(dist, program)])
    try:
        game = Quennic(folder, out, os.path.splitext(program)[0].lower() + ".log", program, env=env)
        report = start_fails(game, os.path.join(folder, program), out, reader)
        path = os.path.join(folder, "log.txt")
        check(os.path.isfile(path), "the program wrote no log.txt beside itself")
        shutil.copy(path, out)
        with open(path, errors="replace") as text:
            last = text.read().splitlines()[-1]
        check(last.startswith("initRenderer") and last.endswith(" Failed"), f"log.txt ends with {last!r}")
        check(DIRECT3D12_START_FAILED + last + "\n" in report and START_FAILED_TEXT + "\n" in report,
              f"the error output does not say which step failed: {report!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def first_intro_page(dist, out, name, locale, program, suffix):
    """Starts the program in `dist`, takes its first intro page once the page has
    settled, closes the window and checks the exit code."""
    game = Quennic(dist, out, name + ".log", program, locale=locale)
    try:
        run = PlayThrough(game, out, suffix)
        # A window shows black until its first frame is presented, and a black
        # screen has a dark button border too: the page counts once it is drawn.
        whole = (0, HEIGHT, 0, WIDTH)
        button_shows = lambda shot: (dark_fraction(shot, INTRO_BUTTON_TOP_BORDER) > 0.8
                                     and dark_fraction(shot, whole) < 0.5)
        run.screen_where(f"the intro's button ({name})", button_shows, 120)
        # The very first frames may come before the first step has set the camera.
        time.sleep(2.0)
        previous = run.screen.grab()

        def settled(shot):
            nonlocal previous
            same = button_shows(shot) and float(np.abs(shot - previous).mean()) < 0.5
            previous = shot
            return same
        page = run.screen_where(f"a settled intro page ({name})", settled, 30)
        run.screen.save(page, name)
        run.close()
        return page
    finally:
        game.stop()


def stands_in(dist, out, data_file, how, locale, reference, program, suffix):
    folder = tempfile.mkdtemp(prefix="quennic-stands-in-")
    try:
        expected_copy = os.path.join(folder, "reference")
        shutil.copytree(dist, expected_copy)
        if reference == "clear-picture":
            change_data_file(expected_copy, data_file, "clear-picture")
        expected = first_intro_page(expected_copy, out, "reference",
                                    "en_US.UTF-8" if reference == "english" else locale, program, suffix)

        changed_copy = os.path.join(folder, "changed")
        shutil.copytree(dist, changed_copy)
        change_data_file(changed_copy, data_file, how)
        shown = first_intro_page(changed_copy, out, "changed", locale, program, suffix)
        label = layout_box(550, 45, 230, 40)
        check(dark_fraction(expected, label) > 0.02, "the reference shows no label on the intro's button")
        difference = float(np.abs(shown - expected).mean())
        check(difference < 1.5 and mean_difference(shown, expected, label) < 3,
              f"with {data_file} changed the first intro page differs from the reference (mean {difference:.2f})")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# How the window title of each stopwatch build ends: the backend it draws with.
BENCHMARK_TITLE_SUFFIXES = {"Quennic": TITLE_SUFFIX, "Vostrel": "  (DirectX12)"}


def play_for_the_benchmark(dist, out, name, program, seconds):
    """Plays one stopwatch build through the intro and menu, then for `seconds`
    of play with a sphere opened every twelve seconds; returns its report."""
    out = os.path.join(out, name.lower())
    os.makedirs(out, exist_ok=True)
    folder = program_folder(dist, "quennic-benchmark-", [program])
    try:
        game = Quennic(folder, out, "game.log", os.path.basename(program))
        try:
            run = PlayThrough(game, out, BENCHMARK_TITLE_SUFFIXES[name])
            run.intro()
            run.start_play()
            points = [(640, 430), (330, 470), (950, 400), (620, 560), (800, 650)]
            openings = max(1, round(seconds / 12.0))
            started = time.monotonic()
            for i in range(openings):
                run.click(*points[i % len(points)])
                time.sleep(max(0.0, started + seconds * (i + 1) / openings - time.monotonic()))
            run.screen.save(run.screen.grab(), "after-play")
            run.close()
        finally:
            game.stop()
        report = os.path.join(folder, "benchmark.txt")
        check(os.path.isfile(report), f"{name} wrote no report")
        shutil.copy(report, out)
        with open(report) as text:
            return text.read()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def side_by_side(reports):
    """One table of the reports' "measure: value" lines, a column per program."""
    names = list(reports)
    rows = {}
    for name, text in reports.items():
        for line in text.splitlines():
            measure, _, value = line.partition(": ")
            rows.setdefault(measure, {})[name] = value
    width = max(len(measure) for measure in rows)
    lines = [f"{'':{width}}  " + "  ".join(f"{name:>14}" for name in names)]
    for measure, values in rows.items():
        lines.append(f"{measure:{width}}  " + "  ".join(f"{values.get(name, '-'):>14}" for name in names))
    return "\n".join(lines) + "\n"


def benchmark(dist, out, programs, seconds):
    reports = {}
    for entry in programs:
        name, _, program = entry.partition("=")
        check(name in BENCHMARK_TITLE_SUFFIXES and os.path.isfile(program), f"no such stopwatch build: {entry}")
        reports[name] = play_for_the_benchmark(dist, out, name, program, seconds)
    table = side_by_side(reports)
    with open(os.path.join(out, "benchmark.txt"), "w") as kept:
        kept.write(table)
    print(table, end="")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["play", "missing", "no-device", "stands-in", "benchmark"])
    parser.add_argument("file", nargs="*")
    parser.add_argument("--halve", action="store_true", help="missing: cut the files to half instead")
    parser.add_argument("--broken", action="store_true", help="missing: shader sources that do not compile instead")
    parser.add_argument("--how", choices=["remove", "halve"], default="remove", help="stands-in: the change")
    parser.add_argument("--locale", default="en_US.UTF-8", help="stands-in: the changed run's locale")
    parser.add_argument("--reference", choices=["english", "clear-picture"], default="english")
    parser.add_argument("--dist", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=float, default=60.0, help="benchmark: seconds of play")
    parser.add_argument("--program", default="Quennic.exe",
                        help="play, missing, no-device, stands-in: the program in DIST")
    parser.add_argument("--title-suffix", default=TITLE_SUFFIX, help="play, stands-in: how the window title ends")
    parser.add_argument("--hide-direct3d12", action="store_true", help="play: no d3d12.dll for the program")
    parser.add_argument("--log-lines", type=int, help="play: the lines log.txt must hold afterwards")
    parser.add_argument("--box-reader", help="missing, no-device: the message-box reader program")
    args = parser.parse_args()
    if shutil.which("xdotool") is None or not os.environ.get("DISPLAY"):
        print("needs xdotool and an X display (run inside tools/test/session.sh)")
        return 1
    check(os.path.isfile(os.path.join(args.dist, args.program)), f"no {args.program} in {args.dist}")
    os.makedirs(args.out, exist_ok=True)
    try:
        if args.case == "play":
            play(args.dist, args.out, args.program, args.title_suffix, args.hide_direct3d12, args.log_lines)
        elif args.case in ("missing", "no-device"):
            check(args.box_reader is not None and os.path.isfile(args.box_reader), "--box-reader names no program")
            if args.case == "no-device":
                no_device(args.dist, args.out, args.program, args.box_reader)
            else:
                how = "halve" if args.halve else "broken" if args.broken else "remove"
                missing(args.dist, args.out, args.file, how, args.program, args.box_reader)
        elif args.case == "stands-in":
            stands_in(args.dist, args.out, args.file[0], args.how, args.locale, args.reference, args.program,
                      args.title_suffix)
        else:
            benchmark(args.dist, args.out, args.file, args.seconds)
    except Failure as failure:
        print(f"FAILED: {failure} (screenshots in {args.out})")
        return 1
    print(f"passed (screenshots in {args.out})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
