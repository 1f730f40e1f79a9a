"""The four-state capture and the style list, driven with real X input."""

import os
import re
import subprocess
import time

from PIL import Image

from harness import ProgramTest, main

# Client-area rectangles (left, top, width, height) of the default layout.
RECAPTURE = (416, 14, 80, 48)
STYLE_LIST = (416, 72, 176, 504)
BACKGROUND = (6, 600)  # bare window surface, left of the style caption
GREY = (192, 192, 192)


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def button_rect(width=130, height=35):
    """The example button, kept on its centre (224, 35)."""
    return int(224 - width / 2), int(35 - height / 2), width, height


def picture_rects(width=130, height=35):
    """The four picture boxes in the window: group box at (16, 67), centres 43, 112, 181, 250."""
    left = 16 + int(224 - 16 - width / 2)
    return [(left, 67 + int(c - height / 2), width, height) for c in (43, 112, 181, 250)]


def crop(session, path, rect):
    x, y = session.origin
    return Image.open(path).convert("RGB").crop((x + rect[0], y + rect[1], x + rect[0] + rect[2], y + rect[1] + rect[3]))


def pixel(session, path, point):
    """(r, g, b) of a client-area point in a screenshot."""
    return Image.open(path).convert("RGB").getpixel((session.origin[0] + point[0], session.origin[1] + point[1]))


def colours(image):
    return set(image.getdata())


def read_text(session, point):
    """The text of an edit box, through the clipboard."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"\x01", env=session.env, timeout=10)
    session.click(*point)
    session.key("ctrl+a", "ctrl+c")
    session.settle(0.3)
    out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=session.env, capture_output=True,
                         timeout=10).stdout.decode("utf-8")
    return "" if out == "\x01" else out


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def write_variants(folder):
    """Two more styles, listed right after the built-in one: its text with other window and button fills."""
    with open(os.path.join(folder, "yangshi", "052.jpg"), "rb") as f:
        builtin = f.read().rstrip(b"\0 ")

    def refill(text, section, colour):
        pattern = rb"(?m)(^\[" + re.escape(section) + rb"\]\s*\n(?:[^\[\n].*\n|\n)*?)fill\s*=.*$"
        text, count = re.subn(pattern, lambda m: m.group(1) + b"fill = " + colour, text, count=1)
        assert count == 1, section
        return text

    for name, window, button in (("0a.she", b"#3060a0", b"#f0c040"), ("0b.she", b"#a03030", b"#40f0a0")):
        text = refill(refill(builtin, b"window", window), b"button", button)
        with open(os.path.join(folder, "yangshi", name), "wb") as f:
            f.write(text)


class Capture(ProgramTest):
    def test_boxes_start_empty_and_one_click_fills_all_four(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        before = s.screenshot("capture-before")
        for rect in picture_rects():
            self.assertEqual(colours(crop(s, before, rect)), {GREY}, rect)

        s.click(*centre(RECAPTURE))
        s.settle(1.2)
        after = s.screenshot("capture-after")
        pictures = [crop(s, after, rect) for rect in picture_rects()]
        for picture in pictures:
            self.assertNotEqual(colours(picture), {GREY})
        # The normal picture is the button as it stands on the screen now.
        self.assertEqual(list(pictures[0].getdata()), list(crop(s, after, button_rect()).getdata()))
        self.assertNotEqual(list(pictures[0].getdata()), list(pictures[3].getdata()), "normal and disabled")

    def test_style_list_by_mouse_then_arrows_restyles_and_retakes_each_time(self):
        s = self.start(prepare=write_variants)
        s.main_window()
        s.settle(0.5)
        s.click(STYLE_LIST[0] + 30, STYLE_LIST[1] + 8)  # the first name, 052.jpg
        s.settle(1.2)
        shots = [s.screenshot("style-052")]
        for name in ("0a", "0b"):
            s.key("Down")
            s.settle(1.2)
            shots.append(s.screenshot("style-" + name))
        backgrounds = [pixel(s, shot, BACKGROUND) for shot in shots]
        self.assertEqual(len(set(backgrounds)), 3, backgrounds)
        normals = [list(crop(s, shot, picture_rects()[0]).getdata()) for shot in shots]
        for shot, normal in zip(shots, normals):
            self.assertEqual(normal, list(crop(s, shot, button_rect()).getdata()), shot)
        self.assertEqual(len({tuple(n) for n in normals}), 3, "pictures were not retaken for every style")

    def test_enter_and_keypad_enter_press_a_focused_button(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)

        def focus_recapture():
            # A press taken back by leaving the button before the release: focus, no click.
            s.move(*centre(RECAPTURE))
            s.xdotool("mousedown", 1)
            s.move(*BACKGROUND)
            s.xdotool("mouseup", 1)
            s.settle(0.8)

        focus_recapture()
        shot = s.screenshot("enter-focused")
        self.assertEqual(colours(crop(s, shot, picture_rects()[0])), {GREY}, "the press was a click")
        s.key("Return")
        s.settle(1.2)
        shot = s.screenshot("enter-pressed")
        first = crop(s, shot, picture_rects()[0])
        self.assertNotEqual(colours(first), {GREY}, "Enter did not press the button")

        s.click(200, 396 + 6)  # the caption, so that the next pictures differ
        s.key("ctrl+a")
        s.type("KP")
        focus_recapture()
        s.key("KP_Enter")
        s.settle(1.2)
        shot = s.screenshot("keypad-enter-pressed")
        self.assertTrue(list(crop(s, shot, picture_rects()[0]).getdata()) != list(first.getdata()),
                        "keypad Enter did not press the button")
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())

    def test_a_series_of_captures_stays_far_below_one_core(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        cpu, wall = cpu_seconds(s.process.pid), time.monotonic()
        x, y = centre(RECAPTURE)
        for i in range(6):
            s.click(x + i % 2, y)  # a move to where the pointer already is never ends its --sync wait
            s.settle(0.7)
        used = (cpu_seconds(s.process.pid) - cpu) / (time.monotonic() - wall)
        print("captures used %.3f of one core" % used)
        self.assertLess(used, 0.3, "share of one core")

    def test_closing_during_the_wait_ends_with_exit_code_0(self):
        s = self.start()
        s.main_window()
        s.settle(0.3)
        s.click(*centre(RECAPTURE))
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())


if __name__ == "__main__":
    main()
