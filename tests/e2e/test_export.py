"""Export of the state pictures as a user does it: capture, "保存图片", a typed name."""

import os
import struct
import subprocess
import tempfile

from PIL import Image

from harness import ProgramTest, main

# Points of the main window's client area.
CAPTURE = (456, 38)       # "生成图片"
EXPORT = (552, 38)        # "保存图片"
TICK_PRESSED = (340, 253)  # the box of 选择框3
NEUTRAL = (200, 600)      # bare background, away from every unit
NORMAL_BOX = (160 + 65, 97 + 13)  # middle of 图片框1正常
BUTTON = (159, 17, 130, 35)  # the example button at its default size
SUFFIXES = ["_正常", "_点燃", "_按下", "_禁止"]


def read_24_bit_bitmap(test, path, size):
    """Checks the file with its header, ImageMagick and PIL; gives it as a PIL image."""
    with open(path, "rb") as f:
        data = f.read()
    test.assertEqual(data[:2], b"BM", path)
    test.assertEqual(struct.unpack_from("<H", data, 28)[0], 24, path)
    out = subprocess.run(["identify", "-format", "%m %w %h %z %[channels] %r", path],
                         capture_output=True, text=True, check=True).stdout.split()
    test.assertEqual(out[:5], ["BMP3", str(size[0]), str(size[1]), "8", "srgb"], path)
    test.assertEqual(out[5], "DirectClass", path)
    image = Image.open(path)
    test.assertEqual((image.format, image.mode, image.size), ("BMP", "RGB", size), path)
    image.load()
    return image


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Export(ProgramTest):
    def save_as(self, s, name):
        """Opens the save dialog with "保存图片" and confirms the typed name."""
        s.click(*EXPORT)
        dialog = s.find_window("Save")
        self.assertIsNotNone(dialog, "the save dialog did not open")
        s.xdotool("windowfocus", "--sync", dialog, check=False)
        s.settle()
        s.key("ctrl+a")
        s.type(name)
        s.key("Return")
        s.settle(0.5)

    def dismiss(self, s, title):
        box = s.find_window(title, timeout=10)
        self.assertIsNotNone(box, "no box titled %s; log:\n%s" % (title, s.program_log()))
        s.xdotool("windowfocus", "--sync", box, check=False)
        s.key("Return")
        s.settle()

    def test_ticked_states_are_written_as_the_boxes_hold_them(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        s.click(*CAPTURE)
        s.move(*NEUTRAL)
        s.settle(1.5)
        screen = Image.open(s.screenshot("export-captured")).convert("RGB")
        self.assertNotEqual(screen.getpixel((s.origin[0] + NORMAL_BOX[0], s.origin[1] + NORMAL_BOX[1])),
                            (192, 192, 192), "the capture filled no picture box")
        x, y, width, height = BUTTON
        live = screen.crop((s.origin[0] + x, s.origin[1] + y, s.origin[0] + x + width, s.origin[1] + y + height))

        # A name typed without an extension gets the dialog's default one.
        out = tempfile.mkdtemp(dir=s.root)
        self.save_as(s, os.path.join(out, "btn"))
        s.screenshot("export-success")
        self.dismiss(s, "保存成功")
        self.assertEqual(sorted(os.listdir(out)), sorted("btn%s.jpg" % suffix for suffix in SUFFIXES))
        for suffix in SUFFIXES:
            read_24_bit_bitmap(self, os.path.join(out, "btn%s.jpg" % suffix), (width, height))
        normal = read_24_bit_bitmap(self, os.path.join(out, "btn_正常.jpg"), (width, height))
        self.assertEqual(normal.tobytes(), live.tobytes(), "the normal picture differs from the button on screen")

        # An unticked state is not written.
        s.xdotool("windowfocus", "--sync", s.window, check=False)
        s.click(*TICK_PRESSED)
        again = tempfile.mkdtemp(dir=s.root)
        self.save_as(s, os.path.join(again, "btn.jpg"))
        self.dismiss(s, "保存成功")
        self.assertEqual(sorted(os.listdir(again)), sorted("btn%s.jpg" % suffix for suffix in SUFFIXES
                                                           if suffix != "_按下"))
        for name in os.listdir(again):
            self.assertEqual(read(os.path.join(again, name)), read(os.path.join(out, name)), name)

    def test_export_before_any_capture_claims_nothing_and_writes_nothing(self):
        s = self.start()
        s.main_window()
        s.settle(0.5)
        out = tempfile.mkdtemp(dir=s.root)
        # A cancelled dialog says nothing.
        s.click(*EXPORT)
        dialog = s.find_window("Save")
        self.assertIsNotNone(dialog)
        s.xdotool("windowfocus", "--sync", dialog, check=False)
        s.key("Escape")
        s.settle(0.5)
        self.assertIsNone(s.find_window("保存", timeout=1))

        self.save_as(s, os.path.join(out, "btn.jpg"))
        self.assertIsNone(s.find_window("保存成功", timeout=1))
        s.screenshot("export-before-capture")
        self.dismiss(s, "保存图片")
        self.assertEqual(os.listdir(out), [])
        s.xdotool("windowfocus", "--sync", s.window, check=False)
        s.key("Escape")
        self.assertEqual(s.wait_exit(), 0, s.program_log())


if __name__ == "__main__":
    main()
