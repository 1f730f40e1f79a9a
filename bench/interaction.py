#!/usr/bin/python3
"""Processor time the real program spends on pointer moves and on captures, in
Xvfb under real X input:

- the colour readout: N pointer moves over the bare window surface (each one
  reads a screen pixel and writes three edit boxes), against N moves over an
  edit box, where the window reports nothing;
- a series of captures: N clicks on the recapture button, a pointer move of one
  pixel between clicks, and the process's processor time as a share of the
  series' wall time.

Processor time is utime + stime from /proc/PID/stat (all threads), in clock ticks.

usage: bench/interaction.py BUILD_DIR [MOVES] [CAPTURES]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Session  # noqa: E402

BACKGROUND = (6, 600)  # bare window surface, left of the style caption
EDIT_BOX = (225, 552)  # 编辑框R: the window reports no moves over it
RECAPTURE = (456, 38)  # "生成图片"
CAPTURE_INTERVAL = 0.7  # the capture waits 0.5 s before it photographs
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def quiet_cpu(session, seconds=0.5):
    """The process's processor time once it has been idle for a moment."""
    time.sleep(seconds)
    return cpu_seconds(session.process.pid)


def pointer_moves(session, point, count):
    """count pointer moves of one pixel to and fro at point, each waited for; (cpu s, wall s)."""
    x, y = session.origin[0] + point[0], session.origin[1] + point[1]
    session.xdotool("mousemove", "--sync", x, y)
    before = quiet_cpu(session)
    start = time.monotonic()
    done = 0
    while done < count:  # in chunks, so that no command line grows without bound
        chunk = min(500, count - done)
        args = []
        for i in range(done, done + chunk):
            args += ["mousemove", "--sync", x + 1 - i % 2, y]  # first move leaves (x, y)
        session.xdotool(*args, timeout=300)
        done += chunk
    wall = time.monotonic() - start
    return quiet_cpu(session) - before, wall


def captures(session, count):
    """count clicks on the recapture button, CAPTURE_INTERVAL apart; (cpu s, wall s)."""
    x, y = session.origin[0] + RECAPTURE[0], session.origin[1] + RECAPTURE[1]
    session.xdotool("mousemove", "--sync", x, y)
    before = quiet_cpu(session)
    start = time.monotonic()
    for i in range(count):
        session.xdotool("mousemove", "--sync", x + 1 - i % 2, y, "click", 1)
        time.sleep(CAPTURE_INTERVAL)
    cpu = cpu_seconds(session.process.pid) - before
    return cpu, time.monotonic() - start


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    folder = tempfile.mkdtemp(prefix="tavrinel-bench-")
    dist = os.path.join(folder, "program")
    subprocess.run(["cmake", "--install", build, "--prefix", dist], check=True, stdout=subprocess.DEVNULL)
    session = Session(folder=dist)
    try:
        session.main_window()
        time.sleep(1)
        idle = quiet_cpu(session, 0)
        time.sleep(2)
        idle = (cpu_seconds(session.process.pid) - idle) / 2
        over_box = pointer_moves(session, EDIT_BOX, moves)
        over_surface = pointer_moves(session, BACKGROUND, moves)
        series = captures(session, count)
    finally:
        session.close()
        shutil.rmtree(folder, ignore_errors=True)

    def per_move(figure):
        return figure[0] / moves * 1e6

    print("idle window: %.4f of one core over 2 s" % idle)
    print("%-34s %12s %12s %12s" % ("pointer moves (%d each)" % moves, "CPU ms", "wall ms", "CPU us/move"))
    for name, figure in (("over an edit box (no readout)", over_box), ("over the surface (readout)", over_surface)):
        print("%-34s %12.0f %12.0f %12.1f" % (name, figure[0] * 1000, figure[1] * 1000, per_move(figure)))
    print("the readout's own cost: %.1f us per move" % (per_move(over_surface) - per_move(over_box)))
    print("%d captures %.1f s apart: CPU %.0f ms over %.1f s wall = %.3f of one core, %.1f ms CPU per capture"
          % (count, CAPTURE_INTERVAL, series[0] * 1000, series[1], series[0] / series[1], series[0] / count * 1000))
    print("(processor time in ticks of %.0f ms)" % (1000 / TICK))


if __name__ == "__main__":
    main()
