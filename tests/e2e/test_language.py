"""The window speaks the user's language: English under an English locale;
Chinese under the C locale, under a Chinese one and whenever the English
translation is missing or damaged. The exported files take the state suffixes of
the window's language: English ones in the English window, Chinese ones otherwise."""

import os
import shutil
import subprocess
import tempfile

from harness import ProgramTest, main

CAPTURE = (456, 38)  # 按钮3
EXPORT = (552, 38)   # 按钮2
NEUTRAL = (200, 600)
SUFFIXES = {"zh": ["_正常", "_点燃", "_按下", "_禁止"], "en": ["_normal", "_hot", "_pressed", "_disabled"]}
LOCALES = ["en_US.UTF-8", "zh_CN.UTF-8"]


def build_locales():
    """The English and Chinese locales in a folder of their own (for LOCPATH): the
    machine need not have them generated, and without them the C library would
    fall back to plain ASCII."""
    folder = tempfile.mkdtemp(prefix="tavrinel-locales-")
    for name in LOCALES:
        source, charmap = name.split(".")
        subprocess.run(["localedef", "-i", source, "-f", charmap, os.path.join(folder, name)],
                       check=True, capture_output=True, timeout=120)
    return folder


ENGLISH = {"LANGUAGE": "en", "LANG": "en_US.UTF-8", "LC_ALL": None}


def remove_translation(folder):
    os.remove(os.path.join(folder, "translations", "tavrinel_en.qm"))


def damage_translation(folder):
    path = os.path.join(folder, "translations", "tavrinel_en.qm")
    with open(path, "rb") as f:
        good = f.read()
    with open(path, "wb") as f:
        f.write(good[:len(good) // 3])


# (name, environment, preparation of the program folder, language expected)
CASES = [
    ("english", ENGLISH, None, "en"),
    ("c", {"LC_ALL": None, "LANG": "C.UTF-8"}, None, "zh"),
    ("chinese", {"LC_ALL": None, "LANG": "zh_CN.UTF-8"}, None, "zh"),
    ("english-without-translation", ENGLISH, remove_translation, "zh"),
    ("english-damaged-translation", ENGLISH, damage_translation, "zh"),
]
SUCCESS = {"en": "Saved!", "zh": "保存成功！"}


class Language(ProgramTest):
    @classmethod
    def setUpClass(cls):
        cls.locales = build_locales()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.locales, ignore_errors=True)

    def export_and_read_the_answer(self, s, name, out):
        s.click(*CAPTURE)
        s.move(*NEUTRAL)
        s.settle(1.5)
        s.click(*EXPORT)
        dialog = s.find_window("Save")
        self.assertIsNotNone(dialog, "the save dialog did not open")
        s.xdotool("windowfocus", "--sync", dialog, check=False)
        s.settle(0.5)
        s.screenshot("language-%s-save-dialog" % name)
        s.key("ctrl+a")
        s.type(os.path.join(out, "btn.bmp"))
        s.key("Return")
        s.settle(0.5)
        return dialog

    def test_the_window_and_its_messages_follow_the_locale(self):
        for name, env, prepare, language in CASES:
            with self.subTest(name):
                if env.get("LANG") in LOCALES:
                    env = dict(env, LOCPATH=self.locales)
                s = self.start(env=env, prepare=prepare)
                s.main_window()
                s.settle(0.5)
                s.screenshot("language-%s-window" % name)
                out = tempfile.mkdtemp(dir=s.root)
                self.export_and_read_the_answer(s, name, out)
                title = SUCCESS[language]
                box = s.find_window(title, timeout=10)
                self.assertIsNotNone(box, "no box titled %s; log:\n%s" % (title, s.program_log()))
                s.xdotool("windowfocus", "--sync", box, check=False)
                s.settle(0.3)
                s.screenshot("language-%s-message" % name)
                s.key("Return")
                self.assertEqual(sorted(os.listdir(out)), sorted("btn%s.bmp" % suffix for suffix in SUFFIXES[language]))
                # A translation that cannot be read is no error of the user's.
                log = s.program_log().lower()
                self.assertNotIn(".qm", log)
                self.assertNotIn("translat", log)
                s.xdotool("windowfocus", "--sync", s.window, check=False)
                s.key("Escape")
                self.assertEqual(s.wait_exit(), 0, s.program_log())
                s.close()

    def test_the_runtime_error_box_in_english(self):
        s = self.start(env=dict(ENGLISH, LOCPATH=self.locales),
                       prepare=lambda folder: os.remove(os.path.join(folder, "yangshi.ini")))
        box = s.find_window("Error")
        self.assertIsNotNone(box, s.program_log())
        s.settle(0.3)
        s.screenshot("language-english-runtime-error")
        s.xdotool("windowfocus", "--sync", box, check=False)
        s.key("Return")
        self.assertEqual(s.wait_exit(), 255)
        self.assertIn("tavrinel: Runtime error! Error message: ", s.program_log())


if __name__ == "__main__":
    main()
