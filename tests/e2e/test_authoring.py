"""Writing a style while Tavrinel shows it: saves show without input, a broken
save keeps the look and says why, and the list follows the style folder."""

import os
import shutil
import sys
import time

from PIL import Image

from harness import ProgramTest, main

STYLE_LIST = (416, 72, 176, 504)
CURRENT_STYLE = (80, 584, 312, 24)  # 标签_当前皮肤
BUTTON = (159, 18, 130, 35)
PICTURES = [(144 + 16, 67 + top, 130, 26) for top in (30, 99, 168, 237)]


def crop(session, path, rect):
    x, y = session.origin
    return Image.open(path).convert("RGB").crop((x + rect[0], y + rect[1], x + rect[0] + rect[2], y + rect[1] + rect[3]))


def reddish(image):
    r, g, b = image.getpixel((image.width // 2, 4))
    return r > 200 and g < 60 and b < 60


class Authoring(ProgramTest):
    # The reload is built to show within a second (a short debounce, then the
    # capture's own wait); how long it takes is a benchmark's business, so the
    # test only asks that it shows with no input, allowing for a loaded machine.
    def shot_until(self, s, name, ready, seconds=5.0):
        """Screenshots from now on until one shows ready(); True when one taken within seconds does."""
        start = time.monotonic()
        index = 0
        while True:
            taken = time.monotonic()
            path = s.screenshot("%s-%d" % (name, index))
            if ready(path):
                print("%s: shown after %.2f s" % (name, taken - start), file=sys.stderr)
                return taken - start <= seconds, path
            if taken - start > seconds + 2:
                return False, path
            index += 1

    def test_saves_show_with_no_input_and_a_broken_one_keeps_the_look(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        style = os.path.join(s.folder, "yangshi", "Flat Light.she")
        s.click(STYLE_LIST[0] + 30, STYLE_LIST[1] + 8)  # 052.jpg, then down to Flat Light
        s.settle(0.8)
        s.key(*["Down"] * 7)
        s.settle(2.0)
        chosen = s.screenshot("authoring-flat-light")
        path_label = list(crop(s, chosen, CURRENT_STYLE).getdata())
        self.assertFalse(reddish(crop(s, chosen, BUTTON)))
        with open(style, encoding="utf-8") as f:
            text = f.read()
        red = text.replace("[button]\nfill = #ffffff", "[button]\nfill = #ff0000", 1)
        self.assertNotEqual(red, text)

        # Written in place: the button and its four pictures change with no input.
        with open(style, "w", encoding="utf-8") as f:
            f.write(red)
        in_time, shot = self.shot_until(
            s, "authoring-in-place",
            lambda p: reddish(crop(s, p, BUTTON)) and reddish(crop(s, p, PICTURES[0])))
        self.assertTrue(in_time, "the save did not show with no input")

        # Replaced by rename, as vim saves: a blue button.
        blue = red.replace("fill = #ff0000", "fill = #0000ff", 1)
        with open(style + "~new", "w", encoding="utf-8") as f:
            f.write(blue)
        os.rename(style + "~new", style)
        in_time, shot = self.shot_until(
            s, "authoring-renamed",
            lambda p: crop(s, p, BUTTON).getpixel((65, 4))[2] > 200 and crop(s, p, PICTURES[0]).getpixel((65, 4))[2] > 200)
        self.assertTrue(in_time, "the save by rename did not show with no input")
        looks = [list(crop(s, shot, rect).getdata()) for rect in PICTURES]
        self.assertEqual(len({tuple(look) for look in looks}), 4, "the four pictures are not distinct")
        button = list(crop(s, shot, BUTTON).getdata())

        # Broken: the look stays, the label tells why; mended: the path is back.
        with open(style, "w", encoding="utf-8") as f:
            f.write(blue.replace("fill = #0000ff", "fill = #0000zz", 1))
        time.sleep(1.2)
        broken = s.screenshot("authoring-broken")
        self.assertTrue(list(crop(s, broken, BUTTON).getdata()) == button, "the broken save changed the look")
        self.assertTrue(list(crop(s, broken, CURRENT_STYLE).getdata()) != path_label, "no diagnostic shown")
        with open(style, "w", encoding="utf-8") as f:
            f.write(text)
        time.sleep(1.2)
        mended = s.screenshot("authoring-mended")
        self.assertTrue(list(crop(s, mended, CURRENT_STYLE).getdata()) == path_label, "the path is not back")
        self.assertFalse(reddish(crop(s, mended, BUTTON)))
        self.assertLess(len(s.program_log().splitlines()), 20, s.program_log())

    def test_a_style_copied_into_the_folder_is_listed(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        before = list(crop(s, s.screenshot("authoring-list-before"), STYLE_LIST).getdata())
        folder = os.path.join(s.folder, "yangshi")
        shutil.copy(os.path.join(folder, "Flat Dark.she"), os.path.join(folder, "0 Copied.she"))
        time.sleep(1.0)
        after = s.screenshot("authoring-list-after")
        self.assertTrue(list(crop(s, after, STYLE_LIST).getdata()) != before, "the copy is not listed")
        # The copy is the first name: a click on the first row applies it.
        s.click(STYLE_LIST[0] + 30, STYLE_LIST[1] + 8)
        s.settle(1.2)
        s.key("Down")  # 052.jpg
        s.settle(1.2)
        s.key("Up")
        s.settle(1.2)
        dark = s.screenshot("authoring-copied-applied")
        r, g, b = Image.open(dark).convert("RGB").getpixel((s.origin[0] + 6, s.origin[1] + 600))
        self.assertLess(r + g + b, 200, "the copied dark style is not the first name")


if __name__ == "__main__":
    main()
