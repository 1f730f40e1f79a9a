"""The shipped translations against the sources as lupdate reads them now: every
command-line text has its Chinese, every text its English, and a translation keeps
the placeholders of its source. A text added without its translations fails here."""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ.get("TAVRINEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
LUPDATE = os.environ.get("TAVRINEL_LUPDATE", "lupdate")
COMMAND_LINE = {"cli", "QCommandLineParser"}
PLACEHOLDER = re.compile(r"%(?:n|L?[1-9][0-9]?)")


def refreshed(directory):
    """Both .ts files brought up to date over src/ as the update_translations target does."""
    files = []
    for name in ("tavrinel_en.ts", "tavrinel_zh_CN.ts"):
        files.append(os.path.join(directory, name))
        shutil.copy(os.path.join(SOURCE, "translations", name), files[-1])
    sources = sorted(glob.glob(os.path.join(SOURCE, "src", "**", "*.cpp"), recursive=True) +
                     glob.glob(os.path.join(SOURCE, "src", "**", "*.h"), recursive=True))
    subprocess.run([LUPDATE, "-silent", "-source-language", "zh_CN", "-locations", "none", "-no-obsolete",
                    *sources, "-ts", *files], check=True, stdout=subprocess.DEVNULL)
    return [ET.parse(f).getroot() for f in files]


def messages(root):
    for context in root.iter("context"):
        for message in context.iter("message"):
            yield context.findtext("name"), message


def forms(message):
    translation = message.find("translation")
    if message.get("numerus") == "yes":
        return translation, [f.text or "" for f in translation.iter("numerusform")]
    return translation, [translation.text or ""]


class Translations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as directory:
            cls.english, cls.chinese = refreshed(directory)

    def check(self, root, contexts):
        for context, message in messages(root):
            if contexts is not None and context not in contexts:
                continue
            source = message.findtext("source")
            with self.subTest(context=context, source=source):
                translation, texts = forms(message)
                self.assertIsNone(translation.get("type"), "not translated")
                wanted = sorted(set(PLACEHOLDER.findall(source)) - {"%n"})
                for text in texts:
                    self.assertTrue(text.strip(), "an empty form")
                    self.assertEqual(sorted(set(PLACEHOLDER.findall(text)) - {"%n"}), wanted)
                    if "%n" in source:
                        self.assertIn("%n", text)

    def test_every_command_line_text_has_its_chinese(self):
        self.check(self.chinese, COMMAND_LINE)
        self.assertGreater(sum(1 for c, _ in messages(self.chinese) if c == "cli"), 0)

    def test_every_text_has_its_english(self):
        self.check(self.english, None)


if __name__ == "__main__":
    unittest.main()
