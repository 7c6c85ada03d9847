"""One run of a picture program (pictureHandshake.h) under Wine.

The program runs in a folder of its own, OUT/run-NAME, beside DIST's libraries
(a program that loads its backend takes it only from its own folder) and a data
folder: a link to DIST's, or links to all of DIST's data files but the removed
ones. It writes OUT/NAME.ready once its frame is drawn and ends once
OUT/NAME.done is there.
"""
import os
import shutil
import subprocess
import sys
import time

RUN_LIMIT_SECONDS = 240


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def data_without(dist, removed, folder):
    """A data folder of links to DIST's data files, but for the removed ones."""
    data = os.path.join(os.path.abspath(dist), "data")
    for name in removed:
        if not os.path.isfile(os.path.join(data, name)):
            fail(f"{name} is not in the data folder")
    shutil.copytree(data, folder, copy_function=os.symlink,
                    ignore=lambda where, names: [n for n in names
                                                 if os.path.relpath(os.path.join(where, n), data) in removed])


def run_picture_program(name, program, dist, out, while_drawn, removed=()):
    """Runs PROGRAM as NAME; once it has reported its frame, calls
    while_drawn(process, ready_file), asks it to close and returns what
    while_drawn returned. Fails unless it ends with exit code 0."""
    folder = os.path.join(out, "run-" + name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(program, os.path.join(folder, "picture.exe"))
    for library in os.listdir(dist):
        if library.lower().endswith(".dll"):
            shutil.copy(os.path.join(dist, library), folder)
    if removed:
        data_without(dist, removed, os.path.join(folder, "data"))
    else:
        os.symlink(os.path.join(os.path.abspath(dist), "data"), os.path.join(folder, "data"))
    ready = os.path.join(out, name + ".ready")
    done = os.path.join(out, name + ".done")
    for stale in (ready, done):
        if os.path.exists(stale):
            os.remove(stale)
    log_path = os.path.join(out, name + ".log")
    with open(log_path, "w") as log:
        process = subprocess.Popen(
            ["timeout", "-k", "5", str(RUN_LIMIT_SECONDS), "wine", "./picture.exe", "Z:" + os.path.abspath(out), name],
            cwd=folder, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + RUN_LIMIT_SECONDS - 20
            while not os.path.exists(ready):
                if process.poll() is not None:
                    fail(f"{name} ended with {process.returncode} before it reported its frame")
                if time.monotonic() > deadline:
                    fail(f"{name} never reported its frame")
                time.sleep(0.2)
            result = while_drawn(process, ready)
            open(done, "w").close()
            code = process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            fail(f"{name} did not close when asked")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    if code != 0:
        # What the program said (a resource-state violation, a failed step) is why.
        print(open(log_path, errors="replace").read())
        fail(f"{name} ended with exit code {code}")
    return result
