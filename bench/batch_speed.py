#!/usr/bin/python3
"""The batch's speed beside its limit and beside the usual ways of drawing
buttons by script; every figure from one run, the commands compared
interleaved, each repeated and given as the median, with the load average
(`uptime`) at the time of each.

- limit: `tavrinel batch --jobs 1` into /dev/shm against the encode-and-write
  limit: the batch's own pictures encoded again with libdeflate at level 1
  (through ctypes) and written whole (a temporary file renamed), in one
  process: what a button costs with nothing drawn;
- tools: ROWS rows of four looks into one folder on a disk, default jobs,
  against Pillow in as many processes as cores and one ImageMagick process
  per set (bench/command_line.py's command);
- jobs: the default --jobs against fixed choices into one folder on the disk,
  on the machine as it is and with a busy loop on every core beside it;
  scaling from one job to every core;
- update: `--update` with nothing to do over ROWS rows;
- disk: ROWS rows on the disk against /dev/shm, into one folder and spread
  over 16, default jobs.

usage: bench/batch_speed.py [--before BUILD] [--rows N] [--repeat N]
                            [--disk FOLDER] [--only PART,...] [--disk-jobs N] BUILD
BUILD and --before are build folders holding a `tavrinel`; with --before,
every tavrinel figure is measured for both, turn about.
"""

import argparse
import contextlib
import csv
import ctypes
import multiprocessing
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from command_line import imagemagick_command  # noqa: E402

STYLES = ["Glossy Gel", "Flat Dark", "墨竹", ""]


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


@contextlib.contextmanager
def scratch(where):
    """A folder of the run's own in `where`, removed afterwards."""
    folder = tempfile.mkdtemp(prefix="batch-speed-", dir=where)
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def write_table(folder, rows, spread=1):
    """The rows' files under out/, in one folder or spread over `spread`."""
    with open(os.path.join(folder, "buttons.csv"), "w", newline="", encoding="utf-8") as f:
        table = csv.writer(f)
        table.writerow(["text", "style", "output"])
        for i in range(rows):
            where = "out/%d/b%d.png" % (i % spread, i) if spread > 1 else "out/b%d.png" % i
            table.writerow(["按钮 %d" % i, STYLES[i % len(STYLES)], where])


def fresh_out(folder, spread=1):
    out = os.path.join(folder, "out")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    for i in range(spread if spread > 1 else 0):
        os.mkdir(os.path.join(out, str(i)))
    manifest = os.path.join(folder, "buttons.tavrinel-manifest")
    if os.path.exists(manifest):
        os.remove(manifest)


def run(program, folder, env, *options):
    """Wall and processor time of one batch as the folder is."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    result = subprocess.run([program, "batch", "buttons.csv", "--format", "png", *options],
                            cwd=folder, env=env, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        raise RuntimeError("the batch failed: " + result.stderr[-2000:])
    return elapsed, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def batch(program, folder, env, *options, spread=1):
    """One batch into a fresh out/ folder."""
    fresh_out(folder, spread)
    return run(program, folder, env, *options)


def limit(folder, count):
    """Per set: libdeflate level 1 over the batch's own pictures, then a whole-file write of each."""
    from PIL import Image
    deflate = ctypes.CDLL("libdeflate.so.0")
    deflate.libdeflate_alloc_compressor.restype = ctypes.c_void_p
    deflate.libdeflate_zlib_compress_bound.restype = ctypes.c_size_t
    deflate.libdeflate_zlib_compress_bound.argtypes = [ctypes.c_void_p, ctypes.c_size_t]
    deflate.libdeflate_zlib_compress.restype = ctypes.c_size_t
    deflate.libdeflate_zlib_compress.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t,
                                                 ctypes.c_void_p, ctypes.c_size_t]
    compressor = deflate.libdeflate_alloc_compressor(1)
    out = os.path.join(folder, "out")
    names = sorted(n for n in os.listdir(out) if n.endswith(".png"))[:count * 4]
    rows = []
    for name in names:
        with Image.open(os.path.join(out, name)) as image:
            pixels = image.convert("RGBA")
            stride = pixels.width * 4
            raw = pixels.tobytes()
            rows.append(b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(pixels.height)))
    target = os.path.join(folder, "limit")
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    buffer = ctypes.create_string_buffer(deflate.libdeflate_zlib_compress_bound(compressor, max(map(len, rows))))
    start = time.perf_counter()
    for i, raw in enumerate(rows):
        size = deflate.libdeflate_zlib_compress(compressor, raw, len(raw), buffer, len(buffer))
        name = os.path.join(target, "p%d.png" % i)
        with open(name + ".tmp", "wb") as f:
            f.write(buffer.raw[:size])
        os.rename(name + ".tmp", name)
    return (time.perf_counter() - start) / (len(rows) / 4)


