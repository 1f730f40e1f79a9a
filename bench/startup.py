#!/usr/bin/python3
"""Times the real program from exec to its window shown, and its peak memory,
side by side with a minimal Qt Widgets program, each in the same Xvfb; the
ratio of the two is the figure. A third line, the minimal window with one
captioned button, shows how much of the difference any text costs.

"Shown" is the X server's MapNotify of the program's top-level window, read as
it happens from xev on the root window, so that no polling interval adds to
the figure.

usage: bench/startup.py BUILD_DIR [RUNS]
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Xvfb  # noqa: E402


class MapWatcher:
    """Every top-level window mapped on the display, with the moment it was seen."""

    def __init__(self, env):
        self.env = env
        self.maps = []  # (perf_counter, window id)
        self.changed = threading.Condition()
        self.process = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.3)  # xev has selected its events

    def _read(self):
        mapping = False
        for line in self.process.stdout:
            if line.startswith("MapNotify event"):
                mapping = True
                continue
            found = re.search(r"window (0x[0-9a-f]+)", line) if mapping else None
            if found:
                with self.changed:
                    self.maps.append((time.perf_counter(), found.group(1)))
                    self.changed.notify_all()
                mapping = False

    def wait_shown(self, title, since, process, timeout=30):
        """The moment a window titled title was mapped after since."""
        seen = 0
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline and process.poll() is None:
            with self.changed:
                self.changed.wait_for(lambda: len(self.maps) > seen, 0.1)
                maps = self.maps[seen:]
            seen += len(maps)
            for moment, window in maps:
                name = subprocess.run(["xdotool", "getwindowname", window], env=self.env, capture_output=True,
                                      text=True).stdout.strip()
                if moment > since and title in name:
                    return moment
        raise RuntimeError("no window %r was shown" % title)

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(command, title, env, watcher):
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = watcher.wait_shown(title, start, process) - start
    except RuntimeError:
        process.kill()
        raise
    time.sleep(0.3)
    peak = peak_kib(process.pid)
    process.terminate()
    process.wait(10)
    return shown, peak


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    folder = tempfile.mkdtemp(prefix="tavrinel-bench-")
    dist = os.path.join(folder, "program")
    subprocess.run(["cmake", "--install", build, "--prefix", dist], check=True, stdout=subprocess.DEVNULL)
    x = Xvfb()
    env = dict(os.environ, DISPLAY=x.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=folder)
    os.chmod(folder, 0o700)
    programs = {
        "tavrinel": ([os.path.join(dist, "tavrinel")], "Tavrinelv1.0"),
        "minimal Qt window": ([os.path.join(build, "bench", "minimal_window")], "minimal window"),
        # Not the yardstick: shows what drawing any text at all adds (the font database).
        "minimal, with text": ([os.path.join(build, "bench", "minimal_window"), "--text"],
                               "minimal window with text"),
    }
    results = {name: [] for name in programs}
    watcher = None
    try:
        watcher = MapWatcher(env)
        for _ in range(runs):  # interleaved, so that both see the same machine
            for name, (command, title) in programs.items():
                results[name].append(one_run(command, title, env, watcher))
    finally:
        if watcher:
            watcher.stop()
        x.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print("%-20s %14s %14s %14s" % ("program", "start-up ms", "(min - max)", "peak RSS MiB"))
    medians = {}
    for name, values in results.items():
        times = [v[0] * 1000 for v in values]
        ms = statistics.median(times)
        mib = statistics.median(v[1] for v in values) / 1024
        medians[name] = (ms, mib)
        print("%-20s %14.1f %14s %14.1f" % (name, ms, "%.0f - %.0f" % (min(times), max(times)), mib))
    base = medians["minimal Qt window"]
    ours = medians["tavrinel"]
    print("%-20s %14.2f %14s %14.2f" % ("ratio", ours[0] / base[0], "", ours[1] / base[1]))
    print("(median of %d runs each)" % runs)


if __name__ == "__main__":
    main()
