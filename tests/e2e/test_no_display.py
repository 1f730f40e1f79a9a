"""The window with no display to open on: one line that says so and what works
without one, and a failing status, in place of Qt's abort."""

import os
import subprocess
import tempfile
import unittest

from harness import INSTALL, main


class NoDisplay(unittest.TestCase):
    def test_the_program_says_in_one_line_that_it_has_no_display(self):
        runtime = tempfile.mkdtemp(prefix="tavrinel-runtime-")
        os.chmod(runtime, 0o700)
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE")}
        base.update(XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
        nothing = ("no display", "X11 or Wayland", "xvfb-run", "'tavrinel render'")
        cases = [
            ("nothing named", {}, nothing),
            ("an X display nobody serves", {"DISPLAY": ":7391"}, nothing + ("DISPLAY=:7391",)),
            # Not for want of a display: Qt's reason is told instead, on the same one line.
            ("a platform Qt does not have", {"QT_QPA_PLATFORM": "nosuchplatform"},
             ("the window cannot open", "nosuchplatform", "'tavrinel render'")),
        ]
        for name, env, parts in cases:
            with self.subTest(name):
                result = subprocess.run([os.path.join(INSTALL, "tavrinel")], env=dict(base, **env),
                                        capture_output=True, text=True, timeout=60)
                lines = result.stderr.splitlines()
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(lines), 1, result.stderr)
                for part in parts:
                    self.assertIn(part, lines[0])
                self.assertNotIn("Reinstalling", result.stderr)

if __name__ == "__main__":
    main()
