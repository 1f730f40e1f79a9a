#!/usr/bin/env python3
"""A look imported from a framework's CSS against the framework itself: for
each button of Bootstrap 5, tavrinel import-css writes a style, and each look
of that style, drawn by Tavrinel, must match Chromium's drawing of Bootstrap's
own button in that look (states forced through the DevTools protocol): with an
empty caption, at least 98 % of the pixels within 10 % at the size Chromium
gives the button with the caption "OK"; with "OK", the caption's colour within
2 %. Both draw the caption in a face both have (DejaVu Sans, from a rule of
the test's own after Bootstrap's)."""

import math
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

from browser_support import BOOTSTRAP, PROGRAM, compare, on_white, picture, run, shoot, tavrinel_looks

ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"]) / "import-css"
BUTTONS = ["btn btn-primary", "btn btn-outline-secondary", "btn btn-success btn-lg", "btn btn-dark"]
# Every look the command line draws: checked is Bootstrap's .active (with aria-pressed).
LOOKS = ["normal", "hot", "pressed", "disabled", "focused", "checked", "checked-hot", "checked-pressed"]
SCALES = [1, 2]

failures = []




def extent(style_text):
    """How far the style's rings and shadows reach out of the button: the room both pictures leave."""
    reach = 0
    for line in style_text.splitlines():
        key, _, value = line.partition("=")
        key = key.strip()
        if key == "box-shadow" and value.strip() != "none":
            for shadow in value.split(","):
                if "inset" in shadow:
                    continue
                numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?(?=px|\s|$)", shadow.split("#")[0])]
                x, y, blur, spread = (numbers + [0, 0, 0, 0])[:4]
                reach = max(reach, math.ceil(max(abs(x), abs(y)) + blur + spread))
        elif key == "outline" and value.strip() != "none":
            width = float(value.split()[0])
            offset = 0
            for other in style_text.splitlines():
                if other.split("=")[0].strip() == "outline-offset":
                    offset = max(offset, float(other.split("=")[1]))
            reach = max(reach, math.ceil(width + offset))
    return reach




def ink(image, fill):
    """The caption's colour: the mean of the few pixels of the middle farthest from the fill, those the
    letters' strokes cover whole."""
    w, h = image.size
    middle = image.crop((w // 4, h // 4, w - w // 4, h - h // 4))
    pixels = sorted(middle.getdata(), key=lambda p: -sum((p[i] - fill[i]) ** 2 for i in range(3)))
    far = pixels[: max(3, len(pixels) // 100)]
    return tuple(sum(p[i] for p in far) / len(far) for i in range(3))



def main():
    ARTIFACTS.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        face = tmp / "face.css"
        face.write_text('.btn { font-family: "DejaVu Sans"; }\n')
        css = [BOOTSTRAP, face]
        for classes in BUTTONS:
            name = classes.replace(" ", "_")
            style = ARTIFACTS / f"{name}.she"
            run([PROGRAM, "import-css", *map(str, css), "--class", classes, "--force", "-o", str(style)])
            checked = subprocess.run([PROGRAM, "check", str(style)], capture_output=True, text=True)
            if checked.returncode != 0:
                failures.append(f"{classes}: the imported style does not pass check: {checked.stderr}")
            margin = extent(style.read_text())
            sized = shoot(tmp / name / "ok1", css, classes, "OK", 1, margin, LOOKS)
            size = (round(sized["width"]), round(sized["height"]))
            for scale in SCALES:
                shots = tmp / name / f"empty{scale}"
                shoot(shots, css, classes, "", scale, margin, LOOKS, size)
                whole = (size[0] + 2 * margin, size[1] + 2 * margin)
                tavrinel_looks(style, "", whole, scale, LOOKS, shots / "t.png")
                for look in LOOKS:
                    ours = on_white(picture(shots / "t.png", look, scale))
                    theirs = Image.open(shots / f"{look}.png").convert("RGB")
                    fault = compare(ours, theirs, f"{classes} {look} @{scale}x", ARTIFACTS, f"{name}-{look}@{scale}x")
                    if fault:
                        failures.append(fault)
            # The caption's colour, with "OK" on both.
            shots = tmp / name / "ok"
            shoot(shots, css, classes, "OK", 1, margin, LOOKS, size)
            tavrinel_looks(style, "OK", (size[0] + 2 * margin, size[1] + 2 * margin), 1, LOOKS, shots / "t.png")
            for look in LOOKS:
                ours = on_white(shots / f"t_{look}.png")
                theirs = Image.open(shots / f"{look}.png").convert("RGB")
                fill = theirs.getpixel((margin + 3, theirs.height // 2))
                a, b = ink(ours, fill), ink(theirs, fill)
                off = max(abs(a[i] - b[i]) for i in range(3)) / 255
                print(f"{classes:28} {look:9} caption {tuple(round(v) for v in a)} against {tuple(round(v) for v in b)}")
                if off > 0.02:
                    failures.append(f"{classes} {look}: caption colour {a} against Chromium's {b} ({off:.1%} apart)")
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("import-css: every look matches Chromium")


main()