def pillow_set(args):
    """One four-look set drawn with Pillow as a script would: gradient, rounded border, caption."""
    from PIL import Image, ImageDraw, ImageFont
    folder, i = args
    font = ImageFont.truetype("/usr/share/fonts/truetype/arphic/uming.ttc", 12)
    looks = [("normal", (244, 246, 249), (213, 219, 227)), ("hot", (255, 255, 255), (223, 232, 243)),
             ("pressed", (201, 209, 219), (230, 234, 239)), ("disabled", (238, 240, 242), (228, 231, 235))]
    for name, top, bottom in looks:
        image = Image.new("RGBA", (130, 35), (0, 0, 0, 0))
        fill = Image.new("RGBA", (130, 35))
        for y in range(35):
            t = y / 34
            fill.paste(tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,), (0, y, 130, y + 1))
        mask = Image.new("L", (130, 35), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, 129, 34), 5, fill=255)
        image.paste(fill, (0, 0), mask)
        draw = ImageDraw.Draw(image)
        draw.rounded_rectangle((0, 0, 129, 34), 5, outline=(91, 107, 127))
        draw.text((65, 17), "按钮 %d" % i, font=font, fill=(27, 31, 36), anchor="mm")
        image.save(os.path.join(folder, "p%d_%s.png" % (i, name)), compress_level=1)


def pillow(folder, rows, processes):
    """Per set, Pillow in `processes` processes, into pillow/ in the folder."""
    out = os.path.join(folder, "pillow")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    start = time.perf_counter()
    with multiprocessing.Pool(processes) as pool:
        pool.map(pillow_set, [(out, i) for i in range(rows)], chunksize=64)
    return (time.perf_counter() - start) / rows


def magick(folder, runs):
    """One ImageMagick process for a set of four looks, median of `runs`."""
    out = os.path.join(folder, "magick")
    os.makedirs(out, exist_ok=True)
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(imagemagick_command(out), check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


class Busy:
    """A busy loop on every core: a loaded machine."""

    def __init__(self, cores):
        self.processes = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(cores)]

    def stop(self):
        for process in self.processes:
            process.kill()
            process.wait()


class Figures:
    """Samples by name, each with the load it was taken under; medians at the end."""

    def __init__(self):
        self.samples = {}
        self.loads = {}

    def add(self, name, value):
        self.samples.setdefault(name, []).append(value)
        self.loads.setdefault(name, []).append(load().split()[0])
        print("  %-52s %10.3f   (load %s)" % (name, value, load()), flush=True)

    def median(self, name):
        return statistics.median(self.samples[name])

    def report(self, title, names, unit):
        print("== %s (median of the runs; %s; `uptime`: %s)" % (title, unit, uptime()))
        for name in names:
            if name in self.samples:
                values = self.samples[name]
                print("  %-52s %10.3f   [%s]  loads %s" % (name, statistics.median(values),
                                                          ", ".join("%.3g" % v for v in values),
                                                          " ".join(self.loads[name])))


def programs_of(args):
    found = [("after", os.path.abspath(os.path.join(args.build, "tavrinel")))]
    if args.before:
        found.insert(0, ("before", os.path.abspath(os.path.join(args.before, "tavrinel"))))
    return found


def part_limit(args, programs, env, cores):
    with scratch("/dev/shm") as folder:
        small = min(args.rows, 1000)
        write_table(folder, small)
        figures = Figures()
        print("== limit: %d rows, --jobs 1, into /dev/shm; %s" % (small, uptime()))
        for _ in range(args.repeat):
            for name, program in programs:
                elapsed, _ = batch(program, folder, env, "--jobs", "1")
                figures.add("%s: tavrinel --jobs 1, us a set" % name, elapsed / small * 1e6)
                if name == "after":
                    figures.add("libdeflate-1 encode and write, us a set", limit(folder, small) * 1e6)
        names = ["%s: tavrinel --jobs 1, us a set" % n for n, _ in programs]
        figures.report("limit", names + ["libdeflate-1 encode and write, us a set"], "µs a set")
        floor = figures.median("libdeflate-1 encode and write, us a set")
        for name in names:
            print("  %s: %.2f x the limit (aim: 1.5 x at most)" % (name, figures.median(name) / floor))


def part_tools(args, programs, env, cores):
    with scratch(args.disk) as folder:
        write_table(folder, args.rows)
        figures = Figures()
        print("== tools: %d rows into one folder in %s; %s" % (args.rows, args.disk, uptime()))
        for _ in range(args.repeat):
            for name, program in programs:
                elapsed, cpu = batch(program, folder, env)
                figures.add("%s: tavrinel default jobs, us a set" % name, elapsed / args.rows * 1e6)
                figures.add("%s: tavrinel processor, s" % name, cpu)
            figures.add("Pillow, %d processes, us a set" % cores, pillow(folder, args.rows, cores) * 1e6)
            figures.add("ImageMagick, one process a set, us a set", magick(folder, 20) * 1e6)
        names = ["%s: tavrinel default jobs, us a set" % n for n, _ in programs]
        figures.report("tools", names + ["%s: tavrinel processor, s" % n for n, _ in programs] +
                       ["Pillow, %d processes, us a set" % cores, "ImageMagick, one process a set, us a set"],
                       "µs a set unless named")
        python = figures.median("Pillow, %d processes, us a set" % cores)
        im = figures.median("ImageMagick, one process a set, us a set")
        for name in names:
            ours = figures.median(name)
            print("  %s: %.1f x faster than Pillow (aim 5), %.0f x faster than ImageMagick (aim 200)"
                  % (name, python / ours, im / ours))


