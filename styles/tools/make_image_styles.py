#!/usr/bin/python3
"""Draws the art of the image-based styles and writes their style files.

Run from anywhere: /usr/bin/python3 styles/tools/make_image_styles.py
Writes "Jade Tiles.she" and "Walnut Panel.she" beside this folder. The pictures
are drawn here from scratch (gradients, noise and shapes), so the files can be
made again at any time; edit the numbers below, not the base64 text.
"""
import base64
import io
import math
import random
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

STYLES = Path(__file__).resolve().parent.parent


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vertical(size, top, bottom):
    w, h = size
    img = Image.new("RGBA", size)
    px = img.load()
    for y in range(h):
        c = lerp(top, bottom, y / max(1, h - 1))
        for x in range(w):
            px[x, y] = c
    return img


def rounded_mask(size, radius, inset=0):
    mask = Image.new("L", (size[0] * 4, size[1] * 4), 0)
    d = ImageDraw.Draw(mask)
    i = inset * 4
    d.rounded_rectangle((i, i, size[0] * 4 - 1 - i, size[1] * 4 - 1 - i), radius * 4, fill=255)
    return mask.resize(size, Image.LANCZOS)


def png(img):
    out = io.BytesIO()
    img.save(out, "PNG", optimize=True)
    text = base64.b64encode(out.getvalue()).decode("ascii")
    return "\n".join(text[i:i + 76] for i in range(0, len(text), 76))


def tile(size, radius, fill, edge, inner=None, glint=0.0):
    """A rounded tile: an edge colour, a fill image inside it, an optional inner
    light line and a soft glint over its upper part."""
    w, h = size
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    out.paste(Image.new("RGBA", size, edge), (0, 0), rounded_mask(size, radius))
    body = fill.copy()
    if glint > 0:
        shine = Image.new("L", size, 0)
        ImageDraw.Draw(shine).ellipse((-w * 0.3, -h * 0.9, w * 1.3, h * 0.5), fill=int(255 * glint))
        shine = shine.filter(ImageFilter.GaussianBlur(2))
        body = Image.composite(Image.new("RGBA", size, (255, 255, 255, 255)), body, shine)
    out.paste(body, (0, 0), rounded_mask(size, radius - 1, 1))
    if inner:
        line = Image.new("RGBA", size, (0, 0, 0, 0))
        ImageDraw.Draw(line).rounded_rectangle((2, 2, w - 3, h - 3), radius - 2, outline=inner, width=1)
        out = Image.alpha_composite(out, line)
    return out


def frame(size, radius, edge, light):
    """A frame with a clear middle: the edge with a light line inside it."""
    w, h = size
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(out)
    d.rounded_rectangle((1, 1, w - 1, h - 1), radius, outline=light, width=1)
    d.rounded_rectangle((0, 0, w - 2, h - 2), radius, outline=edge, width=1)
    return out


def grain(size, dark, light, seed, streaks=11.0):
    """Wood: rings that wander along the board, with fine noise over them."""
    rnd = random.Random(seed)
    w, h = size
    img = Image.new("RGBA", size)
    px = img.load()
    phase = [rnd.uniform(0, 6.28) for _ in range(4)]
    for y in range(h):
        for x in range(w):
            wave = math.sin(y / h * streaks + 1.7 * math.sin(x / w * 3.1 + phase[0]) + phase[1])
            ring = (wave + 1) / 2
            ring = ring ** 1.8
            t = min(1.0, max(0.0, ring * 0.75 + rnd.uniform(-0.08, 0.08)))
            px[x, y] = lerp(dark, light, t) + (255,)
    return img


