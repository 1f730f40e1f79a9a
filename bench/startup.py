#!/usr/bin/python3
"""Times the real program from exec to its window shown, and its peak memory,
side by side with a minimal Qt Widgets program, each in the same Xvfb.

usage: bench/startup.py BUILD_DIR [RUNS]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Xvfb  # noqa: E402


def visible(env, title):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                          capture_output=True).returncode == 0


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(command, title, env):
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not visible(env, title):
        if process.poll() is not None or time.perf_counter() - start > 30:
            raise RuntimeError("%s did not show its window" % command[0])
        time.sleep(0.005)
    shown = time.perf_counter() - start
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
    }
    results = {name: [] for name in programs}
    try:
        for _ in range(runs):  # interleaved, so that both see the same machine
            for name, (command, title) in programs.items():
                results[name].append(one_run(command, title, env))
    finally:
        x.stop()
        shutil.rmtree(folder, ignore_errors=True)
    print("%-20s %14s %14s" % ("program", "start-up ms", "peak RSS MiB"))
    medians = {}
    for name, values in results.items():
        ms = statistics.median(v[0] for v in values) * 1000
        mib = statistics.median(v[1] for v in values) / 1024
        medians[name] = (ms, mib)
        print("%-20s %14.1f %14.1f" % (name, ms, mib))
    base = medians["minimal Qt window"]
    ours = medians["tavrinel"]
    print("ratio                %14.2f %14.2f" % (ours[0] / base[0], ours[1] / base[1]))
    print("(median of %d runs each)" % runs)


if __name__ == "__main__":
    main()
