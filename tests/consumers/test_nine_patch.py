#!/usr/bin/env python3
"""Android nine-patch pictures (--format 9.png) in every shipped style at
scales 1 and 2: read back by a decoder of our own (a one-pixel frame of
transparent and opaque black pixels only, one run per guide, the stretch
guides at the nine-slice margins, the content guides at the caption's room,
the picture inside it the plain PNG), and crunched by Debian's aapt, whose
own reading of the frame must agree."""

import json
import os
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageChops

PROGRAM = os.environ["TAVRINEL_PROGRAM"]
ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"]) / "nine-patch"
STYLES = Path(os.environ["TAVRINEL_STYLES"])
LOOKS = ["normal", "hot", "pressed", "disabled"]
SKIPPED = 77

failures = []


def tavrinel(*arguments):
    run = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=300,
                         env={**os.environ, "LANGUAGE": "en"})
    if run.returncode != 0:
        sys.exit(f"tavrinel {' '.join(arguments)} failed ({run.returncode}): {run.stderr}")


def runs(pixels):
    """The runs of guide pixels along one edge, as (start, end) in the picture's pixels."""
    found, start = [], None
    for i, pixel in enumerate(pixels + [(0, 0, 0, 0)]):
        black = pixel == (0, 0, 0, 255)
        if black and start is None:
            start = i
        if not black and start is not None:
            found.append((start, i))
            start = None
    return found


def decode(path):
    """A nine-patch as Android reads it: the picture, and the guides' runs."""
    image = Image.open(path).convert("RGBA")
    w, h = image.width - 2, image.height - 2
    frame = [image.getpixel((x, 0)) for x in range(image.width)] + \
            [image.getpixel((x, h + 1)) for x in range(image.width)] + \
            [image.getpixel((0, y)) for y in range(image.height)] + \
            [image.getpixel((w + 1, y)) for y in range(image.height)]
    stray = [p for p in frame if p not in ((0, 0, 0, 255),) and p[3] != 0]
    if stray:
        raise ValueError(f"the frame holds {len(stray)} pixels neither transparent nor black")
    for corner in ((0, 0), (w + 1, 0), (0, h + 1), (w + 1, h + 1)):
        if image.getpixel(corner)[3] != 0:
            raise ValueError(f"corner {corner} is not transparent")
    edge = lambda points: runs([image.getpixel(p) for p in points])
    return {
        "picture": image.crop((1, 1, w + 1, h + 1)),
        "stretch x": edge([(x, 0) for x in range(1, w + 1)]),
        "stretch y": edge([(0, y) for y in range(1, h + 1)]),
        "content x": edge([(x, h + 1) for x in range(1, w + 1)]),
        "content y": edge([(w + 1, y) for y in range(1, h + 1)]),
    }


def np_chunk(path):
    """The npTc chunk aapt writes into a crunched nine-patch: its divisions and padding."""
    data = path.read_bytes()[8:]
    while data:
        length, kind = struct.unpack(">I4s", data[:8])
        body = data[8:8 + length]
        if kind == b"npTc":
            x_divs, y_divs = body[1], body[2]
            padding = struct.unpack(">4i", body[12:28])
            divs = struct.unpack(f">{x_divs + y_divs}i", body[32:32 + 4 * (x_divs + y_divs)])
            return {"x": list(divs[:x_divs]), "y": list(divs[x_divs:]), "padding": padding}
        data = data[12 + length:]
    return None


def check(style, folder, aapt):
    for look in LOOKS:
        description = json.loads((folder / f"b_{look}.json").read_text())
        caption = next(c for c in description["captions"] if c["look"] == look)
        for entry in description["scales"]:
            scale = entry["scale"]
            mark = "" if scale == 1 else f"@{scale:g}x"
            path = folder / f"b_{look}{mark}.9.png"
            where = f"{style}: {path.name}"
            try:
                patch = decode(path)
            except ValueError as error:
                failures.append(f"{where}: {error}")
                continue
            w, h = entry["width"], entry["frameHeight"]
            want_stretch = ([(entry["left"], w - entry["right"])], [(entry["top"], h - entry["bottom"])])
            if (patch["stretch x"], patch["stretch y"]) != want_stretch:
                failures.append(f"{where}: stretches {patch['stretch x']} {patch['stretch y']}, "
                                f"the margins say {want_stretch}")
            pad = {side: -(-caption["padding"][side] * scale // 1) for side in caption["padding"]}
            want_content = ([(int(pad["left"]), w - int(pad["right"]))], [(int(pad["top"]), h - int(pad["bottom"]))])
            if (patch["content x"], patch["content y"]) != want_content:
                failures.append(f"{where}: content {patch['content x']} {patch['content y']}, "
                                f"the caption's room is {want_content}")
            plain = Image.open(folder / f"p_{look}{mark}.png").convert("RGBA")
            if ImageChops.difference(patch["picture"], plain).getbbox() is not None:
                failures.append(f"{where}: the picture inside the frame is not the plain PNG")
            if aapt:
                crunched = folder / f"crunched_{look}{mark}.png"
                run = subprocess.run([aapt, "singleCrunch", "-i", str(path), "-o", str(crunched)],
                                     capture_output=True, text=True, timeout=60)
                if run.returncode != 0:
                    failures.append(f"{where}: aapt refuses it: {run.stderr.strip()}")
                    continue
                chunk = np_chunk(crunched)
                x0, x1 = patch["stretch x"][0]
                y0, y1 = patch["stretch y"][0]
                cx, cy = patch["content x"][0], patch["content y"][0]
                want = {"x": [x0, x1], "y": [y0, y1], "padding": (cx[0], w - cx[1], cy[0], h - cy[1])}
                if chunk != want:
                    failures.append(f"{where}: aapt reads {chunk}, we wrote {want}")


def main():
    aapt = shutil.which("aapt")
    shutil.rmtree(ARTIFACTS, ignore_errors=True)
    ARTIFACTS.mkdir(parents=True)
    styles = sorted(STYLES.glob("*.she"))
    for style in styles:
        folder = ARTIFACTS / style.stem
        folder.mkdir()
        common = ["render", "--style", str(style), "--text", "", "--size", "97x33", "--suffixes", "en",
                  "--scale", "1,2"]
        tavrinel(*common, "--format", "9.png", "--nine-slice", "-o", str(folder / "b.png"))
        tavrinel(*common, "--format", "png", "-o", str(folder / "p.png"))
        check(style.stem, folder, aapt)
    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    if not aapt:
        print("aapt (Debian's package aapt) is not installed: only our own decoder read the nine-patches")
        return SKIPPED
    print(f"{len(styles)} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
