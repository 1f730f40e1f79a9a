#!/usr/bin/env python3
"""The sprite style sheets in Chromium: each demonstration page's buttons
and links in a line of text (one button, a batch over every shipped style, the
gallery page), resting, hovered, pressed and disabled at device scales 1, 1.5
and 2, must show exactly the matching look of the sprite, over the page's
white; focused from the keyboard they show a ring, and a disabled link is not
followed."""

import csv
import json
import math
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
LOOKS = ["normal", "hot", "pressed", "disabled", "focused"]
# What each photograph must show: hovering a disabled button changes nothing.
SHOWN = {"normal": "normal", "hot": "hot", "pressed": "pressed", "disabled": "disabled",
         "disabled-hot": "disabled"}
SCALES = [1, 1.5, 2]

failures = []


def tavrinel(*arguments):
    run = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        sys.exit(f"tavrinel {' '.join(arguments)} failed ({run.returncode}): {run.stderr}")


def photograph(page, shots, scales):
    run = subprocess.run(["node", str(DRIVER), str(page), str(shots), *map(str, scales)],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"the browser could not photograph {page}: {run.stderr}")


def room(size, scales):
    """The element's size: the frame's, made larger until it is a whole number of
    device pixels at every scale of the sheet."""
    def whole(length):
        while any(abs(length * s - round(length * s)) > 1e-9 for s in scales):
            length += 1
        return length
    return whole(size[0]), whole(size[1])


def device(length, scale):
    return round(length * scale)


def expected(sprite, index, scale, size):
    """The room of one look in the sprite at that scale, over white as the page shows it."""
    image = Image.open(sprite).convert("RGBA")
    width, height = device(size[0], scale), device(size[1], scale)
    look = image.crop((0, index * height, width, (index + 1) * height))
    white = Image.new("RGBA", look.size, (255, 255, 255, 255))
    white.alpha_composite(look)
    return white.convert("RGB")


def same(shot_path, want, what):
    shot = Image.open(shot_path).convert("RGB")
    if shot.size != want.size:
        failures.append(f"{shot_path.name}: {shot.size}, {what} is {want.size}")
        return
    box = ImageChops.difference(shot, want).getbbox()
    if box is not None:
        failures.append(f"{shot_path.name}: differs from {what} within {box}")


def compare(name, sprites, shots, frame, scales=SCALES):
    size = room(frame, scales)
    for scale in scales:
        sprite = sprites[scale]
        facts = json.loads((shots / f"facts@{scale}x.json").read_text())
        for element in (name, f"{name}-link"):
            fact = facts.get(element)
            if fact is None:
                failures.append(f"{element} is not on the page")
                continue
            if (fact["width"], fact["height"]) != size:
                failures.append(f"{element}@{scale}x measures {fact['width']}x{fact['height']}, the button {size}")
                continue
            if any(abs(fact[at] * scale - round(fact[at] * scale)) > 1e-6 for at in ("x", "y")):
                failures.append(f"{element}@{scale}x lies at {fact['x']},{fact['y']}, off the device pixels")
            if fact.get("followedWhenDisabled"):
                failures.append(f"{element}@{scale}x: a click on the disabled link followed it")
            for photo, look in SHOWN.items():
                want = expected(sprite, LOOKS.index(look), scale, size)
                same(shots / f"{element}@{scale}x-{photo}.png", want, f"the {look} look of {sprite.name}")
            # A sheet with the focused look shows it; one without shows the normal look in a ring.
            frames = Image.open(sprite).height // device(size[1], scale)
            look = LOOKS.index("focused") if frames > LOOKS.index("focused") else 0
            focused(shots / f"{element}@{scale}x-focused.png", fact, expected(sprite, look, scale, size), scale,
                    ring=look == 0)


def focused(shot_path, fact, want, scale, ring):
    """Focused from the keyboard: the look the sheet has for it, or the normal
    look in a ring that shows on every side."""
    if not fact.get("focused"):
        failures.append(f"{shot_path.name}: the Tab key did not reach it")
        return
    shot = Image.open(shot_path).convert("RGB")
    margin = device(6, scale)
    inside = shot.crop((margin, margin, margin + want.width, margin + want.height))
    if not ring:
        # The browser's own focus ring may lie over the picture's edge.
        edge = device(3, scale)
        inside = inside.crop((edge, edge, want.width - edge, want.height - edge))
        want = want.crop((edge, edge, want.width - edge, want.height - edge))
    box = ImageChops.difference(inside, want).getbbox()
    if box is not None:
        failures.append(f"{shot_path.name}: the focused button differs from its look within {box}")
    if not ring:
        return
    middle = device(3, scale)  # the outline's middle, outside the button
    sides = {"top": (shot.width // 2, middle), "bottom": (shot.width // 2, shot.height - 1 - middle),
             "left": (middle, shot.height // 2), "right": (shot.width - 1 - middle, shot.height // 2)}
    for side, at in sides.items():
        if min(shot.getpixel(at)) > 200:
            failures.append(f"{shot_path.name}: no focus ring on the {side} side")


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
    tavrinel("render", "--style", "Glossy Gel", "--text", "OK", "--sprite", "--scale", "1,1.5,2",
             "--css", str(single / "ok.css"), "--html", str(single / "ok.html"), "-o", str(single / "ok.png"))
    photograph(single / "ok.html", single / "shots", SCALES)
    compare("btn-ok", {1: single / "ok.png", 1.5: single / "ok@1.5x.png", 2: single / "ok@2x.png"},
            single / "shots", (130, 35))

    # One batch over every shipped style: one sheet and one page for all.
    every = out / "every-style"
    (every / "web").mkdir(parents=True)
    styles = sorted(STYLES.glob("*.she"))
    with open(every / "styles.csv", "w", newline="", encoding="utf-8") as table:
        writer = csv.writer(table)
        writer.writerow(["text", "style", "output"])
        for style in styles:
            writer.writerow([style.stem, str(style), str(every / f"{style.stem}.png")])
    # An odd size: at 1.5 neither side is a whole number of device pixels.
    tavrinel("batch", str(every / "styles.csv"), "--sprite", "--scale", "1,1.5,2", "--size", "121x33",
             "--css", str(every / "web" / "styles.css"), "--html", str(every / "web" / "styles.html"), "-o", str(every))
    photograph(every / "web" / "styles.html", every / "shots", SCALES)
    for style in styles:
        compare(class_name(style.stem), {scale: every / f"{style.stem}{suffix}.png"
                                         for scale, suffix in ((1, ""), (1.5, "@1.5x"), (2, "@2x"))},
                every / "shots", (121, 33))

    # The gallery as a page: a row per style of the program's style folder.
    gallery = out / "gallery"
    gallery.mkdir()
    tavrinel("gallery", "--html", str(gallery), "--text", "OK")
    photograph(gallery / "index.html", gallery / "shots", [1, 2])
    names = sorted(p.stem for p in gallery.glob("*.png") if "@" not in p.stem)
    if len(names) < len(styles):
        failures.append(f"the gallery page has {len(names)} sprites for {len(styles)} styles")
    for name in names:
        compare(f"btn-{name}", {1: gallery / f"{name}.png", 2: gallery / f"{name}@2x.png"}, gallery / "shots",
                (130, 35), [1, 2])

    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    print(f"{len(styles) + len(names) + 1} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
