#!/usr/bin/python3
"""Draws the 16 x 16 and 32 x 32 icons after tavrinel.svg (run from this folder).

Drawn at eight times the size and scaled down, so the small sizes stay crisp;
the 16 x 16 one leaves the pointer out, which would only be a smudge there."""

from PIL import Image, ImageDraw

S = 8


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def draw(size, pointer):
    scale = size / 64 * S
    big = Image.new("RGBA", (size * S, size * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)

    def box(x, y, w, h):
        return [x * scale, y * scale, (x + w) * scale - 1, (y + h) * scale - 1]

    d.rounded_rectangle(box(4, 17, 56, 33), 8 * scale, fill=(13, 47, 102, 90))
    d.rounded_rectangle(box(3, 13, 56, 33), 8 * scale, fill=(27, 70, 144, 255))
    # the face: a vertical gradient inside a rounded mask
    face = Image.new("RGBA", big.size, (0, 0, 0, 0))
    fd = ImageDraw.Draw(face)
    top, bottom = 11 * scale, 43 * scale
    for y in range(int(top), int(bottom) + 1):
        t = (y - top) / (bottom - top)
        fd.line([(0, y), (big.size[0], y)], fill=lerp((127, 180, 247), (44, 103, 201), t) + (255,))
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box(3, 11, 56, 32), 8 * scale, fill=255)
    big.paste(face, (0, 0), mask)
    d.rounded_rectangle(box(3, 11, 56, 32), 8 * scale, outline=(27, 70, 144, 255), width=round(2 * scale))
    shine = Image.new("RGBA", big.size, (0, 0, 0, 0))
    ImageDraw.Draw(shine).rounded_rectangle(box(7, 14, 48, 12), 5 * scale, fill=(255, 255, 255, 90))
    big = Image.alpha_composite(big, shine)
    d = ImageDraw.Draw(big)
    d.rounded_rectangle(box(15, 25, 32, 6), 3 * scale, fill=(255, 255, 255, 255))
    if pointer:
        points = [(40, 33), (40, 58), (46, 52), (50, 61), (54, 59), (50, 50), (58, 50)]
        d.polygon([(x * scale, y * scale) for x, y in points], fill=(255, 255, 255, 255),
                  outline=(32, 32, 32, 255), width=round(2 * scale))
    return big.resize((size, size), Image.LANCZOS)


draw(16, pointer=False).save("tavrinel-16.png", optimize=True)
draw(32, pointer=True).save("tavrinel-32.png", optimize=True)
