#!/usr/bin/env python3
"""The Qt style sheet (--qss) of every shipped style in a small Qt program of
our own: its QPushButton in each state must show the state's picture, at ratio
1 from the sheet and at ratio 2 from the sheet's @2x sibling with the 2x
pictures, and a caption drawn by Qt takes the look's caption colour. A checkable
button that is on, one focused from the keyboard and a default one show their
looks too."""

import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops

PROGRAM = os.environ["TAVRINEL_PROGRAM"]
PROBE = os.environ["TAVRINEL_QSS_PROBE"]
ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"]) / "qss"
STYLES = Path(os.environ["TAVRINEL_STYLES"])
SIZE = (120, 36)
STATES = {"normal": "normal", "hover": "hot", "pressed": "pressed", "disabled": "disabled", "focus": "focused",
          "checked": "checked", "checked-hover": "checked-hot", "checked-pressed": "checked-pressed",
          "default": "default"}

failures = []


def run(command, **extra):
    done = subprocess.run(command, capture_output=True, text=True, timeout=300,
                          env={**os.environ, "LANGUAGE": "en", "QT_QPA_PLATFORM": "offscreen", **extra})
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({done.returncode}): {done.stderr}")
    return done.stdout


def largest_difference(a, b):
    return max(high for _, high in ImageChops.difference(a, b).getextrema())


def colour_of(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def main():
    shutil.rmtree(ARTIFACTS, ignore_errors=True)
    styles = sorted(STYLES.glob("*.she"))
    for style in styles:
        folder = ARTIFACTS / style.stem
        folder.mkdir(parents=True)
        # A large bold caption, so that some of its pixels are the colour itself.
        run([PROGRAM, "render", "--style", str(style), "--text", "", "--size", f"{SIZE[0]}x{SIZE[1]}",
             "--font", ",22px,bold",
             "--suffixes", "en", "--format", "png", "--scale", "1,2", "--nine-slice", "--states", ",".join(STATES.values()),
             "--qss", str(folder / "ok.qss"), "-o", str(folder / "b.png")])
        for ratio, mark, sheet in ((1, "", "ok.qss"), (2, "@2x", "ok@2x.qss")):
            shots = folder / f"shots{mark}"
            shots.mkdir()
            chosen = run([PROBE, str(folder), "ok.qss", str(shots), str(SIZE[0]), str(SIZE[1])],
                         QT_SCALE_FACTOR=str(ratio)).strip()
            if chosen != sheet:
                failures.append(f"{style.stem}: at ratio {ratio} the program took {chosen}, not {sheet}")
            for state, look in STATES.items():
                shot = Image.open(shots / f"{state}.png").convert("RGBA")
                want = Image.open(folder / f"b_{look}{mark}.png").convert("RGBA")
                if shot.size != want.size:
                    failures.append(f"{style.stem}: the {state} button at ratio {ratio} is {shot.size}, "
                                    f"its picture {want.size}")
                    continue
                difference = largest_difference(shot, want)
                if difference > 2:
                    failures.append(f"{style.stem}: the {state} button at ratio {ratio} differs from "
                                    f"b_{look}{mark}.png by {difference}")
        # Qt draws the caption in the look's colour.
        captions = {c["look"]: c for c in json.loads((folder / "b_normal.json").read_text())["captions"]}
        shots = folder / "captioned"
        shots.mkdir()
        run([PROBE, str(folder), "ok.qss", str(shots), str(SIZE[0]), str(SIZE[1]), "MWM"])
        want = colour_of(captions["normal"]["colour"])
        shot = Image.open(shots / "normal.png").convert("RGB")
        nearest = min(max(abs(a - b) for a, b in zip(pixel, want)) for pixel in shot.getdata())
        if nearest > 24:
            failures.append(f"{style.stem}: no pixel of the caption is near its colour {captions['normal']['colour']}")
    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    print(f"{len(styles)} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
