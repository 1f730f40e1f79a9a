"""What the tests that hold Tavrinel's pictures to Chromium's share: running a
command, photographing a framework's own button, and comparing pictures."""

import json
import os
import subprocess
import sys
from pathlib import Path

from PIL import Image

PROGRAM = os.environ["TAVRINEL_PROGRAM"]
NODE = Path(os.environ["TAVRINEL_BROWSER_NODE"])
BOOTSTRAP = NODE / "node_modules" / "bootstrap" / "dist" / "css" / "bootstrap.css"


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, timeout=600, **kwargs)
    if result.returncode != 0:
        sys.exit(f"{' '.join(map(str, command))} failed ({result.returncode}): {result.stderr}")
    return result


def shoot(out_dir, css, classes, text, scale, margin, looks, size=None):
    """Chromium's photographs of the button in each look, and its box and caption colours."""
    request = {"css": [str(c) for c in css], "classes": classes, "text": text, "scale": scale,
               "margin": margin, "looks": looks}
    if size:
        request["width"], request["height"] = size
    result = run(["node", str(NODE / "shoot_css_button.mjs"), str(out_dir), json.dumps(request)])
    return json.loads(result.stdout.strip().splitlines()[-1])


def on_white(path):
    image = Image.open(path).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    white.alpha_composite(image)
    return white.convert("RGB")


def share_within(a, b, fuzz=0.10):
    """The share of pixels whose colour distance (as ImageMagick's -fuzz counts it) is within fuzz."""
    limit = (fuzz * 255) ** 2 * 3
    pa, pb = a.load(), b.load()
    close = 0
    for y in range(a.height):
        for x in range(a.width):
            (r1, g1, b1), (r2, g2, b2) = pa[x, y], pb[x, y]
            if (r1 - r2) ** 2 + (g1 - g2) ** 2 + (b1 - b2) ** 2 <= limit:
                close += 1
    return close / (a.width * a.height)


def tavrinel_looks(style, text, size, scale, looks, out):
    """Tavrinel's pictures of the style's looks, named OUT_LOOK.png (OUT_LOOK@Nx.png above 1x)."""
    run([PROGRAM, "render", "--style", str(style), "--text", text, "--size", f"{size[0]}x{size[1]}",
         "--scale", str(scale), "--states", ",".join(looks), "--suffixes", "en", "--format", "png",
         "--force", "-o", str(out)])


def picture(out, look, scale):
    return out.with_name(f"{out.stem}_{look}.png" if scale == 1 else f"{out.stem}_{look}@{scale}x.png")


def compare(ours, theirs, label, artifacts, stem):
    """A line saying how the two pictures differ when they match in fewer than 98 % of pixels within
    10 % (both kept in artifacts as STEM-tavrinel.png and STEM-chromium.png), else None."""
    if ours.size != theirs.size:
        return f"{label}: {ours.size} against Chromium's {theirs.size}"
    share = share_within(ours, theirs)
    print(f"{label:48} {share:7.2%} of pixels within 10 %")
    if share >= 0.98:
        return None
    ours.save(artifacts / f"{stem}-tavrinel.png")
    theirs.save(artifacts / f"{stem}-chromium.png")
    return f"{label}: only {share:.2%} of pixels within 10 % (pictures in {artifacts})"
