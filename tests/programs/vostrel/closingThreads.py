#!/usr/bin/env python3
"""No thread of a running program sits at the lowest priority (nice 19).

    closingThreads.py --program NAME=EXE... --dist DIST --out OUT

Wine's server gives a process whose Windows side has ended half a second to end
its Unix side, then kills it: the program ends by SIGKILL (exit code -9) however
cleanly it closed. Mesa's part of that Unix-side exit waits for each of Mesa's
worker threads; its shader-cache writer runs at nice 19 and, on a busy machine,
gets so little of the processor that the wait outlasts the half second. The test
session runs Mesa without its shader cache for that reason (tools/test/session.sh).

Each EXE (a picture program, pictureHandshake.h) runs as scenePictures.py runs
it (pictureRun.py).
Once it reports its frame, its threads are read from /proc: Mesa's rasterizer
threads ("llvmpipe-N") must be among them, so that the reading is known to see
Mesa's threads, and none may run at nice 19. Then it is asked to close and must
end with exit code 0.
"""
import argparse
import os

from pictureRun import fail, run_picture_program

LOWEST_PRIORITY_NICE = 19


def wine_process(runner):
    """The process `timeout` started: the program under Wine."""
    with open(f"/proc/{runner.pid}/task/{runner.pid}/children") as children:
        pids = children.read().split()
    return int(pids[0]) if pids else None


def threads_of(pid):
    """(name, nice) of each thread of PID."""
    threads = []
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as stat_file:
                stat = stat_file.read()
        except OSError:
            continue  # the thread ended meanwhile
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        threads.append((name, int(fields[16])))  # fields from the state on: nice is the 17th
    return threads


def check_program(name, program, dist, out):
    def read_threads(process, ready):
        pid = wine_process(process)
        if pid is None:
            fail(f"{name}: no process under timeout")
        return threads_of(pid)
    threads = run_picture_program(name, program, dist, out, read_threads)
    rasterizers = [thread for thread, _ in threads if thread.startswith("llvmpipe-")]
    lowest = [thread for thread, nice in threads if nice == LOWEST_PRIORITY_NICE]
    print(f"{name}: {len(threads)} threads, {len(rasterizers)} of them Mesa's rasterizers, "
          f"{len(lowest)} at nice {LOWEST_PRIORITY_NICE}: {', '.join(lowest) or 'none'}")
    if not rasterizers:
        fail(f"{name} shows no Mesa rasterizer thread: the threads read are not the program's")
    if lowest:
        fail(f"{name} runs {', '.join(lowest)} at nice {LOWEST_PRIORITY_NICE}, which its exit would wait for")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", action="append", required=True, help="NAME=EXE")
    parser.add_argument("--dist", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for entry in args.program:
        name, program = entry.split("=", 1)
        check_program(name, program, args.dist, args.out)


if __name__ == "__main__":
    main()
