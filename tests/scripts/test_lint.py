"""scripts/lint.sh on a scratch copy of the sources, unpacked as from a source
archive (no .git): a wrong include, a source out of format and an empty tree
each fail it, and say where."""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("TAVRINEL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


def prepend(path, line):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(line + "\n" + text)


class Lint(unittest.TestCase):
    def scratch(self, with_sources=True):
        folder = tempfile.mkdtemp(prefix="tavrinel-lint-")
        self.addCleanup(shutil.rmtree, folder)
        os.mkdir(os.path.join(folder, "scripts"))
        shutil.copy(os.path.join(SOURCE, "scripts", "lint.sh"), os.path.join(folder, "scripts"))
        if with_sources:
            shutil.copytree(os.path.join(SOURCE, "src"), os.path.join(folder, "src"))
            shutil.copy(os.path.join(SOURCE, ".clang-format"), folder)
        return folder

    def lint(self, folder):
        # No build folder: every fault here is found before clang-tidy would need one.
        return subprocess.run(["bash", os.path.join(folder, "scripts", "lint.sh"), os.path.join(folder, "none")],
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)

    def test_each_fault_fails_the_lint_and_is_named(self):
        cases = [
            ("a lower folder includes a higher one", "src/platform/delay.cpp", '#include "app/entry.h"',
             "src/platform/delay.cpp:1: includes app/entry.h"),
            ("a handler includes the program's top", "src/cli/styles.h", '#include "app/wiring.h"',
             "src/cli/styles.h:1: includes app/wiring.h"),
            ("ui/ includes render/", "src/ui/units.h", '#include "render/svg.h"', "src/ui/units.h:1: includes render/svg.h"),
            ("render/ includes ui/", "src/render/svg.cpp", '#include "ui/units.h"',
             "src/render/svg.cpp:1: includes ui/units.h"),
            ("a source out of format", "src/platform/delay.h", "int  crooked ;", "src/platform/delay.h:1:"),
        ]
        for name, path, line, said in cases:
            with self.subTest(name):
                folder = self.scratch()
                prepend(os.path.join(folder, path), line)
                result = self.lint(folder)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(said, result.stderr)

    def test_a_clean_copy_passes_the_include_and_format_checks(self):
        result = self.lint(self.scratch())
        self.assertEqual(result.returncode, 1)
        self.assertIn("compile_commands.json is missing", result.stderr)
        self.assertNotIn("includes", result.stderr)

    def test_no_sources_is_a_failure_not_a_pass(self):
        result = self.lint(self.scratch(with_sources=False))
        self.assertEqual(result.returncode, 1)
        self.assertIn("no C++ sources found", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
