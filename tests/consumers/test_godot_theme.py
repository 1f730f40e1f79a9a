#!/usr/bin/env python3
"""The Godot theme (--godot-theme) of every shipped style, loaded by Debian's
Godot 3 under Xvfb: a Button in each state is photographed and must show the
state's picture; focused, it shows the focused look where the theme has one
(every other style), else Godot's focus ring is drawn over it."""

import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from harness import Xvfb  # noqa: E402

PROGRAM = os.environ["TAVRINEL_PROGRAM"]
ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"]) / "godot"
STYLES = Path(os.environ["TAVRINEL_STYLES"])
SOURCE = Path(os.environ["TAVRINEL_SOURCE"])
SIZE = (120, 36)
GAP = 10
# Godot's states and the picture each must show.
STATES = {"normal": "normal", "hover": "hot", "pressed": "pressed", "disabled": "disabled"}
SKIPPED = 77
# Measured in the theme's font by Godot and by FreeType here; the CJK one only
# in the command line's own face, which has those characters.
PROBES = ["Hello", "示例按钮"]

PROJECT = """config_version=4

[application]
run/main_scene="res://main.tscn"

[display]
window/size/width={width}
window/size/height={height}

[rendering]
environment/default_clear_color=Color( 1, 1, 1, 1 )
"""

SCENE = """[gd_scene load_steps=2 format=2]

[ext_resource path="res://godot_shots.gd" type="Script" id=1]

[node name="Main" type="Node"]
script = ExtResource( 1 )
"""


def tavrinel(*arguments):
    run = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=300,
                         env={**os.environ, "LANGUAGE": "en"})
    if run.returncode != 0:
        sys.exit(f"tavrinel {' '.join(arguments)} failed ({run.returncode}): {run.stderr}")


def over_white(path):
    image = Image.open(path).convert("RGBA")
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    white.alpha_composite(image)
    return white.convert("RGB")


def largest_difference(a, b):
    return max(high for _, high in ImageChops.difference(a, b).getextrema())


def caption_size(folder):
    """The caption's size in pixels, as the nine-slice description of the same button gives it."""
    description = folder / "b_normal.json" if (folder / "b_normal.json").exists() else folder / "b.json"
    return json.loads(description.read_text())["captions"][0]["size"]


