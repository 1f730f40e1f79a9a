"""The command line inside builds: the README's build examples run by the real
build tools, which must redraw when a style changes and do nothing otherwise."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import INSTALL, main

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
PROGRAM = os.path.join(INSTALL, "tavrinel")
STYLE = os.path.join(INSTALL, "yangshi", "Glossy Gel.she")


def example(language):
    """The README's fenced example in that language, as the user copies it."""
    with open(README, encoding="utf-8") as f:
        found = re.search(r"```%s\n(.*?)```" % language, f.read(), re.S)
    assert found, "README has no %s example" % language
    return found.group(1)


def environment():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
    env["LANGUAGE"] = "en"
    env["PATH"] = INSTALL + os.pathsep + env.get("PATH", "")
    return env


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, env=environment(), capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise AssertionError("%s failed:\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def pixels(path):
    """Decoded pixels, so that a new encoder's bytes do not count as a change."""
    from PIL import Image
    with Image.open(path) as image:
        return image.convert("RGBA").tobytes()


def recolour(style):
    """The button's border made red: a real edit of the file."""
    with open(style, encoding="utf-8") as f:
        text = f.read()
    changed = text.replace("border = #3b7fb8", "border = #ff0000")
    assert changed != text
    with open(style, "w", encoding="utf-8") as f:
        f.write(changed)


class Builds(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tavrinel-builds-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def test_build_tools_redraw_only_when_the_style_changes(self):
        """Each tool: a first build draws, a second does nothing, touching the
        style runs the command again, changing it changes the pictures."""
        tools = {
            "cmake-ninja": ("cmake", ["ninja", "-C", "build"], "ninja: no work to do", "build/ok_normal.png"),
            "make": ("make", ["make"], "is up to date", "out/ok_normal.png"),
        }
        for name, (language, build, idle, picture) in tools.items():
            with self.subTest(name):
                project = os.path.join(self.root, name)
                os.mkdir(project)
                with open(os.path.join(project, "CMakeLists.txt" if language == "cmake" else "Makefile"), "w") as f:
                    f.write(example(language))
                shutil.copy(STYLE, os.path.join(project, "buttons.she"))
                if language == "cmake":
                    run(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DTAVRINEL=" + PROGRAM], project)
                run(build, project)
                drawn = os.path.join(project, picture)
                before = pixels(drawn)
                self.assertIn(idle, run(build, project))

                os.utime(os.path.join(project, "buttons.she"))
                again = run(build, project)
                self.assertNotIn(idle, again)
                self.assertEqual(pixels(drawn), before)
                self.assertIn(idle, run(build, project))

                recolour(os.path.join(project, "buttons.she"))
                run(build, project)
                self.assertNotEqual(pixels(drawn), before)
                self.assertIn(idle, run(build, project))


if __name__ == "__main__":
    main()
