#!/usr/bin/python3
"""What a blurred box shadow costs the command line, and what the styles with
shadows cost a batch beside the older ones; every figure from one run, the
commands compared interleaved, each repeated and given as the median, with the
load average at the time.

- shadow: one button in four looks, `tavrinel batch --jobs 1` over ROWS rows,
  in a flat style without a shadow and in the same style with a 3-layer
  blurred `box-shadow` on every look, at 130x38 and at 520x152; the cost of a
  button is the batch's time less that of the same batch with no rows, over
  the rows;
- styles: the same measure for every shipped style, the new styles with
  shadows and rings (Bootstrap *, Fluent *, Material *) against the others: at 130x38 on every row
  (the engine draws a look once a size and keeps its picture), and at a size
  of each row's own (widths 110 to 309, height 38), where every look is drawn
  afresh.

usage: bench/shadow_cost.py [--rows N] [--repeat N] BUILD [BUILD...]

With several build folders, each figure is measured in each of them in turn,
so that their ratios come from the same moments.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The benchmarks' look (bench/shadow_bench.she), with its shadow and without.
LOOK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shadow_bench.she")
# The styles after today's design systems, the new ones: shadows, rings and state layers.
NEW = ("Bootstrap", "Fluent", "Material")


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def batch_seconds(program, folder, style, size, rows, env):
    out = os.path.join(folder, "out")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    table = os.path.join(folder, "rows.csv")
    with open(table, "w") as f:
        f.write("text,width,height,style,font,output\n")
        for row in range(rows):
            width = size[0] if size[0] > 0 else 110 + row  # 0: a width of each row's own
            f.write(f"OK {row},{width},{size[1]},{style},,out/b{row}.png\n")
    start = time.perf_counter()
    subprocess.run([program, "batch", table, "--jobs", "1", "--format", "png"], cwd=folder, env=env,
                   check=True, capture_output=True)
    return time.perf_counter() - start


def per_button(program, folder, style, size, args, env, samples):
    """Milliseconds a button costs: a batch of ROWS rows less a batch of one row."""
    full = batch_seconds(program, folder, style, size, args.rows, env)
    one = batch_seconds(program, folder, style, size, 1, env)
    samples.setdefault((program, style, size), []).append((full - one) / (args.rows - 1) * 1000)


def report(program, median, styles, source, flat, shadowed, sizes):
    print(f"\n{program}")
    print("\n| size | without a shadow | with a 3-layer blurred shadow | ratio |\n|---|---|---|---|")
    for size in sizes:
        a, b = median[(program, flat, size)], median[(program, shadowed, size)]
        print(f"| {size[0]}x{size[1]} | {a:.2f} ms | {b:.2f} ms | {b / a:.2f} |")
    print("\n| style (four looks) | a button at 130x38 | a button of its own size |\n|---|---|---|")
    kinds = {"old": ([], []), "new": ([], [])}
    for style in styles:
        path = os.path.join(source, "styles", style + ".she")
        same, own = median[(program, path, (130, 38))], median[(program, path, (0, 38))]
        kind = kinds["new" if style.startswith(NEW) else "old"]
        kind[0].append(same)
        kind[1].append(own)
        print(f"| {style} | {same:.2f} ms | {own:.2f} ms |")
    for column, name in ((0, "at 130x38"), (1, "of its own size")):
        old, new = kinds["old"][column], kinds["new"][column]
        print(f"\na button {name}: older styles {statistics.median(old):.2f} ms (median of their medians), "
              f"new styles {statistics.median(new):.2f} ms ({statistics.median(new) / statistics.median(old):.2f} "
              f"times), worst {max(new):.2f} ms: {max(new) / statistics.median(old):.2f} times at worst")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="+", help="build folders, measured turn about")
    parser.add_argument("--rows", type=int, default=200)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    programs = [os.path.abspath(os.path.join(build, "tavrinel")) for build in args.build]
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    styles = sorted(n[:-4] for n in os.listdir(os.path.join(source, "styles")) if n.endswith(".she")
                    and n != "builtin.she")
    env = {**os.environ, "QT_QPA_PLATFORM": "offscreen", "LANGUAGE": "en"}
    folder = tempfile.mkdtemp(prefix="shadow-cost-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        flat = os.path.join(folder, "flat.she")
        shadowed = os.path.join(folder, "shadowed.she")
        with open(LOOK) as f:
            look = f.read()
        with open(flat, "w") as f:
            f.write("".join(line for line in look.splitlines(True) if not line.startswith("box-shadow")))
        shutil.copy(LOOK, shadowed)
        print(f"rows: {args.rows}, repeats: {args.repeat}, load average before: {load()}")
        samples = {}
        sizes = [(130, 38), (520, 152)]
        for _ in range(args.repeat):
            for size in sizes:
                for style in (flat, shadowed):
                    for program in programs:
                        per_button(program, folder, style, size, args, env, samples)
            for style in styles:
                for size in ((130, 38), (0, 38)):
                    for program in programs:
                        per_button(program, folder, os.path.join(source, "styles", style + ".she"), size, args, env,
                                   samples)
        print(f"load average after: {load()}")
        median = {key: statistics.median(values) for key, values in samples.items()}
        for program in programs:
            report(program, median, styles, source, flat, shadowed, sizes)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
