#!/usr/bin/python3
"""The batch's speed beside its limit and beside the usual ways of drawing
buttons by script, every figure from this one run, the commands interleaved.

- the encode-and-write limit: the batch's own pictures, decoded, encoded again
  with libdeflate at level 1 (through ctypes) and written whole (a temporary
  file renamed), in one process: what a button costs with nothing drawn;
- `tavrinel batch` with --jobs 1 against that limit, per button;
- ROWS rows of four looks into one folder on a disk: tavrinel with its default
  jobs, against Pillow in as many processes as cores, and against one
  ImageMagick process per set (bench/command_line.py's command);
- the default --jobs against fixed choices, on the machine as it is and with a
  busy loop on every core beside it; scaling from one job to every core;
- `--update` with nothing to do over ROWS rows.

usage: bench/batch_speed.py BUILD_DIR [ROWS] [FOLDER]
(FOLDER: where the files go, on a disk; default a folder in BUILD_DIR)
"""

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


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def write_table(folder, rows):
    with open(os.path.join(folder, "buttons.csv"), "w", newline="", encoding="utf-8") as f:
        table = csv.writer(f)
        table.writerow(["text", "style"])
        for i in range(rows):
            table.writerow(["按钮 %d" % i, STYLES[i % len(STYLES)]])


def batch(program, folder, env, *options):
    """Wall and processor time of one batch into a fresh out/ folder."""
    out = os.path.join(folder, "out")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    return run(program, folder, env, *options)


def run(program, folder, env, *options):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    result = subprocess.run([program, "batch", "buttons.csv", "--format", "png", "-o", "out/b.png", *options],
                            cwd=folder, env=env, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        raise RuntimeError("the batch failed: " + result.stderr[-2000:])
    return elapsed, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def limit(folder, count):
    """Per button: libdeflate level 1 over the batch's own pictures, then a whole-file write."""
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
    os.makedirs(target, exist_ok=True)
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
    out = os.path.join(folder, "pillow")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    start = time.perf_counter()
    with multiprocessing.Pool(processes) as pool:
        pool.map(pillow_set, [(out, i) for i in range(rows)], chunksize=64)
    return (time.perf_counter() - start) / rows


def magick(folder, runs):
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


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    program = os.path.abspath(os.path.join(build, "tavrinel"))
    cores = os.cpu_count() or 1
    env = dict({k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}, LANGUAGE="en")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    folder = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="batch-speed-", dir=build)
    os.makedirs(folder, exist_ok=True)
    write_table(folder, rows)
    print("files in %s (on a disk); %d cores; %d rows of four looks, PNG 130 x 35" % (folder, cores, rows))
    try:
        print("== load average before: %s" % load())
        small = min(rows, 1000)
        write_table(folder, small)
        one, _ = batch(program, folder, env, "--jobs", "1")
        per_button = one / small
        floor = limit(folder, small)
        print("per set, one job, %d rows: tavrinel %.0f us; libdeflate-1 encode and write of the same pictures "
              "%.0f us; ratio %.2f" % (small, per_button * 1e6, floor * 1e6, per_button / floor))

        write_table(folder, rows)
        default, cpu = batch(program, folder, env)
        print("%d rows, default jobs: %.2f s, %.0f us a set, processor %.1f s (load %s)"
              % (rows, default, default / rows * 1e6, cpu, load()))
        quiet = time.perf_counter()
        nothing, _ = run(program, folder, env, "--update")
        print("--update with nothing to do over %d rows: %.3f s" % (rows, nothing))
        del quiet
        run(program, folder, env, "--update")  # the manifest made by the first --update

        python = pillow(folder, rows, cores)
        print("Pillow in %d processes: %.0f us a set: tavrinel is %.1f x faster"
              % (cores, python * 1e6, python / (default / rows)))
        im = magick(folder, 20)
        print("one ImageMagick process per set: %.1f ms: tavrinel is %.0f x faster"
              % (im * 1e3, im / (default / rows)))

        choices = sorted({1, 2, 4, 8, cores})
        for state in ("as it is", "loaded"):
            busy = Busy(cores) if state == "loaded" else None
            try:
                time.sleep(1 if busy else 0)
                figures = {}
                # Interleaved, twice, the better of the two kept.
                for _ in range(2):
                    for jobs in ["default"] + choices:
                        options = () if jobs == "default" else ("--jobs", str(jobs))
                        elapsed, _ = batch(program, folder, env, *options)
                        figures[jobs] = min(figures.get(jobs, elapsed), elapsed)
                best = min(figures[j] for j in choices)
                print("machine %s (load %s): %s" % (state, load(), ", ".join(
                    "%s %.2f s" % (j if j == "default" else "--jobs %d" % j, figures[j]) for j in ["default"] + choices)))
                print("  default against the best fixed choice: %.2f x; scaling 1 -> %d jobs: %.1f x (%.2f x cores)"
                      % (figures["default"] / best, cores, figures[1] / figures[cores],
                         figures[1] / figures[cores] / cores))
            finally:
                if busy:
                    busy.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
