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

from browser_support import BOOTSTRAP, compare, on_white, picture, shoot, tavrinel_looks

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
                    fault = compare(mine, theirs, f"{name} {look} @{scale}x", ARTIFACTS,
                                    f"{name.replace(' ', '_')}-{look}@{scale}x")
                    if fault:
                        failures.append(fault)
    if failures:
        sys.exit("\n".join(failures))
    print("every Bootstrap style matches Bootstrap's own button")


main()
