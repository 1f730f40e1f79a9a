"""The command line beside the window: the same pictures from both, and the
capture's normal picture wherever the real pointer rests."""

import os
import subprocess
import tempfile

from PIL import Image

from harness import ProgramTest, main

CAPTURE = (456, 38)        # "生成图片"
EXPORT = (552, 38)         # "保存图片"
NEUTRAL = (200, 600)       # bare background, away from every unit
BUTTON = (159, 17, 130, 35)  # the example button at its default size
CAPTION_BOX = (219, 404)   # 编辑框1, in the settings group
# The picture boxes at the default size: group box at (16, 67), centres 43, 112, 181, 250.
PICTURES = [(159, 67 + int(c - 17.5), 130, 35) for c in (43, 112, 181, 250)]
SUFFIXES = ["_正常", "_点燃", "_按下", "_禁止"]


def crop(session, path, rect):
    x, y = session.origin
    with Image.open(path) as shot:
        return shot.convert("RGB").crop((x + rect[0], y + rect[1], x + rect[0] + rect[2], y + rect[1] + rect[3]))


def read(path):
    with open(path, "rb") as f:
        return f.read()


class CommandLine(ProgramTest):
    def run_tavrinel(self, s, *arguments):
        """The session's program as a command, with no display."""
        env = {k: v for k, v in s.env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        return subprocess.run([os.path.join(s.folder, "tavrinel"), *arguments], env=env, cwd=s.root,
                              capture_output=True, text=True, timeout=60)

    def test_render_writes_the_bytes_of_the_windows_export(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        s.click(*CAPTURE)
        s.move(*NEUTRAL)
        s.settle(1.5)
        out = tempfile.mkdtemp(dir=s.root)
        s.click(*EXPORT)
        dialog = s.find_window("Save")
        self.assertIsNotNone(dialog, "the save dialog did not open")
        s.xdotool("windowfocus", "--sync", dialog, check=False)
        s.settle()
        s.key("ctrl+a")
        s.type(os.path.join(out, "btn.bmp"))
        s.key("Return")
        box = s.find_window("保存成功", timeout=10)
        self.assertIsNotNone(box, s.program_log())
        s.xdotool("windowfocus", "--sync", box, check=False)
        s.key("Return")

        cli = tempfile.mkdtemp(dir=s.root)
        # The window's caption face; the command line's own default is a sans face.
        result = self.run_tavrinel(s, "render", "--format", "bmp", "--font", "宋体,12px",
                                   "-o", os.path.join(cli, "btn.bmp"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        for suffix in SUFFIXES:
            name = "btn%s.bmp" % suffix
            self.assertEqual(read(os.path.join(cli, name)), read(os.path.join(out, name)), name)

    def test_the_normal_picture_is_normal_with_the_pointer_on_the_button(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        # A click on the example button hands the focus to the style list and
        # leaves the pointer on the button; Down then applies a style and captures.
        s.click(BUTTON[0] + 60, BUTTON[1] + 17)
        s.settle(0.5)
        s.key("Down")
        s.settle(1.5)
        shot = s.screenshot("command-line-pointer-on-button")
        normal, hot, pressed, disabled = (crop(s, shot, rect).tobytes() for rect in PICTURES)
        self.assertTrue(normal != hot, "the normal picture shows the hot look")
        self.assertEqual(len({normal, hot, pressed, disabled}), 4, "the four pictures are not four looks")
        # The live button, with the pointer still on it, shows hot again.
        self.assertTrue(crop(s, shot, BUTTON).tobytes() == hot, "the live button is not hot")

        # The same with "生成图片" pressed from the keyboard. A new caption first, so
        # that the pictures show whether the capture ran; from the caption box the
        # tab order reaches the button after the sliders, the size boxes, "恢复默认",
        # the colour readout and "字体".
        s.click(*CAPTION_BOX)
        s.key("ctrl+a")
        s.type("OK")
        s.move(BUTTON[0] + 60, BUTTON[1] + 17)
        s.key(*["Tab"] * 10)
        s.key("space")
        s.settle(1.5)
        shot = s.screenshot("command-line-keyboard-capture")
        normal, hot = (crop(s, shot, rect).tobytes() for rect in PICTURES[:2])
        self.assertTrue(crop(s, shot, BUTTON).tobytes() == hot, "no capture, or the live button is not hot")
        self.assertTrue(normal != hot, "the normal picture shows the hot look after a keyboard capture")

if __name__ == "__main__":
    main()
