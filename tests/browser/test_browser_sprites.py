#!/usr/bin/env python3
"""The sprite style sheets in Chromium: each demonstration page's buttons
(one button, a batch over every shipped style, the gallery page),
resting, hovered, pressed and disabled at device scales 1 and 2, must show
exactly the matching look of the sprite, over the page's white."""

import csv
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageChops

PROGRAM = os.environ["TAVRINEL_PROGRAM"]
DRIVER = Path(os.environ["TAVRINEL_BROWSER_NODE"]) / "press_buttons.mjs"
ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"])
STYLES = Path(os.environ["TAVRINEL_STYLES"])
LOOKS = ["normal", "hot", "pressed", "disabled"]
# What each photograph must show: hovering a disabled button changes nothing.
SHOWN = {"normal": "normal", "hot": "hot", "pressed": "pressed", "disabled": "disabled",
         "disabled-hot": "disabled"}
SCALES = [1, 2]

failures = []


def tavrinel(*arguments):
    run = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        sys.exit(f"tavrinel {' '.join(arguments)} failed ({run.returncode}): {run.stderr}")


def photograph(page, shots):
    run = subprocess.run(["node", str(DRIVER), str(page), str(shots), *map(str, SCALES)],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"the browser could not photograph {page}: {run.stderr}")


def expected(sprite, index, scale):
    """One look of the sprite at that scale, over white as the page shows it."""
    image = Image.open(sprite).convert("RGBA")
    frame = image.height // len(LOOKS)
    look = image.crop((0, index * frame, image.width, (index + 1) * frame))
    white = Image.new("RGBA", look.size, (255, 255, 255, 255))
    white.alpha_composite(look)
    return white.convert("RGB")


def compare(name, sprites, shots):
    for scale in SCALES:
        sprite = sprites[scale]
        for photo, look in SHOWN.items():
            shot_path = shots / f"{name}@{scale}x-{photo}.png"
            shot = Image.open(shot_path).convert("RGB")
            want = expected(sprite, LOOKS.index(look), scale)
            if shot.size != want.size:
                failures.append(f"{shot_path.name}: {shot.size}, the sprite's look is {want.size}")
                continue
            box = ImageChops.difference(shot, want).getbbox()
            if box is not None:
                failures.append(f"{shot_path.name}: differs from the {look} look of {sprite.name} within {box}")


def class_name(stem):
    """The program's documented rule: lower-case ASCII letters and digits kept,
    other ASCII runs one hyphen, any other character u and its code point."""
    parts, run = [], ""
    for c in stem:
        if c.isascii() and c.isalnum():
            run += c.lower()
            continue
        if run:
            parts.append(run)
        run = ""
        if not c.isascii():
            parts.append(f"u{ord(c):04x}")
    if run:
        parts.append(run)
    return "-".join(["btn", *parts])


def main():
    out = ARTIFACTS / "sprites"
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)

    # The page of one button, exactly as a user writes it.
    single = out / "single"
    single.mkdir()
    tavrinel("render", "--style", "Glossy Gel", "--text", "OK", "--sprite", "--scale", "1,2",
             "--css", str(single / "ok.css"), "--html", str(single / "ok.html"), "-o", str(single / "ok.png"))
    photograph(single / "ok.html", single / "shots")
    compare("btn-ok", {1: single / "ok.png", 2: single / "ok@2x.png"}, single / "shots")

    # One batch over every shipped style: one sheet and one page for all.
    every = out / "every-style"
    (every / "web").mkdir(parents=True)
    styles = sorted(STYLES.glob("*.she"))
    with open(every / "styles.csv", "w", newline="", encoding="utf-8") as table:
        writer = csv.writer(table)
        writer.writerow(["text", "style", "output"])
        for style in styles:
            writer.writerow([style.stem, str(style), str(every / f"{style.stem}.png")])
    tavrinel("batch", str(every / "styles.csv"), "--sprite", "--scale", "1,2", "--size", "120x32",
             "--css", str(every / "web" / "styles.css"), "--html", str(every / "web" / "styles.html"))
    photograph(every / "web" / "styles.html", every / "shots")
    for style in styles:
        compare(class_name(style.stem), {1: every / f"{style.stem}.png", 2: every / f"{style.stem}@2x.png"},
                every / "shots")

    # The gallery as a page: a row per style of the program's style folder.
    gallery = out / "gallery"
    gallery.mkdir()
    tavrinel("gallery", "--html", str(gallery), "--text", "OK")
    photograph(gallery / "index.html", gallery / "shots")
    names = sorted(p.stem for p in gallery.glob("*.png") if "@" not in p.stem)
    if len(names) < len(styles):
        failures.append(f"the gallery page has {len(names)} sprites for {len(styles)} styles")
    for name in names:
        compare(f"btn-{name}", {1: gallery / f"{name}.png", 2: gallery / f"{name}@2x.png"}, gallery / "shots")

    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    print(f"{len(styles) + len(names) + 1} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
