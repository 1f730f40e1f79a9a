#!/usr/bin/env python3
"""SVG pictures of a nine-sliced style in Chromium, drawn at fractional zooms
(Jade Tiles 130 pixels wide shown 199 and 431 wide) once over magenta and once
over green: where the picture is opaque the two must be the same, so no seam
between the image's pieces lets the page show through."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageFilter

PROGRAM = os.environ["TAVRINEL_PROGRAM"]
DRIVER = Path(os.environ["TAVRINEL_BROWSER_NODE"]) / "press_buttons.mjs"
ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"]) / "svg"
WIDTHS = [199, 431]
BACKGROUNDS = {"magenta": "#ff00ff", "green": "#00ff00"}


def main():
    shutil.rmtree(ARTIFACTS, ignore_errors=True)
    ARTIFACTS.mkdir(parents=True)
    for picture in ("jade.svg", "jade.png"):
        run = subprocess.run([PROGRAM, "render", "--style", "Jade Tiles", "--text", "", "--states", "normal",
                              "--suffixes", "en", "-o", str(ARTIFACTS / picture)],
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            sys.exit(f"tavrinel failed: {run.stderr}")
    # Links, so that the driver photographs them; each holds the picture alone.
    boxes = "\n".join(
        # Each box a whole number of pixels high, so that both lie alike on the pixels.
        f'<a id="w{w}-{name}" style="display:block;width:{w}px;margin:0 0 20px;'
        f'height:{w * 35 // 130 + 2}px;background:{colour}">'
        f'<img src="jade_normal.svg" width="{w}" style="display:block;margin:0"></a>'
        for w in WIDTHS for name, colour in BACKGROUNDS.items())
    (ARTIFACTS / "page.html").write_text(
        f'<!DOCTYPE html>\n<html lang="en">\n<body style="margin:10px">\n{boxes}\n</body>\n</html>\n')
    shots = ARTIFACTS / "shots"
    run = subprocess.run(["node", str(DRIVER), str(ARTIFACTS / "page.html"), str(shots), "1"],
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        sys.exit(f"the browser could not photograph the page: {run.stderr}")

    failures = []
    for w in WIDTHS:
        over = {name: Image.open(shots / f"w{w}-{name}@1x-normal.png").convert("RGB") for name in BACKGROUNDS}
        shot = over["magenta"]
        # Where the picture itself is opaque, a pixel around included, nothing of the page may show.
        picture = Image.open(ARTIFACTS / "jade_normal.png").getchannel("A")
        shown = picture.resize((w, w * picture.height // picture.width), Image.NEAREST)
        solid = Image.new("L", shot.size, 0)
        solid.paste(shown, (0, 0))
        solid = solid.filter(ImageFilter.MinFilter(7))
        seams = {(x, y) for y in range(shot.height) for x in range(shot.width)
                 if solid.getpixel((x, y)) == 255 and
                 max(abs(a - b) for a, b in zip(shot.getpixel((x, y)), over["green"].getpixel((x, y)))) > 8}
        if seams:
            columns = sorted({x for x, _ in seams})[:8]
            rows = sorted({y for _, y in seams})[:8]
            failures.append(f"{w} wide: the page shows through at {len(seams)} pixels (columns {columns}, rows {rows})")
    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    print(f"{len(WIDTHS)} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
