"""Bad input of every kind, in the running program: broken style files, absurd
sizes, closing in the middle of a capture, a missing or read-only folder. Each
case ends with the program up (or closed with exit code 0) and nothing lost."""

import os
import random
import shutil
import stat

from harness import ProgramTest, main
from test_capture import (BACKGROUND, RECAPTURE, STYLE_LIST, GREY, centre, colours, crop, picture_rects, pixel,
                          read_text, write_variants)

WIDTH_BOX = (128 + 12, 444 + 10)
HEIGHT_BOX = (128 + 12, 476 + 10)
FIRST_NAME = (STYLE_LIST[0] + 30, STYLE_LIST[1] + 9)


def bad_styles(folder):
    styles = os.path.join(folder, "yangshi")
    rng = random.Random(7)
    with open(os.path.join(styles, "052.jpg"), "rb") as f:
        builtin = f.read()
    # An image-based style cut off in the middle of its embedded picture.
    with open(os.path.join(styles, "Jade Tiles.she"), "rb") as f:
        tiled = f.read()
    for name in os.listdir(styles):
        if name != "052.jpg":
            os.remove(os.path.join(styles, name))
    files = {
        "a-random.she": bytes(rng.randrange(256) for _ in range(5000)),
        "b-magic-only.she": b".SHE",
        "c-truncated.she": tiled[: tiled.index(b"\n", len(tiled) // 2) - 20],
        "d-empty.she": b"",
        "e-vanishes.she": builtin,
    }
    for name, data in files.items():
        with open(os.path.join(styles, name), "wb") as f:
            f.write(data)
    os.mkdir(os.path.join(styles, "f-folder.she"))


CURRENT_STYLE = (80, 584, 312, 24)  # 标签_当前皮肤


def refused_styles(folder):
    """A good style, two empty files of different names and one too large, in list order."""
    write_variants(folder)
    styles = os.path.join(folder, "yangshi")
    os.remove(os.path.join(styles, "0b.she"))
    for name in os.listdir(styles):
        if name.endswith(".she") and name != "0a.she":
            os.remove(os.path.join(styles, name))
    for name in ("b-empty.she", "c-another-empty-file-with-a-longer-name.she"):
        open(os.path.join(styles, name), "wb").close()
    with open(os.path.join(styles, "d-large.she"), "wb") as f:
        f.write(b".SHE 1\n" + b" " * (1100 * 1024))


class BadInput(ProgramTest):
    def alive(self, s):
        self.assertIsNone(s.process.poll(), "the program ended; log:\n" + s.program_log())

    def test_broken_style_files_leave_the_program_up(self):
        s = self.start(prepare=bad_styles)
        s.main_window()
        os.remove(os.path.join(s.folder, "yangshi", "e-vanishes.she"))
        s.settle(0.5)  # the list follows its folder: the removed file leaves it
        # Through every entry: the built-in one, then each broken file in turn.
        s.click(*FIRST_NAME)
        for _ in range(6):
            s.key("Down")
            s.settle(0.8)
            self.alive(s)
        s.screenshot("bad-styles")
        log = s.program_log()
        for name in ("a-random.she", "c-truncated.she", "d-empty.she"):
            self.assertIn(name, log, "the engine names each file it refuses")
        self.assertNotIn("e-vanishes.she", log, "a removed file is no longer listed")
        self.assertNotIn("f-folder.she", log, "a folder is never listed")
        # Back to the built-in style: it still applies and the capture still works.
        s.key("Home")
        s.settle(1.5)
        shot = s.screenshot("bad-styles-back")
        self.assertNotEqual(pixel(s, shot, centre(picture_rects()[0])), GREY)
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_a_refused_style_is_shown_as_not_applied_with_the_reason(self):
        s = self.start(prepare=refused_styles)
        s.main_window()
        s.click(*FIRST_NAME)
        s.settle(1.2)
        s.key("Down")  # 0a.she, applied
        s.settle(1.2)
        shots = [s.screenshot("refused-0-applied")]
        for i in range(1, 4):  # the two empty files, then the large one
            s.key("Down")
            s.settle(1.2)
            shots.append(s.screenshot("refused-%d" % i))
        labels = [list(crop(s, shot, CURRENT_STYLE).getdata()) for shot in shots]
        for shot in shots:
            self.assertEqual(pixel(s, shot, BACKGROUND), pixel(s, shots[0], BACKGROUND), "the look changed: " + shot)
            self.assertGreater(len(colours(crop(s, shot, CURRENT_STYLE))), 1, "an empty caption: " + shot)
        # Two files refused for the same reason read the same: no path is shown as current.
        self.assertEqual(labels[1], labels[2], "the caption names the refused file")
        self.assertNotEqual(labels[1], labels[0])
        self.assertNotEqual(labels[3], labels[1], "another reason reads differently")
        for name in ("b-empty.she", "d-large.she"):
            self.assertIn(name, s.program_log())
        s.key("Home")
        s.settle(1.2)
        back = s.screenshot("refused-back")
        self.assertNotEqual(list(crop(s, back, CURRENT_STYLE).getdata()), labels[1], "the notice outlived the refusal")
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_absurd_sizes_then_a_capture(self):
        s = self.start()
        s.main_window()
        for box in (WIDTH_BOX, HEIGHT_BOX):
            s.click(*box)
            s.key("ctrl+a")
            s.type("99999")
        s.click(*centre(RECAPTURE))
        s.settle(2)
        self.alive(s)
        self.assertEqual(read_text(s, WIDTH_BOX), "99999")
        s.screenshot("bad-sizes")
        # Too large to picture (32627 x 32627 would take 3 GiB): the pictures are given up
        # rather than the memory exhausted.
        with open("/proc/%d/status" % s.process.pid) as f:
            peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
        self.assertLess(peak, 400 * 1024, "peak memory in KiB")
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())

    def test_closing_during_the_wait_of_a_capture(self):
        s = self.start()
        s.main_window()
        s.click(*centre(RECAPTURE))
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())

    def test_a_removed_style_folder_is_made_again(self):
        s = self.start(prepare=lambda folder: shutil.rmtree(os.path.join(folder, "yangshi")))
        s.main_window()
        self.assertEqual(os.listdir(os.path.join(s.folder, "yangshi")), ["052.jpg"])
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0)

    def test_read_only_program_folder(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to start the program as another user")

        def lock(folder):
            for root, dirs, files in os.walk(folder):
                for name in dirs + files:
                    path = os.path.join(root, name)
                    os.chmod(path, 0o755 if os.path.isdir(path) or name in ("tavrinel", "yangshi.ini") else 0o644)
            os.chmod(folder, 0o755)
            for name in ("默认皮肤.skn", "皮肤1.skn"):
                with open(os.path.join(folder, name), "w") as f:
                    f.write("kept")

        s = self.start(prepare=lock, as_nobody=True)
        before = open(os.path.join(s.folder, "yangshi", "052.jpg"), "rb").read()
        s.main_window()
        s.settle(0.5)
        shot = s.screenshot("read-only-folder")
        s.click(*centre(RECAPTURE))
        s.settle(1.5)
        shot = s.screenshot("read-only-folder-captured")
        self.assertNotEqual(pixel(s, shot, centre(picture_rects()[0])), GREY)
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())
        # Nothing it may not write was touched.
        self.assertEqual(open(os.path.join(s.folder, "yangshi", "052.jpg"), "rb").read(), before)
        self.assertTrue(os.path.exists(os.path.join(s.folder, "皮肤1.skn")))
        # The styles were copied into the user's own folder, which the list showed.
        users = os.path.join(s.env["HOME"], ".local", "share", "tavrinel", "yangshi")
        self.assertEqual(sorted(os.listdir(users)), sorted(os.listdir(os.path.join(s.folder, "yangshi"))))


if __name__ == "__main__":
    main()