def part_jobs(args, programs, env, cores):
    with scratch(args.disk) as folder:
        write_table(folder, args.rows)
        choices = sorted({1, 2, 4, 8, cores})
        for state in ("as it is", "loaded"):
            busy = Busy(cores) if state == "loaded" else None
            try:
                time.sleep(1 if busy else 0)
                figures = Figures()
                print("== jobs: %d rows, one folder in %s, machine %s; %s" % (args.rows, args.disk, state, uptime()))
                for _ in range(args.repeat):
                    for name, program in programs:
                        for jobs in ["default"] + choices:
                            options = () if jobs == "default" else ("--jobs", str(jobs))
                            elapsed, _ = batch(program, folder, env, *options)
                            figures.add("%s: %s" % (name, jobs if jobs == "default" else "--jobs %d" % jobs), elapsed)
                figures.report("jobs, machine " + state,
                               ["%s: %s" % (n, j if j == "default" else "--jobs %d" % j)
                                for n, _ in programs for j in ["default"] + choices], "s")
                for name, _ in programs:
                    fixed = {j: figures.median("%s: --jobs %d" % (name, j)) for j in choices}
                    best = min(fixed, key=fixed.get)
                    default = figures.median("%s: default" % name)
                    print("  %s: default %.2f s against the best fixed choice (--jobs %d, %.2f s): %.2f x (aim 1.1 "
                          "at most); scaling 1 -> %d jobs: %.1f x (%.2f x cores, aim 0.6)"
                          % (name, default, best, fixed[best], default / fixed[best], cores,
                             fixed[1] / fixed[cores], fixed[1] / fixed[cores] / cores))
            finally:
                if busy:
                    busy.stop()


def part_update(args, programs, env, cores):
    with scratch(args.disk) as folder:
        write_table(folder, args.rows)
        figures = Figures()
        print("== update: %d rows in %s; %s" % (args.rows, args.disk, uptime()))
        for name, program in programs:
            fresh_out(folder)
            try:
                run(program, folder, env, "--update")  # draws every row and writes the manifest
            except RuntimeError as error:
                print("  %s: no --update (%s)" % (name, str(error).splitlines()[-1][:200]))
                continue
            for _ in range(args.repeat):
                elapsed, _ = run(program, folder, env, "--update")
                figures.add("%s: --update, nothing to do, s" % name, elapsed)
        figures.report("update", ["%s: --update, nothing to do, s" % n for n, _ in programs], "s (aim 0.5)")


def part_disk(args, programs, env, cores):
    places = [("disk", args.disk), ("/dev/shm", "/dev/shm")]
    folders = {place: tempfile.mkdtemp(prefix="batch-speed-", dir=where) for place, where in places}
    try:
        figures = Figures()
        jobs = ("--jobs", args.disk_jobs) if args.disk_jobs else ()
        print("== disk: %d rows, %s; %s" % (args.rows, " ".join(jobs) or "default jobs", uptime()))
        names = []
        for _ in range(args.repeat):
            for spread in (1, 16):
                for place, _ in places:
                    write_table(folders[place], args.rows, spread)
                    for name, program in programs:
                        elapsed, _ = batch(program, folders[place], env, *jobs, spread=spread)
                        key = "%s: %s, %s, s" % (name, place, "one folder" if spread == 1 else "16 folders")
                        if key not in names:
                            names.append(key)
                        figures.add(key, elapsed)
        figures.report("disk", names, "s")
    finally:
        for folder in folders.values():
            shutil.rmtree(folder, ignore_errors=True)


PARTS = {"limit": part_limit, "tools": part_tools, "jobs": part_jobs, "update": part_update, "disk": part_disk}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--before")
    parser.add_argument("--rows", type=int, default=10000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--disk", help="a folder on a disk (default: one in BUILD)")
    parser.add_argument("--only", default=",".join(PARTS))
    parser.add_argument("--disk-jobs", help="--jobs for the disk part (default: the program's default)")
    args = parser.parse_args()
    args.disk = os.path.abspath(args.disk or args.build)
    os.makedirs(args.disk, exist_ok=True)
    cores = os.cpu_count() or 1
    env = dict({k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}, LANGUAGE="en")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    programs = programs_of(args)
    print("%d cores; %d rows of four looks, PNG 130 x 35; programs: %s; disk folder %s (%s)"
          % (cores, args.rows, ", ".join("%s %s" % p for p in programs), args.disk,
             subprocess.run(["df", "--output=fstype,source", args.disk], capture_output=True,
                            text=True).stdout.split("\n")[1].strip()))
    for part in args.only.split(","):
        PARTS[part](args, programs, env, cores)


if __name__ == "__main__":
    main()