def jade():
    size = (48, 30)
    images = {
        "button": tile(size, 9, vertical(size, (176, 228, 196, 255), (84, 170, 124, 255)), (36, 96, 66, 255),
                       (226, 248, 234, 200), 0.35),
        "button-hover": tile(size, 9, vertical(size, (196, 244, 214, 255), (70, 190, 128, 255)), (20, 120, 72, 255),
                             (240, 255, 246, 220), 0.45),
        "button-pressed": tile(size, 9, vertical(size, (40, 110, 76, 255), (72, 150, 108, 255)), (16, 60, 40, 255),
                               (30, 84, 58, 255), 0.0),
        "button-disabled": tile(size, 9, vertical(size, (222, 230, 225, 255), (196, 207, 200, 255)),
                                (150, 165, 156, 255), (240, 244, 241, 255), 0.0),
        "edit": tile((24, 20), 5, vertical((24, 20), (236, 246, 240, 255), (250, 253, 251, 255)), (84, 140, 108, 255)),
        "edit-focus": tile((24, 20), 5, vertical((24, 20), (232, 248, 238, 255), (252, 255, 253, 255)),
                           (28, 128, 76, 255), (150, 214, 178, 255)),
        "groove": tile((24, 8), 4, vertical((24, 8), (40, 96, 68, 255), (100, 160, 126, 255)), (24, 66, 46, 255)),
        "group": frame((32, 32), 7, (96, 150, 118, 255), (236, 248, 240, 255)),
        "selection": tile((24, 20), 5, vertical((24, 20), (60, 150, 104, 255), (30, 108, 70, 255)),
                          (18, 70, 46, 255), None, 0.25),
    }
    sections = """
[base]
fill = #eef6f1
border = #3f7a5a
radius = 6
text = #0b2a1c

[window]
fill = #e3efe7
text = #0b2a1c

[label]
text = #0b2a1c

[label:disabled]
text = #7d9487

[button]
image = button
image-margins = 10
text = #082417

[button:hover]
image = button-hover
text = #04200f

[button:pressed]
image = button-pressed
text = #f2fff7
text-offset = 1 1

[button:disabled]
image = button-disabled
text = #8fa197

[edit]
image = edit
image-margins = 6
text = #0b2a1c

[edit:focus]
image = edit-focus

[edit:disabled]
image = none
fill = #e6ece8
border = #b3c4ba
text = #8fa197

[groove]
image = groove
image-margins = 4
mark = #4f8a69

[check]
image = edit
image-margins = 4
mark = #1c6b43

[check:hover]
image = edit-focus

[check:disabled]
image = none
fill = #e6ece8
border = #b3c4ba
mark = #8fa197

[group]
image = group
image-margins = 8

[group-title]
text = #1c6b43

[list]
fill = #f7fbf8
border = #3f7a5a
text = #0b2a1c

[selection]
image = selection
image-margins = 6
text = #ffffff

[scrollbar]
fill = #d5e6db
border = none
radius = 0
"""
    return "Jade Tiles", """# Jade Tiles: carved green stone. Buttons, boxes and frames are nine-slice
# pictures drawn by styles/tools/make_image_styles.py.""", sections, images


def walnut():
    size = (48, 30)
    brass = (196, 160, 82, 255)

    def board(seed, dark, light, edge, inner, glint=0.0):
        return tile(size, 5, grain(size, dark, light, seed), edge, inner, glint)

    images = {
        "button": board(3, (92, 56, 30), (150, 98, 56), (60, 34, 16, 255), brass),
        "button-hover": board(3, (104, 64, 34), (160, 108, 60), (150, 112, 40, 255), (236, 204, 120, 255), 0.18),
        "button-pressed": board(5, (52, 30, 14), (94, 58, 32), (30, 16, 6, 255), (110, 84, 40, 255)),
        "button-disabled": tile(size, 5, grain(size, (150, 138, 126), (176, 166, 156), 7), (120, 110, 100, 255),
                                (196, 188, 180, 255)),
        "panel": frame((32, 32), 4, (70, 42, 20, 255), (214, 184, 120, 255)),
        "groove": tile((24, 8), 3, grain((24, 8), (40, 22, 10), (76, 46, 24), 9, 4.0), (30, 16, 6, 255)),
        "selection": tile((24, 20), 3, vertical((24, 20), (214, 176, 92, 255), (164, 124, 48, 255)),
                          (110, 80, 24, 255), None, 0.2),
    }
    sections = """
[base]
fill = #f3e8d6
border = #6b4423
radius = 3
text = #2a1708

[window]
fill = #e9dcc4
text = #2a1708

[label]
text = #2a1708

[label:disabled]
text = #9b8770

[button]
image = button
image-margins = 8
text = #fff1d6

[button:hover]
image = button-hover
text = #fffbe8

[button:pressed]
image = button-pressed
text = #f4cf7a
text-offset = 1 1

[button:disabled]
image = button-disabled
text = #e6ddd3

[edit]
fill = #fbf5ea
border = #6b4423
text = #2a1708
shadow = #e2d3b8
highlight = #b59a78

[edit:focus]
border = #b8862c

[edit:disabled]
fill = #ece3d6
text = #9b8770

[groove]
image = groove
image-margins = 3
mark = #8a6a48

[handle]
image = button
image-margins = 6

[handle:hover]
image = button-hover

[handle:pressed]
image = button-pressed

[check]
fill = #fbf5ea
border = #6b4423
mark = #6b4423

[check:hover]
border = #b8862c

[group]
image = panel
image-margins = 6

[group-title]
text = #6b4423

[list]
fill = #fbf5ea
border = #6b4423
text = #2a1708

[selection]
image = selection
image-margins = 5
text = #2a1708

[scrollbar]
fill = #dccbb0
border = none
radius = 0

[scrollbar-handle]
image = button
image-margins = 5
mark = #f4cf7a

[scrollbar-handle:hover]
image = button-hover

[scrollbar-handle:pressed]
image = button-pressed
"""
    return "Walnut Panel", """# Walnut Panel: oiled walnut boards with brass inlay. Buttons, handles and
# frames are nine-slice pictures drawn by styles/tools/make_image_styles.py.""", sections, images


def write(name, header, sections, images):
    parts = [".SHE 1", header, "", f"name = {name}", sections.strip(), ""]
    for key, img in images.items():
        parts += [f"[image {key}]", png(img), ""]
    (STYLES / f"{name}.she").write_text("\n".join(parts), encoding="utf-8")


if __name__ == "__main__":
    for make in (jade, walnut):
        write(*make())
