#!/usr/bin/env python3
"""The shipped styles that follow Bootstrap 5 against Bootstrap itself: each
look of the style (resting, hovered, pressed, disabled, focused, and on as a
toggle: Bootstrap's .active), drawn by Tavrinel at 130 x 38 and at 2x with an
empty caption, must match Chromium's drawing of Bootstrap's own button in that look
(states forced through the DevTools protocol) in at least 98 % of the pixels
within 10 %. Both pictures leave the room the focus ring needs round the
button."""

import os
import sys
import tempfile
from pathlib import Path

from browser_support import BOOTSTRAP, on_white, picture, share_within, shoot, tavrinel_looks

STYLES = Path(os.environ["TAVRINEL_STYLES"])
ARTIFACTS = Path(os.environ["TAVRINEL_ARTIFACTS"]) / "styles"
FOLLOWS = {
    "Bootstrap Primary": "btn btn-primary",
    "Bootstrap Outline": "btn btn-outline-secondary",
    "Bootstrap Pill": "btn btn-success rounded-pill",
}
LOOKS = ["normal", "hot", "pressed", "disabled", "focused", "checked", "checked-hot", "checked-pressed"]
SIZE = (130, 38)
# Bootstrap's focus ring: 4 pixels round the button.
MARGIN = 4


def main():
    ARTIFACTS.mkdir(parents=True, exist_ok=True)
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, classes in FOLLOWS.items():
            for scale in (1, 2):
                shots = Path(tmp) / f"{name}@{scale}"
                shoot(shots, [BOOTSTRAP], classes, "", scale, MARGIN, LOOKS, SIZE)
                ours = shots / "t.png"
                tavrinel_looks(STYLES / f"{name}.she", "", (SIZE[0] + 2 * MARGIN, SIZE[1] + 2 * MARGIN), scale,
                               LOOKS, ours)
                for look in LOOKS:
                    mine = on_white(picture(ours, look, scale))
                    theirs = on_white(shots / f"{look}.png")
                    if mine.size != theirs.size:
                        failures.append(f"{name} {look} @{scale}x: {mine.size} against Chromium's {theirs.size}")
                        continue
                    share = share_within(mine, theirs)
                    print(f"{name:18} {look:9} @{scale}x {share:7.2%} of pixels within 10 %")
                    if share < 0.98:
                        stem = f"{name.replace(' ', '_')}-{look}@{scale}x"
                        mine.save(ARTIFACTS / f"{stem}-tavrinel.png")
                        theirs.save(ARTIFACTS / f"{stem}-chromium.png")
                        failures.append(f"{name} {look} @{scale}x: only {share:.2%} of pixels within 10 % "
                                        f"(pictures in {ARTIFACTS})")
    if failures:
        sys.exit("\n".join(failures))
    print("every Bootstrap style matches Bootstrap's own button")


main()