def main():
    godot = shutil.which("godot3")
    if not godot:
        print("godot3 (Debian's package godot3) is not installed: the Godot themes were not loaded")
        return SKIPPED
    shutil.rmtree(ARTIFACTS, ignore_errors=True)
    project = ARTIFACTS / "project"
    shots = ARTIFACTS / "shots"
    project.mkdir(parents=True)
    shots.mkdir()
    styles = sorted(STYLES.glob("*.she"))
    themes = []
    for index, style in enumerate(styles):
        folder = project / "ui" / f"s{index}"
        folder.mkdir(parents=True)
        # Half the styles as pictures of their own, half as one sprite; a focused
        # look for every other pair of them.
        sprite = ["--sprite"] if index % 2 else []
        states = ["--states", "normal,hot,pressed,disabled,focused"] if index % 4 >= 2 else []
        tavrinel("render", "--style", str(style), "--text", "", "--size", f"{SIZE[0]}x{SIZE[1]}",
                 "--suffixes", "en", "--format", "png", *sprite, *states, "--godot-theme", str(folder / "theme.tres"),
                 "--nine-slice", "-o", str(folder / "b.png"))
        if sprite:
            tavrinel("render", "--style", str(style), "--text", "", "--size", f"{SIZE[0]}x{SIZE[1]}",
                     "--suffixes", "en", "--format", "png", *states, "-o", str(folder / "b.png"))
        themes.append(f"res://ui/s{index}/theme.tres")
    columns = 5
    (project / "project.godot").write_text(PROJECT.format(width=GAP + columns * (SIZE[0] + GAP),
                                                          height=2 * GAP + SIZE[1]))
    (project / "main.tscn").write_text(SCENE)
    shutil.copy(SOURCE / "godot_shots.gd", project / "godot_shots.gd")
    (project / "themes.json").write_text(json.dumps(
        {"width": SIZE[0], "height": SIZE[1], "themes": themes, "out": str(shots), "probes": PROBES}))

    server = Xvfb("800x600x24")
    try:
        env = {**os.environ, "DISPLAY": server.display, "LANG": "en_US.UTF-8"}
        quiet = ["--audio-driver", "Dummy", "--path", str(project)]
        # The editor imports the pictures; it may crash on its way out once done.
        subprocess.run([godot, "--editor", "--quit", *quiet], env=env, capture_output=True, timeout=300)
        run = subprocess.run([godot, *quiet], env=env, capture_output=True, text=True, timeout=300)
    finally:
        server.stop()
    (ARTIFACTS / "godot.log").write_text(run.stdout + run.stderr)
    if run.returncode != 0:
        print(run.stdout[-3000:], run.stderr[-3000:])
        print(f"Godot ended with status {run.returncode}")
        return 1

    failures = []
    for index, style in enumerate(styles):
        shot_path = shots / f"{index}.png"
        if not shot_path.exists():
            failures.append(f"{style.stem}: Godot wrote no screenshot")
            continue
        shot = Image.open(shot_path).convert("RGB")
        folder = project / "ui" / f"s{index}"
        crop = lambda column: shot.crop((GAP + column * (SIZE[0] + GAP), GAP,
                                         GAP + column * (SIZE[0] + GAP) + SIZE[0], GAP + SIZE[1]))
        for column, (state, look) in enumerate(STATES.items()):
            picture = folder / f"b_{look}.png"
            want = over_white(picture)
            got = crop(column)
            got.save(shots / f"{index}-{state}.png")
            # Godot blends a translucent pixel (a soft shadow's) a few levels apart from
            # Pillow; opaque ones it must copy.
            opaque = Image.open(picture).getchannel("A").point(lambda a: 255 if a == 255 else 0)
            solid = largest_difference(Image.composite(got, want, opaque), want)
            faint = largest_difference(got, want)
            if solid > 3 or faint > 24:
                failures.append(f"{style.stem}: Godot's {state} Button differs from b_{look}.png by {solid} "
                                f"where it is opaque, {faint} anywhere")
        # The caption's face: the font file beside the theme, loaded at the caption's size.
        face = json.loads((shots / f"{index}.json").read_text())
        fonts = [p for p in folder.iterdir() if p.suffix in (".ttf", ".otf")]
        if face["class"] != "DynamicFont" or len(fonts) != 1:
            failures.append(f"{style.stem}: the theme's Button font is {face['class'] or 'none'} "
                            f"beside the font files {[p.name for p in fonts]}")
        else:
            truetype = ImageFont.truetype(str(fonts[0]), face["size"])
            probes = PROBES if fonts[0].name.startswith("NotoSansCJK") else PROBES[:1]
            for probe, width in zip(probes, face["widths"]):
                want = truetype.getlength(probe)
                if face["size"] != caption_size(folder) or abs(width - want) > 3:
                    failures.append(f"{style.stem}: Godot sets {probe!r} {width} px wide at {face['size']} px in "
                                    f"{fonts[0].name}, FreeType {want:.1f} px at {caption_size(folder)} px")
        focus = crop(4)
        focus.save(shots / f"{index}-focus.png")
        focused = folder / "b_focused.png"
        if focused.exists():
            # The focus box, drawn over the normal one, is the focused look.
            want = over_white(focused)
            opaque = Image.open(focused).getchannel("A").point(lambda a: 255 if a == 255 else 0)
            solid = largest_difference(Image.composite(focus, want, opaque), want)
            if solid > 3:
                failures.append(f"{style.stem}: Godot's focused Button differs from b_focused.png by {solid}")
        # Godot 3 draws a focused Button in its hover look (or its normal one) and its ring over it.
        elif min(largest_difference(focus, over_white(folder / f"b_{look}.png")) for look in ("normal", "hot")) < 32:
            failures.append(f"{style.stem}: the focused Button shows no focus ring")
    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    print(f"{len(styles)} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
