#!/usr/bin/env python3
"""How far any writer can go making small files in one folder.

    python3 bench/folder_ceiling.py BUILD --disk FOLDER [--files N] [--repeat N] [--processes 1,2,4,8,15]
                                    [--methods link,unlocked,create,rename]

runs BUILD/bench_folder (bench/bench_folder.cpp): N files (40,000 unless
told, those of 10,000 rows of four looks) of 1,500 bytes made by 1, 2, 4, 8
and all cores' processes, into one folder on the disk, into a folder of each
process's own on the disk, and into one folder in /dev/shm, each process
ending with one syncfs. The runs of a round take turns; each figure is the
median of the rounds, printed with every run and `uptime`.

No batch can make its files faster than this; scaling into one folder is
bounded by the file system's one lock on a folder's names.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile

METHODS = {
    "link": "unnamed, written, then linked, four at a time under the folder's lock (the batch's way)",
    "unlocked": "the same without the lock",
    "create": "named at once, then written (not whole until written)",
    "rename": "written under a hidden name, then renamed",
}


def uptime():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def run(program, where, processes, files, method, spread):
    folder = tempfile.mkdtemp(prefix="ceiling-", dir=where)
    try:
        options = ["spread"] if spread else []
        out = subprocess.run([program, folder, str(processes), str(files), method, *options], check=True,
                             capture_output=True, text=True).stdout
        return float(out.strip())
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        # Let the disk take the removal before the next run is timed.
        fd = os.open(where, os.O_RDONLY)
        try:
            os.fsync(fd)
        finally:
            os.close(fd)
        subprocess.run(["sync"], check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--disk", required=True, help="a folder on the disk")
    parser.add_argument("--files", type=int, default=40000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--processes", default="1,2,4,8,%d" % os.cpu_count())
    parser.add_argument("--methods", default=",".join(METHODS))
    args = parser.parse_args()
    program = os.path.join(args.build, "bench_folder")
    counts = [int(n) for n in args.processes.split(",")]
    methods = args.methods.split(",")
    targets = [("disk, one folder", args.disk, False), ("disk, a folder each", args.disk, True),
               ("/dev/shm, one folder", "/dev/shm", False)]
    samples = {}
    for round_ in range(args.repeat):
        for method in methods:
            for name, where, spread in targets:
                for count in counts:
                    took = run(program, where, count, args.files, method, spread)
                    samples.setdefault((method, name, count), []).append(took)
                    print("round %d  %-7s %-22s %2d processes  %.3f s   load %s" %
                          (round_ + 1, method, name, count, took, os.getloadavg()[0]), flush=True)
    print()
    print(uptime())
    print("%d files of 1,500 bytes, seconds (median of %d), and the speed-up over one process" %
          (args.files, args.repeat))
    for method in methods:
        print()
        print("%s: %s" % (method, METHODS[method]))
        print("| | " + " | ".join("%d" % n for n in counts) + " | %d against 1 |" % counts[-1])
        print("|---" * (len(counts) + 2) + "|")
        for name, _, _ in targets:
            medians = [statistics.median(samples[(method, name, n)]) for n in counts]
            print("| %s | " % name + " | ".join("%.2f" % m for m in medians) +
                  " | %.2f × (%.2f × cores) |" % (medians[0] / medians[-1], medians[0] / medians[-1] / counts[-1]))


if __name__ == "__main__":
    main()
