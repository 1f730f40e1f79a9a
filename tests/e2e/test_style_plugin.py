"""The Qt style plugin of the installed program folder dressing a plain Qt program
that links nothing of ours, on a real X server, in every shipped style named by
its file name alone."""

import glob
import os
import subprocess
import tempfile
import time

from harness import ARTIFACTS, INSTALL, ProgramTest, Xvfb, main

BUILD = os.environ.get("TAVRINEL_BUILD", os.path.join(INSTALL, ".."))
SAMPLE = os.path.join(BUILD, "tests", "styled", "style_sample")
TITLE = "Tavrinel style sample"


class StylePlugin(ProgramTest):
    def setUp(self):
        self.x = Xvfb()
        self.addCleanup(self.x.stop)
        self.home = tempfile.mkdtemp(prefix="tavrinel-plugin-")
        os.chmod(self.home, 0o700)
        self.addCleanup(subprocess.run, ["rm", "-rf", self.home])

    def shoot(self, name, arguments=(), **env):
        """Starts the sample with env, screenshots its window as ARTIFACTS/name.png
        and gives the screenshot's bytes and what the program wrote."""
        environment = dict(os.environ, DISPLAY=self.x.display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                           HOME=self.home, XDG_RUNTIME_DIR=self.home,
                           QT_PLUGIN_PATH=os.path.join(INSTALL, "plugins"))
        for key in ["QT_STYLE_OVERRIDE", "TAVRINEL_STYLE", "XDG_DATA_HOME", "QT_SCALE_FACTOR"]:
            environment.pop(key, None)
        environment.update(env)
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        program = subprocess.Popen([SAMPLE, *arguments], env=environment, stdout=log, stderr=subprocess.STDOUT)
        try:
            window = None
            deadline = time.monotonic() + 20
            while not window and time.monotonic() < deadline and program.poll() is None:
                window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE], env=environment,
                                        capture_output=True, text=True).stdout.split()
                time.sleep(0.1)
            log.seek(0)
            said = log.read().decode(errors="replace")
            self.assertTrue(window, "the sample's window did not appear: " + said)
            time.sleep(0.5)
            os.makedirs(ARTIFACTS, exist_ok=True)
            path = os.path.join(ARTIFACTS, name + ".png")
            subprocess.run(["import", "-display", self.x.display, "-window", window[0], path], check=True,
                           env=environment, timeout=30)
            from PIL import Image
            with Image.open(path) as image:
                pixels = image.convert("RGB").tobytes()
            return pixels, said
        finally:
            program.kill()
            program.wait()

    def test_every_shipped_style_dresses_the_sample(self):
        fusion, _ = self.shoot("plugin-fusion", ["-style", "fusion"])
        seen = {}
        for file in sorted(os.listdir(os.path.join(INSTALL, "yangshi"))):
            name = os.path.splitext(file)[0]
            with self.subTest(style=name):
                pixels, said = self.shoot("plugin-" + name.replace(" ", "-"), QT_STYLE_OVERRIDE="tavrinel",
                                          TAVRINEL_STYLE=name)
                self.assertNotIn("yangshi:", said)
                self.assertNotEqual(pixels, fusion)
                self.assertNotIn(pixels, seen.values(), "looks like another style")
                seen[name] = pixels

    def test_the_system_layout_finds_its_shipped_styles_under_its_own_prefix(self):
        stage = os.path.join(self.home, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--component", "fhs", "--prefix", stage], check=True,
                       capture_output=True, timeout=120)
        found = glob.glob(os.path.join(stage, "lib", "**", "plugins", "styles", "libtavrinelstyle.so"),
                          recursive=True)
        self.assertEqual(len(found), 1, found)
        plugins = os.path.dirname(os.path.dirname(found[0]))
        beside, _ = self.shoot("plugin-program-folder", QT_STYLE_OVERRIDE="tavrinel", TAVRINEL_STYLE="Flat Dark")
        pixels, said = self.shoot("plugin-system-layout", QT_STYLE_OVERRIDE="tavrinel", TAVRINEL_STYLE="Flat Dark",
                                  QT_PLUGIN_PATH=plugins, XDG_DATA_DIRS=os.path.join(self.home, "none"))
        self.assertNotIn("yangshi:", said)
        self.assertEqual(pixels, beside)

    def test_a_damaged_style_leaves_the_sample_in_fusion(self):
        fusion, _ = self.shoot("plugin-fusion", ["-style", "fusion"])
        damaged = os.path.join(self.home, "damaged.she")
        with open(damaged, "w") as f:
            f.write("not a style\n")
        pixels, said = self.shoot("plugin-damaged", ["-style", "tavrinel"], TAVRINEL_STYLE=damaged)
        self.assertEqual([line for line in said.splitlines() if line.startswith("yangshi:")],
                         ["yangshi: %s: not a style: the file does not begin with .SHE" % damaged])
        self.assertEqual(pixels, fusion)


if __name__ == "__main__":
    main()
