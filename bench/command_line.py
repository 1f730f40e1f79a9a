#!/usr/bin/python3
"""The command line against the way people draw buttons by script today.

Side by side in one run, offscreen, with no display:
- one four-state button, PNG, 130 x 35, as a whole `tavrinel render` process;
- the same four looks drawn by one ImageMagick command (gradient fill, border,
  caption) as a whole process;
- a batch of ROWS rows (four styles, Chinese captions) with --jobs 1 and with
  --jobs = cores: time per button and the peak memory of all its processes.

The files go to a memory file system (/dev/shm) when there is one, so that the
figures are the program's and not the disk's; QSaveFile still syncs each file.

usage: bench/command_line.py BUILD_DIR [ROWS] [RUNS]
"""

import csv
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

STYLES = ["Glossy Gel", "Flat Dark", "墨竹", ""]


def scratch():
    base = "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else None
    return tempfile.mkdtemp(prefix="tavrinel-bench-", dir=base)


def timed(command, cwd, env):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, env=env, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def median_process(command, folder, env, runs, clean):
    times = []
    for _ in range(runs):
        clean()
        times.append(timed(command, folder, env))
    return statistics.median(times), min(times), max(times)


def imagemagick_command(out):
    """Four looks, each a rounded gradient with a border and a caption."""
    looks = [("normal", "#f4f6f9", "#d5dbe3", "#5b6b7f", "#1b1f24"),
             ("hot", "#ffffff", "#dfe8f3", "#2f5f8f", "#1b1f24"),
             ("pressed", "#c9d1db", "#e6eaef", "#2f5f8f", "#1b1f24"),
             ("disabled", "#eef0f2", "#e4e7eb", "#b7bec7", "#8a9099")]
    font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    command = ["convert"]
    for name, top, bottom, border, text in looks:
        command += ["(", "-size", "130x35", "gradient:%s-%s" % (top, bottom),
                    "(", "-size", "130x35", "xc:none", "-fill", "white", "-draw", "roundrectangle 0,0 129,34 5,5", ")",
                    "-alpha", "off", "-compose", "CopyOpacity", "-composite",
                    "-fill", "none", "-stroke", border, "-strokewidth", "1",
                    "-draw", "roundrectangle 0.5,0.5 128.5,33.5 5,5",
                    "-stroke", "none", "-fill", text, "-font", font, "-pointsize", "12", "-gravity", "center",
                    "-annotate", "+0+0", "OK",
                    "-write", os.path.join(out, "im_%s.png" % name), ")", "+delete"]
    # Everything is written inside the parentheses; nothing is left to write at the end.
    command += ["-size", "1x1", "xc:none", "null:"]
    return command


class PeakMemory:
    """The largest sum of resident memory over a process and its children, sampled."""

    def __init__(self, pid):
        self.pid = pid
        self.peak = 0
        self.running = True
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _tree(self):
        parents = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open("/proc/%s/stat" % entry) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    parents[int(entry)] = int(fields[1])
                except (OSError, IndexError):
                    pass
        tree = {self.pid}
        grew = True
        while grew:
            grew = False
            for child, parent in parents.items():
                if parent in tree and child not in tree:
                    tree.add(child)
                    grew = True
        return tree

    def _rss(self, pid):
        try:
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0

    def _watch(self):
        while self.running:
            self.peak = max(self.peak, sum(self._rss(pid) for pid in self._tree()))
            time.sleep(0.05)

    def stop(self):
        self.running = False
        self.thread.join()
        return self.peak


def write_table(folder, rows, spread):
    """The rows' files in one folder, or spread over `spread` folders."""
    with open(os.path.join(folder, "buttons.csv"), "w", newline="", encoding="utf-8") as f:
        table = csv.writer(f)
        table.writerow(["text", "style", "output"])
        for i in range(rows):
            where = "batch/%d/b%d.png" % (i % spread, i) if spread > 1 else "batch/b%d.png" % i
            table.writerow(["按钮 %d" % i, STYLES[i % len(STYLES)], where])
    return spread


def run_batch(program, folder, env, rows, jobs, spread):
    out = os.path.join(folder, "batch")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    for i in range(spread if spread > 1 else 0):
        os.mkdir(os.path.join(out, str(i)))
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    process = subprocess.Popen([program, "batch", "buttons.csv", "--jobs", str(jobs)], cwd=folder, env=env,
                               stdout=subprocess.PIPE, text=True)
    memory = PeakMemory(process.pid)
    summary = process.communicate()[0].strip()
    elapsed = time.perf_counter() - start
    peak = memory.stop()
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if process.returncode != 0:
        raise RuntimeError("the batch failed: " + summary)
    return elapsed, cpu, peak, summary


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    program = os.path.abspath(os.path.join(build, "tavrinel"))
    cores = os.cpu_count() or 1
    # English, as the rest of the report: the batch's summary line is quoted in it.
    env = dict({k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}, LANGUAGE="en")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    folder = scratch()
    try:
        print("files in %s; %d cores; load average %s" % (folder, cores, open("/proc/loadavg").read().split()[:3]))

        def clean():
            for name in os.listdir(folder):
                if name.endswith(".png"):
                    os.remove(os.path.join(folder, name))

        render = median_process([program, "render", "--text", "OK", "--format", "png", "-o", "ok.png"], folder,
                                env, runs, clean)
        magick = median_process(imagemagick_command(folder), folder, env, runs, clean)
        print("one four-state button, PNG, 130 x 35, whole process (median of %d, min - max):" % runs)
        print("  tavrinel render      %7.1f ms  (%.1f - %.1f)" % tuple(t * 1000 for t in render))
        print("  ImageMagick convert  %7.1f ms  (%.1f - %.1f)" % tuple(t * 1000 for t in magick))

        for spread in (1, cores):
            write_table(folder, rows, spread)
            where = "one folder" if spread == 1 else "spread over %d folders" % spread
            print("batch of %d rows, four PNG files each, %s:" % (rows, where))
            results = {}
            for jobs in sorted({1, cores}):
                elapsed, cpu, peak, summary = run_batch(program, folder, env, rows, jobs, spread)
                results[jobs] = elapsed
                # Processor time shows what the work costs whatever else the machine runs.
                print("  --jobs %-3d %7.2f s  %7.1f us a button  processor %6.2f s (%4.1f cores busy)"
                      "  peak memory %6.1f MiB  (%s)"
                      % (jobs, elapsed, elapsed / rows * 1e6, cpu, cpu / elapsed, peak / 1024, summary))
            per_button = results[cores] / rows
            print("  a button inside the batch (--jobs %d): %.0f x faster than the ImageMagick process, "
                  "%.0f x faster than a render process" % (cores, magick[0] / per_button, render[0] / per_button))
            if cores > 1:
                print("  --jobs %d against --jobs 1: %.1f x faster (%.2f x the cores)"
                      % (cores, results[1] / results[cores], results[1] / results[cores] / cores))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
